/*
 * Releases queued enemies round by round against a running credit. A toggle message flips
 * myIsSpawning, which SpawnForRound checks before it touches credit or queue. Its result tells the
 * caller whether enemies remain, and SendEndSceneCondition is a separate call for when none do.
 */
#include "events/EnemySpawner.h"

#include "Character.h"
#include "core/GameContext.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

EnemySpawner::EnemySpawner(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId,
                           const float& aSpawnRatio)
    : Event(aContext, aSceneHandler, aEventId), mySpawnRatio(aSpawnRatio), mySpawnCredit(0.0f),
      myIsSpawning(true)
{
    myQueue.Init(5, 1);
    SubscribeTo(SCRIPTED_EVENT);
}

EnemySpawner::~EnemySpawner()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
    myQueue.DeleteAll();
}

bool EnemySpawner::ReceiveMessage(Message aMessage)
{
    std::string action;
    if (IsAddressedToMe(aMessage) && ReadText(aMessage, "action", action) && action == TOGGLE_ACTION)
    {
        myIsSpawning = !myIsSpawning;
    }
    return true;
}

bool EnemySpawner::SpawnForRound(GrowingArray<Character*>& aEnemies, TileMap& aTileMap)
{
    if (!myIsSpawning)
    {
        // A paused spawner still reports its waiting enemies, so the caller does not take it for
        // finished.
        return myQueue.Count() > 0;
    }
    mySpawnCredit += 1.0f;
    // Credit may go below zero and the debt carries over. With a ratio of 2.0, round one goes from
    // 1.0 to -1.0 and releases one enemy, round two only reaches 0.0 and releases none, and round
    // three releases the next.
    while (mySpawnCredit > 0.0f && myQueue.Count() > 0)
    {
        mySpawnCredit -= mySpawnRatio;
        Character* enemy = myQueue[myQueue.Count() - 1];
        // The pointer must leave the queue, or the destructor would delete an enemy that the scene
        // now holds.
        myQueue.RemoveLast();
        aEnemies.Add(enemy);
        aTileMap.SetTileType(enemy->myTileIndex, TILE_CHARACTER);
    }
    return myQueue.Count() > 0;
}

void EnemySpawner::SendEndSceneCondition()
{
    if (myEndSceneCondition.empty())
    {
        return;
    }
    Message condition(END_SCENE_CONDITION);
    condition.Set("end_scene_condition", myEndSceneCondition);
    myContext->myPostMaster->Post(condition);
}
