#include "characters/enemies/EnemyHandler.h"

#include "app/GameContext.h"
#include "characters/Character.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "scene/events/Objectives.h"

#include <string>

EnemyHandler::EnemyHandler(GameContext* aContext, GrowingArray<Character*>* aEnemies, TileMap* aTileMap,
                           GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters)
    : myEnemies(aEnemies), myPlayerCharacters(aPlayerCharacters), myObjectives(nullptr), myTileMap(aTileMap),
      myCurrentEnemy(0), myState(0), myTimer(0.0f), myContext(aContext), myIsDone(false)
{
    myContext->myPostMaster->myPostLists[WAKE_ENEMIES].Subscribe(this, 8);
}

EnemyHandler::~EnemyHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[WAKE_ENEMIES].Unsubscribe(this);
    }
}

bool EnemyHandler::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

void EnemyHandler::StartTurn()
{
    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        (*myEnemies)[i]->myActionPoints = TURN_ACTION_POINTS;
    }
    myCurrentEnemy = 0;
    myState = 0;
    myIsDone = false;
}

bool EnemyHandler::Update(const float& aDeltaTime, TileMap& /*aTileMap*/)
{
    myTimer -= aDeltaTime;
    myIsDone = true;
    return false;
}

void EnemyHandler::FailKeyObjective(DestroyableObject* aObject)
{
    std::string key;
    if (myObjectives == nullptr || !myObjectives->ObjectDestroyed(aObject, key))
    {
        return;
    }
    Message failed(SECONDARY_OBJECTIVE_STATUS);
    failed.Set("key-id", key);
    failed.Set("secondary-objective-status-failed", true);
    failed.Set("secondary-objective-status-success", false);
    myContext->myPostMaster->Post(failed);
}
