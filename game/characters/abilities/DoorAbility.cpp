/*
 * Runs an ability aimed at a door, with the texts and the message key supplied by the kind. While
 * aiming, IsValidTarget notes the clicked point and SetTargetData the door; Execute then either
 * sends the user walking to the door or, within reach, takes the action points and starts the
 * animation. ApplyEffect posts the door message once the execute frame has passed. It then clears
 * myIsExecuted and myIsSelected, so the next use needs target data again.
 */
#include "abilities/DoorAbility.h"

#include "Character.h"
#include "CharacterState.h"
#include "core/GameContext.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DoorObject.h"
#include "players/PlayerControlledCharacter.h"
#include "state/SceneHandler.h"

namespace
{
const char* const TEXT_DEFINITION = "Empty-Text";
// Stands for no clicked door; Execute starts no walk while the click point holds it.
const Vector2<float> NO_POINT(-1.0f, -1.0f);
} // namespace

DoorAbility::DoorAbility(GameContext* aContext, const Texts& aTexts, Vector2<float> aClickPoint,
                         bool aForgetsClickPoint)
    : Ability(aContext), myDoor(nullptr), myDoorMessage(DOOR_INTERACTION), myClickPoint(aClickPoint),
      myTexts(aTexts), myForgetsClickPoint(aForgetsClickPoint)
{
    myIgnoresLineOfSight = true;
    myIsSingleUse = true;
    myIsRanged = 0;
}

DoorAbility::~DoorAbility()
{
    myDoorMessage.myData.Clear();
}

// What counts is a door under the mouse; tile type and distance are ignored. Off a door, the last
// point is kept unless the kind asked to forget it.
bool DoorAbility::IsValidTarget(int /*aTileType*/, float /*aPathDistance*/, SceneHandler* aSceneHandler,
                                Vector2<float>* aMousePosition, int /*aUserTileIndex*/)
{
    Vector2<float> world;
    if (DoorUnderMouse(aSceneHandler, aMousePosition, world) != nullptr)
    {
        myClickPoint = world;
        return true;
    }
    if (myForgetsClickPoint)
    {
        myClickPoint = NO_POINT;
    }
    return false;
}

bool DoorAbility::SetTargetData(Character* /*aUser*/, GameObject* aTarget, OpaqueContainer /*aTargets*/,
                                SceneHandler* /*aSceneHandler*/)
{
    // The cast is unchecked, so the caller must pass a door or null. Null is caught in Execute.
    myDoor = static_cast<DoorObject*>(aTarget);
    myIsSelected = true;
    return true;
}

bool DoorAbility::ShowHighlight(Character* aUser, TileMap* aTileMap)
{
    return PostHighlightData(aUser, aTileMap);
}

bool DoorAbility::OnSelect(Character* /*aUser*/)
{
    return true;
}

void DoorAbility::ShowText(Character* aUser, const char* aText)
{
    aUser->PostScrollingText(aUser->GetPosition(), aText, TEXT_DEFINITION);
}

// Returns true on every path, refusals included, so the result does not tell whether the use
// began.
bool DoorAbility::Execute(Character* aUser, SceneHandler* aSceneHandler)
{
    if (!myIsSelected || myDoor == nullptr)
    {
        ShowText(aUser, myTexts.myNothingAimedAt);
        return true;
    }
    // Both 1 and -1 lead to the walk; only a known 0 goes on to the door itself. The walk takes no
    // action points and does not set myIsExecuted.
    if (myOutOfReach != 0)
    {
        PlayerControlledCharacter* player = dynamic_cast<PlayerControlledCharacter*>(aUser);
        TileMap* tileMap = aSceneHandler->myTileMap;
        // The order matters: ApproachDoor runs only with a usable click point, and the path is
        // counted after that call.
        if (player != nullptr && myClickPoint.x != -1.0f && myClickPoint.y != -1.0f &&
            player->ApproachDoor(myDoor, *tileMap, aSceneHandler->myScene, myClickPoint) &&
            player->myPath.Count() > 0)
        {
            // Frees the tile the member is standing on before it walks off; otherwise the map
            // would keep its old type there.
            tileMap->SetTileType(player->myTileIndex, TILE_WALKABLE);
            player->RequestState(STATE_USING_ABILITY, tileMap);
            player->RefreshPathMarkers(*tileMap);
            player->AimAtNextWaypoint();
        }
        return true;
    }
    // Having exactly the cost is enough: a cost of 3 passes with 3 points and is refused with 2.
    if (myAPCost > aUser->myActionPoints)
    {
        ShowText(aUser, "Not enough AP");
        return true;
    }
    if (IsAlreadyDone(*myDoor))
    {
        ShowText(aUser, myTexts.myAlreadyDone);
        return true;
    }
    // A further click during a running use stops here, so the points are not taken twice.
    if (myIsExecuted)
    {
        return true;
    }
    // Turned first, so that the animation started is the one of the door's side.
    AimUser(aUser, aSceneHandler, true, myDoor->GetPosition());
    Ability::Execute(aUser, aSceneHandler);
    if (PlayerControlledCharacter* player = dynamic_cast<PlayerControlledCharacter*>(aUser))
    {
        mySoundPath = player->mySpecial01Sound;
    }
    myDoorMessage.myData.Clear();
    myDoorMessage = Message(DOOR_INTERACTION);
    // The door's id and the kind's key are added in ApplyEffect, when the blow lands.
    myDoorMessage.Set("scene", aSceneHandler->myScene);
    aUser->myActionPoints -= myAPCost;
    ShowText(aUser, myTexts.myDone);
    return true;
}

bool DoorAbility::ApplyEffect(int* aFrame)
{
    Ability::ApplyEffect(aFrame);
    if (!IsDue(aFrame))
    {
        return false;
    }
    FlushOutbox();
    PlaySound();
    // The door is looked at again here, frames after the click, so it must still exist by then.
    if (myDoor != nullptr)
    {
        myDoorMessage.Set("doorID", myDoor->myDoorId);
        myDoorMessage.Set(myTexts.myDoorKey, true);
        myContext->myPostMaster->Post(myDoorMessage);
    }
    // The post office holds the values now; the next use builds a message of its own.
    myDoorMessage = Message(DOOR_INTERACTION);
    // Posted after the door message, and also when there is no door.
    myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
    // Makes IsDue false for the remaining frames, so the effect lands once per use.
    myIsExecuted = false;
    myIsSelected = false;
    return true;
}
