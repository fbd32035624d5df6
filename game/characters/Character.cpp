#include "Character.h"

#include "AnimationKind.h"
#include "CharacterShared.h"
#include "CharacterState.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "camera/Camera.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "enemies/SmallTentacles.h"
#include "hgeFont.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "objects/DestroyableObject.h"
#include "random/Random.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "state/SceneHandler.h"

#include <cmath>
#include <set>

namespace
{
const float DEFAULT_SPEED = 400.0f;
const float DEFAULT_GUARANTEED_HIT_RANGE = 3.0f;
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

// Random facing: an angle in ten-thousandths of a radian below 2 pi.
const int FACING_ANGLE_STEPS = 62831;
const float FACING_ANGLE_UNIT = 10000.0f;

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
