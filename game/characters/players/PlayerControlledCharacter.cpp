#include "players/PlayerControlledCharacter.h"

#include "Assert.h"
#include "FactoryWrapper.h"
#include "FatalError.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "camera/Camera.h"
#include "AnimationKind.h"
#include "CharacterState.h"
#include "abilities/Ability.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "enemies/SmallTentacles.h"
#include "players/CharacterAttackButtonFunctorn.h"
#include "core/GameContext.h"
#include "manager/GuiFactory.h"
#include "hgeFont.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "random/Random.h"
#include "render/Decal.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "map/HighlightData.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/HitboxObject.h"
#include "objects/Object.h"
#include "state/SceneHandler.h"
#include "sound/SoundManager.h"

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
const float COST_PER_ACTION_POINT = 10.0f;
const float STEP_COST = 1.0f;
const float MARKER_DEPTH_PER_TILE = -5.0f;
const DWORD WHITE = 0xFFFFFFFF;
const DWORD AREA_GOAL_TINT = 0x32FFFFFF;
const DWORD HIT_TINT = 0xFFFF0101;
// The highest tile types a walk and an ability's distance may enter.
const int WALK_MAX_TYPE = TILE_WALKABLE;
const int ABILITY_DISTANCE_MAX_TYPE = TILE_OBJECT;
const int ROLL_RANGE = 100;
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

// Where the refusals and answers float up, from the world point of the click.
const Vector2<float> REFUSAL_OFFSET(-60.0f, 0.0f);
const Vector2<float> NO_WAY_OFFSET(-60.0f, -25.0f);
const Vector2<float> CUT_OFFSET(-40.0f, -10.0f);
const Vector2<float> MISS_OFFSET(40.0f, 0.0f);

const char* const NOT_ENOUGH_AP = "Not enough AP";
const char* const DOOR_LOCKED = "The door is locked";
const char* const NO_WAY = "I can't go there.";
const char* const PLAIN_TEXT = "Empty-Text";
const char* const NOT_ENOUGH_AP_TEXT = "NotEnoughAP-Scrolling";
const char* const DAMAGE_TEXT = "Damage-Scrolling";

bool IsAimingState(int aState)
{
    return aState == STATE_AIMING || aState == STATE_FIRING || aState == STATE_RAISING_WEAPON ||
           aState == STATE_RAISING_FOR_ABILITY;
}

bool DropsPlan(int aRequested)
{
    return aRequested == STATE_IDLE || aRequested == STATE_AIMING || aRequested == STATE_AIMING_ABILITY ||
           aRequested == STATE_RAISING_WEAPON || aRequested == STATE_RAISING_FOR_ABILITY;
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

bool Contains(GameObject& aTarget, const Vector2<float>& aPoint)
{
    return aTarget.myHasHitbox && aTarget.IsPointInHitbox(aPoint);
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

void PlayerControlledCharacter::SetAbilities(GrowingArray<Ability*> aSeriesOfCharacterAbilities)
{
    for (int slot = 0; slot < AbilityMachine::NR_OF_ABILITIES; ++slot)
    {
        Ability* ability = aSeriesOfCharacterAbilities[slot];
        Ability*& held = myAbilityMachine.myAbilities[slot];
        if (held != ability)
        {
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
// Orders

void PlayerControlledCharacter::HandleClick(SceneHandler& aSceneHandler, TileMap& aTileMap,
                                            const Vector2<float>& aClickPoint)
{
    switch (myState)
    {
    case STATE_IDLE:
    case STATE_PATH_SHOWN:
        if (TryInteract(aClickPoint, aTileMap, aSceneHandler.myDoors, aSceneHandler.myScene) ||
            TryUseHitbox(aClickPoint, aTileMap, aSceneHandler))
        {
            return;
        }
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
    aPath.RemoveAll();
    return aTileMap.FindPath(myTileIndex, aGoal, aPath, WALK_MAX_TYPE, false);
}

void PlayerControlledCharacter::StartWalk(TileMap& aTileMap)
{
    if (myPath.Count() == 0)
    {
        return;
    }
    RefreshPathMarkers(aTileMap);
    aTileMap.SetTileType(myTileIndex, TILE_WALKABLE);
    AimAtNextWaypoint();
    myState = STATE_WALKING;
}

void PlayerControlledCharacter::ClearPlan(TileMap& aTileMap)
{
    RefreshPathMarkers(aTileMap);
    myState = STATE_IDLE;
    ClearPathMarkers();
    myPath.RemoveAll();
}

void PlayerControlledCharacter::CancelPath(TileMap& aTileMap)
{
    ClearPlan(aTileMap);
}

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

bool PlayerControlledCharacter::TryInteract(const Vector2<float>& aClickPoint, TileMap& aTileMap,
                                            GrowingArray<DoorObject*>& aDoors, Scene* aScene)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    if (myState == STATE_WALKING)
    {
        return false;
    }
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
            if (second.Count() < myPath.Count())
            {
                myPath = second;
            }
        }
        ShowPath(aTileMap, WHITE);
        return true;
    }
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

void PlayerControlledCharacter::ActOnDoor(DoorObject& aDoor, Scene* aScene, const Vector2<float>& aWorldPoint)
{
    if (aDoor.myIsLocked)
    {
        PostScrollingText(aWorldPoint + REFUSAL_OFFSET, DOOR_LOCKED, PLAIN_TEXT);
        return;
    }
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
    myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
}

bool PlayerControlledCharacter::ApproachDoor(DoorObject* aDoor, TileMap& aTileMap, Scene* aScene,
                                             Vector2<float> aWorldPoint)
{
    GrowingArray<DoorObject*> doors;
    doors.Init(1, 1);
    doors.Add(aDoor);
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
    if (!IsOnTileOrSayNotEnough(area->myWaypoint, world))
    {
        return true;
    }
    std::string refusal;
    if (!area->TryUse(myActionPoints, refusal))
    {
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
    if (aTileMap.PositionToTileIndex(world, tile) && tile != myTileIndex)
    {
        found = FindPathTo(aTileMap, tile, myPath);
    }
    if (found)
    {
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
    if (!aTileMap.PositionToTileIndex(world, tile))
    {
        return;
    }
    if (myPath.Count() > 0 && tile == myPath[0].myTileIndex)
    {
        StartWalk(aTileMap);
        return;
    }
    RefreshPathMarkers(aTileMap);
    ClearPathMarkers();
    myPath.RemoveAll();
    if (!PlanPath(aClickPoint, aTileMap))
    {
        myState = STATE_IDLE;
    }
}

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
    myPathMarkers.Add(marker);
}

void PlayerControlledCharacter::RefreshPathMarkers(TileMap& aTileMap)
{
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

// ---------------------------------------------------------------------------------------------
// Attacks

void PlayerControlledCharacter::Attack(const Vector2<float>& aClickPoint, GrowingArray<Character*>& aEnemies,
                                       GrowingArray<DestroyableObject*>& aDestroyableObjects,
                                       GrowingArray<SmallTentacles*>& aSmallTentacles, BossCharacter* aBoss,
                                       GrowingArray<BufferTentacleCharacter*>& aBufferTentacles)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    if (myActionPoints - myAttackCost < 0.0f)
    {
        PostScrollingText(world + CUT_OFFSET, NOT_ENOUGH_AP, DAMAGE_TEXT);
        return;
    }
    if (!myHasLineOfSight)
    {
        return;
    }
    if (myContext->mySoundManager != nullptr && !myFiringSound.empty())
    {
        myContext->mySoundManager->LoadSound(myFiringSound, false);
    }

    enum TargetKind
    {
        ENEMY,
        OBJECT,
        BOSS,
        BUFFER_TENTACLE,
        SMALL_TENTACLE
    };
    GameObject* target = nullptr;
    TargetKind kind = ENEMY;
    for (int i = 0; i < aEnemies.Count() && target == nullptr; ++i)
    {
        if (Contains(*aEnemies[i], world))
        {
            target = aEnemies[i];
            kind = ENEMY;
        }
    }
    for (int i = 0; i < aDestroyableObjects.Count() && target == nullptr; ++i)
    {
        if (aDestroyableObjects[i]->myIsActive && Contains(*aDestroyableObjects[i], world))
        {
            target = aDestroyableObjects[i];
            kind = OBJECT;
        }
    }
    if (aBoss != nullptr && target == nullptr)
    {
        if (Contains(*aBoss, world))
        {
            target = aBoss;
            kind = BOSS;
        }
        for (int i = 0; i < aBufferTentacles.Count() && target == nullptr; ++i)
        {
            if (Contains(*aBufferTentacles[i], world))
            {
                target = aBufferTentacles[i];
                kind = BUFFER_TENTACLE;
            }
        }
    }
    for (int i = 0; i < aSmallTentacles.Count() && target == nullptr; ++i)
    {
        if (Contains(*aSmallTentacles[i], world))
        {
            target = aSmallTentacles[i];
            kind = SMALL_TENTACLE;
        }
    }
    if (target == nullptr)
    {
        return;
    }

    Message firing(PLAY_SOUND);
    firing.Set("Path", myFiringSound);
    if (!myFiringSound.empty())
    {
        myContext->myPostMaster->Post(firing);
    }
    const int roll = Random::Below(ROLL_RANGE);
    if (static_cast<float>(roll) < myHitChance)
    {
        const float damage = -myAttackDamage;
        if (kind == OBJECT)
        {
            static_cast<DestroyableObject*>(target)->ApplyDamage(damage);
        }
        else
        {
            target->ChangeHealth(damage, true);
        }
        if (kind == ENEMY)
        {
            static_cast<Character*>(target)->myTint = HIT_TINT;
        }
        Message sound(PLAY_SOUND_GROUP);
        sound.Set("Group", myAttackSoundGroup);
        myContext->myPostMaster->Post(sound);
        if (kind == SMALL_TENTACLE && !myFiringSound.empty())
        {
            myContext->myPostMaster->Post(firing);
        }
    }
    else
    {
        PostScrollingText(target->GetPosition() + MISS_OFFSET, "MISS", DAMAGE_TEXT);
    }
    myActionPoints -= myAttackCost;
    myState = STATE_FIRING;
    PostMuzzleFlare();
}

void PlayerControlledCharacter::PostMuzzleFlare()
{
    const int direction = myAnimations != nullptr ? myAnimations->myCurrentDirection : 0;
    // A direction the data gives no flash for has nothing to play.
    if (myMuzzleAnimationPaths[direction].empty())
    {
        return;
    }
    Message flash(SCRIPTED_EVENT);
    flash.Set("event-id", std::string("animation-handler"));
    flash.Set("position", myPosition + myMuzzleOffsets[direction]);
    flash.Set("animation-path", myMuzzleAnimationPaths[direction]);
    flash.Set("replay-flag", false);
    flash.Set("z-value", myMuzzleZValues[direction]);
    flash.Set("tile-index", myTileIndex);
    flash.Set("sprite-offset", mySpriteOffset);
    myContext->myPostMaster->Post(flash);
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
    if (!aTileMap.PositionToTileIndex(aWorldPoint, tile))
    {
        tile = -1;
    }
    if (myPath.Count() > 0 && tile == myPath[0].myTileIndex)
    {
        PostCursor(CURSOR_ON_PATH_GOAL);
    }
}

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
    if (myFootstepTimer > FOOTSTEP_INTERVAL)
    {
        myFootstepTimer = 0.0f;
        Message footstep(PLAY_SOUND_GROUP);
        footstep.Set("Group", myFootstepSoundGroup);
        myContext->myPostMaster->Post(footstep);
    }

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
    if (myIsActive)
    {
        Character::ChangeHealth(aAmount, aShowText);
    }
    if (myIsActive || myHasReportedDeath)
    {
        return;
    }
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
    const float distance = PathCost(path) / COST_PER_ACTION_POINT;
    if (distance <= ability->myGuaranteedHitLimit)
    {
        myHitChance = 100.0f;
    }
    else
    {
        myHitChance = std::max(0.0f, 100.0f - ability->myAccuracyDecreaseRate *
                                                  (distance - ability->myGuaranteedHitLimit));
    }
    const bool valid = ability->IsValidTarget(aTileMap.GetTileType(tile), distance, aSceneHandler,
                                              &aMousePosition, myTileIndex);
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
    if (myState == STATE_AIMING_ABILITY && ability != nullptr && !ability->myIgnoresLineOfSight)
    {
        const Vector2<float> position = aMousePosition + ABILITY_TEXT_OFFSET;
        RenderList& renderList = *myContext->myRenderList;
        if (myHasLineOfSight)
        {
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
