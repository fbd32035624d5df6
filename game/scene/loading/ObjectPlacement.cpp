/*
 * Puts a scene's map objects on its tile map and into the scene handler's lists. LoadObjects goes
 * through the file in the order of the GROUPS table and calls the group's reader once for each
 * "object" element. A reader takes the type name and the tile from the element, has the factory
 * create the object, places it and adds it to the list of its kind. The readers share the
 * document's cursor, so a reader has to leave it on the element it was given.
 */
#include "loading/ObjectPlacement.h"

#include "FactoryWrapper.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "loading/ReadTilePosition.h"
#include "loading/SceneLoader.h"
#include "map/TileMap.h"
#include "objects/AnimatedDestroyableObject.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/Object.h"
#include "objects/ObjectTypeFactory.h"
#include "objects/PickupObject.h"
#include "state/Scene.h"

namespace
{
ObjectTypeFactory& Factory(SceneLoader& aLoader)
{
    return aLoader.GetContext()->myFactoryWrapper->myObjectTypeFactory;
}

// Tile index, position (rounded up, depth 0) and footprint of an object on the tile under "position".
void Place(Object& aObject, TileMap& aTileMap, int aTileIndex, bool aWithFootprint)
{
    aObject.myTileIndex = aTileIndex;
    const Vector2<float> position = aTileMap.GetTilePosition(aTileIndex);
    aObject.SetPosition(position.x, position.y, 0.0f);
    if (aWithFootprint)
    {
        // The row is in y and the column in x, and FillFootprint takes the row first.
        const Vector2<int> colRow = aTileMap.GetColRow(aTileIndex);
        aObject.FillFootprint(aTileMap, colRow.y, colRow.x);
    }
}

void LoadPlainObject(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument)
{
    const std::string type = ReadAttribute<std::string>(aDocument, "type");
    // Read before the object is created, so a position off the map ends the load with no object
    // made yet.
    const int tile = ReadTilePosition(aDocument, aScene.myTileMap, "position");
    Object* object = Factory(aLoader).CreateObject(type, ChildLocation(aDocument, "type"));
    Place(*object, aScene.myTileMap, tile, true);
    // Follows Place, which has set the tile index and the footprint by now.
    object->OccupyTiles(aScene.myTileMap);
    aScene.mySceneHandler.myStaticObjects.Add(object);
}

void LoadListedDestroyableObject(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument,
                                 bool aIsAnimated)
{
    // Marking the tiles and listing are left to the caller because the objectives reader shares
    // this builder and sets flags on its target before it does either.
    DestroyableObject* object = LoadDestroyableObject(aLoader, aScene, aDocument, aIsAnimated);
    object->OccupyTiles(aScene.myTileMap);
    aScene.mySceneHandler.myDestroyableObjects.Add(object);
}

void LoadPickup(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument)
{
    const std::string type = ReadAttribute<std::string>(aDocument, "type");
    const int tile = ReadTilePosition(aDocument, aScene.myTileMap, "position");
    PickupObject* pickup = Factory(aLoader).CreatePickupObject(type, ChildLocation(aDocument, "type"));
    // A pick-up lies on its tile without covering it.
    Place(*pickup, aScene.myTileMap, tile, false);
    aScene.mySceneHandler.myPickups.Add(pickup);
}

void LoadDoor(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument)
{
    TileMap& tileMap = aScene.myTileMap;
    const std::string type = ReadAttribute<std::string>(aDocument, "type");
    const int tile = ReadTilePosition(aDocument, tileMap, "position");
    DoorObject* door = Factory(aLoader).CreateDoorObject(type, ChildLocation(aDocument, "type"));
    door->myTileIndex = tile;
    // Both waypoints go through the same grid check as the door's own tile, so what is stored are
    // tile indices inside this map.
    const int inner = ReadTilePosition(aDocument, tileMap, "inner-waypoint");
    const int outer = ReadTilePosition(aDocument, tileMap, "outer-waypoint");
    const std::string locked = ReadAttribute<std::string>(aDocument, "locked");
    door->myIsLocked = locked == "true";
    // Either exact word passes in silence; any other value gives a warning and the load goes on.
    if (locked != "true" && locked != "false")
    {
        // Only the exact word locks: "True" or "1" leave the door open to anyone, which is
        // rarely what was meant.
        platform::Warning("objects", "The [locked] value [" + locked + "] of the door [" + type + "] in [" +
                                         aDocument.GetFileName() +
                                         "] is not exactly \"true\": the door is not locked. " +
                                         ChildLocation(aDocument, "locked"));
    }
    door->myOuterWaypoint = outer;
    door->myInnerWaypoint = inner;
    // Doors stand exactly on their tile's corner; their depth comes with their type.
    door->myPosition = tileMap.GetTilePosition(tile);
    door->OccupyTiles(tileMap);
    aScene.mySceneHandler.myDoors.Add(door);
}

// The one signature that lets LoadObjects call any group's reader through the table.
typedef void (*ObjectReader)(SceneLoader&, Scene&, XmlDocument&);

// Fixes the animated flag, since an ObjectReader has no parameter for it.
void LoadDestroyable(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument)
{
    LoadListedDestroyableObject(aLoader, aScene, aDocument, false);
}

void LoadAnimatedDestroyable(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument)
{
    LoadListedDestroyableObject(aLoader, aScene, aDocument, true);
}

// Ties the name of a child element of "objects" to the reader for the "object" elements inside it.
struct Group
{
    const char* myName;
    ObjectReader myReader;
};

// Always in this order, whatever the file's order.
const Group GROUPS[] = {{"normal-objects", LoadPlainObject},
                        {"destroyable-objects", LoadDestroyable},
                        {"animated-destroyable-objects", LoadAnimatedDestroyable},
                        {"pickup-objects", LoadPickup},
                        {"door-objects", LoadDoor}};
} // namespace

// Takes the same steps as Place with a footprint, and adds the event to them. The flag only
// chooses which factory method makes the object; everything after that is the same for both kinds.
DestroyableObject* LoadDestroyableObject(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument,
                                         bool aIsAnimated)
{
    const std::string type = ReadAttribute<std::string>(aDocument, "type");
    const int tile = ReadTilePosition(aDocument, aScene.myTileMap, "position");
    const std::string namedAt = ChildLocation(aDocument, "type");
    DestroyableObject* object = aIsAnimated ? Factory(aLoader).CreateAnimatedDestroyableObject(type, namedAt)
                                            : Factory(aLoader).CreateDestroyableObject(type, namedAt);
    object->myTileIndex = tile;
    const Vector2<float> position = aScene.myTileMap.GetTilePosition(tile);
    object->SetPosition(position.x, position.y, 0.0f);
    std::string eventId;
    std::string eventAction;
    // The event is set only when both attributes are there. With an event-id but no event-action,
    // both fields stay as the factory left them.
    if (TryReadAttribute<std::string>(aDocument, "event-id", eventId) &&
        TryReadAttribute<std::string>(aDocument, "event-action", eventAction))
    {
        object->myEventId = eventId;
        object->myEventAction = eventAction;
    }
    const Vector2<int> colRow = aScene.myTileMap.GetColRow(tile);
    object->FillFootprint(aScene.myTileMap, colRow.y, colRow.x);
    return object;
}

void LoadObjects(SceneLoader& aLoader, Scene& aScene, const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("objects");
    for (const Group& group : GROUPS)
    {
        // A group the file leaves out is skipped, with the cursor still on "objects".
        if (!document.TryChildElement(group.myName))
        {
            continue;
        }
        // A group element may be empty. The cursor goes down a level only when an "object" is
        // found, so the step back up belongs inside this branch.
        if (document.TryChildElement("object"))
        {
            do
            {
                group.myReader(aLoader, aScene, document);
            } while (document.NextSiblingElement("object"));
            document.GoToParentElement();
        }
        // Back to "objects", where the search for the next group has to start; without it the next
        // name would be looked for inside this group.
        document.GoToParentElement();
    }
}
