// Doors: what they take from their type, the DOOR_INTERACTION table (open, close, unlock, the lock
// toggled the other way, smashing from either side, another door's id, a message without a scene
// or an id), a character standing in the doorway, the strict edges of the two rectangles, the tint
// seen from either side, the highlight, the drawing and the subscription.
#include "ObjectWorld.h"

#include "objects/DoorObject.h"
#include "objects/ObjectType.h"

#include <gtest/gtest.h>

using namespace objecttest;

namespace
{
// Drives a DoorObject through messages on a small map and checks its state, its tile, its picture
// and the sounds that come back. The fixture fills an ObjectType, builds door 7 from it on the
// middle tile, and Interact sends that door a DOOR_INTERACTION through the world's post master. An
// accepted message toggles open and closed; the lockpicked and destroy keys add a lock toggle or a
// smash to that same toggle. The tests then compare the door with myType and the tile with the
// type's open and closed tile types, so the map and the type must be ready before MakeDoor runs.
const std::string OPEN_SOUND = "Data\\Sounds\\objects\\door_open.wav";
const std::string CLOSE_SOUND = "Data\\Sounds\\objects\\door_close.wav";
const int DOOR_TILE = 4; // the middle of a 3 x 3 map, between tiles 3 and 5

class DoorObjectTest : public ::testing::Test
{
protected:
    // The map comes first because MakeDoor reads the tile's position from it and marks the tile on
    // it.
    void SetUp() override
    {
        myMap = myWorld.LoadAscii({"...", "...", "..."});
        ObjectType type;
        type.myName = "door";
        // The three pictures have paths of their own, so comparing sprite pointers is enough to
        // tell which state is shown.
        type.mySprite = myWorld.MakeSprite("Data\\ObjectTest\\door_closed.dds", 0xFF101010);
        type.mySecondSprite = myWorld.MakeSprite("Data\\ObjectTest\\door_open.dds", 0xFF202020);
        type.myThirdSprite = myWorld.MakeSprite("Data\\ObjectTest\\door_smashed.dds", 0xFF303030);
        type.mySpriteOffset = Vector2<float>(0.0f, -96.0f);
        type.myZ = 3.0f;
        type.myClosedTileType = TILE_NOT_WALKABLE;
        type.myOpenTileType = TILE_WALKABLE;
        // The order is width, height, x offset, y offset. With the sprite offset of -96 the closed
        // rectangle runs from (28, -74) to (100, 46) relative to the door's position, and the open
        // one below from (8, -50) to (36, 50).
        type.myClosedHitbox = {72.0f, 120.0f, 28.0f, 22.0f};
        type.myOpenHitbox = {28.0f, 100.0f, 8.0f, 46.0f};
        type.myOpenSound = OPEN_SOUND;
        type.myCloseSound = CLOSE_SOUND;
        myType = type;
        myDoor = MakeDoor(7);
    }

    // Builds a door from the current myType and puts it on the map. The smash changes the door's
    // own copies of the tile types and rectangles, so a door made later from the same type starts
    // whole again.
    std::unique_ptr<DoorObject> MakeDoor(int aId)
    {
        auto door = std::make_unique<DoorObject>(myWorld.myContext.get(), myType, aId);
        door->myTileIndex = DOOR_TILE;
        // The way points are the tiles left and right of the door; the tint test sets the fog on
        // exactly these two.
        door->myInnerWaypoint = 3;
        door->myOuterWaypoint = 5;
        const Vector2<float> position = myMap->GetTilePosition(DOOR_TILE);
        door->myPosition = position;
        // Writes the closed tile type to the map, so it comes after the tile index is set. Without
        // it the tile would keep the walkable type of the loaded map until the first message.
        door->OccupyTiles(*myMap);
        return door;
    }

    // Posts one DOOR_INTERACTION with the keys asked for and delivers it; returns the sounds played.
    std::vector<Message> Interact(int aDoorId, bool aScene = true, bool aLockpicked = false,
                                  bool aDestroy = false, bool aId = true)
    {
        Message message(DOOR_INTERACTION);
        if (aId)
        {
            message.Set("doorID", aDoorId);
        }
        if (aScene)
        {
            message.Set("scene", 1);
        }
        // A flag that is not asked for leaves its key out altogether instead of sending false, so
        // plain toggles also cover messages without these keys.
        if (aLockpicked)
        {
            message.Set("lockpicked", true);
        }
        if (aDestroy)
        {
            message.Set("destroy", true);
        }
        myWorld.myPostMaster.Post(message);
        return myWorld.Deliver(PLAY_SOUND);
    }

    // Members are destroyed in reverse order, so the door goes first and can still unsubscribe
    // from the post master inside myWorld.
    ObjectWorld myWorld;
    std::unique_ptr<TileMap> myMap;
    ObjectType myType;
    std::unique_ptr<DoorObject> myDoor;
};

// No message has been sent yet, so these values come from the constructor and MakeDoor alone.
TEST_F(DoorObjectTest, StartsClosedUnlockedAndWholeWithItsTypesPicturesAndDepth)
{
    EXPECT_EQ(myDoor->myDoorId, 7);
    EXPECT_FALSE(myDoor->myIsOpen);
    EXPECT_FALSE(myDoor->myIsLocked);
    EXPECT_FALSE(myDoor->myIsDestroyed);
    EXPECT_EQ(myDoor->mySprite, myType.mySprite);
    EXPECT_EQ(myDoor->myOpenSprite, myType.mySecondSprite);
    EXPECT_EQ(myDoor->myDestroyedSprite, myType.myThirdSprite);
    EXPECT_EQ(myDoor->myZ, 3.0f);
    EXPECT_EQ(myDoor->GetSpriteOffset(), Vector2<float>(0.0f, -96.0f));
    EXPECT_EQ(myDoor->myTint, 0xFFFFFFFFu);
    EXPECT_EQ(myDoor->myFootprint.Count(), 0) << "a door covers only its own tile";
    EXPECT_EQ(myMap->GetTileType(DOOR_TILE), TILE_NOT_WALKABLE);
    EXPECT_TRUE(myWorld.myPostMaster.myPostLists[DOOR_INTERACTION].IsSubscribed(myDoor.get()));
}

TEST_F(DoorObjectTest, TheMessageTable)
{
    // One row holds the state before the message, the message's keys, and the state expected
    // afterwards.
    struct Case
    {
        const char* myName;
        bool myStartsOpen;
        bool myStartsLocked;
        int myId;
        bool myScene;
        bool myLockpicked;
        bool myDestroy;
        bool myHasId;
        // after
        bool myOpen;
        bool myLocked;
        bool myDestroyed;
        int myTileType;
        int mySprite; // 0 closed, 1 open, 2 smashed
        const std::string* mySound;
    };
    // The lock is toggled and not simply cleared, which is why picking an unlocked door leaves it
    // open and locked. A kick also toggles: kicking an open door gives myIsOpen false with the
    // close sound, yet the tile stays walkable and the smashed picture shows. The last three rows
    // start locked and set both flags, so a door that wrongly reacted would show it in its lock,
    // picture and tile.
    const Case CASES[] = {
        {"open", false, false, 7, true, false, false, true, true, false, false, TILE_WALKABLE, 1,
         &OPEN_SOUND},
        {"close", true, false, 7, true, false, false, true, false, false, false, TILE_NOT_WALKABLE, 0,
         &CLOSE_SOUND},
        {"lock pick unlocks and opens", false, true, 7, true, true, false, true, true, false, false,
         TILE_WALKABLE, 1, &OPEN_SOUND},
        {"lock pick on an unlocked door locks it", false, false, 7, true, true, false, true, true, true,
         false, TILE_WALKABLE, 1, &OPEN_SOUND},
        {"kick a closed door", false, false, 7, true, false, true, true, true, false, true, TILE_WALKABLE, 2,
         &OPEN_SOUND},
        {"kick an open door", true, false, 7, true, false, true, true, false, false, true, TILE_WALKABLE, 2,
         &CLOSE_SOUND},
        {"another door's id", false, true, 8, true, true, true, true, false, true, false, TILE_NOT_WALKABLE,
         0, nullptr},
        {"no scene", false, true, 7, false, true, true, true, false, true, false, TILE_NOT_WALKABLE, 0,
         nullptr},
        {"no id", false, true, 7, true, true, true, false, false, true, false, TILE_NOT_WALKABLE, 0, nullptr},
    };
    for (const Case& c : CASES)
    {
        // The assignment deletes the door of the previous row, which unsubscribes it; otherwise
        // two doors with id 7 would answer and two sounds would be counted.
        myDoor = MakeDoor(7);
        if (c.myStartsOpen)
        {
            // The sound of this preparing toggle is dropped here and does not appear in the sounds
            // checked below.
            Interact(7);
        }
        myDoor->myIsLocked = c.myStartsLocked;
        const std::vector<Message> sounds =
            Interact(c.myId, c.myScene, c.myLockpicked, c.myDestroy, c.myHasId);

        EXPECT_EQ(myDoor->myIsOpen, c.myOpen) << c.myName;
        EXPECT_EQ(myDoor->myIsLocked, c.myLocked) << c.myName;
        EXPECT_EQ(myDoor->myIsDestroyed, c.myDestroyed) << c.myName;
        EXPECT_EQ(myMap->GetTileType(DOOR_TILE), c.myTileType) << c.myName;
        // With nobody in the doorway the current type and the base type must agree; they part only
        // in the doorway test below.
        EXPECT_EQ(myMap->GetTile(DOOR_TILE)->myBaseType, c.myTileType) << c.myName;
        hgeSprite* const sprites[] = {myType.mySprite, myType.mySecondSprite, myType.myThirdSprite};
        EXPECT_EQ(myDoor->mySprite, sprites[c.mySprite]) << c.myName;
        // Stops the test on a wrong count, because sounds[0] is read next and must exist.
        ASSERT_EQ(sounds.size(), c.mySound != nullptr ? 1u : 0u) << c.myName;
        if (c.mySound != nullptr)
        {
            EXPECT_EQ(Value<std::string>(sounds[0], "Path"), *c.mySound) << c.myName;
        }
    }
}

TEST_F(DoorObjectTest, ASmashedDoorLosesTheRectangleAndTheBlockOfTheSideItWasSmashedInto)
{
    // Smashing the closed door toggles it to open, so it is the open side that loses its rectangle
    // and becomes walkable.
    Interact(7, true, false, true);
    EXPECT_EQ(myDoor->myOpenHitbox.myWidth, 0.0f);
    EXPECT_EQ(myDoor->myOpenHitbox.myHeight, 0.0f);
    EXPECT_EQ(myDoor->myOpenTileType, TILE_WALKABLE);
    EXPECT_EQ(myDoor->myClosedHitbox.myWidth, 72.0f) << "only the side it was smashed into";
    const Vector2<float> corner = myDoor->myPosition + myDoor->GetSpriteOffset();
    // The point lies at (4, 34) within the former 28 x 100 open rectangle, whose corner is at (8,
    // 46), so it would be inside had the size not been cleared.
    EXPECT_FALSE(myDoor->IsInside(corner + Vector2<float>(12.0f, 80.0f)));

    // The closed side kept its tile type and rectangle, so closing the smashed door blocks the
    // tile again while myIsDestroyed stays set.
    Interact(7);
    EXPECT_FALSE(myDoor->myIsOpen);
    EXPECT_TRUE(myDoor->myIsDestroyed);
    EXPECT_EQ(myDoor->mySprite, myType.mySprite) << "a plain toggle shows the closed picture again";
    EXPECT_EQ(myMap->GetTileType(DOOR_TILE), TILE_NOT_WALKABLE);
}

TEST_F(DoorObjectTest, ACharacterInTheDoorwayKeepsItsMarkAndLeavesTheClosedTypeBehind)
{
    Interact(7);
    // Marks the tile as a character standing there would. The mark replaces the current type and
    // leaves the base type alone.
    myMap->SetTileType(DOOR_TILE, TILE_PLAYER_CHARACTER);
    Interact(7);
    EXPECT_FALSE(myDoor->myIsOpen);
    EXPECT_EQ(myMap->GetTileType(DOOR_TILE), TILE_PLAYER_CHARACTER);
    EXPECT_EQ(myMap->GetTile(DOOR_TILE)->myBaseType, TILE_NOT_WALKABLE);
    // The character leaves: asking for walkable gives back the base type, and that became not
    // walkable when the door closed around the character.
    myMap->SetTileType(DOOR_TILE, TILE_WALKABLE);
    EXPECT_EQ(myMap->GetTileType(DOOR_TILE), TILE_NOT_WALKABLE);

    // The same in the other direction and with the other character mark: the door opens, the mark
    // stays, and only the base type turns walkable.
    myMap->SetTileType(DOOR_TILE, TILE_CHARACTER);
    Interact(7);
    EXPECT_EQ(myMap->GetTileType(DOOR_TILE), TILE_CHARACTER);
    EXPECT_EQ(myMap->GetTile(DOOR_TILE)->myBaseType, TILE_WALKABLE);
}

TEST_F(DoorObjectTest, EveryDoorHearsEveryMessageAndPassesItOn)
{
    std::unique_ptr<DoorObject> other = MakeDoor(8);
    Message message(DOOR_INTERACTION);
    message.Set("doorID", 8);
    message.Set("scene", 1);
    // Called directly, without the post master, to see the return value. It is true both for the
    // door that ignores the id and for the one that acts on it.
    EXPECT_TRUE(myDoor->ReceiveMessage(message));
    EXPECT_TRUE(other->ReceiveMessage(message));
    EXPECT_FALSE(myDoor->myIsOpen);
    EXPECT_TRUE(other->myIsOpen);
}

TEST_F(DoorObjectTest, RectanglesHaveStrictEdgesAndFollowTheState)
{
    // Closed: corner at the position + (28, 22) + the sprite offset, 72 x 120.
    const Vector2<float> closed = myDoor->myPosition + Vector2<float>(28.0f, 22.0f - 96.0f);
    EXPECT_TRUE(myDoor->IsInside(closed + Vector2<float>(0.5f, 0.5f)));
    EXPECT_TRUE(myDoor->IsInside(closed + Vector2<float>(71.5f, 119.5f)));
    // One point on each side, with the other coordinate well within the rectangle, so a single
    // comparison decides each result.
    for (const Vector2<float>& edge : {Vector2<float>(0.0f, 60.0f), Vector2<float>(72.0f, 60.0f),
                                       Vector2<float>(30.0f, 0.0f), Vector2<float>(30.0f, 120.0f)})
    {
        EXPECT_FALSE(myDoor->IsInside(closed + edge)) << edge.x << ", " << edge.y;
    }

    Interact(7);
    const Vector2<float> open = myDoor->myPosition + Vector2<float>(8.0f, 46.0f - 96.0f);
    // Relative to the door this is (22, 0), left of the closed rectangle's edge at 28, so only the
    // open rectangle can contain it.
    EXPECT_TRUE(myDoor->IsInside(open + Vector2<float>(14.0f, 50.0f)));
    // This is the right edge of the open rectangle, x = 36, which the closed one would have
    // contained.
    EXPECT_FALSE(myDoor->IsInside(open + Vector2<float>(28.0f, 50.0f)));
    EXPECT_FALSE(myDoor->IsInside(closed + Vector2<float>(60.0f, 60.0f))) << "the closed rectangle is gone";
}

TEST_F(DoorObjectTest, IsDrawnLitWhenEitherWayPointIsSeen)
{
    struct Case
    {
        bool myInnerFogged;
        bool myOuterFogged;
        DWORD myTint;
    };
    const Case CASES[] = {{true, true, 0xFF333355},
                          {true, false, 0xFFFFFFFF},
                          {false, true, 0xFFFFFFFF},
                          {false, false, 0xFFFFFFFF}};
    for (const Case& c : CASES)
    {
        myMap->GetTile(3)->myIsFogged = c.myInnerFogged;
        myMap->GetTile(5)->myIsFogged = c.myOuterFogged;
        // The door's own tile is fogged in all four cases, so the lit results can come only from
        // the way points.
        myMap->GetTile(DOOR_TILE)->myIsFogged = true;
        myDoor->UpdateTint(*myMap);
        EXPECT_EQ(myDoor->myTint, c.myTint) << c.myInnerFogged << c.myOuterFogged;
    }
}

TEST_F(DoorObjectTest, HighlightTintsRedForTheFrameAndAsksForTheInteractCursor)
{
    myDoor->Highlight();
    EXPECT_EQ(myDoor->myTint, 0xFF7D0000u);
    const std::vector<Message> cursor = myWorld.Deliver(CURSOR_STATE_CHANGE);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(Value<int>(cursor[0], "state-change"), 2);
    myMap->GetTile(3)->myIsFogged = false;
    // The red lasts until the next UpdateTint, which overwrites it; a highlight therefore has to
    // follow the tint update to be seen in that frame.
    myDoor->UpdateTint(*myMap);
    EXPECT_EQ(myDoor->myTint, 0xFFFFFFFFu);
}

TEST_F(DoorObjectTest, DrawsItsPictureAtTheRoundedScreenPositionWithoutShadowOrOutline)
{
    // Debug mode and a hit box are what make RenderSprite add four outline quads, so a count of
    // one shows that the door leaves them out.
    myWorld.mySettings.myIsDebug = true;
    myDoor->myHasHitbox = true;
    myDoor->myHitboxSize = Vector2<float>(72.0f, 110.0f);
    // Fractions on both axes make the rounding up visible in the queued position and depth.
    myDoor->myPosition = Vector2<float>(0.4f, 64.2f);
    myDoor->myTint = 0xFF7D0000;
    myDoor->RenderDoor();
    GrowingArray<RenderObject>& queued = myWorld.Queued();
    ASSERT_EQ(queued.Count(), 1);
    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(Vector2<float>(0.4f, 64.2f));
    const Vector2<float> rounded(std::ceil(screen.x), std::ceil(screen.y));
    EXPECT_EQ(queued[0].mySprite, myType.mySprite);
    EXPECT_EQ(queued[0].myPosition, rounded + Vector2<float>(0.0f, -96.0f));
    // The depth uses the rounded screen y before the sprite offset, plus the type's z of 3; the
    // -96 offset does not move the door in the drawing order.
    EXPECT_EQ(queued[0].myDepth, static_cast<int>(100.0f - rounded.y + 3.0f));
    EXPECT_EQ(queued[0].myColour, 0xFF7D0000u);

    myDoor->mySprite = nullptr;
    myDoor->RenderDoor();
    EXPECT_EQ(queued.Count(), 1);
}

TEST_F(DoorObjectTest, UnsubscribesWhenDeletedUnlessTheLoadingThreadHoldsTheLists)
{
    // The raw pointer is kept so that the list can still be asked about this address after the
    // delete.
    DoorObject* door = myDoor.release();
    delete door;
    EXPECT_FALSE(myWorld.myPostMaster.myPostLists[DOOR_INTERACTION].IsSubscribed(door));

    myDoor = MakeDoor(9);
    // Set after MakeDoor, so the door is subscribed normally and only its destruction meets the
    // locked lists.
    myWorld.myPostMaster.myIsLocked = true;
    door = myDoor.release();
    delete door;
    EXPECT_TRUE(myWorld.myPostMaster.myPostLists[DOOR_INTERACTION].IsSubscribed(door));
    // The destructor left its entry in the list, so it is removed by hand; a later
    // DOOR_INTERACTION would otherwise be sent to a deleted door.
    myWorld.myPostMaster.myPostLists[DOOR_INTERACTION].Unsubscribe(door);
    myWorld.myPostMaster.myIsLocked = false;
}
} // namespace
