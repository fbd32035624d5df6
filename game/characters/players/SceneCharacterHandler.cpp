#include "characters/players/SceneCharacterHandler.h"

#include "Assert.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "core/GameContext.h"
#include "camera/Camera.h"
#include "characters/AnimationKind.h"
#include "characters/CharacterState.h"
#include "characters/abilities/Ability.h"
#include "characters/players/CharacterSwitchFunctorn.h"
#include "characters/players/PlayerControlledCharacter.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/OpaqueContainer.h"
#include "messaging/PostMaster.h"
#include "scene/highlights/HighlightData.h"
#include "scene/map/TileMap.h"
#include "scene/map/TileType.h"
#include "scene/state/SceneHandler.h"

#include <string>

namespace
{
const int DEFAULT_PRIORITY = 8;
// The squad's fog runs before the scene handler's and the boss's handling of the same message.
const int FOG_PRIORITY = 7;
const int SUBSCRIBED_TYPES[] = {MOUSE_CLICK, ACTIVE_CHARACTER_CHANGED, UPDATE_FOG_OF_WAR, CLEAR_FOG_OF_WAR,
                                PLAYER_CHARACTER_DIED};
const int SQUAD_SIZE = 3;
const DWORD WHITE = 0xFFFFFFFF;
const DWORD CLEARED_HIGHLIGHT_COLOUR = 0xFF01FF01;
const char* const SWITCH_SOUNDS[SQUAD_SIZE] = {"character-switch-pa", "character-switch-jr",
                                               "character-switch-dora"};
} // namespace

SceneCharacterHandler::SceneCharacterHandler(GameContext* aContext, TileMap* aTileMap,
                                             SceneHandler* aSceneHandler, BossCharacter** aBoss)
    : myEnemies(&aSceneHandler->myEnemies), myPlayerCharacters(&aSceneHandler->myPlayerCharacters),
      myDestroyableObjects(&aSceneHandler->myDestroyableObjects), myPickups(&aSceneHandler->myPickups),
      mySmallTentacles(&aSceneHandler->mySmallTentacles),
      myBufferTentacles(&aSceneHandler->myBufferTentacles), myBoss(aBoss), mySelectedCharacter(nullptr),
      mySelectedIndex(0), myContext(aContext), myTileMap(aTileMap), mySceneHandler(aSceneHandler),
      myMayGiveOrders(true), myCharacterSwitchFunctor(nullptr), myAbilityHelper(), myBossHit(false),
      myBufferTentacleHit(false)
{
    for (int type : SUBSCRIBED_TYPES)
    {
        myContext->myPostMaster->myPostLists[type].Subscribe(
            this, type == UPDATE_FOG_OF_WAR ? FOG_PRIORITY : DEFAULT_PRIORITY);
    }
    myCharacterSwitchFunctor = new CharacterSwitchFunctorn(this);
    myAbilityHelper.myContext = aContext;
}

SceneCharacterHandler::~SceneCharacterHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        for (int type : SUBSCRIBED_TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
    delete myCharacterSwitchFunctor;
    myCharacterSwitchFunctor = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Messages

bool SceneCharacterHandler::ReceiveMessage(Message aMessage)
{
    switch (aMessage.myType)
    {
    case MOUSE_CLICK:
    {
        if (!myMayGiveOrders || mySelectedCharacter == nullptr)
        {
            return true;
        }
        std::string button;
        aMessage.TryGet("Button", button);
        if (button == "LEFT")
        {
            Vector2<float> position(0.0f, 0.0f);
            aMessage.TryGet("Position", position);
            mySelectedCharacter->HandleClick(*mySceneHandler, *myTileMap, position);
        }
        else if (button == "RIGHT")
        {
            HandleRightClick();
        }
        return true;
    }
    case UPDATE_FOG_OF_WAR:
        UpdateFog();
        return true;
    case CLEAR_FOG_OF_WAR:
        myTileMap->ClearFogAllTiles();
        return true;
    case PLAYER_CHARACTER_DIED:
    {
        PlayerControlledCharacter* dying = nullptr;
        if (aMessage.TryGet("Player", dying) && dying != nullptr)
        {
            HandleDeath(dying);
        }
        return true;
    }
    default:
        return true;
    }
}

void SceneCharacterHandler::UpdateFog()
{
    myTileMap->FogAllTiles();
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        if (character->myIsActive)
        {
            myTileMap->UpdateFogAround(*character);
        }
        else if (character->myTileIndex >= 0 &&
                 character->myTileIndex < myTileMap->GetWidth() * myTileMap->GetHeight())
        {
            // A body stays visible.
            myTileMap->GetTile(character->myTileIndex)->myIsFogged = false;
        }
    }
}

void SceneCharacterHandler::HandleDeath(PlayerControlledCharacter* aDying)
{
    GrowingArray<PlayerControlledCharacter*>& characters = *myPlayerCharacters;
    int dyingIndex = aDying->myCharacterIndex;
    for (int i = 0; i < characters.Count(); ++i)
    {
        if (characters[i] == aDying)
        {
            dyingIndex = i;
        }
    }
    for (int i = 0; i < characters.Count(); ++i)
    {
        if (characters[i] != aDying && characters[i]->myIsActive)
        {
            PostIndexed(SELECT_PLAYER_CHARACTER, "PlayerIndex", i);
            break;
        }
    }
    const int tile = aDying->myTileIndex;
    if (tile >= 0 && tile < myTileMap->GetWidth() * myTileMap->GetHeight() &&
        myTileMap->GetTileType(tile) != TILE_TENTACLE_BLOCKED)
    {
        myTileMap->SetTileType(tile, TILE_WALKABLE);
    }
    PostIndexed(LOCK_PORTRAIT, "Index", dyingIndex);

    if (aDying != mySelectedCharacter)
    {
        return;
    }
    int successor = -1;
    for (int i = 0; i < characters.Count() && successor < 0; ++i)
    {
        if (characters[i]->myIsActive)
        {
            successor = i;
        }
    }
    // With the whole squad gone the selection stays on the dead, whose frames go on until the
    // all-dead report.
    if (successor < 0)
    {
        return;
    }
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", mySelectedIndex);
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", successor);
    SetSelected(successor);
    mySelectedCharacter->RefreshPathMarkers(*myTileMap);
    mySelectedCharacter->myState = STATE_IDLE;
    mySelectedCharacter->ClearPathMarkers();
    mySelectedCharacter->myPath.RemoveAll();
}

void SceneCharacterHandler::PostIndexed(int aType, const char* aKey, int aIndex)
{
    Message message(aType);
    message.Set(aKey, aIndex);
    myContext->myPostMaster->Post(message);
}

void SceneCharacterHandler::PostCameraTo(PlayerControlledCharacter& aCharacter)
{
    Message camera(CAMERA_WAYPOINT);
    camera.Set("desired-pos", aCharacter.GetPosition());
    myContext->myPostMaster->Post(camera);
}

void SceneCharacterHandler::HandleRightClick()
{
    const int state = mySelectedCharacter->myState;
    if (state == STATE_AIMING || state == STATE_AIMING_ABILITY)
    {
        if (RequestSelectedState(STATE_LOWERING_WEAPON))
        {
            Message cursor(CURSOR_STATE_CHANGE);
            cursor.Set("state-change", 0);
            myContext->myPostMaster->Post(cursor);
        }
    }
    else if (state == STATE_PATH_SHOWN)
    {
        if (RequestSelectedState(STATE_IDLE))
        {
            Message cursor(CURSOR_SPRITE);
            cursor.Set("cursor_sprite", std::string("walk"));
            myContext->myPostMaster->Post(cursor);
            mySelectedCharacter->ClearPathMarkers();
            mySelectedCharacter->myPath.RemoveAll();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Selection and requests

void SceneCharacterHandler::SwitchCharacter(const int& aIndex)
{
    if (aIndex < 0 || aIndex >= myPlayerCharacters->Count())
    {
        return;
    }
    PlayerControlledCharacter* character = (*myPlayerCharacters)[aIndex];
    if (!character->myIsActive)
    {
        return;
    }
    if (character == mySelectedCharacter)
    {
        PostCameraTo(*character);
        return;
    }
    PlayerControlledCharacter* previous = mySelectedCharacter;
    if (previous != nullptr && previous->myState == STATE_WALKING)
    {
        return;
    }
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", mySelectedIndex);
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", aIndex);
    // A plan left shown by the character given up would stay on the map with nobody to walk it.
    if (previous != nullptr && previous->myState == STATE_PATH_SHOWN)
    {
        previous->CancelPath(*myTileMap);
    }
    SetSelected(aIndex);
    character->CancelPath(*myTileMap);
    PostCameraTo(*character);
    Message sound(PLAY_SOUND_GROUP);
    sound.Set("Group", std::string(SWITCH_SOUNDS[aIndex < SQUAD_SIZE ? aIndex : SQUAD_SIZE - 1]));
    myContext->myPostMaster->Post(sound);
}

void SceneCharacterHandler::SetSelected(int aIndex)
{
    ASSERT(aIndex < 3 && aIndex > -1 && "aIndex < 3 && aIndex > -1");
    mySelectedCharacter = (*myPlayerCharacters)[aIndex];
    mySelectedIndex = aIndex;
}

bool SceneCharacterHandler::RequestSelectedState(const int& aState)
{
    if (mySelectedCharacter == nullptr || !mySelectedCharacter->RequestState(aState, myTileMap))
    {
        return false;
    }
    Message highlight(HIGHLIGHT_DATA);
    highlight.Set("Highlight-Data",
                  HighlightData(CLEARED_HIGHLIGHT_COLOUR, 1, false, HighlightData::MODE_TILES));
    myContext->myPostMaster->Post(highlight);
    return true;
}

void SceneCharacterHandler::SetActionPoints(const float& aPoints)
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        (*myPlayerCharacters)[i]->myActionPoints = aPoints;
    }
}

bool SceneCharacterHandler::IsAnyCharacterDying() const
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        if ((*myPlayerCharacters)[i]->myState == STATE_DEAD)
        {
            return true;
        }
    }
    return false;
}

void SceneCharacterHandler::SendHealthPoints()
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        Message health(CURRENT_HEALTH_POINTS);
        health.Set("current-health-points", (*myPlayerCharacters)[i]->myHealth);
        health.Set("character-index", i);
        myContext->myPostMaster->Post(health);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

bool SceneCharacterHandler::Update(const Vector2<float>& aMousePosition)
{
    GrowingArray<PlayerControlledCharacter*>& characters = *myPlayerCharacters;
    const float deltaTime = myContext->myDeltaTime;
    for (int i = 0; i < characters.Count(); ++i)
    {
        if (characters[i]->myIsActive && characters[i]->myState != STATE_DEAD)
        {
            characters[i]->myTint = WHITE;
        }
    }
    if (mySelectedCharacter == nullptr)
    {
        return true;
    }

    const int state = mySelectedCharacter->myState;
    mySelectedCharacter->Update(deltaTime, *mySceneHandler, *myTileMap, aMousePosition);
    mySelectedCharacter->myIsActiveCharacter = true;

    if (state == STATE_IDLE || state == STATE_HIT)
    {
        for (int i = 0; i < characters.Count(); ++i)
        {
            PostIndexed(UNLOCK_PORTRAIT, "Index", i);
        }
    }
    else
    {
        for (int i = 0; i < characters.Count(); ++i)
        {
            if (characters[i] != mySelectedCharacter)
            {
                PostIndexed(LOCK_PORTRAIT, "Index", i);
            }
        }
    }

    int deadCount = 0;
    for (int i = 0; i < characters.Count(); ++i)
    {
        PlayerControlledCharacter* character = characters[i];
        if (character != mySelectedCharacter)
        {
            character->UpdateAnimation(deltaTime);
            character->myIsActiveCharacter = false;
        }
        if (character->myState == STATE_DEAD)
        {
            if (character->myAnimations != nullptr)
            {
                character->myAnimations->myCurrentDirection = 0;
            }
            if (character->IsOnLastFrame())
            {
                character->myState = STATE_IDLE;
            }
        }
        if (!character->myIsActive && character->myState != STATE_DEAD)
        {
            ++deadCount;
        }
    }
    if (deadCount >= SQUAD_SIZE)
    {
        Message dead(ALL_PLAYERS_DEAD);
        dead.Set("dead", true);
        myContext->myPostMaster->Post(dead);
    }

    Ability* ability = mySelectedCharacter->GetSelectedAbility();
    if (ability != nullptr && (state == STATE_AIMING_ABILITY || state == STATE_RAISING_FOR_ABILITY))
    {
        if (state == STATE_AIMING_ABILITY)
        {
            mySelectedCharacter->SetAnimationKind(ability->myUsesAimPose == 1 ? KIND_AIM : KIND_IDLE);
        }
        Message cursor(CURSOR_STATE_CHANGE);
        cursor.Set("state-change", ability->myCursorIndex);
        myContext->myPostMaster->Post(cursor);
        if (state == STATE_RAISING_FOR_ABILITY && mySelectedCharacter->IsOnLastFrame())
        {
            // Straight to the state machine: the highlight was shown when the ability was chosen.
            mySelectedCharacter->Character::RequestState(STATE_AIMING_ABILITY, myTileMap);
            if (Animation* animation = mySelectedCharacter->CurrentAnimation())
            {
                animation->Reset();
            }
        }
        TryUseAbility(aMousePosition);
    }
    else if (ability != nullptr && state == STATE_USING_ABILITY)
    {
        UpdateAbilityUse();
    }

    Message points(CURRENT_ACTION_POINTS);
    points.Set("current-ap-points", mySelectedCharacter->myActionPoints);
    myContext->myPostMaster->Post(points);
    SendHealthPoints();
    return true;
}

void SceneCharacterHandler::UpdateAbilityUse()
{
    Ability* ability = mySelectedCharacter->GetSelectedAbility();
    if (ability == nullptr)
    {
        return;
    }
    bool finished = false;
    if (ability->myIsRanged == 0 && ability->myOutOfReach == 1)
    {
        mySelectedCharacter->SetAnimationKind(KIND_WALK);
        finished = mySelectedCharacter->myPath.Count() == 0 ||
                   !mySelectedCharacter->Move(myContext->myDeltaTime, *myTileMap);
    }
    else
    {
        finished = myAbilityHelper.StepAbilityAnimation(ability, mySelectedCharacter);
    }
    if (!finished)
    {
        return;
    }
    const bool spent =
        (ability->myUsesMoonshine && mySelectedCharacter->myMoonshineCounter <= 0) || ability->myIsSingleUse;
    if (spent && ability->myOutOfReach != 1)
    {
        mySelectedCharacter->SetAnimationKind(ability->myUsesAimPose == 1 ? KIND_EXIT_AIM : KIND_IDLE);
        RequestSelectedState(STATE_LOWERING_WEAPON);
    }
    else
    {
        RequestSelectedState(STATE_AIMING_ABILITY);
    }
}

bool SceneCharacterHandler::TryUseAbility(const Vector2<float>& aMousePosition)
{
    Ability* ability = mySelectedCharacter->GetSelectedAbility();
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aMousePosition);
    if (ability != nullptr &&
        (ability->myIgnoresLineOfSight || mySelectedCharacter->HasLineOfSight(world, *myTileMap)))
    {
        int tile = -1;
        if (mySelectedCharacter->UpdateAbilityTargeting(*myTileMap, tile, mySceneHandler, aMousePosition))
        {
            UseAbility(tile, aMousePosition);
        }
    }
    return true;
}

void SceneCharacterHandler::UseAbility(int& /*aTile*/, const Vector2<float>& /*aMousePosition*/)
{
    // Each kind's target data (the healed friend, the burnt and shot targets, the door, the trap's
    // tile and the effect events) comes with the abilities themselves; until then an aim hands
    // over no target.
    Ability* ability = mySelectedCharacter->GetSelectedAbility();
    ability->ClearOutbox();
    OpaqueContainer targets;
    ability->SetTargetData(mySelectedCharacter, nullptr, targets, mySceneHandler);
    targets.Clear();
}
