/*
 * Turns the player's clicks and state requests into walks, door use and attacks. A first click on
 * a door, a usable area or a tile plans a path, cuts it to the action points and shows it; a
 * second click on the same goal starts the walk. The path in myPath holds its goal at index 0, and
 * the markers and tile tints are drawn from it. Those tints are put back by walking the same list,
 * so the markers must be refreshed before the path is emptied. State requests pass through here
 * for their sounds, highlights and animations before the base class decides on them.
 */
#include "players/PlayerControlledCharacter.h"

#include "AnimationKind.h"
#include "CharacterState.h"
#include "abilities/Ability.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "map/HighlightData.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DoorObject.h"
#include "objects/HitboxObject.h"
#include "objects/Object.h"
#include "players/PlayerControlledCharacterShared.h"
#include "render/SpriteManager.h"
#include "state/SceneHandler.h"

#include <cmath>

namespace
{
// Scales the tile index into a depth: tile 10 gives -50 and tile 11 gives -55, so a marker further
// along the map gets a lower value.
const float MARKER_DEPTH_PER_TILE = -5.0f;
const DWORD AREA_GOAL_TINT = 0x32FFFFFF;
// The highest tile type a walk may enter.
const int WALK_MAX_TYPE = TILE_WALKABLE;

// Where the refusals and answers float up, from the world point of the click.
const Vector2<float> REFUSAL_OFFSET(-60.0f, 0.0f);
const Vector2<float> NO_WAY_OFFSET(-60.0f, -25.0f);

const char* const DOOR_LOCKED = "The door is locked";
const char* const NO_WAY = "I can't go there.";
const char* const PLAIN_TEXT = "Empty-Text";
const char* const NOT_ENOUGH_AP_TEXT = "NotEnoughAP-Scrolling";

// Names the requests that abandon a path on show. RequestState clears the plan for these before it
// passes the request on.
bool DropsPlan(int aRequested)
{
    return aRequested == STATE_IDLE || aRequested == STATE_AIMING || aRequested == STATE_AIMING_ABILITY ||
           aRequested == STATE_RAISING_WEAPON || aRequested == STATE_RAISING_FOR_ABILITY;
}
} // namespace

void PlayerControlledCharacter::HandleClick(SceneHandler& aSceneHandler, TileMap& aTileMap,
                                            const Vector2<float>& aClickPoint)
{
    switch (myState)
    {
    case STATE_IDLE:
    case STATE_PATH_SHOWN:
        // Doors are tried before areas, and both before plain walking, so a click on a door never
        // plans a walk to the floor tile beneath the point. Either call returns true once it has
        // taken the click, even if it could do no more than refuse.
        if (TryInteract(aClickPoint, aTileMap, aSceneHandler.myDoors, aSceneHandler.myScene) ||
            TryUseHitbox(aClickPoint, aTileMap, aSceneHandler))
        {
            return;
        }
        // The state is read again because both calls above leave it as it was when they return
        // false.
        if (myState == STATE_IDLE)
        {
            PlanPath(aClickPoint, aTileMap);
        }
        else
        {
            ConfirmOrReplanPath(aClickPoint, aTileMap);
        }
        return;
    case STATE_AIMING:
        Attack(aClickPoint, aSceneHandler.myEnemies, aSceneHandler.myDestroyableObjects,
               aSceneHandler.mySmallTentacles, aSceneHandler.GetBoss(), aSceneHandler.myBufferTentacles);
        return;
    case STATE_AIMING_ABILITY:
        if (Ability* ability = GetSelectedAbility())
        {
            ability->Execute(this, &aSceneHandler);
        }
        return;
    // A click during a transition asks for the state the transition leads to, so the player need
    // not wait for the animation. The base class may still refuse.
    case STATE_RAISING_WEAPON:
        RequestState(STATE_AIMING, &aTileMap);
        return;
    case STATE_RAISING_FOR_ABILITY:
        RequestState(STATE_AIMING_ABILITY, &aTileMap);
        return;
    case STATE_LOWERING_WEAPON:
        RequestState(STATE_IDLE, &aTileMap);
        return;
    default:
        return;
    }
}

bool PlayerControlledCharacter::FindPathTo(TileMap& aTileMap, int aGoal, GrowingArray<PathStep>& aPath)
{
    // Emptied first, so the list never mixes an old plan with a new one.
    aPath.RemoveAll();
    return aTileMap.FindPath(myTileIndex, aGoal, aPath, WALK_MAX_TYPE, false);
}

// Puts the shown plan into motion. An empty path leaves the state alone, so the callers need not
// check for it.
void PlayerControlledCharacter::StartWalk(TileMap& aTileMap)
{
    if (myPath.Count() == 0)
    {
        return;
    }
    // Refreshing also paints the tinted goal tile white again before the character sets off.
    RefreshPathMarkers(aTileMap);
    // The tile being left is opened to others; the character's index still names it at this point.
    aTileMap.SetTileType(myTileIndex, TILE_WALKABLE);
    AimAtNextWaypoint();
    myState = STATE_WALKING;
}

void PlayerControlledCharacter::ClearPlan(TileMap& aTileMap)
{
    // Must come before the path is emptied: it whitens the tiles the path lists, and without the
    // list a tinted goal would keep its colour. The markers it builds are deleted again two steps
    // on.
    RefreshPathMarkers(aTileMap);
    myState = STATE_IDLE;
    ClearPathMarkers();
    myPath.RemoveAll();
}

void PlayerControlledCharacter::CancelPath(TileMap& aTileMap)
{
    ClearPlan(aTileMap);
}

// Needs a path with at least one step, since it reads the goal at index 0. The refresh comes first
// because it whitens every tile of the path, the goal included, and would wipe the tint.
void PlayerControlledCharacter::ShowPath(TileMap& aTileMap, DWORD aGoalTint)
{
    RefreshPathMarkers(aTileMap);
    aTileMap.GetTile(myPath[0].myTileIndex)->myColour = aGoalTint;
    myState = STATE_PATH_SHOWN;
}

bool PlayerControlledCharacter::IsOnTileOrSayNotEnough(int aTile, const Vector2<float>& aWorldPoint)
{
    if (myTileIndex == aTile)
    {
        return true;
    }
    PostScrollingText(aWorldPoint + REFUSAL_OFFSET, NOT_ENOUGH_AP, NOT_ENOUGH_AP_TEXT);
    return false;
}

// Returns true when the click was meant for a door, whatever came of it: a walk, a plan, a refusal
// or no way there. False lets the caller try areas and floor tiles.
bool PlayerControlledCharacter::TryInteract(const Vector2<float>& aClickPoint, TileMap& aTileMap,
                                            GrowingArray<DoorObject*>& aDoors, Scene* aScene)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    if (myState == STATE_WALKING)
    {
        return false;
    }
    // This is the confirming click. A path cut short by lack of points ends on neither waypoint,
    // so it does not match here and the door is planned for anew below.
    if (myState == STATE_PATH_SHOWN && myPath.Count() > 0)
    {
        const int goal = myPath[0].myTileIndex;
        for (int i = 0; i < aDoors.Count(); ++i)
        {
            if (aDoors[i]->IsInside(world) &&
                (goal == aDoors[i]->myOuterWaypoint || goal == aDoors[i]->myInnerWaypoint))
            {
                StartWalk(aTileMap);
                return true;
            }
        }
    }
    DoorObject* door = nullptr;
    for (int i = 0; i < aDoors.Count() && door == nullptr; ++i)
    {
        if (aDoors[i]->IsInside(world))
        {
            door = aDoors[i];
        }
    }
    if (door == nullptr)
    {
        return false;
    }
    // Also sets the state to idle, which the branches that end without a path rely on.
    ClearPlan(aTileMap);

    // An empty trimmed path reaches the door only from one of its tiles; elsewhere the character
    // could not pay even the first step.
    const auto actFromHere = [&]()
    {
        if (myTileIndex == door->myOuterWaypoint || myTileIndex == door->myInnerWaypoint)
        {
            ActOnDoor(*door, aScene, world);
        }
        else
        {
            PostScrollingText(world + REFUSAL_OFFSET, NOT_ENOUGH_AP, NOT_ENOUGH_AP_TEXT);
        }
        myPath.RemoveAll();
        return true;
    };

    if (FindPathTo(aTileMap, door->myOuterWaypoint, myPath))
    {
        // The base version is named on purpose: the override in this class would show the path and
        // post its own refusal before the inner side of the door has been compared.
        Character::TrimPathToActionPoints(aTileMap, aClickPoint);
        if (myPath.Count() == 0)
        {
            return actFromHere();
        }
        GrowingArray<PathStep> second;
        second.Init(myPath.Count() + 1, 10);
        if (FindPathTo(aTileMap, door->myInnerWaypoint, second))
        {
            if (second.Count() == 0)
            {
                return actFromHere();
            }
            // The cut outer path is measured against the full inner one: 3 inner steps replace 4
            // outer steps, while a tie keeps the outer side.
            if (second.Count() < myPath.Count())
            {
                myPath = second;
            }
        }
        ShowPath(aTileMap, WHITE);
        return true;
    }
    // Reached when the outer side has no path, as with a character on the far side of a closed
    // door. With no way to either side the click is still used up.
    if (!FindPathTo(aTileMap, door->myInnerWaypoint, myPath))
    {
        return true;
    }
    Character::TrimPathToActionPoints(aTileMap, aClickPoint);
    if (myPath.Count() == 0)
    {
        return actFromHere();
    }
    ShowPath(aTileMap, WHITE);
    return true;
}

// Refuses in order: the lock first, then the points. Nothing is spent until the message to the
// door has gone out.
void PlayerControlledCharacter::ActOnDoor(DoorObject& aDoor, Scene* aScene, const Vector2<float>& aWorldPoint)
{
    if (aDoor.myIsLocked)
    {
        PostScrollingText(aWorldPoint + REFUSAL_OFFSET, DOOR_LOCKED, PLAIN_TEXT);
        return;
    }
    // Points equal to the cost suffice: 2 against a cost of 2 opens the door and leaves 0.
    if (myActionPoints < myOpenDoorCost)
    {
        PostScrollingText(aWorldPoint + REFUSAL_OFFSET, NOT_ENOUGH_AP, NOT_ENOUGH_AP_TEXT);
        return;
    }
    Message interaction(DOOR_INTERACTION);
    interaction.Set("doorID", aDoor.myDoorId);
    interaction.Set("scene", aScene);
    myContext->myPostMaster->Post(interaction);
    myActionPoints -= myOpenDoorCost;
    myPath.RemoveAll();
    myState = STATE_IDLE;
    // Posted after the door message, since a door that changes can change what the squad sees.
    myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
}

// Lets an ability walk to one given door through the same steps as a click. TryInteract sets a
// state of its own on the way, so STATE_USING_ABILITY is written last; the path it planned stays
// in myPath for the ability to walk.
bool PlayerControlledCharacter::ApproachDoor(DoorObject* aDoor, TileMap& aTileMap, Scene* aScene,
                                             Vector2<float> aWorldPoint)
{
    GrowingArray<DoorObject*> doors;
    doors.Init(1, 1);
    doors.Add(aDoor);
    // TryInteract starts from a screen point and converts it back, so the world point is turned
    // into one here.
    if (!TryInteract(myContext->myCamera->WorldToScreen(aWorldPoint), aTileMap, doors, aScene))
    {
        return false;
    }
    myState = STATE_USING_ABILITY;
    return true;
}

bool PlayerControlledCharacter::TryUseHitbox(const Vector2<float>& aClickPoint, TileMap& aTileMap,
                                             SceneHandler& aSceneHandler)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    if (myState == STATE_WALKING)
    {
        return false;
    }
    GrowingArray<HitboxObject*>& areas = aSceneHandler.myHitboxObjects;
    // A second click on the area whose waypoint ends the shown path confirms the plan, as for
    // doors.
    if (myState == STATE_PATH_SHOWN && myPath.Count() > 0)
    {
        for (int i = 0; i < areas.Count(); ++i)
        {
            if (areas[i]->IsInside(world) && myPath[0].myTileIndex == areas[i]->myWaypoint)
            {
                StartWalk(aTileMap);
                return true;
            }
        }
    }
    HitboxObject* area = nullptr;
    for (int i = 0; i < areas.Count() && area == nullptr; ++i)
    {
        if (areas[i]->IsInside(world))
        {
            area = areas[i];
        }
    }
    if (area == nullptr)
    {
        return false;
    }
    ClearPlan(aTileMap);
    if (!FindPathTo(aTileMap, area->myWaypoint, myPath))
    {
        return true;
    }
    Character::TrimPathToActionPoints(aTileMap, aClickPoint);
    if (myPath.Count() > 0)
    {
        ShowPath(aTileMap, AREA_GOAL_TINT);
        return true;
    }
    // An empty path has two meanings: the character stands on the waypoint already, or cannot pay
    // for the first step. The tile tells them apart.
    if (!IsOnTileOrSayNotEnough(area->myWaypoint, world))
    {
        return true;
    }
    std::string refusal;
    if (!area->TryUse(myActionPoints, refusal))
    {
        // The refusal is compared by content, so a lack of points gets its own text style and any
        // other reason the plain one.
        PostScrollingText(world + REFUSAL_OFFSET, refusal,
                          refusal == NOT_ENOUGH_AP ? NOT_ENOUGH_AP_TEXT : PLAIN_TEXT);
    }
    return true;
}

bool PlayerControlledCharacter::PlanPath(const Vector2<float>& aClickPoint, TileMap& aTileMap)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    int tile = -1;
    bool found = false;
    // A click on the character's own tile is answered like one that cannot be reached.
    if (aTileMap.PositionToTileIndex(world, tile) && tile != myTileIndex)
    {
        found = FindPathTo(aTileMap, tile, myPath);
    }
    if (found)
    {
        // This is the override, which also shows the path and moves the state to STATE_PATH_SHOWN.
        TrimPathToActionPoints(aTileMap, aClickPoint);
        return true;
    }
    PostScrollingText(world + NO_WAY_OFFSET, NO_WAY, PLAIN_TEXT);
    return false;
}

void PlayerControlledCharacter::ConfirmOrReplanPath(const Vector2<float>& aClickPoint, TileMap& aTileMap)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    int tile = -1;
    // A click off the map leaves the shown plan as it is.
    if (!aTileMap.PositionToTileIndex(world, tile))
    {
        return;
    }
    if (myPath.Count() > 0 && tile == myPath[0].myTileIndex)
    {
        StartWalk(aTileMap);
        return;
    }
    // The old plan's tiles are whitened while the path still names them; only then is it dropped
    // for the new one.
    RefreshPathMarkers(aTileMap);
    ClearPathMarkers();
    myPath.RemoveAll();
    if (!PlanPath(aClickPoint, aTileMap))
    {
        myState = STATE_IDLE;
    }
}

// Adds to the base version the text that tells of a cut and the display of what is left. It
// returns true even after a cut, so the result says nothing about whether the goal is within
// reach.
bool PlayerControlledCharacter::TrimPathToActionPoints(TileMap& aTileMap, const Vector2<float>& aClickPoint)
{
    if (!Character::TrimPathToActionPoints(aTileMap, aClickPoint))
    {
        const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
        PostScrollingText(world + CUT_OFFSET, NOT_ENOUGH_AP, DAMAGE_TEXT);
    }
    if (myPath.Count() > 0)
    {
        ShowPath(aTileMap, WHITE);
    }
    return true;
}

void PlayerControlledCharacter::AddMarker(const PathStep& aStep)
{
    Object* marker = new Object(myContext);
    marker->SetPosition(std::ceil(aStep.myPosition.x + myHighlightOffset.x),
                        std::ceil(aStep.myPosition.y + myHighlightOffset.y),
                        std::ceil(MARKER_DEPTH_PER_TILE * static_cast<float>(aStep.myTileIndex)));
    marker->mySprite = myContext->mySpriteManager->GetSprite(myHighlightSpritePath, true);
    // The list owns the marker from here on; ClearPathMarkers deletes it.
    myPathMarkers.Add(marker);
}

void PlayerControlledCharacter::RefreshPathMarkers(TileMap& aTileMap)
{
    // Clearing first lets this run any number of times for one path without markers piling up.
    ClearPathMarkers();
    for (int i = 0; i < myPath.Count(); ++i)
    {
        AddMarker(myPath[i]);
        aTileMap.GetTile(myPath[i].myTileIndex)->myColour = WHITE;
    }
}

void PlayerControlledCharacter::ClearPathMarkers()
{
    myPathMarkers.DeleteAll();
}

bool PlayerControlledCharacter::RequestState(const int& aState, TileMap* aTileMap)
{
    Ability* ability = GetSelectedAbility();
    const bool aimPose = ability != nullptr && ability->myUsesAimPose == 1;
    bool droppedPlan = false;
    // Without a map the plan cannot be cleared, as the tile colours live there, so the request
    // goes on with the path untouched.
    if (myState == STATE_PATH_SHOWN && DropsPlan(aState) && aTileMap != nullptr)
    {
        ClearPlan(*aTileMap);
        droppedPlan = true;
    }
    else if (aState == STATE_AIMING_ABILITY)
    {
        if (ability != nullptr)
        {
            ability->ShowHighlight(this, aTileMap);
        }
    }
    else if (myState == STATE_RAISING_WEAPON && aState == STATE_AIMING)
    {
        SetAnimationKind(KIND_AIM);
    }

    if (aState == STATE_RAISING_WEAPON)
    {
        Message sound(PLAY_SOUND_GROUP);
        sound.Set("Group", myAimSoundGroup);
        myContext->myPostMaster->Post(sound);
    }
    if (aState == STATE_RAISING_WEAPON || aState == STATE_RAISING_FOR_ABILITY)
    {
        Message highlight(HIGHLIGHT_DATA);
        highlight.Set("Highlight-Data", HighlightData());
        myContext->myPostMaster->Post(highlight);
    }

    if (aState == STATE_LOWERING_WEAPON && myState == STATE_AIMING)
    {
        SetAnimationKind(KIND_EXIT_AIM);
    }
    else if (aState == STATE_LOWERING_WEAPON && myState == STATE_AIMING_ABILITY)
    {
        SetAnimationKind(aimPose ? KIND_EXIT_AIM : KIND_IDLE);
    }
    else if (aState == STATE_RAISING_FOR_ABILITY && myState == STATE_IDLE)
    {
        SetAnimationKind(aimPose ? KIND_AIM_TRANSITION : KIND_IDLE);
    }
    // Dropping the plan is what takes a shown path to idle, so that request is taken here.
    const bool accepted = Character::RequestState(aState, aTileMap);
    return accepted || (droppedPlan && aState == STATE_IDLE);
}
