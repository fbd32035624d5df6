#include "objects/DoorObject.h"

#include "camera/Camera.h"
#include "core/GameContext.h"
#include "map/Tile.h"
#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"

#include <cmath>

namespace
{
const int DOOR_MESSAGE_PRIORITY = 8;
const int INTERACT_CURSOR = 2;
} // namespace

DoorObject::DoorObject(GameContext* aContext, const ObjectType& aType, const int& aDoorId)
    : Object(aContext), myOpenSprite(aType.mySecondSprite), myClosedSprite(aType.mySprite),
      myDestroyedSprite(aType.myThirdSprite), myCloseSound(aType.myCloseSound),
      myOpenSound(aType.myOpenSound), myClosedHitbox(aType.myClosedHitbox), myOpenHitbox(aType.myOpenHitbox),
      myIsOpen(false), myIsLocked(false), myIsDestroyed(false), myDoorId(aDoorId), myOuterWaypoint(0),
      myInnerWaypoint(0), myClosedTileType(aType.myClosedTileType), myOpenTileType(aType.myOpenTileType),
      myTileMap(nullptr)
{
    myTypeName = aType.myName;
    mySprite = myClosedSprite;
    myZ = aType.myZ;
    mySpriteOffset = aType.mySpriteOffset;
    myContext->myPostMaster->myPostLists[DOOR_INTERACTION].Subscribe(this, DOOR_MESSAGE_PRIORITY);
}

DoorObject::~DoorObject()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[DOOR_INTERACTION].Unsubscribe(this);
    }
}

bool DoorObject::IsInside(const Vector2<float>& aPoint) const
{
    const ObjectType::Rectangle& box = myIsOpen ? myOpenHitbox : myClosedHitbox;
    const float left = myPosition.x + box.myOffsetX + mySpriteOffset.x;
    const float top = myPosition.y + box.myOffsetY + mySpriteOffset.y;
    return left < aPoint.x && aPoint.x < left + box.myWidth && top < aPoint.y &&
           aPoint.y < top + box.myHeight;
}

void DoorObject::OccupyTiles(TileMap& aTileMap)
{
    myTileMap = &aTileMap;
    aTileMap.SetTileType(myTileIndex, myIsOpen ? myOpenTileType : myClosedTileType);
}

void DoorObject::UpdateTint(TileMap& aTileMap)
{
    const bool unseen = aTileMap.IsTileFogged(myOuterWaypoint) && aTileMap.IsTileFogged(myInnerWaypoint);
    myTint = unseen ? FOGGED_TINT : PLAIN_TINT;
}

void DoorObject::Highlight()
{
    myTint = HIGHLIGHT_TINT;
    Message message(CURSOR_STATE_CHANGE);
    message.Set("state-change", INTERACT_CURSOR);
    myContext->myPostMaster->Post(message);
}

void DoorObject::RenderDoor()
{
    if (mySprite == nullptr)
    {
        return;
    }
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    const Vector2<float> rounded(std::ceil(screen.x), std::ceil(screen.y));
    const int depth = static_cast<int>(100.0f - rounded.y + myZ);
    myContext->myRenderList->Add(RenderObject(rounded + mySpriteOffset, mySprite, depth, 0.0f, myTint, 1.0f));
}

bool DoorObject::ReceiveMessage(Message aMessage)
{
    int doorId = 0;
    // The sender names its scene; a door only ever hears from the scene it stands in, whose map
    // it already works on, so the key's presence is what counts.
    if (!aMessage.TryGet("doorID", doorId) || !aMessage.myData.HasKey("scene"))
    {
        return true;
    }
    if (doorId != myDoorId)
    {
        return true;
    }
    if (aMessage.myData.HasKey("lockpicked"))
    {
        myIsLocked = !myIsLocked;
    }
    Toggle(aMessage.myData.HasKey("destroy"));
    return true;
}

void DoorObject::Toggle(bool aDestroy)
{
    // Every accepted message moves the door into its other state; a smash leaves it there with no
    // rectangle to click and a floor to walk on.
    const bool opening = !myIsOpen;
    ObjectType::Rectangle& rectangle = opening ? myOpenHitbox : myClosedHitbox;
    int& tileType = opening ? myOpenTileType : myClosedTileType;
    if (aDestroy)
    {
        myIsDestroyed = true;
        mySprite = myDestroyedSprite;
        rectangle.myWidth = 0.0f;
        rectangle.myHeight = 0.0f;
        tileType = TILE_WALKABLE;
    }
    else
    {
        mySprite = opening ? myOpenSprite : myClosedSprite;
    }
    myIsOpen = opening;
    PlayDoorSound(opening ? myOpenSound : myCloseSound);
    SetDoorTileType(tileType);
}

void DoorObject::PlayDoorSound(const std::string& aPath)
{
    // A door made from a record without sounds stays silent rather than asking for a file "".
    if (aPath.empty())
    {
        return;
    }
    if (myContext->mySoundManager != nullptr)
    {
        myContext->mySoundManager->LoadSound(aPath, false);
    }
    Message message(PLAY_SOUND);
    message.Set("Path", aPath);
    myContext->myPostMaster->Post(message);
}

void DoorObject::SetDoorTileType(int aType)
{
    if (myTileMap == nullptr)
    {
        return;
    }
    // A character in the doorway keeps its mark; it leaves the door's type behind when it moves on.
    const int type = myTileMap->GetTileType(myTileIndex);
    const bool occupied = type == TILE_CHARACTER || type == TILE_PLAYER_CHARACTER;
    myTileMap->SetTileTypes(myTileIndex, occupied ? type : aType, aType);
}
