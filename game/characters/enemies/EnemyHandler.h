#pragma once
// Plays the enemies' side of the turn. At the turn's start every enemy gets its action points;
// then, one frame at a time, the enemies act one after the other in list order: each picks a
// player character (or stays asleep), walks towards it along an approach path that ends beside it
// and gets past other characters, attacks it while it can, or pursues the objective the level gave
// it (walking to the objective's target and hitting it until it is destroyed); when it can do no
// more the next one follows. The camera follows the acting enemy while it stands on a visible
// tile. Between turns the handler wakes sleeping enemies around a noise (WAKE_ENEMIES) and reports
// a destroyed key object as a failed secondary objective.
//
// A member of the Scene. It points at the scene handler's enemy and player lists, at the scene's
// tile map and at the objectives registry, and owns none of them. The lists may change during the
// side (a spawner appends enemies, a death removes one): the handler remembers which enemies have
// acted, so none is skipped and none acts twice, and the side always ends. Main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "map/PathStep.h"
#include "messaging/Subscriber.h"

#include <string>
#include <vector>

class Character;
class DestroyableObject;
class GameContext;
class Objectives;
class PlayerControlledCharacter;
class TileMap;
struct Tile;

class EnemyHandler : public Subscriber
{
public:
    static constexpr float TURN_ACTION_POINTS = 10.0f;
    // An enemy attacks only at a hit chance above this (percent).
    static constexpr float ATTACK_HIT_CHANCE = 70.0f;
    // A target this many path steps away or nearer is not walked to once the points are spent.
    static constexpr float NEAR_TARGET_STEPS = 15.0f;
    static constexpr float NO_PATH_LENGTH = 9999.0f;
    static constexpr int WAKE_RADIUS = 4;
    static constexpr int APPROACH_RANGE = 2;
    // An enemy that walks towards its objective goes on pursuing it only with this many points.
    static constexpr float OBJECTIVE_PURSUIT_POINTS = 3.0f;

    // The steps of the acting enemy (myState).
    enum Step
    {
        STEP_CHOOSE = 0,
        STEP_APPROACH = 1,
        STEP_ATTACK = 2,
        STEP_AFTER_ATTACK = 3,
        STEP_WALK = 4,
        STEP_OBJECTIVE = 5,
        STEP_DONE = 6,
        STEP_OBJECTIVE_ATTACK = 7,
        STEP_AFTER_OBJECTIVE_ATTACK = 8
    };

    EnemyHandler(GameContext* aContext, GrowingArray<Character*>* aEnemies, TileMap* aTileMap,
                 GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters);
    ~EnemyHandler() override;

    EnemyHandler(const EnemyHandler&) = delete;
    EnemyHandler& operator=(const EnemyHandler&) = delete;

    // WAKE_ENEMIES {"tile-index", "radius" (4 when absent)}: wakes the enemies around the tile.
    bool ReceiveMessage(Message aMessage) override;
    // Clears the dormant flag of every enemy standing within aRadius of the tile.
    void WakeEnemiesInRadius(int aTileIndex, int aRadius);

    // The scene loader hands the registry over once the objectives file is read.
    void SetObjectives(Objectives* aObjectives);

    // The enemies' side starts: 10 action points each, the first enemy acts next.
    void StartTurn();
    // One frame of the side; true while it goes on, false once it is over (also at once with no
    // enemy or no player character).
    bool Update(const float& aDeltaTime, TileMap& aTileMap);
    // When aObject was the target of an objective, that objective is reported failed.
    void FailKeyObjective(DestroyableObject* aObject);

    // A path for the enemy from aStartTile to beside aTargetTile, goal first as the path search
    // gives it: to the nearest free tile around the target, or through occupied tiles with a
    // detour around each. False when there is none.
    bool FindApproachPath(int aStartTile, int aTargetTile, GrowingArray<PathStep>& aOutPath);

    // Whether the enemy picks a target this turn (false: it stays asleep); sets the target.
    bool ChooseTarget(TileMap& aTileMap, Character& aEnemy);
    void DecideAction(TileMap& aTileMap, Character& aEnemy);
    void MoveTowardsTarget(TileMap& aTileMap, Character& aEnemy);
    void UpdateAttack(TileMap& aTileMap, Character& aEnemy);
    void AfterAttack(TileMap& aTileMap, Character& aEnemy);
    void UpdateWalk(TileMap& aTileMap, Character& aEnemy);
    void UpdateObjective(TileMap& aTileMap, Character& aEnemy);
    void UpdateObjectiveAttack(TileMap& aTileMap, Character& aEnemy);
    void AfterObjectiveAttack(TileMap& aTileMap, Character& aEnemy);

    GrowingArray<Character*>* myEnemies;
    GrowingArray<PlayerControlledCharacter*>* myPlayerCharacters;
    Objectives* myObjectives; // null until the scene's objectives are read; not owned
    TileMap* myTileMap;
    int myCurrentEnemy; // index of the acting enemy; at or past the count: the side is over
    int myState;        // Step
    float myTimer;      // seconds
    GameContext* myContext;
    int myMoveStartTile;
    bool myWalkToObjective;
    float myBestPathLength; // steps to the target at the last choice; NO_PATH_LENGTH without a path
    int myTargetTile;       // -1 before the side's first choice
    int myTargetIndex;      // -1 before the side's first choice
    bool myIsDone;

private:
    // Which step a newly acting enemy starts with, by its objectives; aAtTurnStart gives the first
    // enemy of the side one more look past an objective that is over.
    int FirstStep(Character& aEnemy, bool aAtTurnStart);
    // The next enemy in list order that has not acted in this side; false when none is left.
    bool TakeNextEnemy();
    // Finds the acting enemy again after the list has changed under it; false when it is gone.
    bool FindActingEnemy();
    void StartAttackAnimation(Character& aEnemy, const Vector2<float>& aFacePoint);
    // Whether the blow of the attack under way lands now (its frame passed, or its animation over).
    bool AttackFramePassed(Character& aEnemy);
    // After the points for another attack are spent: end the turn near the target, or walk on.
    int StepWhenOutOfPoints() const;
    bool StartWalk(TileMap& aTileMap, Character& aEnemy, int aTowardsTile);
    bool CanHitTile(TileMap& aTileMap, Character& aEnemy, int aTileIndex);
    Vector2<float> TileCentre(TileMap& aTileMap, int aTileIndex);
    // Straight-line distance between two world points, in tiles of the map.
    float DistanceInTiles(TileMap& aTileMap, const Vector2<float>& aFrom, const Vector2<float>& aTo) const;
    bool HasLivingPlayer() const;
    bool IsOnMap(int aTileIndex) const;
    bool HasActed(const Character* aEnemy) const;

    Character* myActingEnemy;
    std::vector<const Character*> myActed; // this side's enemies that are done
    bool myAttackStarted;
    // Scratch of the searches, kept so that a side allocates little.
    GrowingArray<PathStep> myPath;
    GrowingArray<PathStep> mySearch;
    GrowingArray<PathStep> myDetour;
    GrowingArray<PathStep> myRebuilt;
    GrowingArray<Tile*> myTiles;
};
