/*
 * Runs the player's squad during a scene: it routes clicks to the selected character, switches and
 * replaces the selection, refreshes the fog, and drives abilities from aiming to their end. Each
 * frame, Update moves the selected character first, then handles portraits and deaths, then the
 * ability, and last reports points and health. The selection is a pointer and an index that
 * SetSelected changes together; messages about the old index must go out before it. For area
 * abilities, tiles are gathered, trimmed to what the area really covers, and turned into numbered
 * targets. The lists of characters and objects belong to the scene handler and are only borrowed.
 */
#include "players/SceneCharacterHandler.h"

#include "AnimationKind.h"
#include "Assert.h"
#include "CharacterState.h"
#include "abilities/Ability.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "enemies/SmallTentacles.h"
#include "map/HighlightData.h"
#include "map/Tile.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/OpaqueContainer.h"
#include "messaging/PostMaster.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "players/CharacterSwitchFunctorn.h"
#include "players/PlayerControlledCharacter.h"
#include "state/SceneHandler.h"

#include <algorithm>
#include <cstdlib>

#include <string>

namespace
{
const int DEFAULT_PRIORITY = 8;
// The squad's fog runs before the scene handler's and the boss's handling of the same message.
const int FOG_PRIORITY = 7;
// Both the constructor and the destructor walk this list, so a type added here is subscribed and
// unsubscribed alike. It also needs a case in ReceiveMessage to have an effect.
const int SUBSCRIBED_TYPES[] = {MOUSE_CLICK, ACTIVE_CHARACTER_CHANGED, UPDATE_FOG_OF_WAR, CLEAR_FOG_OF_WAR,
                                PLAYER_CHARACTER_DIED};
const int SQUAD_SIZE = 3;
const DWORD WHITE = 0xFFFFFFFF;
// Sent with the highlight message that follows each accepted request made through
// RequestSelectedState.
const DWORD CLEARED_HIGHLIGHT_COLOUR = 0xFF01FF01;
// The effect at a door is drawn in the one facing that fits every door.
const int DOOR_EFFECT_DIRECTION = 1;
const int FIRE_BREATH_AHEAD = 2;
const int FIRE_BREATH_RANGE = 2;
const DWORD AREA_COLOUR = 0xFFFF0101;
// Added to a tile's position to get a point well inside it for hit box tests.
const Vector2<float> TILE_MIDDLE(64.0f, 32.0f);
const char* const SWITCH_SOUNDS[SQUAD_SIZE] = {"character-switch-pa", "character-switch-jr",
                                               "character-switch-dora"};
// Keeps the tiles of aArea that aKeep accepts (by column and row), in their order.
template <typename Keep> void KeepTiles(GrowingArray<Tile*>& aArea, Keep aKeep)
{
    GrowingArray<Tile*> kept;
    kept.Init(aArea.Count() + 1, 5);
    for (int i = 0; i < aArea.Count(); ++i)
    {
        if (aKeep(aArea[i]->myCol, aArea[i]->myRow))
        {
            kept.Add(aArea[i]);
        }
    }
    aArea = kept;
}

bool IsPointIn(GameObject& aObject, const Vector2<float>& aPoint)
{
    return aObject.myHasHitbox && aObject.IsPointInHitbox(aPoint);
}

// The first active one of aList whose hit box holds the world point, or null.
template <typename T> GameObject* FirstActiveAt(const GrowingArray<T*>& aList, const Vector2<float>& aPoint)
{
    for (int i = 0; i < aList.Count(); ++i)
    {
        if (aList[i]->myIsActive && IsPointIn(*aList[i], aPoint))
        {
            return aList[i];
        }
    }
    return nullptr;
}

// Both tests are needed. STATE_DEAD lasts only while the death animation plays; Update then sets a
// squad member back to idle, and from there on only myIsActive tells that it is gone.
bool IsAliveAndNotDying(const Character& aCharacter)
{
    return aCharacter.myIsActive && aCharacter.myState != STATE_DEAD;
}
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
    // A locked post master is left alone. The functor belongs to this object and is deleted in
    // either case.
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
        // While orders are not allowed, or nobody is selected, clicks are dropped here, before any
        // character sees them.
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
    // Everything is fogged first and then opened around each member, so what one of them sees
    // stays open whatever the others see.
    myTileMap->FogAllTiles();
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        if (character->myIsActive)
        {
            TileMap& map = *myTileMap;
            // The sight test is handed over per point and belongs to this one character; it
            // captures the map by reference, which stays valid for the call.
            map.UpdateFogAround(character->myTileIndex, [character, &map](const Vector2<float>& aPoint)
                                { return character->HasLineOfSight(aPoint, map); });
        }
        else if (character->myTileIndex >= 0 &&
                 character->myTileIndex < myTileMap->GetWidth() * myTileMap->GetHeight())
        {
            // A body stays visible.
            myTileMap->GetTile(character->myTileIndex)->myIsFogged = false;
        }
    }
}

// Clears up after a squad member's death: it asks for another selection, opens the tile, locks the
// portrait and, if the dead one was selected, moves the selection on at once. The order matters,
// as the portrait messages use the index that SetSelected replaces.
void SceneCharacterHandler::HandleDeath(PlayerControlledCharacter* aDying)
{
    GrowingArray<PlayerControlledCharacter*>& characters = *myPlayerCharacters;
    // The place in the list is what the portraits go by, so the character's own index serves only
    // if it is not found there.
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
            // One request is enough, so the loop ends at the first other member still active.
            PostIndexed(SELECT_PLAYER_CHARACTER, "PlayerIndex", i);
            break;
        }
    }
    const int tile = aDying->myTileIndex;
    // The tile is opened so that others can walk over it, unless a tentacle blocks it, in which
    // case the block must stay.
    if (tile >= 0 && tile < myTileMap->GetWidth() * myTileMap->GetHeight() &&
        myTileMap->GetTileType(tile) != TILE_TENTACLE_BLOCKED)
    {
        myTileMap->SetTileType(tile, TILE_WALKABLE);
    }
    PostIndexed(LOCK_PORTRAIT, "Index", dyingIndex);

    // The death of someone not selected changes nothing about who takes orders.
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
    // The first toggle is for the portrait that was selected and the second for the new one. Both
    // must precede SetSelected, which overwrites mySelectedIndex.
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", mySelectedIndex);
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", successor);
    SetSelected(successor);
    // Whitens the tiles of any path the successor still has before that path is emptied below; the
    // other way round the colours would stay.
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

// Steps back from what the selected character is doing: an aim is lowered and a shown path is
// dropped. In other states a right click does nothing. The caller has made sure that somebody is
// selected.
void SceneCharacterHandler::HandleRightClick()
{
    const int state = mySelectedCharacter->myState;
    if (state == STATE_AIMING || state == STATE_AIMING_ABILITY)
    {
        // The cursor changes only if the request was accepted, so it keeps matching the state.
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
    // An index outside the list and a fallen member are both ignored, so callers can pass on a key
    // or portrait number as it comes.
    if (aIndex < 0 || aIndex >= myPlayerCharacters->Count())
    {
        return;
    }
    PlayerControlledCharacter* character = (*myPlayerCharacters)[aIndex];
    if (!character->myIsActive)
    {
        return;
    }
    // Choosing the one already selected only brings the camera back; its state and plan stay
    // untouched.
    if (character == mySelectedCharacter)
    {
        PostCameraTo(*character);
        return;
    }
    PlayerControlledCharacter* previous = mySelectedCharacter;
    // A walk in progress must end first: Update runs the full update only for the selected
    // character, so one given up halfway would stop between tiles.
    if (previous != nullptr && previous->myState == STATE_WALKING)
    {
        return;
    }
    // Sent before SetSelected, while mySelectedIndex still names the portrait to switch off.
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", mySelectedIndex);
    PostIndexed(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", aIndex);
    // A plan left shown by the character given up would stay on the map with nobody to walk it.
    if (previous != nullptr && previous->myState == STATE_PATH_SHOWN)
    {
        previous->CancelPath(*myTileMap);
    }
    SetSelected(aIndex);
    // The new character starts from idle with no plan, whatever state it was left in.
    character->CancelPath(*myTileMap);
    PostCameraTo(*character);
    Message sound(PLAY_SOUND_GROUP);
    // An index past the table takes the last sound: 3 would use entry 2.
    sound.Set("Group", std::string(SWITCH_SOUNDS[aIndex < SQUAD_SIZE ? aIndex : SQUAD_SIZE - 1]));
    myContext->myPostMaster->Post(sound);
}

void SceneCharacterHandler::SetSelected(int aIndex)
{
    // The pointer and the index are set nowhere else after construction, which keeps them naming
    // the same character.
    ASSERT(aIndex < 3 && aIndex > -1 && "aIndex < 3 && aIndex > -1");
    mySelectedCharacter = (*myPlayerCharacters)[aIndex];
    mySelectedIndex = aIndex;
}

bool SceneCharacterHandler::RequestSelectedState(const int& aState)
{
    // A refused request returns before the highlight is touched, so what is on the map goes on
    // matching the state.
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

// Gives each member the same amount, replacing what was left rather than adding to it; the fallen
// are included.
void SceneCharacterHandler::SetActionPoints(const float& aPoints)
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        (*myPlayerCharacters)[i]->myActionPoints = aPoints;
    }
}

bool SceneCharacterHandler::IsAnyCharacterDying() const
{
    // True only while a death animation runs. Update takes a finished one out of STATE_DEAD, so
    // bodies no longer count.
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
    // Sent for the fallen too, with the list position telling the receiver whose health it is.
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
    // Undoes the tint of a hit from an earlier frame. This runs before the selected character's
    // update, so a tint set later in the frame lasts until the next one. The dying and the fallen
    // keep theirs.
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

    // Taken before the update and used for the rest of the frame. A state entered during the
    // update is therefore treated as such from the next frame on, and the ability branches below
    // never act on one that has only just begun.
    const int state = mySelectedCharacter->myState;
    mySelectedCharacter->Update(deltaTime, *mySceneHandler, *myTileMap, aMousePosition);
    mySelectedCharacter->myIsActiveCharacter = true;

    // Portraits can be used only while the selected character is at rest; during anything else the
    // others are locked, so that nobody switches in the middle of an action.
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
            // The others get their animation only; orders and movement belong to the selected one.
            character->UpdateAnimation(deltaTime);
            character->myIsActiveCharacter = false;
        }
        if (character->myState == STATE_DEAD)
        {
            if (character->myAnimations != nullptr)
            {
                character->myAnimations->myCurrentDirection = 0;
            }
            // The end of the death animation turns STATE_DEAD into idle. The member is inactive by
            // then, so the test below counts it in this same frame.
            if (character->IsOnLastFrame())
            {
                character->myState = STATE_IDLE;
            }
        }
        // A member still playing its death is not counted, which holds the report back until the
        // last animation is over.
        if (!character->myIsActive && character->myState != STATE_DEAD)
        {
            ++deadCount;
        }
    }
    // Posted again on each update while the whole squad is down, not just once.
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
            // Set on each frame of aiming, so that the pose holds whatever animation the character
            // had before.
            mySelectedCharacter->SetAnimationKind(ability->myUsesAimPose == 1 ? KIND_AIM : KIND_IDLE);
        }
        Message cursor(CURSOR_STATE_CHANGE);
        cursor.Set("state-change", ability->myCursorIndex);
        myContext->myPostMaster->Post(cursor);
        // The raise ends with its animation. From the next frame on the state read at the top is
        // the aiming one.
        if (state == STATE_RAISING_FOR_ABILITY && mySelectedCharacter->IsOnLastFrame())
        {
            // Straight to the state machine: the highlight was shown when the ability was chosen.
            mySelectedCharacter->Character::RequestState(STATE_AIMING_ABILITY, myTileMap);
            // Rewound because the animation would otherwise start aiming at the frame where it
            // stood.
            if (Animation* animation = mySelectedCharacter->CurrentAnimation())
            {
                animation->Reset();
            }
        }
        // Runs while raising as well as while aiming, so the targeting follows the mouse from the
        // start.
        TryUseAbility(aMousePosition);
    }
    else if (ability != nullptr && state == STATE_USING_ABILITY)
    {
        UpdateAbilityUse();
    }

    // Sent after the ability work, so points spent in this frame show at once.
    Message points(CURRENT_ACTION_POINTS);
    points.Set("current-ap-points", mySelectedCharacter->myActionPoints);
    myContext->myPostMaster->Post(points);
    SendHealthPoints();
    return true;
}

// Carries an ability in use through one frame. One that is out of reach first walks its user to
// the target; otherwise its animation is stepped. When either ends, the character goes back to
// aiming or lowers the weapon.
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
        // The empty path is tested first, so Move is not called with nowhere to go. When Move
        // returns false the walk is over as well.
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
    // Spent means that no further use is possible: the moonshine has run out or the ability serves
    // only once.
    const bool spent =
        (ability->myUsesMoonshine && mySelectedCharacter->myMoonshineCounter <= 0) || ability->myIsSingleUse;
    // A use that ends after the turn was handed to the enemies does not take the aim up again:
    // it would aim through their whole side.
    if ((spent || !myMayGiveOrders) && ability->myOutOfReach != 1)
    {
        mySelectedCharacter->SetAnimationKind(ability->myUsesAimPose == 1 ? KIND_EXIT_AIM : KIND_IDLE);
        RequestSelectedState(STATE_LOWERING_WEAPON);
    }
    else
    {
        // Shown at once, so that the rewound ability animation does not flash its first frame.
        mySelectedCharacter->SetAnimationKind(ability->myUsesAimPose == 1 ? KIND_AIM : KIND_IDLE);
        RequestSelectedState(STATE_AIMING_ABILITY);
    }
}

bool SceneCharacterHandler::TryUseAbility(const Vector2<float>& aMousePosition)
{
    Ability* ability = mySelectedCharacter->GetSelectedAbility();
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aMousePosition);
    if (ability == nullptr)
    {
        return true;
    }
    // Abilities that ignore sight skip the test altogether and go straight to targeting.
    if (ability->myIgnoresLineOfSight || mySelectedCharacter->HasLineOfSight(world, *myTileMap))
    {
        int tile = -1;
        // The targeting fills in the tile, and its result decides whether target data is gathered
        // in this frame.
        if (mySelectedCharacter->UpdateAbilityTargeting(*myTileMap, tile, mySceneHandler, aMousePosition))
        {
            UseAbility(tile, aMousePosition);
        }
    }
    else
    {
        // The targeting that would say so is skipped here: without this the aim text kept the
        // number of an earlier frame where the sight is blocked.
        mySelectedCharacter->myHasLineOfSight = false;
    }
    return true;
}

// Gathers what the ability's type needs and hands it over in one call at the end. Single targets
// go by pointer, while areas, doors and tiles go into the container under names that the ability
// looks up.
void SceneCharacterHandler::UseAbility(int& aTile, const Vector2<float>& aMousePosition)
{
    Ability* ability = mySelectedCharacter->GetSelectedAbility();
    // Emptied before the switch because the cases below add their effects to the ability; those of
    // an earlier frame would otherwise pile up.
    ability->ClearOutbox();
    OpaqueContainer targets;
    GameObject* target = nullptr;
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aMousePosition);
    // The tile starts as -1 in the caller, so it is checked before it is used to reach into the
    // map.
    const bool onMap = aTile >= 0 && aTile < myTileMap->GetWidth() * myTileMap->GetHeight();
    switch (ability->myType)
    {
    case Ability::TYPE_HEALTH:
        target = FindPlayerCharacterAt(world);
        if (onMap)
        {
            AddEffectAt(ability, aTile, UserDirection());
        }
        break;
    case Ability::TYPE_FIRE_BREATH:
        CollectFireBreathTargets(ability, targets);
        break;
    case Ability::TYPE_DOUBLE_BARREL:
        CollectDoubleBarrelTargets(targets, ability, aTile);
        // Needs the targets just collected, so it has to follow them.
        ShowBlastChance(targets, aTile, world);
        break;
    case Ability::TYPE_FOOT_DOOR:
    {
        DoorObject* door = nullptr;
        if (!mySceneHandler->GetDoorAt(world, door) || door == nullptr)
        {
            // No door under the mouse: no target data this frame.
            return;
        }
        targets.Set("Clicked-door", door);
        break;
    }
    case Ability::TYPE_LOCK_PICK:
    case Ability::TYPE_KICK:
        target = FindDoorTarget(ability, aMousePosition);
        break;
    case Ability::TYPE_TRAP:
        if (onMap)
        {
            targets.Set("clicked-tile", myTileMap->GetTile(aTile));
        }
        break;
    default:
        ASSERT(0 && "Invalid ability type");
        break;
    }
    ability->SetTargetData(mySelectedCharacter, target, targets, mySceneHandler);
    targets.Clear();
}

PlayerControlledCharacter* SceneCharacterHandler::FindPlayerCharacterAt(const Vector2<float>& aWorldPoint)
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        // The dying and the fallen are passed over, so they cannot be picked as a target for
        // healing.
        if (IsPointIn(*character, aWorldPoint) && IsAliveAndNotDying(*character))
        {
            return character;
        }
    }
    return nullptr;
}

// Finds the door under the mouse and records in myOutOfReach whether the user stands at it.
// UpdateAbilityUse reads that flag to choose between walking there and playing the ability.
DoorObject* SceneCharacterHandler::FindDoorTarget(Ability* aAbility, const Vector2<float>& aMousePosition)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aMousePosition);
    DoorObject* door = nullptr;
    if (!mySceneHandler->GetDoorAt(world, door))
    {
        return nullptr;
    }
    const int userTile = mySelectedCharacter->myTileIndex;
    // Either side of the door will do. From elsewhere the door is still returned, so that the user
    // can be sent to it, but no effect is added.
    if (userTile != door->myOuterWaypoint && userTile != door->myInnerWaypoint)
    {
        aAbility->myOutOfReach = 1;
        return door;
    }
    // The door's own tile, as the loader placed it; a door off the map has nowhere to show it.
    const int doorTile = door->myTileIndex;
    if (doorTile >= 0 && doorTile < myTileMap->GetWidth() * myTileMap->GetHeight())
    {
        AddEffectAt(aAbility, doorTile, DOOR_EFFECT_DIRECTION);
    }
    aAbility->myOutOfReach = 0;
    return door;
}

// Steps from a tile in one of eight directions, numbered clockwise from 0, which lowers the row.
// From column 5, row 5, direction 3 and distance 2 give column 7, row 7. The result may lie off
// the map, and the callers use that to see how far an area hangs over the edge. A direction
// outside 0 to 7 gives the tile's own place.
Vector2<int> SceneCharacterHandler::ColRowInFront(int aTile, int aDirection, int aDistance) const
{
    static const int STEPS[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    Vector2<int> colRow = myTileMap->GetColRow(aTile);
    if (aDirection >= 0 && aDirection < 8)
    {
        colRow.x += STEPS[aDirection][0] * aDistance;
        colRow.y += STEPS[aDirection][1] * aDistance;
    }
    return colRow;
}

int SceneCharacterHandler::GetTileInFront(int aTile, int aDirection, int aDistance)
{
    // In column and row: an index sum would wrap a column past the edge into the next row.
    const Vector2<int> colRow = ColRowInFront(aTile, aDirection, aDistance);
    // On a map 10 wide, one step in direction 2 from tile 19 (column 9, row 1) would reach column
    // 10; it is held at 9 and gives 19 again. Adding 1 to the index would have given 20, the first
    // column of the next row.
    const int col = std::clamp(colRow.x, 0, myTileMap->GetWidth() - 1);
    const int row = std::clamp(colRow.y, 0, myTileMap->GetHeight() - 1);
    return col + row * myTileMap->GetWidth();
}

int SceneCharacterHandler::UserDirection() const
{
    return mySelectedCharacter->myAnimations != nullptr
               ? mySelectedCharacter->myAnimations->myCurrentDirection
               : 0;
}

void SceneCharacterHandler::AddEffectAt(Ability* aAbility, int aTile, int aDirection)
{
    // The place is filled in here and the rest is left to the ability, which gets the message
    // along with the direction.
    Message effect(SCRIPTED_EVENT);
    effect.Set("event-id", std::string("animation-handler"));
    effect.Set("position", myTileMap->GetTilePosition(aTile));
    effect.Set("tile-index", aTile);
    aAbility->AddMuzzleFlareEvent(effect, aDirection);
}

void SceneCharacterHandler::CollectFireBreathTargets(Ability* aAbility, OpaqueContainer& aTargets)
{
    const int direction = UserDirection();
    const int userTile = mySelectedCharacter->myTileIndex;
    // The true centre, which may be off the map, is kept beside the clamped tile. The fill needs a
    // real tile to start from, while the trimming below needs the place the breath was aimed at.
    const Vector2<int> centre = ColRowInFront(userTile, direction, FIRE_BREATH_AHEAD);
    const int centreTile = GetTileInFront(userTile, direction, FIRE_BREATH_AHEAD);
    GrowingArray<Tile*> area;
    area.Init(25, 15);
    myTileMap->FloodFillTiles(centreTile, FIRE_BREATH_RANGE, area, -1);
    // A centre past an edge was moved onto the grid: only the tiles of the area it really covers
    // burn, so a breath at the edge never reaches round onto the map's other side or back.
    KeepTiles(area,
              [&](int aCol, int aRow) {
                  // Leaves at most 3 by 3 tiles around the true centre. On a map 10 wide, a user
                  // in column 8 facing direction 2 has the centre in column 10, so only column 9
                  // burns. From column 9 the centre is 11 and nothing is left.
                  return std::abs(aCol - centre.x) < FIRE_BREATH_RANGE &&
                         std::abs(aRow - centre.y) < FIRE_BREATH_RANGE;
              });
    CollectHits(area, true, "ENEMY", aTargets);
    PostTileHighlight(area);
    // With the whole area over the edge there is no effect either, though the empty highlight
    // above has still gone out.
    if (area.Count() > 0)
    {
        AddEffectAt(aAbility, centreTile, direction);
    }
}

// Does for the blast what the fire breath does for its area, but matches small tentacles by tile
// and names the hits OBJECT0, OBJECT1 and so on, which ShowBlastChance reads back.
void SceneCharacterHandler::CollectDoubleBarrelTargets(OpaqueContainer& aTargets, Ability* aAbility,
                                                       int /*aTileUnderMouse*/)
{
    GrowingArray<Tile*> area;
    area.Init(10, 5);
    BlastArea(area);
    CollectHits(area, false, "OBJECT", aTargets);
    PostTileHighlight(area);
    // The blast reaches only the tiles next to the user, whatever the range of the click: drawn
    // on the clicked tile it showed a hit on whatever stood there, far out of its reach.
    if (area.Count() > 0)
    {
        AddEffectAt(aAbility, area[0]->myIndex, UserDirection());
    }
}

// Fills aArea with the row of up to three tiles just ahead of the user. Both the hits and the
// shown chance are drawn from it, so the two agree on what the blast covers.
void SceneCharacterHandler::BlastArea(GrowingArray<Tile*>& aArea)
{
    const int direction = UserDirection();
    int spreadKind = -1;
    // Directions with an upward or downward part spread along a row, the two purely sideways ones
    // along a column. A diagonal thus still gives a straight line: from column 5, row 5, direction
    // 1 has its middle at column 6, row 4 and covers columns 5 to 7 of row 4.
    switch (direction)
    {
    case 0:
    case 1:
    case 7:
        spreadKind = 3;
        break;
    case 3:
    case 4:
    case 5:
        spreadKind = 2;
        break;
    case 2:
        spreadKind = 1;
        break;
    case 6:
        spreadKind = 0;
        break;
    default:
        break;
    }
    const int userTile = mySelectedCharacter->myTileIndex;
    // Kept unclamped for the trimming, while the line itself starts from the clamped tile.
    const Vector2<int> first = ColRowInFront(userTile, direction, 1);
    myTileMap->GetTilesInLine(GetTileInFront(userTile, direction, 1), 1, aArea, spreadKind);
    // As for the fire breath: a first tile past the edge covers only what its own line covers.
    const bool alongRow = spreadKind == 2 || spreadKind == 3;
    KeepTiles(aArea,
              [&](int aCol, int aRow)
              {
                  // For a user in row 0 facing direction 0, the first tile is in row -1. The
                  // clamped line lies in row 0, so none of it passes and the blast strikes
                  // nothing.
                  return alongRow ? aRow == first.y && std::abs(aCol - first.x) <= 1
                                  : aCol == first.x && std::abs(aRow - first.y) <= 1;
              });
}

void SceneCharacterHandler::ShowBlastChance(const OpaqueContainer& aHits, int aTileUnderMouse,
                                            const Vector2<float>& aWorldPoint)
{
    // The blast never rolls: what it strikes it hits, so its aim reads 100 or 0 by what the mouse
    // is on. The path distance the other abilities' chance goes by cannot tell that: a corner
    // tile beside the user lies two steps off, as does a tile two ahead that the blast misses, and
    // a tile without a path (a door's, behind a wall) reads as no distance at all.
    bool struck = false;
    if (GameObject* aimed = BlastableAt(aWorldPoint))
    {
        GameObject* hit = nullptr;
        // Counts up until a name is missing. This works because CollectHits numbers its hits from
        // 0 without gaps.
        for (int n = 0; !struck && aHits.TryGet("OBJECT" + std::to_string(n), hit); ++n)
        {
            struck = hit == aimed;
        }
    }
    else if (!IsUnblastableAt(aWorldPoint))
    {
        // With nothing solid under the mouse, the tile itself decides: the chance reads 100 if it
        // is one of those the blast covers.
        GrowingArray<Tile*> area;
        area.Init(10, 5);
        BlastArea(area);
        for (int i = 0; i < area.Count() && !struck; ++i)
        {
            struck = area[i]->myIndex == aTileUnderMouse;
        }
    }
    mySelectedCharacter->myHitChance = struck ? 100.0f : 0.0f;
}

// Finds what the mouse is on among the things a blast can strike. The lists are tried in turn and
// the first find is kept, so an enemy wins over an object behind the same point, and the boss
// comes last.
GameObject* SceneCharacterHandler::BlastableAt(const Vector2<float>& aWorldPoint)
{
    GameObject* found = FirstActiveAt(*myEnemies, aWorldPoint);
    found = found != nullptr ? found : FirstActiveAt(*myDestroyableObjects, aWorldPoint);
    found = found != nullptr ? found : FirstActiveAt(*mySmallTentacles, aWorldPoint);
    found = found != nullptr ? found : FirstActiveAt(*myBufferTentacles, aWorldPoint);
    BossCharacter* boss = myBoss != nullptr ? *myBoss : nullptr;
    if (found == nullptr && boss != nullptr && boss->myIsActive && IsPointIn(*boss, aWorldPoint))
    {
        found = boss;
    }
    return found;
}

bool SceneCharacterHandler::IsUnblastableAt(const Vector2<float>& aWorldPoint)
{
    // A door, a plain object or another of the squad: the blast passes them by.
    DoorObject* door = nullptr;
    if (mySceneHandler->GetDoorAt(aWorldPoint, door) && door != nullptr)
    {
        return true;
    }
    for (int i = 0; i < mySceneHandler->myStaticObjects.Count(); ++i)
    {
        if (IsPointIn(*mySceneHandler->myStaticObjects[i], aWorldPoint))
        {
            return true;
        }
    }
    // The user's own figure stands over the corner tile up the screen, which the blast does take.
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        // Only active members count, so a body does not hide the tile it lies on.
        if (character != mySelectedCharacter && character->myIsActive && IsPointIn(*character, aWorldPoint))
        {
            return true;
        }
    }
    return false;
}

// Turns an area into targets named by the prefix and a running number. Enemies are matched by
// tile, objects by hit box, and the boss by its footprint. The numbers run through all kinds
// together: an enemy and then an object on the same tile become ENEMY0 and ENEMY1.
void SceneCharacterHandler::CollectHits(const GrowingArray<Tile*>& aArea, bool aTentaclesByHitbox,
                                        const std::string& aPrefix, OpaqueContainer& aTargets)
{
    int count = 0;
    // The count is captured by reference, so it rises with each hit and leaves no gap; readers
    // that stop at the first missing name depend on that.
    const auto add = [&](GameObject* aHit) { aTargets.Set(aPrefix + std::to_string(count++), aHit); };
    for (int i = 0; i < aArea.Count(); ++i)
    {
        const Tile& tile = *aArea[i];
        // The point that picks the tile: its corner lies outside most hit boxes on it.
        const Vector2<float> middle = tile.myPosition + TILE_MIDDLE;
        for (int e = 0; e < myEnemies->Count(); ++e)
        {
            Character* enemy = (*myEnemies)[e];
            if (enemy->myTileIndex == tile.myIndex && IsAliveAndNotDying(*enemy))
            {
                add(enemy);
            }
        }
        for (int t = 0; t < mySmallTentacles->Count(); ++t)
        {
            SmallTentacles* tentacle = (*mySmallTentacles)[t];
            // The caller chooses the test: the fire breath goes by the hit box over the tile's
            // middle, the blast by the tile the tentacle stands on.
            const bool covers =
                aTentaclesByHitbox ? IsPointIn(*tentacle, middle) : tentacle->myTileIndex == tile.myIndex;
            if (covers && IsAliveAndNotDying(*tentacle))
            {
                add(tentacle);
            }
        }
        for (int d = 0; d < myDestroyableObjects->Count(); ++d)
        {
            DestroyableObject* object = (*myDestroyableObjects)[d];
            if (IsPointIn(*object, middle) && object->myIsActive)
            {
                add(object);
            }
        }
        if (!myBufferTentacleHit)
        {
            for (int b = 0; b < myBufferTentacles->Count(); ++b)
            {
                BufferTentacleCharacter* tentacle = (*myBufferTentacles)[b];
                if (tentacle->OccupiesTile(Vector2<int>(tile.myCol, tile.myRow)) &&
                    IsAliveAndNotDying(*tentacle))
                {
                    add(tentacle);
                    myBufferTentacleHit = true;
                }
            }
        }
        BossCharacter* boss = myBoss != nullptr ? *myBoss : nullptr;
        // The flag lets the boss in once per call. Its footprint can span several tiles of the
        // area, and without the flag it would be listed, and so struck, once for each.
        if (!myBossHit && boss != nullptr && boss->IsInFootprint(Vector2<int>(tile.myCol, tile.myRow)) &&
            IsAliveAndNotDying(*boss))
        {
            add(boss);
            myBossHit = true;
        }
    }
    // Reset for the next call, since the flags are members and would otherwise shut out the boss
    // and the buffer tentacles from then on.
    myBossHit = false;
    myBufferTentacleHit = false;
}

void SceneCharacterHandler::PostTileHighlight(GrowingArray<Tile*> aTiles)
{
    Message highlight(HIGHLIGHT_DATA);
    for (int i = 0; i < aTiles.Count(); ++i)
    {
        // The tiles are named TILE0, TILE1 and so on. An empty area sends the message without any,
        // which leaves no tile of this frame marked.
        highlight.Set("TILE" + std::to_string(i), aTiles[i]);
    }
    highlight.Set("Highlight-Data", HighlightData(AREA_COLOUR, 0, true, HighlightData::MODE_TILES));
    myContext->myPostMaster->Post(highlight);
}
