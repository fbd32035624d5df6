#include "enemies/EnemyHandler.h"

#include "AnimationKind.h"
#include "Character.h"
#include "CharacterState.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "core/GameContext.h"
#include "events/Objectives.h"
#include "map/Tile.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DestroyableObject.h"
#include "players/PlayerControlledCharacter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
const int SCRATCH_CAPACITY = 64;
const int SCRATCH_GROWTH = 64;
const int CANDIDATE_CAPACITY = 10;
const int CANDIDATE_GROWTH = 10;
const float ATTACK_WAIT_SECONDS = 1.0f;
const int GRID_STEP = 10;

float StepCount(const GrowingArray<PathStep>& aPath)
{
    return static_cast<float>(aPath.Count());
}
} // namespace

EnemyHandler::EnemyHandler(GameContext* aContext, GrowingArray<Character*>* aEnemies, TileMap* aTileMap,
                           GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters)
    : myEnemies(aEnemies), myPlayerCharacters(aPlayerCharacters), myObjectives(nullptr), myTileMap(aTileMap),
      myCurrentEnemy(0), myState(STEP_CHOOSE), myTimer(0.0f), myContext(aContext), myMoveStartTile(0),
      myWalkToObjective(false), myBestPathLength(NO_PATH_LENGTH), myTargetTile(-1), myTargetIndex(0),
      myIsDone(false), myActingEnemy(nullptr), myActed(), myAttackStarted(false)
{
    myPath.Init(SCRATCH_CAPACITY, SCRATCH_GROWTH);
    mySearch.Init(SCRATCH_CAPACITY, SCRATCH_GROWTH);
    myDetour.Init(SCRATCH_CAPACITY, SCRATCH_GROWTH);
    myRebuilt.Init(SCRATCH_CAPACITY, SCRATCH_GROWTH);
    myTiles.Init(CANDIDATE_CAPACITY, CANDIDATE_GROWTH);
    myContext->myPostMaster->myPostLists[WAKE_ENEMIES].Subscribe(this, 8);
}

EnemyHandler::~EnemyHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[WAKE_ENEMIES].Unsubscribe(this);
    }
}

bool EnemyHandler::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType != WAKE_ENEMIES)
    {
        return true;
    }
    int tile = 0;
    if (!aMessage.TryGet("tile-index", tile))
    {
        return true;
    }
    int radius = WAKE_RADIUS;
    aMessage.TryGet("radius", radius);
    WakeEnemiesInRadius(tile, radius);
    return true;
}

void EnemyHandler::WakeEnemiesInRadius(int aTileIndex, int aRadius)
{
    // A noise from off the map (a character not placed yet) wakes nobody.
    if (myTileMap == nullptr || !IsOnMap(aTileIndex))
    {
        return;
    }
    GrowingArray<Tile*> occupied;
    occupied.Init(CANDIDATE_CAPACITY, CANDIDATE_GROWTH);
    myTileMap->FloodFillTiles(aTileIndex, aRadius, occupied, TILE_CHARACTER);
    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        Character* enemy = (*myEnemies)[i];
        for (int t = 0; t < occupied.Count(); ++t)
        {
            if (occupied[t]->myIndex == enemy->myTileIndex)
            {
                enemy->myHasAggroRange = false;
                break;
            }
        }
    }
}

void EnemyHandler::SetObjectives(Objectives* aObjectives)
{
    myObjectives = aObjectives;
    myState = STEP_OBJECTIVE;
}

void EnemyHandler::StartTurn()
{
    myIsDone = false;
    myCurrentEnemy = 0;
    myActed.clear();
    myActingEnemy = nullptr;
    myWalkToObjective = false;
    myAttackStarted = false;
    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        (*myEnemies)[i]->myActionPoints = TURN_ACTION_POINTS;
    }
    if (myEnemies->Count() == 0)
    {
        return;
    }
    myActingEnemy = (*myEnemies)[0];
    myState = FirstStep(*myActingEnemy, true);
    // No target is chosen here: the choice may wake the enemy, which is its own step's to do. So
    // that the first enemy does not read the last one's target of the previous side, it starts
    // with none (its walk then stops for no player character, and an approach needs a choice).
    myTargetTile = -1;
    myTargetIndex = -1;
    myBestPathLength = NO_PATH_LENGTH;
}

bool EnemyHandler::Update(const float& aDeltaTime, TileMap& aTileMap)
{
    if (myIsDone)
    {
        return false;
    }
    myTimer -= aDeltaTime;
    if (myEnemies->Count() == 0 || myPlayerCharacters->Count() == 0)
    {
        return false;
    }
    if (myActingEnemy == nullptr || !FindActingEnemy())
    {
        // The acting enemy left the list (it died and was moved away) or the side was never
        // started: whoever has not acted yet goes on.
        if (myActingEnemy != nullptr)
        {
            myActed.push_back(myActingEnemy);
        }
        return TakeNextEnemy();
    }

    Character& enemy = *myActingEnemy;
    if (!aTileMap.IsTileFogged(enemy.myTileIndex))
    {
        Message camera(CAMERA_WAYPOINT);
        camera.Set("desired-pos", enemy.myPosition);
        camera.Set("fast-mode", true);
        myContext->myPostMaster->Post(camera);
    }

    if (!enemy.myIsActive)
    {
        // Killed during its own turn (a trap under its path): nothing more to do.
        myState = STEP_DONE;
    }

    switch (myState)
    {
    case STEP_CHOOSE:
        if (!ChooseTarget(aTileMap, enemy))
        {
            myState = STEP_DONE;
        }
        else
        {
            DecideAction(aTileMap, enemy);
        }
        break;
    case STEP_APPROACH:
        MoveTowardsTarget(aTileMap, enemy);
        break;
    case STEP_ATTACK:
        UpdateAttack(aTileMap, enemy);
        break;
    case STEP_AFTER_ATTACK:
        if (enemy.myState != STATE_ATTACKING)
        {
            AfterAttack(aTileMap, enemy);
        }
        break;
    case STEP_WALK:
        UpdateWalk(aTileMap, enemy);
        break;
    case STEP_OBJECTIVE:
        UpdateObjective(aTileMap, enemy);
        break;
    case STEP_OBJECTIVE_ATTACK:
        UpdateObjectiveAttack(aTileMap, enemy);
        break;
    case STEP_AFTER_OBJECTIVE_ATTACK:
        if (enemy.myState != STATE_ATTACKING)
        {
            AfterObjectiveAttack(aTileMap, enemy);
        }
        break;
    default:
        break;
    }

    if (myState != STEP_DONE)
    {
        return true;
    }
    myActed.push_back(&enemy);
    return TakeNextEnemy();
}

bool EnemyHandler::TakeNextEnemy()
{
    myWalkToObjective = false;
    myAttackStarted = false;
    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        Character* candidate = (*myEnemies)[i];
        if (HasActed(candidate))
        {
            continue;
        }
        myCurrentEnemy = i;
        myActingEnemy = candidate;
        myState = FirstStep(*candidate, false);
        if (myTileMap != nullptr && myPlayerCharacters->Count() > 0)
        {
            ChooseTarget(*myTileMap, *candidate);
        }
        return true;
    }
    myCurrentEnemy = myEnemies->Count();
    myActingEnemy = nullptr;
    myIsDone = true;
    return false;
}

bool EnemyHandler::FindActingEnemy()
{
    if (myCurrentEnemy >= 0 && myCurrentEnemy < myEnemies->Count() &&
        (*myEnemies)[myCurrentEnemy] == myActingEnemy)
    {
        return true;
    }
    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        if ((*myEnemies)[i] == myActingEnemy)
        {
            myCurrentEnemy = i;
            return true;
        }
    }
    return false;
}

bool EnemyHandler::HasActed(const Character* aEnemy) const
{
    return std::find(myActed.begin(), myActed.end(), aEnemy) != myActed.end();
}

int EnemyHandler::FirstStep(Character& aEnemy, bool aAtTurnStart)
{
    std::string objective;
    if (myObjectives == nullptr || !aEnemy.GetStatusText(objective))
    {
        return STEP_CHOOSE;
    }
    if (myObjectives->IsActive(objective))
    {
        return STEP_OBJECTIVE;
    }
    if (!aEnemy.PopStatusText(objective))
    {
        return STEP_CHOOSE;
    }
    if (!aAtTurnStart)
    {
        // The objective step looks at the new last one itself.
        return STEP_OBJECTIVE;
    }
    if (myObjectives->IsActive(objective))
    {
        return STEP_OBJECTIVE;
    }
    if (!aEnemy.PopStatusText(objective))
    {
        return STEP_CHOOSE;
    }
    return myObjectives->IsActive(objective) ? STEP_OBJECTIVE : STEP_CHOOSE;
}

bool EnemyHandler::ChooseTarget(TileMap& aTileMap, Character& aEnemy)
{
    // With nobody alive there is nobody to go for; the objective steps do not come here.
    if (!HasLivingPlayer())
    {
        return false;
    }
    myBestPathLength = NO_PATH_LENGTH;
    int bestGridDistance = static_cast<int>(NO_PATH_LENGTH);
    GrowingArray<PlayerControlledCharacter*>& players = *myPlayerCharacters;
    int target = 0;
    for (int i = players.Count() - 1; i >= 0; --i)
    {
        if (players[i]->myIsActive)
        {
            target = i;
            break;
        }
    }

    const Vector2<int> enemyColRow = aTileMap.GetColRow(aEnemy.myTileIndex);
    for (int i = 0; i < players.Count(); ++i)
    {
        Character& player = *players[i];
        int goal = player.myTileIndex;
        if (!aTileMap.GetNeighbourClosestTo(player.myTileIndex, goal))
        {
            goal = player.myTileIndex;
        }
        myPath.RemoveAll();
        aTileMap.FindPath(aEnemy.myTileIndex, goal, myPath, TILE_WALKABLE, false);
        const float steps = StepCount(myPath);
        const Vector2<int> playerColRow = aTileMap.GetColRow(player.myTileIndex);
        const int gridDistance =
            std::abs(playerColRow.x - enemyColRow.x) + std::abs(playerColRow.y - enemyColRow.y);
        if (myPath.Count() > 0 && steps < myBestPathLength && player.myIsActive)
        {
            target = i;
            myBestPathLength = steps;
        }
        else if (player.myIsActive && gridDistance <= 1 &&
                 aEnemy.HasLineOfSight(player.GetAimPoint(), aTileMap))
        {
            // Standing right beside it: nobody further down the list can be a better target.
            target = i;
            myBestPathLength = steps;
            break;
        }
        if (player.myIsActive && aEnemy.HasLineOfSight(player.GetAimPoint(), aTileMap))
        {
            aEnemy.CalculateHitChance(player.myTileIndex, aTileMap);
            if (aEnemy.myHitChance > ATTACK_HIT_CHANCE && gridDistance * GRID_STEP < bestGridDistance)
            {
                target = i;
                bestGridDistance = gridDistance * GRID_STEP;
                myBestPathLength = steps;
            }
        }
    }
    myTargetTile = players[target]->myTileIndex;
    myTargetIndex = target;

    if (!aEnemy.myHasAggroRange)
    {
        return true;
    }
    Character& chosen = *players[target];
    // A range that no distance undercuts (0, a negative one) keeps the enemy asleep until a noise
    // or a blow wakes it.
    if (DistanceInTiles(aTileMap, aEnemy.myPosition, chosen.myPosition) < aEnemy.myAggroRange &&
        aEnemy.HasLineOfSight(chosen.GetAimPoint(), aTileMap))
    {
        aEnemy.myHasAggroRange = false;
        return true;
    }
    return false;
}

void EnemyHandler::DecideAction(TileMap& aTileMap, Character& aEnemy)
{
    if (!aEnemy.HasLineOfSight(TileCentre(aTileMap, myTargetTile), aTileMap))
    {
        myState = STEP_APPROACH;
        return;
    }
    aEnemy.CalculateHitChance(myTargetTile, aTileMap);
    if (aEnemy.myHitChance < ATTACK_HIT_CHANCE || aEnemy.myActionPoints < aEnemy.myAttackCost)
    {
        myState = STEP_APPROACH;
        return;
    }
    myState = STEP_ATTACK;
    myTimer = ATTACK_WAIT_SECONDS;
}

void EnemyHandler::MoveTowardsTarget(TileMap& aTileMap, Character& aEnemy)
{
    if (myTargetIndex < 0 || myTargetIndex >= myPlayerCharacters->Count())
    {
        // No target chosen in this side (an objective's pursuit that ran out of points).
        myState = STEP_DONE;
        return;
    }
    const int towards = (*myPlayerCharacters)[myTargetIndex]->myTileIndex;
    myState = StartWalk(aTileMap, aEnemy, towards) ? STEP_WALK : STEP_DONE;
}

bool EnemyHandler::StartWalk(TileMap& aTileMap, Character& aEnemy, int aTowardsTile)
{
    if (!FindApproachPath(aEnemy.myTileIndex, aTowardsTile, myPath))
    {
        return false;
    }
    const int startTile = aEnemy.myTileIndex;
    aEnemy.StartMove(myPath, aTileMap);
    if (aEnemy.myState != STATE_WALKING)
    {
        // Not one step affordable, or nothing to walk: going round again would never end.
        return false;
    }
    myMoveStartTile = startTile;
    return true;
}

void EnemyHandler::UpdateWalk(TileMap& aTileMap, Character& aEnemy)
{
    if (aEnemy.myState == STATE_WALKING)
    {
        // The walk was paid in full when it began: what it holds now is what decides, whatever
        // stopping would give back.
        if (aEnemy.myTileIndex != myMoveStartTile && aEnemy.myActionPoints >= aEnemy.myAttackCost &&
            IsOnMap(myTargetTile))
        {
            aEnemy.CalculateHitChance(myTargetTile, aTileMap);
            if (aEnemy.myHitChance > ATTACK_HIT_CHANCE &&
                aEnemy.HasLineOfSight(TileCentre(aTileMap, myTargetTile), aTileMap))
            {
                aEnemy.StopMoving(aTileMap);
                // It stops on the tile it last reached, not part-way to the next one.
                const Vector2<float> tile = aTileMap.GetTilePosition(aEnemy.myTileIndex);
                aEnemy.SetPosition(tile.x, tile.y, 0.0f);
                myState = STEP_CHOOSE;
            }
        }
        return;
    }
    if (aEnemy.myActionPoints < aEnemy.myAttackCost)
    {
        myState = STEP_DONE;
    }
    else if (myWalkToObjective)
    {
        myState = aEnemy.myActionPoints >= OBJECTIVE_PURSUIT_POINTS ? STEP_OBJECTIVE : STEP_DONE;
        myWalkToObjective = false;
    }
    else
    {
        myState = STEP_CHOOSE;
    }
}

void EnemyHandler::StartAttackAnimation(Character& aEnemy, const Vector2<float>& aFacePoint)
{
    aEnemy.FaceTowards(aFacePoint);
    aEnemy.myState = STATE_ATTACKING;
    // The attack plays from its first frame, whatever an earlier attack left it on.
    if (aEnemy.myAnimations != nullptr)
    {
        aEnemy.myAnimations->myCurrentAnimation = KIND_FIRE;
        if (Animation* fire = aEnemy.myAnimations->GetCurrentAnimation())
        {
            fire->Reset();
        }
    }
    myAttackStarted = true;
}

bool EnemyHandler::AttackFramePassed(Character& aEnemy)
{
    // The character ends its attack state on the animation's last frame, possibly before this
    // handler has seen that frame; an attack frame at or past the last one is reached there too.
    if (aEnemy.myState != STATE_ATTACKING || aEnemy.myAnimations == nullptr)
    {
        return true;
    }
    Animation* animation = aEnemy.myAnimations->GetCurrentAnimation();
    if (animation == nullptr || animation->myFrames.Count() == 0)
    {
        return true;
    }
    return animation->myCurrentFrame > aEnemy.myAttackFrame ||
           animation->myCurrentFrame >= animation->myFrames.Count() - 1;
}

int EnemyHandler::StepWhenOutOfPoints() const
{
    return myBestPathLength <= NEAR_TARGET_STEPS ? STEP_DONE : STEP_APPROACH;
}

void EnemyHandler::UpdateAttack(TileMap& aTileMap, Character& aEnemy)
{
    PlayerControlledCharacter& target = *(*myPlayerCharacters)[myTargetIndex];
    if (!myAttackStarted)
    {
        StartAttackAnimation(aEnemy, target.myPosition);
    }
    if (!AttackFramePassed(aEnemy))
    {
        return;
    }
    const bool animationOver = aEnemy.myState != STATE_ATTACKING;
    myAttackStarted = false;
    myState = STEP_AFTER_ATTACK;
    if (aEnemy.myActionPoints < aEnemy.myAttackCost)
    {
        myState = StepWhenOutOfPoints();
        return;
    }
    if (!CanHitTile(aTileMap, aEnemy, myTargetTile))
    {
        myState = STEP_APPROACH;
        return;
    }
    if (!aEnemy.AttackTarget(target))
    {
        myState = StepWhenOutOfPoints();
        return;
    }
    if (animationOver)
    {
        // The swing has been shown already; the blow must not start it over.
        aEnemy.myState = STATE_IDLE;
    }
}

void EnemyHandler::AfterAttack(TileMap& /*aTileMap*/, Character& aEnemy)
{
    myState = aEnemy.myActionPoints >= aEnemy.myAttackCost ? STEP_CHOOSE : StepWhenOutOfPoints();
}

void EnemyHandler::UpdateObjective(TileMap& aTileMap, Character& aEnemy)
{
    std::string objective;
    if (!aEnemy.GetStatusText(objective))
    {
        myState = STEP_CHOOSE;
        return;
    }
    if (!myObjectives->IsActive(objective))
    {
        if (!aEnemy.PopStatusText(objective) || !myObjectives->IsActive(objective))
        {
            myState = STEP_CHOOSE;
        }
        return;
    }
    const int objectiveTile = myObjectives->GetObjectiveTileIndex(objective);
    if (!IsOnMap(objectiveTile))
    {
        // An objective without a target has no place to go to.
        myState = STEP_CHOOSE;
        return;
    }
    aEnemy.CalculateHitChance(objectiveTile, aTileMap);
    if (myWalkToObjective)
    {
        if (!FindApproachPath(aEnemy.myTileIndex, objectiveTile, myPath))
        {
            myState = STEP_CHOOSE;
            return;
        }
        const int startTile = aEnemy.myTileIndex;
        aEnemy.StartMove(myPath, aTileMap);
        if (aEnemy.myState != STATE_WALKING)
        {
            myState = STEP_DONE;
            return;
        }
        myMoveStartTile = startTile;
        myState = STEP_WALK;
        return;
    }
    if (myTimer > 0.0f)
    {
        return;
    }
    GrowingArray<PlayerControlledCharacter*>& players = *myPlayerCharacters;
    for (int i = 0; i < players.Count(); ++i)
    {
        Character& player = *players[i];
        if (!player.myIsActive)
        {
            continue;
        }
        aEnemy.CalculateHitChance(player.myTileIndex, aTileMap);
        if (aEnemy.myHitChance > ATTACK_HIT_CHANCE &&
            aEnemy.HasLineOfSight(TileCentre(aTileMap, player.myTileIndex), aTileMap))
        {
            myTargetTile = player.myTileIndex;
            myTargetIndex = i;
            myState = STEP_CHOOSE;
            return;
        }
    }
    aEnemy.CalculateHitChance(objectiveTile, aTileMap);
    if (aEnemy.myHitChance >= ATTACK_HIT_CHANCE)
    {
        myState = aEnemy.myActionPoints >= aEnemy.myAttackCost ? STEP_OBJECTIVE_ATTACK : STEP_DONE;
    }
    else
    {
        myWalkToObjective = true;
    }
}

void EnemyHandler::UpdateObjectiveAttack(TileMap& aTileMap, Character& aEnemy)
{
    std::string objective;
    if (!aEnemy.GetStatusText(objective) || !IsOnMap(myObjectives->GetObjectiveTileIndex(objective)))
    {
        myAttackStarted = false;
        myState = STEP_OBJECTIVE;
        return;
    }
    DestroyableObject* target = myObjectives->GetTarget(objective);
    if (!myAttackStarted)
    {
        StartAttackAnimation(aEnemy, target->myPosition);
        // The camera follows only an enemy out in the open, and a blow on an objective always
        // lands: without this visit a hidden enemy could smash it with the view on the squad and
        // nothing on screen to say so. The enemy itself stays in the fog.
        Message visit(CAMERA_WAYPOINT);
        visit.Set("desired-pos", target->myPosition);
        myContext->myPostMaster->Post(visit);
    }
    if (!AttackFramePassed(aEnemy))
    {
        return;
    }
    myAttackStarted = false;
    myState = STEP_AFTER_OBJECTIVE_ATTACK;
    if (aEnemy.myActionPoints < aEnemy.myAttackCost)
    {
        myState = StepWhenOutOfPoints();
        return;
    }
    if (!CanHitTile(aTileMap, aEnemy, myObjectives->GetObjectiveTileIndex(objective)))
    {
        myState = STEP_OBJECTIVE;
        myWalkToObjective = true;
        return;
    }
    // A blow on an object never misses.
    aEnemy.SpendActionPoints(aEnemy.myAttackCost);
    aEnemy.PlayFireSound();
    myObjectives->ModifyHP(objective, -aEnemy.myAttackDamage);
    if (!target->myIsActive || !myObjectives->IsActive(objective))
    {
        FailKeyObjective(target);
        myState = STEP_DONE;
    }
}

void EnemyHandler::AfterObjectiveAttack(TileMap& /*aTileMap*/, Character& aEnemy)
{
    myState = aEnemy.myActionPoints >= aEnemy.myAttackCost ? STEP_OBJECTIVE : StepWhenOutOfPoints();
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
    myState = STEP_CHOOSE;
}

bool EnemyHandler::FindApproachPath(int aStartTile, int aTargetTile, GrowingArray<PathStep>& aOutPath)
{
    TileMap& map = *myTileMap;
    aOutPath.RemoveAll();

    // The nearest free tile around the target that can be walked to.
    myTiles.RemoveAll();
    map.FloodFillTiles(aTargetTile, APPROACH_RANGE, myTiles, TILE_WALKABLE);
    int goal = aTargetTile;
    int bestSteps = -1;
    for (int i = 0; i < myTiles.Count(); ++i)
    {
        mySearch.RemoveAll();
        if (map.FindPath(aStartTile, myTiles[i]->myIndex, mySearch, TILE_WALKABLE, false) &&
            mySearch.Count() > 0 && (bestSteps == -1 || mySearch.Count() < bestSteps))
        {
            goal = myTiles[i]->myIndex;
            bestSteps = mySearch.Count();
        }
    }

    mySearch.RemoveAll();
    if (map.FindPath(aStartTile, goal, mySearch, TILE_WALKABLE, false) && mySearch.Count() > 0)
    {
        aOutPath = mySearch;
        return true;
    }

    // Through the occupied tiles, then round each occupant.
    mySearch.RemoveAll();
    if (!map.FindPath(aStartTile, goal, mySearch, TILE_PLAYER_CHARACTER, false) || mySearch.Count() == 0)
    {
        return false;
    }
    const int last = mySearch.Count() - 1;
    myRebuilt.RemoveAll();
    for (int i = last; i >= 0; --i)
    {
        const PathStep& step = mySearch[i];
        if (step.myTileType <= TILE_WALKABLE)
        {
            myRebuilt.Add(step);
            continue;
        }
        if (i == 0 && step.myTileIndex == aTargetTile)
        {
            // The goal is the target's own tile only when no free tile around it can be reached,
            // and that tile is always taken by the one approached (a player character, an
            // objective's object). Failing on it, as for any other taken goal, would leave every
            // such walker standing; the approach ends in front of the target instead.
            break;
        }
        if (i == last || i == 0)
        {
            return false;
        }
        const int before = mySearch[i + 1].myTileIndex;
        const int after = mySearch[i - 1].myTileIndex;
        myDetour.RemoveAll();
        if (map.FindPath(before, after, myDetour, TILE_WALKABLE, false) && myDetour.Count() > 0)
        {
            for (int d = myDetour.Count() - 1; d >= 0; --d)
            {
                myRebuilt.Add(myDetour[d]);
            }
            --i; // the detour ends on the step after the occupant
            continue;
        }
        WakeEnemiesInRadius(before, APPROACH_RANGE);
        break;
    }
    if (myRebuilt.Count() == 0)
    {
        return false;
    }
    for (int i = myRebuilt.Count() - 1; i >= 0; --i)
    {
        aOutPath.Add(myRebuilt[i]);
    }
    return true;
}

bool EnemyHandler::CanHitTile(TileMap& aTileMap, Character& aEnemy, int aTileIndex)
{
    if (!aEnemy.HasLineOfSight(TileCentre(aTileMap, aTileIndex), aTileMap))
    {
        return false;
    }
    aEnemy.CalculateHitChance(aTileIndex, aTileMap);
    return aEnemy.myHitChance >= ATTACK_HIT_CHANCE;
}

Vector2<float> EnemyHandler::TileCentre(TileMap& aTileMap, int aTileIndex)
{
    return aTileMap.GetTilePosition(aTileIndex) +
           Vector2<float>(static_cast<float>(aTileMap.GetTileWidth() / 2),
                          static_cast<float>(aTileMap.GetTileHeight() / 2));
}

float EnemyHandler::DistanceInTiles(TileMap& aTileMap, const Vector2<float>& aFrom,
                                    const Vector2<float>& aTo) const
{
    // World x is (tile width / 2)(column - row) and y (tile height / 2)(column + row); undone, a
    // world offset becomes whole and part columns and rows.
    const float width = static_cast<float>(aTileMap.GetTileWidth());
    const float height = static_cast<float>(aTileMap.GetTileHeight());
    const float dx = aTo.x - aFrom.x;
    const float dy = aTo.y - aFrom.y;
    const float columns = dx / width + dy / height;
    const float rows = dy / height - dx / width;
    return std::sqrt(columns * columns + rows * rows);
}

bool EnemyHandler::HasLivingPlayer() const
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        if ((*myPlayerCharacters)[i]->myIsActive)
        {
            return true;
        }
    }
    return false;
}

bool EnemyHandler::IsOnMap(int aTileIndex) const
{
    return myTileMap != nullptr && aTileIndex >= 0 &&
           aTileIndex < myTileMap->GetWidth() * myTileMap->GetHeight();
}
