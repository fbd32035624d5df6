/*
 * Sets up a player character from its XML files and the scene loader's data, then runs its frames:
 * cursor and aiming messages chosen by myState, the walk along myPath, the aim of an ability,
 * damage and drawing. The path is stored goal first, so the walk takes steps off the end of the
 * array and element 0 stays the goal until it is reached. Ability aiming leaves its sight result
 * and hit chance in fields, which drawing shows later. The ability slots own what they hold, and
 * SetAbilities keeps the selection in step with them.
 */
#include "players/PlayerControlledCharacter.h"

#include "AnimationKind.h"
#include "Assert.h"
#include "CharacterShared.h"
#include "CharacterState.h"
#include "FactoryWrapper.h"
#include "FatalError.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "abilities/Ability.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "manager/GuiFactory.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/Object.h"
#include "players/CharacterAttackButtonFunctorn.h"
#include "players/PlayerControlledCharacterShared.h"
#include "render/Decal.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "state/SceneHandler.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace
{
const float HITBOX_WIDTH = 96.0f;
const float HITBOX_HEIGHT = 142.0f;
const int MARKER_CAPACITY = 20;
const int MARKER_GROWTH = 10;
const Vector2<float> NO_MUZZLE_OFFSET(-100.0f, 0.0f);
const float STEP_COST = 1.0f;
// The highest tile type an ability's distance may enter.
const int ABILITY_DISTANCE_MAX_TYPE = TILE_OBJECT;
const int BUTTON_FUNCTOR_SLOT = 4;

// Cursor table entries.
const int CURSOR_ON_PATH_GOAL = 1;
const int CURSOR_CROSSHAIR = 3;
const int CURSOR_ON_ENEMY = 4;
const int CURSOR_FIRING_ON_ENEMY = 5;

const int TEXT_DEPTH = -900;
const int COLOUR_RED = 1;
const int COLOUR_GREEN = 2;
const Vector2<float> ABILITY_TEXT_OFFSET(0.0f, 40.0f);

// Both raising states count, so the aiming position goes out and the cursor changes before the
// weapon is up. Aiming or using an ability is left out, as Update then shows the ability's own
// cursor.
bool IsAimingState(int aState)
{
    return aState == STATE_AIMING || aState == STATE_FIRING || aState == STATE_RAISING_WEAPON ||
           aState == STATE_RAISING_FOR_ABILITY;
}
} // namespace

PlayerControlledCharacter::PlayerControlledCharacter(GameContext* aContext)
    : Character(aContext), myIsMouseOverEnemy(false), myAbilityMachine(), myOpenDoorCost(0.0f),
      myMoonshineCounter(0), myFootstepTimer(1.0f), myHasReportedDeath(false), mySelectionMarker(nullptr),
      myPathMarkers(), myCharacterIndex(0), myIsActiveCharacter(false), myHighlightOffset()
{
    myOccupantTileType = TILE_PLAYER_CHARACTER;
    myPathMarkers.Init(MARKER_CAPACITY, MARKER_GROWTH);
    ReadSelectionMarker();
    ReadHighlight();
    for (int direction = 0; direction < NR_OF_DIRECTIONS; ++direction)
    {
        myMuzzleOffsets[direction] = NO_MUZZLE_OFFSET;
        myMuzzleZValues[direction] = 0;
    }
    myHasHitbox = true;
    myHitboxSize = Vector2<float>(HITBOX_WIDTH, HITBOX_HEIGHT);
}

PlayerControlledCharacter::~PlayerControlledCharacter()
{
    if (mySelectionMarker != nullptr)
    {
        delete mySelectionMarker->myAnimation;
        delete mySelectionMarker;
        mySelectionMarker = nullptr;
    }
    ClearPathMarkers();
}

void PlayerControlledCharacter::ReadSelectionMarker()
{
    XmlDocument document(SELECTION_MARKER_FILE);
    document.GoToElement("Details");
    const std::string prefix = ReadAttribute<std::string>(document, "Animation", "");
    // Any speed (it only scales the frame timer) and any offset (added to a float position).
    const int fps = ReadAttribute<int>(document, "FPS", "");
    const float x = ReadAttribute<float>(document, "offset", "x");
    const float y = ReadAttribute<float>(document, "offset", "y");
    Animation* animation = LoadAnimation(prefix, fps, myContext);
    if (animation->myFrames.Count() == 0)
    {
        // The marker is drawn under the selected character every frame: without a frame it has
        // nothing to draw, and the error belongs here, where the file is known.
        delete animation;
        // The element belongs to the document, so this has to come before Close. The error call
        // must not return: the animation is already deleted, and the code below would use it.
        const TiXmlElement* element = document.GetCurrentElement()->FirstChildElement("Animation");
        FatalErrorAt("Could not find any frame of the selection marker [" + prefix + "] (" + prefix +
                         "01.dds): the first attribute of [Animation] in [Details] in [" +
                         SELECTION_MARKER_FILE + "]",
                     SELECTION_MARKER_FILE, element);
    }
    document.Close();

    mySelectionMarker = new Decal();
    mySelectionMarker->myContext = myContext;
    mySelectionMarker->myAnimation = animation;
    mySelectionMarker->myOffset = Vector2<float>(x, y);
}

void PlayerControlledCharacter::ReadHighlight()
{
    XmlDocument document(HIGHLIGHT_FILE);
    document.GoToElement("Tile");
    myHighlightSpritePath = ReadAttribute<std::string>(document, "tile-highlight-sprite", "");
    myHighlightOffset.x = ReadAttribute<float>(document, "offset", "x");
    myHighlightOffset.y = ReadAttribute<float>(document, "offset", "y");
    document.Close();
}

// ---------------------------------------------------------------------------------------------
// Set-up by the scene loader

void PlayerControlledCharacter::CreateAbilityButtons(TileMap* aTileMap, const std::string& aButtonName)
{
    for (int i = 0; i < AbilityMachine::NR_OF_ABILITIES; ++i)
    {
        const std::string widgetName = aButtonName + std::to_string(i);
        Message button(ADD_CHARACTER_GUI_COMPONENT);
        CharacterAttackButtonFunctorn* functor = new CharacterAttackButtonFunctorn(this, aTileMap, i);
        button.Set("functron-func", static_cast<Functor*>(functor));
        button.Set("functron-func-type", BUTTON_FUNCTOR_SLOT);
        myAbilityFunctors.Add(functor);
        myContext->myFactoryWrapper->myGuiFactory.CreateButton(widgetName, button);
        myContext->myPostMaster->Post(button);
    }
}

// The series needs an entry for every slot; a null one empties its slot. An ability already held
// may come back only in the same slot: with A and B held, passing B and A would delete A for slot
// 0 and then store the deleted A in slot 1.
void PlayerControlledCharacter::SetAbilities(GrowingArray<Ability*> aSeriesOfCharacterAbilities)
{
    for (int slot = 0; slot < AbilityMachine::NR_OF_ABILITIES; ++slot)
    {
        Ability* ability = aSeriesOfCharacterAbilities[slot];
        Ability*& held = myAbilityMachine.myAbilities[slot];
        if (held != ability)
        {
            // The selection follows its slot, so that it does not keep the ability deleted below.
            // An empty slot and an empty selection match as well, and the new ability then becomes
            // the selected one.
            if (myAbilityMachine.mySelectedAbility == held)
            {
                myAbilityMachine.mySelectedAbility = ability;
            }
            delete held;
        }
        held = ability;
    }
}

void PlayerControlledCharacter::SetDirectionData(int aIndex, const Vector2<float>& aMuzzleOffset,
                                                 const std::string& aAnimationPath, int aZValue)
{
    myMuzzleOffsets[aIndex] = aMuzzleOffset;
    myMuzzleAnimationPaths[aIndex] = aAnimationPath;
    myMuzzleZValues[aIndex] = aZValue;
}

// ---------------------------------------------------------------------------------------------
// The frame: walking, aiming, messages, death, drawing

bool PlayerControlledCharacter::Update(const float& aDeltaTime, SceneHandler& aSceneHandler,
                                       TileMap& aTileMap, const Vector2<float>& aMousePosition)
{
    Message moonshine(MOONSHINE_COUNTER);
    moonshine.Set("moonshine_counter", myMoonshineCounter);
    myContext->myPostMaster->Post(moonshine);

    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aMousePosition);
    if (IsAimingState(myState))
    {
        PostAimingPosition(world);
        if (myIsMouseOverEnemy)
        {
            PostCursor(CURSOR_ON_ENEMY);
            if (myState == STATE_FIRING)
            {
                PostCursor(CURSOR_FIRING_ON_ENEMY);
            }
        }
        else
        {
            PostCursor(CURSOR_CROSSHAIR);
        }
    }
    if (myState == STATE_PATH_SHOWN)
    {
        UpdateGoalCursor(world, aTileMap);
    }
    if (myState == STATE_AIMING_ABILITY || myState == STATE_USING_ABILITY)
    {
        if (Ability* ability = GetSelectedAbility())
        {
            PostCursor(ability->myCursorIndex);
        }
    }
    // The base frame runs last, so the messages above go by the state the character had when the
    // frame began, even if this call changes it.
    return Character::Update(aDeltaTime, aSceneHandler, aTileMap, aMousePosition);
}

void PlayerControlledCharacter::PostCursor(int aIndex)
{
    Message cursor(CURSOR_STATE_CHANGE);
    cursor.Set("state-change", aIndex);
    myContext->myPostMaster->Post(cursor);
}

void PlayerControlledCharacter::PostAimingPosition(Vector2<float> aWorldPoint)
{
    Message aiming(CHARACTER_AIMING);
    aiming.Set("character-aiming-pos", aWorldPoint);
    myContext->myPostMaster->Post(aiming);
}

void PlayerControlledCharacter::UpdateGoalCursor(Vector2<float> aWorldPoint, TileMap& aTileMap)
{
    int tile = -1;
    // Whatever a failed lookup wrote is replaced by -1, so that a point off the map matches no
    // goal.
    if (!aTileMap.PositionToTileIndex(aWorldPoint, tile))
    {
        tile = -1;
    }
    if (myPath.Count() > 0 && tile == myPath[0].myTileIndex)
    {
        PostCursor(CURSOR_ON_PATH_GOAL);
    }
}

// The point is paid on setting out for a step, not on arrival, so three steps cost three points in
// three calls. Nothing here checks that a point is left; the path has to be cut to the character's
// means beforehand.
void PlayerControlledCharacter::AimAtNextWaypoint()
{
    ASSERT(myPath.Count() > 0 && "myCurNrOfItems");
    Character::AimAtNextWaypoint();
    myActionPoints -= STEP_COST;
}

bool PlayerControlledCharacter::Move(const float& aDeltaTime, TileMap& aTileMap)
{
    const Vector2<float> step = myMoveDirection * (aDeltaTime * mySpeed);
    myDistanceToWaypoint -= step.Length();
    myPosition += step;

    myFootstepTimer += aDeltaTime;
    // The timer starts at 1.0, above the interval, and is put back there on arrival, so the first
    // frame of a walk sounds a footstep at once.
    if (myFootstepTimer > FOOTSTEP_INTERVAL)
    {
        myFootstepTimer = 0.0f;
        Message footstep(PLAY_SOUND_GROUP);
        footstep.Set("Group", myFootstepSoundGroup);
        myContext->myPostMaster->Post(footstep);
    }

    // The markers are laid anew each frame from the steps that remain, so a step already reached
    // is no longer marked.
    ClearPathMarkers();
    for (int i = 0; i < myPath.Count(); ++i)
    {
        AddMarker(myPath[i]);
    }
    if (myDistanceToWaypoint > 0.0f)
    {
        return true;
    }

    const PathStep reached = myPath[myPath.Count() - 1];
    myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
    Message moved(PLAYER_CHARACTER_MOVED);
    moved.Set("tile-index", reached.myTileIndex);
    myContext->myPostMaster->Post(moved);
    // Snapping to the waypoint drops the overshoot: with 5 units left and a step of 8 the distance
    // ends at -3, and such extra units would otherwise add up along the path.
    myPosition = reached.myPosition;
    myTileIndex = reached.myTileIndex;
    aTileMap.GetTile(myTileIndex)->myColour = WHITE;
    myPath.RemoveLast();
    if (myPath.Count() > 0)
    {
        AimAtNextWaypoint();
        return true;
    }
    myMoveDirection = Vector2<float>(0.0f, 0.0f);
    // Only the tile where the walk ends is marked as occupied; those passed on the way are not
    // marked here.
    aTileMap.SetTileType(myTileIndex, myOccupantTileType);
    myFootstepTimer = 1.0f;
    myState = STATE_IDLE;
    ClearPathMarkers();
    return false;
}

bool PlayerControlledCharacter::FinishAimTransition()
{
    return Character::FinishAimTransition();
}

void PlayerControlledCharacter::ChangeHealth(const float& aAmount, const bool& aShowText)
{
    // An inactive character takes no further damage, but the call still goes on to the death
    // report if none has been made.
    if (myIsActive)
    {
        Character::ChangeHealth(aAmount, aShowText);
    }
    // Tested a second time, now after the damage: a character still active has survived it, and a
    // death already reported is not repeated.
    if (myIsActive || myHasReportedDeath)
    {
        return;
    }
    // Set before anything is posted, so that a listener that damages the character again does not
    // start a second report.
    myHasReportedDeath = true;
    Message died(PLAYER_CHARACTER_DIED);
    died.Set("Player", this);
    myContext->myPostMaster->Post(died);
    myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
    if (myAnimations != nullptr)
    {
        myAnimations->myCurrentAnimation = KIND_DEATH;
        myAnimations->myCurrentDirection = 0;
    }
    myState = STATE_DEAD;
    Message camera(CAMERA_WAYPOINT);
    camera.Set("desired-pos", GetPosition());
    myContext->myPostMaster->Post(camera);
}

bool PlayerControlledCharacter::UpdateAbilityTargeting(TileMap& aTileMap, int& aTargetTile,
                                                       SceneHandler* aSceneHandler,
                                                       Vector2<float> aMousePosition)
{
    Ability* ability = GetSelectedAbility();
    if (ability == nullptr)
    {
        return false;
    }
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aMousePosition);
    // Kept in the field before the test below, so that Render can write the blocked text even when
    // the aim ends here.
    myHasLineOfSight = HasLineOfSight(world, aTileMap);
    if (!myHasLineOfSight && !ability->myIgnoresLineOfSight)
    {
        return false;
    }
    int tile = -1;
    if (!aTileMap.PositionToTileIndex(world, tile))
    {
        return false;
    }
    GrowingArray<PathStep> path;
    path.Init(20, 10);
    aTileMap.FindPath(myTileIndex, tile, path, ABILITY_DISTANCE_MAX_TYPE, false);
    // The division turns the search's cost into action points, the unit in which the ability's
    // limit is compared.
    const float distance = PathCost(path) / COST_PER_ACTION_POINT;
    if (distance <= ability->myGuaranteedHitLimit)
    {
        myHitChance = 100.0f;
    }
    else
    {
        // Beyond the limit each further point of distance takes off the decrease rate: with a
        // limit of 3 and a rate of 10, distance 5 gives 100 - 10 * 2 = 80, and distance 14 gives
        // -10, which is raised to 0.
        myHitChance = std::max(0.0f, 100.0f - ability->myAccuracyDecreaseRate *
                                                  (distance - ability->myGuaranteedHitLimit));
    }
    const bool valid = ability->IsValidTarget(aTileMap.GetTileType(tile), distance, aSceneHandler,
                                              &aMousePosition, myTileIndex);
    // Passed on when false too, so that a refused target replaces the result of an earlier valid
    // one.
    ability->SetSelected(valid);
    if (valid)
    {
        aTargetTile = tile;
    }
    return valid;
}

void PlayerControlledCharacter::Render(const Vector2<float>& aMousePosition)
{
    if (mySelectionMarker != nullptr && myIsActiveCharacter && mySelectionMarker->myAnimation != nullptr &&
        mySelectionMarker->myAnimation->myFrames.Count() > 0)
    {
        const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
        mySelectionMarker->myPosition = screen;
        // A lower place on the screen gives a smaller depth: with myZ at 0, a screen y of 400
        // gives -299 and one of 500 gives -399.
        mySelectionMarker->myDepth = 101.0f - screen.y + myZ;
        mySelectionMarker->Update(myContext->myDeltaTime);
        mySelectionMarker->Render();
    }
    for (int i = 0; i < myPathMarkers.Count(); ++i)
    {
        myPathMarkers[i]->Render(false);
    }
    Character::Render(aMousePosition);

    Ability* ability = GetSelectedAbility();
    // Abilities that ignore sight get no text at all. The sight result and the chance are those of
    // the last UpdateAbilityTargeting call, so that has to run while aiming for the text to be
    // current.
    if (myState == STATE_AIMING_ABILITY && ability != nullptr && !ability->myIgnoresLineOfSight)
    {
        const Vector2<float> position = aMousePosition + ABILITY_TEXT_OFFSET;
        RenderList& renderList = *myContext->myRenderList;
        if (myHasLineOfSight)
        {
            // The format has no decimals, so a chance of 79.6 is shown as 80%.
            renderList.AddText(HGETEXT_CENTER, RenderObject(position, TEXT_DEPTH, "%.f%%", myHitChance),
                               COLOUR_GREEN);
        }
        else
        {
            renderList.AddText(HGETEXT_CENTER, RenderObject(position, TEXT_DEPTH, "%s", "BLOCKED LOS"),
                               COLOUR_RED);
        }
    }
}
