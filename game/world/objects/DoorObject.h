#pragma once
// A door standing on one tile between an inner and an outer way-point tile: it opens and closes,
// can be locked, unlocked by a lock pick and smashed by a kick. Every door listens to
// DOOR_INTERACTION and acts on the messages that carry its door id, whoever sent them: the door
// never checks who may open it, the senders enforce the lock and the costs. Each accepted message
// toggles the door; "lockpicked" also toggles the lock, "destroy" leaves it smashed with an empty
// rectangle and a walkable tile. A character standing in the doorway keeps its mark on the tile.
//
// The object type factory builds doors (with a door id that counts up across the whole run); the
// objects.xml reader places them and gives them their way-points and lock; the scene handler's
// door list owns them and draws them with RenderDoor. Built on the scene-loading thread, then main
// thread only.
#include "messaging/Subscriber.h"
#include "objects/Object.h"
#include "objects/ObjectType.h"

#include <string>

class DoorObject : public Object, public Subscriber
{
public:
    static constexpr DWORD HIGHLIGHT_TINT = 0xFF7D0000;

    DoorObject(GameContext* aContext, const ObjectType& aType, const int& aDoorId);
    ~DoorObject() override;

    // Whether the world point lies strictly inside the rectangle of the door's present state.
    bool IsInside(const Vector2<float>& aPoint) const;
    // Gives the door's tile its open or closed type. The door works on this map from then on.
    void OccupyTiles(TileMap& aTileMap) override;
    // Dark only when both way-points are fogged: a door seen from either side is lit.
    void UpdateTint(TileMap& aTileMap) override;
    // The mouse is on the door this frame: red, and the "interact" cursor.
    void Highlight();
    void RenderDoor();

    bool ReceiveMessage(Message aMessage) override;

    hgeSprite* myOpenSprite;
    hgeSprite* myClosedSprite;
    hgeSprite* myDestroyedSprite;
    std::string myCloseSound;
    std::string myOpenSound;
    ObjectType::Rectangle myClosedHitbox;
    ObjectType::Rectangle myOpenHitbox;
    bool myIsOpen;
    bool myIsLocked;
    bool myIsDestroyed;
    int myDoorId;
    int myOuterWaypoint;
    int myInnerWaypoint;
    int myClosedTileType;
    int myOpenTileType;

private:
    void Toggle(bool aDestroy);
    void PlayDoorSound(const std::string& aPath);
    void SetDoorTileType(int aType);

    // The map of the scene the door stands in, known from OccupyTiles.
    TileMap* myTileMap;
};
