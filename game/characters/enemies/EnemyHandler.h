#pragma once
// Stand-in for the enemies' side of the turn: when the enemies' turn starts every enemy gets its
// action points, and the turn is over at once (no enemy acts yet). It holds the lists and the
// objectives registry pointer that the enemy module's handler works on, and answers the destroyed
// key-object report. The enemy module replaces it with the handler that moves and attacks.
//
// A member of the Scene; it points at the scene handler's lists and at the registry, owning none
// of them. Main thread.
#include "containers/GrowingArray.h"
#include "messaging/Subscriber.h"

class Character;
class DestroyableObject;
class GameContext;
class Objectives;
class PlayerControlledCharacter;
class TileMap;

class EnemyHandler : public Subscriber
{
public:
    static constexpr float TURN_ACTION_POINTS = 10.0f;

    EnemyHandler(GameContext* aContext, GrowingArray<Character*>* aEnemies, TileMap* aTileMap,
                 GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters);
    ~EnemyHandler() override;

    EnemyHandler(const EnemyHandler&) = delete;
    EnemyHandler& operator=(const EnemyHandler&) = delete;

    bool ReceiveMessage(Message aMessage) override;
    void StartTurn();
    // True while an enemy is still acting.
    bool Update(const float& aDeltaTime, TileMap& aTileMap);
    // The objective whose target aObject was is reported failed.
    void FailKeyObjective(DestroyableObject* aObject);

    GrowingArray<Character*>* myEnemies;
    GrowingArray<PlayerControlledCharacter*>* myPlayerCharacters;
    Objectives* myObjectives;
    TileMap* myTileMap;
    int myCurrentEnemy;
    int myState;
    float myTimer;
    GameContext* myContext;
    bool myIsDone;
};
