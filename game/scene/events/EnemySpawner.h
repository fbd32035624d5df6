#pragma once
// The reinforcements of a level. The events loader builds the spawner's enemies when the scene is
// loaded and queues them here, outside the scene; at the start of every enemies' side the turn
// cycle has the spawner release some into the scene's enemy list at the rate of its ratio (rounds
// per enemy: each round adds a credit of 1.0, each enemy released costs the ratio). Its id with the
// action "toggle" switches it on or off, so a level can hold reinforcements back until something
// happens. Once its queue is empty the turn cycle has it report its end-of-scene condition, if it
// has one, and deletes it.
//
// The credit is a 32-bit float on purpose: the counts a level designer sees for a ratio such as
// 0.4 (three, two, three, two...) come from float rounding, and a wider type would change them.
//
// Owned by the scene handler's spawner list (not its event list: only the turn cycle drives it),
// with the enemies still queued. Built on the scene-loading thread; main thread afterwards.
#include "containers/GrowingArray.h"
#include "events/Event.h"

#include <string>

class Character;
class TileMap;

class EnemySpawner : public Event
{
public:
    EnemySpawner(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId,
                 const float& aSpawnRatio);
    // Deletes the enemies never released; the released ones belong to the scene.
    ~EnemySpawner() override;

    // Its id with the action "toggle" switches spawning on or off; nothing else reacts.
    bool ReceiveMessage(Message aMessage) override;
    // Releases the enemies of one round into aEnemies, the last queued first, and marks each one's
    // tile as taken by a character; whether enemies are still queued. A spawner switched off
    // gathers no credit.
    bool SpawnForRound(GrowingArray<Character*>& aEnemies, TileMap& aTileMap);
    // END_SCENE_CONDITION with the condition's name, unless it has none.
    void SendEndSceneCondition();

    float mySpawnRatio;
    float mySpawnCredit;
    // Released from the end; owned while queued.
    GrowingArray<Character*> myQueue;
    std::string myEndSceneCondition; // empty: nothing is reported
    bool myIsSpawning;
};
