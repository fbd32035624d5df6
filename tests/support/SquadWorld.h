#pragma once
// A scene world for tests that order the squad about with the mouse, as the input handler posts
// its clicks: the corridor map with its door, doors put on a map (let go of the post office when
// the world goes, before the scene that owns them), and mouse moves and clicks delivered at once.
// One per test, on the test's thread.
#include "SceneWorld.h"

#include "messaging/MessageType.h"
#include "objects/DoorObject.h"
#include "objects/ObjectType.h"

#include <string>
#include <vector>

namespace scenetest
{
// A corridor along row 1 with a door on column 3 between its outer (column 2) and inner (column 4)
// way-points: the closed door cuts the inner one off.
const std::vector<std::string> CORRIDOR = {"#######", ".......", "#######"};
const int CORRIDOR_START = 7;
const int OUTER = 9;
const int DOOR_TILE = 10;
const int INNER = 11;

class SquadWorld : public SceneWorld
{
public:
    ~SquadWorld()
    {
        for (DoorObject* door : myDoors)
        {
            myPostMaster.myPostLists[DOOR_INTERACTION].Unsubscribe(door);
        }
    }

    // A one-tile door of the scene on aTile between the corridor's way-points.
    DoorObject* AddDoor(int aTile, bool aLocked)
    {
        ObjectType type;
        type.myName = "test door";
        type.myClosedHitbox.myWidth = 128.0f;
        type.myClosedHitbox.myHeight = 64.0f;
        type.myOpenHitbox = type.myClosedHitbox;
        DoorObject* door = new DoorObject(myContext.get(), type, 41);
        const Vector2<float> position = myScene->myTileMap.GetTilePosition(aTile);
        door->SetPosition(position.x, position.y, 0.0f);
        door->myTileIndex = aTile;
        door->myFootprint.Add(aTile);
        door->myOuterWaypoint = OUTER;
        door->myInnerWaypoint = INNER;
        door->myIsLocked = aLocked;
        door->OccupyTiles(myScene->myTileMap);
        myScene->mySceneHandler.myDoors.Add(door);
        myDoors.push_back(door);
        return door;
    }

    void Click(const Vector2<float>& aPoint, const std::string& aButton = "LEFT")
    {
        Message click(MOUSE_CLICK);
        click.Set("Button", aButton);
        click.Set("Position", aPoint);
        myPostMaster.Post(click);
        myPostMaster.DeliverMessages();
    }

    void MoveMouse(const Vector2<float>& aPoint)
    {
        Message position(MOUSE_POSITION);
        position.Set("Position", aPoint);
        myPostMaster.Post(position);
        myPostMaster.DeliverMessages();
    }

    std::vector<DoorObject*> myDoors;
};
} // namespace scenetest
