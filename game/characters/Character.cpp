#include "Character.h"

#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "camera/Camera.h"
#include "AnimationKind.h"
#include "CharacterState.h"
#include "SegmentsIntersect.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "enemies/SmallTentacles.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "random/Random.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "objects/DestroyableObject.h"
#include "state/SceneHandler.h"
#include "sound/SoundManager.h"

#include <cmath>
#include <set>
#include <sstream>

namespace
{
const float DEFAULT_SPEED = 400.0f;
const float DEFAULT_GUARANTEED_HIT_RANGE = 3.0f;
const Vector2<float> CENTRE_OFFSET(64.0f, 32.0f);
const DWORD WHITE = 0xFFFFFFFF;
const DWORD OVERLAY_COLOUR = 0x33FFFFFF;
// The faint copy shows a figure through the walls and roofs in front of it, so it lies in front of
// the map; but not in front of the interface: at the depth of "everything" it was drawn over the
// objectives panel's map picture, the pause menu and the cursor. The panel, the backmost widget, is
// at -9000. A map item's depth is 100 - screen y + its depth offset, so one lies in front of the
// copy only where the two together come below -8999: past 9000 pixels down a map with no offset
// (several times the height of a map of the largest bundled size), or with a depth offset far
// forward, which the map files and object types may give (up to 1e9 either way). Such an item
// lies in front of the objectives panel as well, and the copy stays behind it with the panel.
const int OVERLAY_DEPTH = -8999;
const int TEXT_DEPTH = -900;
const int COLOUR_WHITE = 0;
const int COLOUR_RED = 1;
const int COLOUR_GREEN = 2;

// The sight line is probed every this many pixels, and as far to either side.
const float SIGHT_STEP = 16.0f;
// Distances and path costs: a path step costs ten times its action points.
const float COST_PER_ACTION_POINT = 10.0f;
// The highest tile types a hit-chance path may enter: everything but the tentacle-blocked tiles
// for a target on a tile, everything for a point.
const int HIT_CHANCE_TILE_MAX_TYPE = TILE_NOT_WALKABLE;
const int HIT_CHANCE_POINT_MAX_TYPE = TILE_TENTACLE_BLOCKED;

// Random facing: an angle in ten-thousandths of a radian below 2 pi.
const int FACING_ANGLE_STEPS = 62831;
const float FACING_ANGLE_UNIT = 10000.0f;
const int ROLL_RANGE = 100;

const int WAKE_RADIUS = 4;
const char* const HIT_SPLAT_PATH = "Data\\Animations\\hitSplat\\frame";
const float HIT_SPLAT_OFFSET_Y = 96.0f;
const Vector2<float> DAMAGE_TEXT_OFFSET(60.0f, 0.0f);
const Vector2<float> MISS_TEXT_OFFSET(40.0f, 0.0f);

// Deletes the container and every animation in it once, also one placed in several slots.
void DeleteContainer(AnimationContainer* aContainer)
{
    if (aContainer == nullptr)
    {
        return;
    }
    std::set<Animation*> animations;
    for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
    {
        for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
        {
            animations.insert(aContainer->myAnimations[direction][kind]);
        }
    }
    for (Animation* animation : animations)
    {
        delete animation;
    }
    delete aContainer;
}

float PathCost(const GrowingArray<PathStep>& aPath)
{
    float cost = 0.0f;
    for (int i = 0; i < aPath.Count(); ++i)
    {
        cost += aPath[i].myCost;
    }
    return cost;
}

// A wall edge lengthened by one pixel at both ends, so that a sight line through a corner where
// two edges meet cannot slip between them.
bool CrossesEdge(const Vector2<float>& aFrom, const Vector2<float>& aTo, const Vector2<float>& aSightStart,
                 const Vector2<float>& aSightEnd)
{
    Vector2<float> along = aTo - aFrom;
    along.Normalize();
    return SegmentsIntersect(aFrom - along, aTo + along, aSightStart, aSightEnd);
}
} // namespace

Character::Character(GameContext* aContext)
    : GameObject(aContext), myPath(), myMoveDirection(), myFacing(), myCentreOffset(CENTRE_OFFSET),
      myHasLineOfSight(false), myAimsAtTarget(false), myState(STATE_IDLE), mySpeed(DEFAULT_SPEED),
      myDistanceToWaypoint(0.0f), myMaxActionPoints(0.0f), myActionPoints(0.0f), myHitChance(0.0f),
      myAccuracyDecrease(0.0f), myAttackDamage(0.0f), myHealth(0.0f), myMaxHealth(0.0f), myAttackCost(0.0f),
      myPathCost(0.0f), myGuaranteedHitRange(DEFAULT_GUARANTEED_HIT_RANGE), myAggroRange(0.0f),
      myAnimations(new AnimationContainer()), myAbilityFunctors(), myStatusTexts(),
      myOccupantTileType(TILE_CHARACTER), myName("Default Character"),
      myDamageSoundGroup("enemy-damage-taken"), myFireSound(), myDeathSoundGroup("enemy-death"),
      myIsVisible(true), myHasAggroRange(false), myDrawsOverlay(true), myTint(WHITE), myAttackFrame(0),
      myPickRandomFacing(true), myFlipX(true), myShowsDeathAnimation(true), myHasReleasedTile(false)
{
    myPath.Init(50, 10);
    myAbilityFunctors.Init(6, 3);
    myStatusTexts.Init(5, 1);
}

Character::~Character()
{
    myAbilityFunctors.DeleteAll();
    DeleteContainer(myAnimations);
    myAnimations = nullptr;
}

void Character::SetAnimations(AnimationContainer* aContainer)
{
    if (aContainer == myAnimations)
    {
        return;
    }
    DeleteContainer(myAnimations);
    myAnimations = aContainer;
}

// ---------------------------------------------------------------------------------------------
// State machine and frame

bool Character::RequestState(const int& aState, TileMap* /*aTileMap*/)
{
    // True only for a request that is taken and sets its state: the callers act on the answer
    // (the highlight switched off, the cursor given back), so a request that changes nothing
    // must not pass for one that did.
    if (aState == STATE_AIMING)
    {
        if (myState != STATE_IDLE && myState != STATE_RAISING_WEAPON)
        {
            return false;
        }
        myState = STATE_AIMING;
        return true;
    }
    if (aState == STATE_IDLE && myState == STATE_LOWERING_WEAPON)
    {
        myState = STATE_IDLE;
        myHasLineOfSight = false;
        return true;
    }
    if (aState == STATE_AIMING_ABILITY)
    {
        if (myState != STATE_IDLE && myState != STATE_RAISING_FOR_ABILITY && myState != STATE_USING_ABILITY)
        {
            return false;
        }
        myState = STATE_AIMING_ABILITY;
        return true;
    }
    if (aState == STATE_RAISING_WEAPON)
    {
        myState = STATE_RAISING_WEAPON;
        SetAnimationKind(KIND_AIM_TRANSITION);
        if (Animation* animation = CurrentAnimation())
        {
            animation->Reset();
        }
        return true;
    }
    if (aState == STATE_RAISING_FOR_ABILITY || aState == STATE_LOWERING_WEAPON ||
        aState == STATE_USING_ABILITY || aState == STATE_HIT)
    {
        myState = aState;
        return true;
    }
    // Idle while firing or using an ability, idle from any state but the lowering, and the
    // states that only their own operations write (path shown, walking, dead, attacking).
    return false;
}

bool Character::Update(const float& aDeltaTime, SceneHandler& aSceneHandler, TileMap& aTileMap,
                       const Vector2<float>& aMousePosition)
{
    UpdateAnimation(aDeltaTime);
    myTint = WHITE;
    if (myAnimations != nullptr)
    {
        GetDirectionFromVector(myFacing, myAnimations->myCurrentDirection);
    }
    if (myPickRandomFacing)
    {
        PickRandomFacing();
    }

    switch (myState)
    {
    case STATE_IDLE:
        SetAnimationKind(KIND_IDLE);
        break;
    case STATE_WALKING:
        SetAnimationKind(KIND_WALK);
        Move(aDeltaTime, aTileMap);
        break;
    case STATE_AIMING:
        SetAnimationKind(KIND_AIM);
        FaceMouse(aMousePosition);
        ScanAimTargets(aSceneHandler, aTileMap, aMousePosition);
        break;
    case STATE_AIMING_ABILITY:
        FaceMouse(aMousePosition);
        break;
    case STATE_FIRING:
        // A shot in flight is finished whatever else happens to the character this frame.
        SetAnimationKind(KIND_FIRE);
        FinishFiring();
        return true;
    case STATE_RAISING_WEAPON:
        SetAnimationKind(KIND_AIM_TRANSITION);
        FinishAimTransition();
        break;
    case STATE_LOWERING_WEAPON:
    case STATE_HIT:
        FinishActionAnimation();
        break;
    case STATE_ATTACKING:
        SetAnimationKind(KIND_FIRE);
        if (IsOnLastFrame())
        {
            myState = STATE_IDLE;
            RewindAnimation();
        }
        break;
    default:
        // Path shown, raising for an ability, using an ability and dead: the player side, the
        // abilities and the scene's handlers move these on.
        break;
    }

    if (!myIsActive)
    {
        ReleaseTileOfTheDead(aTileMap);
    }
    myIsVisible = !aTileMap.IsTileFogged(myTileIndex);
    return myIsActive;
}

void Character::Render(const Vector2<float>& aMousePosition)
{
    if (!myIsVisible)
    {
        return;
    }
    if (!myIsActive && myShowsDeathAnimation && myAnimations != nullptr)
    {
        myAnimations->myCurrentAnimation = KIND_DEATH;
        myAnimations->myCurrentDirection = 0;
    }

    // A slot without an animation or frames (a type missing a series) draws no figure.
    Animation* animation = CurrentAnimation();
    mySprite =
        animation != nullptr && animation->myFrames.Count() > 0 ? animation->GetCurrentFrame() : nullptr;
    RenderSprite(myTint, myFlipX);

    const Camera& camera = *myContext->myCamera;
    RenderList& renderList = *myContext->myRenderList;
    if (myDrawsOverlay && mySprite != nullptr)
    {
        renderList.Add(RenderObject(camera.WorldToScreen(myPosition) + mySpriteOffset, mySprite,
                                    OVERLAY_DEPTH, 0.0f, OVERLAY_COLOUR, 1.0f));
    }
    if (myState == STATE_AIMING)
    {
        const Vector2<float> textPosition(aMousePosition.x, aMousePosition.y + 40.0f);
        // Only a live target under the aim takes the shot; over bare ground a chance would
        // promise a hit on nothing.
        if (myHasLineOfSight && myAimsAtTarget)
        {
            renderList.AddText(HGETEXT_CENTER, RenderObject(textPosition, TEXT_DEPTH, "%.f%%", myHitChance),
                               COLOUR_GREEN);
        }
        else if (!myHasLineOfSight)
        {
            renderList.AddText(HGETEXT_CENTER, RenderObject(textPosition, TEXT_DEPTH, "%s", "BLOCKED LOS"),
                               COLOUR_RED);
        }
    }
    if (myState == STATE_PATH_SHOWN && myPath.Count() > 0)
    {
        const Vector2<float> goal = camera.WorldToScreen(myPath[0].myPosition) + CENTRE_OFFSET;
        renderList.AddText(HGETEXT_LEFT, RenderObject(goal, TEXT_DEPTH, "AP cost: %.0f", myPathCost),
                           COLOUR_WHITE);
    }
}

void Character::UpdateAnimation(const float& aDeltaTime)
{
    if (myAnimations != nullptr)
    {
        myAnimations->Update(aDeltaTime);
    }
}

bool Character::FinishAimTransition()
{
    if (!IsOnLastFrame())
    {
        return false;
    }
    myState = STATE_AIMING;
    RewindAnimation();
    return true;
}

void Character::FaceMouse(const Vector2<float>& aMousePosition)
{
    const Vector2<float> worldMouse = myContext->myCamera->ScreenToWorld(aMousePosition);
    myFacing = worldMouse - Vector2<float>(myPosition.x + 32.0f, myPosition.y + 16.0f);
}

void Character::FinishFiring()
{
    if (IsOnLastFrame())
    {
        myState = STATE_AIMING;
        RewindAnimation();
    }
}

void Character::FinishActionAnimation()
{
    if (IsOnLastFrame())
    {
        myState = STATE_IDLE;
        RewindAnimation();
        // Idle at once: the rewound lowering or hit would otherwise show its first pose (the
        // weapon up again) in the frame drawn before the idle state's update picks its kind.
        SetAnimationKind(KIND_IDLE);
    }
}

void Character::RewindAnimation()
{
    Animation* animation = CurrentAnimation();
    if (animation == nullptr)
    {
        return;
    }
    // Back to the first frame also for the kinds that hold their last one: holding is what they
    // do once played, and a rewind to the held frame would leave nothing to play the next time.
    animation->Reset();
}

Animation* Character::CurrentAnimation()
{
    return myAnimations != nullptr ? myAnimations->GetCurrentAnimation() : nullptr;
}

bool Character::IsOnLastFrame()
{
    // Nothing to play (no animation in the slot, or one without frames) counts as played out,
    // so that a state waiting for its animation does not wait for ever.
    Animation* animation = CurrentAnimation();
    return animation == nullptr || animation->myFrames.Count() == 0 ||
           animation->myCurrentFrame == animation->myFrames.Count() - 1;
}

void Character::SetAnimationKind(int aKind)
{
    if (myAnimations != nullptr)
    {
        myAnimations->myCurrentAnimation = aKind;
    }
}

void Character::PickRandomFacing()
{
    myPickRandomFacing = false;
    const float angle = static_cast<float>(Random::Below(FACING_ANGLE_STEPS)) / FACING_ANGLE_UNIT;
    myFacing = Vector2<float>(std::cos(angle), std::sin(angle));
    // Both numbers are drawn whatever the animation holds, so that every character takes the same
    // share of the sequence and a seeded run repeats.
    const int frameDraw = Random::Next();
    if (myAnimations == nullptr)
    {
        return;
    }
    GetDirectionFromVector(myFacing, myAnimations->myCurrentDirection);
    Animation* animation = CurrentAnimation();
    if (animation != nullptr && animation->myFrames.Count() > 0)
    {
        animation->myCurrentFrame = frameDraw % animation->myFrames.Count();
    }
}

void Character::ScanAimTargets(SceneHandler& aSceneHandler, TileMap& aTileMap,
                               const Vector2<float>& aMousePosition)
{
    const Vector2<float> worldMouse = myContext->myCamera->ScreenToWorld(aMousePosition);
    myAimsAtTarget = false;
    for (int i = 0; i < aSceneHandler.myEnemies.Count(); ++i)
    {
        if (TryAimAt(*aSceneHandler.myEnemies[i], worldMouse, aTileMap))
        {
            return;
        }
    }
    for (int i = 0; i < aSceneHandler.myDestroyableObjects.Count(); ++i)
    {
        if (TryAimAt(*aSceneHandler.myDestroyableObjects[i], worldMouse, aTileMap))
        {
            return;
        }
    }
    for (int i = 0; i < aSceneHandler.mySmallTentacles.Count(); ++i)
    {
        if (TryAimAt(*aSceneHandler.mySmallTentacles[i], worldMouse, aTileMap))
        {
            return;
        }
    }
    for (int i = 0; i < aSceneHandler.myBufferTentacles.Count(); ++i)
    {
        if (TryAimAt(*aSceneHandler.myBufferTentacles[i], worldMouse, aTileMap))
        {
            return;
        }
    }
    if (BossCharacter* boss = aSceneHandler.GetBoss())
    {
        if (TryAimAt(*boss, worldMouse, aTileMap))
        {
            return;
        }
    }
    myHasLineOfSight = HasLineOfSight(worldMouse, aTileMap);
    if (myHasLineOfSight)
    {
        CalculateHitChanceAt(worldMouse, aTileMap);
    }
    else
    {
        myHitChance = 0.0f;
    }
}

bool Character::TryAimAt(GameObject& aTarget, const Vector2<float>& aWorldMouse, TileMap& aTileMap)
{
    // Something without a hit box cannot be under the mouse. Corpses and wreckage stay in their
    // lists but take no shot: a chance shown over them would promise a hit on nothing.
    if (!aTarget.myIsActive || !aTarget.myHasHitbox || !aTarget.IsPointInHitbox(aWorldMouse))
    {
        return false;
    }
    const Vector2<float> aimPoint = aTarget.GetAimPoint();
    myHasLineOfSight = HasLineOfSight(aimPoint, aTileMap);
    if (!myHasLineOfSight)
    {
        return false;
    }
    CalculateHitChanceAt(aimPoint, aTileMap);
    myAimsAtTarget = true;
    return true;
}

void Character::ReleaseTileOfTheDead(TileMap& aTileMap)
{
    if (myHasReleasedTile)
    {
        return;
    }
    myHasReleasedTile = true;
    // Walkable brings back what the body covered (a wall, or the floor); a blocked tile stays so.
    if (aTileMap.GetTileType(myTileIndex) != TILE_NOT_WALKABLE)
    {
        aTileMap.SetTileType(myTileIndex, TILE_WALKABLE);
    }
}

// ---------------------------------------------------------------------------------------------
// Walking

void Character::StartMove(const GrowingArray<PathStep>& aPath, TileMap& aTileMap)
{
    if (aPath.IsInited())
    {
        myPath = aPath;
    }
    else
    {
        myPath.RemoveAll();
    }
    TrimPathToActionPoints(aTileMap, Vector2<float>(0.0f, 0.0f));
    if (myPath.Count() == 0)
    {
        return;
    }
    aTileMap.SetTileType(myTileIndex, TILE_WALKABLE);
    myActionPoints -= myPathCost;
    AimAtNextWaypoint();
    myState = STATE_WALKING;
}

bool Character::TrimPathToActionPoints(TileMap& /*aTileMap*/, const Vector2<float>& /*aMousePosition*/)
{
    myPathCost = 0.0f;
    bool isWhole = true;
    for (int i = myPath.Count() - 1; i >= 0; --i)
    {
        const float cost = myPath[i].myCost / COST_PER_ACTION_POINT;
        if (myActionPoints < myPathCost + cost)
        {
            // Keep the steps already accepted, those nearer the start, in their order.
            const int kept = myPath.Count() - (i + 1);
            for (int j = 0; j < kept; ++j)
            {
                myPath[j] = myPath[i + 1 + j];
            }
            while (myPath.Count() > kept)
            {
                myPath.RemoveLast();
            }
            isWhole = false;
            break;
        }
        myPathCost += cost;
    }
    if (myPath.Count() == 0)
    {
        myState = STATE_IDLE;
    }
    return isWhole;
}

void Character::AimAtNextWaypoint()
{
    const PathStep& next = myPath[myPath.Count() - 1];
    Vector2<float> toNext = next.myPosition - myPosition;
    myDistanceToWaypoint = toNext.Length();
    myMoveDirection = toNext.Normalize();
    myFacing = myMoveDirection;
}

bool Character::Move(const float& aDeltaTime, TileMap& aTileMap)
{
    Vector2<float> step;
    if (aTileMap.IsTileFogged(myTileIndex))
    {
        // Nobody sees it: it reaches the way-point in this frame. The distance is cleared, not
        // subtracted, so that rounding cannot leave a sliver for the next frame.
        step = myMoveDirection * myDistanceToWaypoint;
        myDistanceToWaypoint = 0.0f;
    }
    else
    {
        step = myMoveDirection * (aDeltaTime * mySpeed);
        myDistanceToWaypoint -= step.Length();
    }
    myPosition += step;
    if (myDistanceToWaypoint > 0.0f)
    {
        return false;
    }

    // No overshoot is carried over: the character stands exactly on the way-point.
    const PathStep reached = myPath[myPath.Count() - 1];
    myPosition = reached.myPosition;
    myZ = 0.0f;
    myTileIndex = reached.myTileIndex;
    myPath.RemoveLast();
    if (myPath.Count() > 0)
    {
        AimAtNextWaypoint();
        return true;
    }
    myMoveDirection = Vector2<float>(0.0f, 0.0f);
    aTileMap.SetTileType(myTileIndex, myOccupantTileType);
    myState = STATE_IDLE;
    return false;
}

void Character::StopMoving(TileMap& aTileMap)
{
    myPathCost = PathCost(myPath) / COST_PER_ACTION_POINT;
    myActionPoints += myPathCost;
    myPath.RemoveAll();
    myMoveDirection = Vector2<float>(0.0f, 0.0f);
    aTileMap.SetTileType(myTileIndex, myOccupantTileType);
    myState = STATE_IDLE;
}

void Character::FaceTowards(const Vector2<float>& aPoint)
{
    myFacing = aPoint - myPosition;
}

// ---------------------------------------------------------------------------------------------
// Hit chance, line of sight and attacks

void Character::CalculateHitChance(int aTargetTileIndex, TileMap& aTileMap)
{
    const Vector2<float> point = aTileMap.GetTilePosition(aTargetTileIndex) + CENTRE_OFFSET;
    int target = 0;
    GrowingArray<PathStep> path;
    path.Init(10, 1);
    const bool found = aTileMap.PositionToTileIndex(point, target) && target != myTileIndex &&
                       aTileMap.FindPath(myTileIndex, target, path, HIT_CHANCE_TILE_MAX_TYPE, true);
    if (!found || path.Count() == 0)
    {
        myHitChance = 0.0f;
        return;
    }
    SetHitChanceFromDistance(PathCost(path) / COST_PER_ACTION_POINT);
}

void Character::CalculateHitChanceAt(const Vector2<float>& aPoint, TileMap& aTileMap)
{
    int target = 0;
    GrowingArray<PathStep> path;
    path.Init(10, 1);
    if (aTileMap.PositionToTileIndex(aPoint, target) && target != myTileIndex)
    {
        aTileMap.FindPath(myTileIndex, target, path, HIT_CHANCE_POINT_MAX_TYPE, true);
    }
    SetHitChanceFromDistance(PathCost(path) / COST_PER_ACTION_POINT);
}

void Character::SetHitChanceFromDistance(float aDistance)
{
    if (aDistance <= myGuaranteedHitRange)
    {
        myHitChance = 100.0f;
        return;
    }
    myHitChance = 100.0f - myAccuracyDecrease * (aDistance - myGuaranteedHitRange);
    if (myHitChance < 0.0f)
    {
        myHitChance = 0.0f;
    }
}

bool Character::HasLineOfSight(const Vector2<float>& aPoint, TileMap& aTileMap)
{
    const Vector2<float> start = myPosition + myCentreOffset;
    const Vector2<float> toPoint = aPoint - start;
    const float length = toPoint.Length();
    // Also a point that is no number: there is nothing to walk along.
    if (!(length > 0.0f))
    {
        return true;
    }
    const Vector2<float> direction = toPoint / length;
    const Vector2<float> side = Vector2<float>(-direction.y, direction.x) * SIGHT_STEP;
    const Vector2<float> step = direction * SIGHT_STEP;
    Vector2<float> centre = start;
    float remaining = length;
    do
    {
        remaining -= SIGHT_STEP;
        centre += step;
        const Vector2<float> probes[3] = {centre, centre - side, centre + side};
        for (const Vector2<float>& probe : probes)
        {
            int tile = 0;
            if (aTileMap.PositionToTileIndex(probe, tile) && !TileAllowsLineOfSight(aTileMap, tile, aPoint))
            {
                return false;
            }
        }
    } while (remaining > 0.0f);
    return true;
}

bool Character::TileAllowsLineOfSight(TileMap& aTileMap, int aTileIndex, const Vector2<float>& aPoint)
{
    const Tile& tile = *aTileMap.GetTile(aTileIndex);
    if (tile.myType == TILE_OBJECT)
    {
        return false;
    }
    if (tile.myBaseType >= TILE_WALKABLE || tile.myIsWindow)
    {
        return true;
    }

    const Vector2<float> position = aTileMap.GetTilePosition(aTileIndex);
    const float halfWidth = static_cast<float>(aTileMap.GetTileWidth() / 2);
    const float halfHeight = static_cast<float>(aTileMap.GetTileHeight() / 2);
    const Vector2<float> top(position.x + halfWidth, position.y);
    const Vector2<float> right(position.x + static_cast<float>(aTileMap.GetTileWidth()),
                               position.y + halfHeight);
    const Vector2<float> bottom(position.x + halfWidth,
                                position.y + static_cast<float>(aTileMap.GetTileHeight()));
    const Vector2<float> left(position.x, position.y + halfHeight);
    const Vector2<float> sightStart = myPosition + myCentreOffset;

    const bool northEdge = CrossesEdge(top, right, sightStart, aPoint);
    const bool westEdge = CrossesEdge(left, top, sightStart, aPoint);
    const bool southEdge = CrossesEdge(left, bottom, sightStart, aPoint);
    const bool eastEdge = CrossesEdge(bottom, right, sightStart, aPoint);
    switch (tile.myBaseType)
    {
    case TILE_NORTH_WALL:
        return !northEdge;
    case TILE_WEST_WALL:
        return !westEdge;
    case TILE_SOUTH_WALL:
        return !southEdge;
    case TILE_EAST_WALL:
        return !eastEdge;
    case TILE_NW_CORNER:
        return !(northEdge || westEdge);
    case TILE_NE_CORNER:
        return !(northEdge || eastEdge);
    case TILE_SE_CORNER:
        return !(southEdge || eastEdge);
    case TILE_SW_CORNER:
        return !(southEdge || westEdge);
    default:
        return true;
    }
}

bool Character::AttackTarget(Character& aTarget)
{
    myFacing = aTarget.myPosition - myPosition;
    if (myActionPoints < myAttackCost)
    {
        return false;
    }
    const int roll = Random::Below(ROLL_RANGE);
    PlayFireSound();
    myState = STATE_ATTACKING;
    if (myHitChance > static_cast<float>(roll))
    {
        aTarget.ChangeHealth(-myAttackDamage, true);
    }
    else
    {
        PostScrollingText(aTarget.myPosition + MISS_TEXT_OFFSET, "MISS", "Damage-Scrolling");
    }
    myActionPoints -= myAttackCost;
    return true;
}

void Character::PlayFireSound()
{
    if (myFireSound.empty())
    {
        return;
    }
    if (myContext->mySoundManager != nullptr)
    {
        myContext->mySoundManager->LoadSound(myFireSound, false);
    }
    Message message(PLAY_SOUND);
    message.Set("Path", myFireSound);
    myContext->myPostMaster->Post(message);
}

// ---------------------------------------------------------------------------------------------
// Damage, death and floating texts

void Character::ChangeHealth(const float& aAmount, const bool& aShowText)
{
    const bool isDamage = aAmount < 0.0f;
    if (isDamage)
    {
        myState = STATE_HIT;
        if (myAnimations != nullptr)
        {
            Message splat(SCRIPTED_EVENT);
            splat.Set("event-id", std::string("animation-handler"));
            splat.Set("position", Vector2<float>(myPosition.x, myPosition.y));
            splat.Set("animation-path", std::string(HIT_SPLAT_PATH));
            splat.Set("replay-flag", false);
            splat.Set("z-value", -4 * myTileIndex);
            splat.Set("tile-index", myTileIndex);
            splat.Set("sprite-offset",
                      Vector2<float>(mySpriteOffset.x, mySpriteOffset.y + HIT_SPLAT_OFFSET_Y));
            myContext->myPostMaster->Post(splat);
            // The hit is played from its start, even when a hit before it still holds its pose.
            SetAnimationKind(KIND_HIT);
            if (Animation* animation = CurrentAnimation())
            {
                animation->Reset();
            }
        }
        myHasAggroRange = false;
        Message wake(WAKE_ENEMIES);
        wake.Set("tile-index", myTileIndex);
        wake.Set("radius", WAKE_RADIUS);
        myContext->myPostMaster->Post(wake);
    }
    if (aShowText)
    {
        // A default stream: the shortest form with up to six significant digits.
        std::ostringstream text;
        text << aAmount;
        PostScrollingText(myPosition + DAMAGE_TEXT_OFFSET, text.str(), "Damage-Scrolling");
    }

    myHealth += aAmount;
    // There is no way back from death: whatever a heal did to the number, a hit on the dead ends
    // in the death state again rather than letting the body stand up from the hit.
    if (myHealth <= 0.0f || !myIsActive)
    {
        if (myAnimations != nullptr)
        {
            myAnimations->myCurrentAnimation = KIND_DEATH;
            myAnimations->myCurrentDirection = 0;
        }
        myState = STATE_DEAD;
        myIsActive = false;
    }
    else if (myHealth > myMaxHealth)
    {
        myHealth = myMaxHealth;
    }

    if (isDamage)
    {
        Message sound(PLAY_SOUND_GROUP);
        sound.Set("Group", myIsActive ? myDamageSoundGroup : myDeathSoundGroup);
        myContext->myPostMaster->Post(sound);
    }
}

void Character::SpendActionPoints(const float& aAmount)
{
    myActionPoints -= aAmount;
}

void Character::PostScrollingText(const Vector2<float>& aPosition, const std::string& aText,
                                  const std::string& aTextDefinition)
{
    Message message(ADD_GUI_COMPONENT);
    myContext->myFactoryWrapper->myGuiFactory.Create(GuiFactory::FAMILY_TEXT, aTextDefinition, message);
    message.myData.Replace("base-position", aPosition);
    // A definition with a text of its own shows that text.
    if (!message.myData.HasKey("text-output"))
    {
        message.Set("text-output", aText);
    }
    myContext->myPostMaster->Post(message);
}

bool Character::GetStatusText(std::string& aOut)
{
    if (myStatusTexts.Count() == 0)
    {
        return false;
    }
    aOut = myStatusTexts[myStatusTexts.Count() - 1];
    return true;
}

bool Character::PopStatusText(std::string& aOut)
{
    myStatusTexts.RemoveLast();
    return GetStatusText(aOut);
}
