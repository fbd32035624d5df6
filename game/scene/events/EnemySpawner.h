#pragma once
// Stand-in for the enemy spawner of a level's script: a queue of enemies released onto the map
// over the rounds, and the end-of-scene condition it reports once the queue is empty. The spawner
// module replaces it with the credit-and-ratio release and its toggle. Owned by the scene
// handler's spawner list, with the enemies still queued. Main thread after loading.
#include "containers/GrowingArray.h"
#include "scene/events/Event.h"

#include <string>

class Character;
class TileMap;

class EnemySpawner : public Event
{
public:
    EnemySpawner(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId,
                 const float& aSpawnRatio);
    ~EnemySpawner() override;

    bool ReceiveMessage(Message aMessage) override;
    // Releases the enemies of one round into aEnemies; whether enemies are still queued.
    bool SpawnForRound(GrowingArray<Character*>& aEnemies, TileMap& aTileMap);
    void SendEndSceneCondition();

    float mySpawnRatio;
    float mySpawnCredit;
    GrowingArray<Character*> myQueue;
    std::string myEndSceneCondition;
    bool myIsSpawning;
};
