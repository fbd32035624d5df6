#include "scene/events/HentaiSpawner.h"

#include "characters/enemies/SmallTentacles.h"

HentaiSpawner::HentaiSpawner(GameContext* aContext, SceneHandler* aSceneHandler, const float& aSpawnRatio,
                             const std::string& aEventId)
    : myContext(aContext), mySceneHandler(aSceneHandler), mySpawnRatio(aSpawnRatio), myEventId(aEventId)
{
    myStock.Init(5, 5);
}

HentaiSpawner::~HentaiSpawner()
{
    myStock.DeleteAll();
}

bool HentaiSpawner::Update(GrowingArray<SmallTentacles*>& aTargets, TileMap& /*aTileMap*/)
{
    if (myStock.Count() > 0)
    {
        aTargets.Add(myStock[myStock.Count() - 1]);
        myStock.RemoveLast();
    }
    return true;
}
