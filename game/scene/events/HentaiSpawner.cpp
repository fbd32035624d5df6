/*
 * Feeds a stock of ready-built tentacles into the caller's list, at most one per Update call, and
 * does nothing once the stock is empty.
 */
#include "events/HentaiSpawner.h"

#include "enemies/SmallTentacles.h"

HentaiSpawner::HentaiSpawner(GameContext* aContext, SceneHandler* aSceneHandler, const float& aSpawnRatio,
                             const std::string& aEventId)
    : mySceneHandler(aSceneHandler), myContext(aContext), myEventId(aEventId), mySpawnRatio(aSpawnRatio)
{
    myPendingTentacles.Init(75, 50);
}

HentaiSpawner::~HentaiSpawner()
{
    myPendingTentacles.DeleteAll();
}

bool HentaiSpawner::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

bool HentaiSpawner::Update(GrowingArray<SmallTentacles*>& aTargets, TileMap& /*aTileMap*/)
{
    if (myPendingTentacles.Count() > 0)
    {
        aTargets.Add(myPendingTentacles[myPendingTentacles.Count() - 1]);
        // Dropping the pointer here completes the handover: the destructor deletes whatever is
        // still in the stock.
        myPendingTentacles.RemoveLast();
    }
    return true;
}
