/*
 * Checks that a tile blocker writes its listed tile types into the scene's map when a message with
 * its id carries an action. The map changes during the delivery pass, while removal after a delete
 * waits for the handler's next update. The second test shows that these writes follow the map's
 * own rule for occupied tiles instead of plainly replacing the type.
 */
#include "WorldEventWorld.h"

#include "events/TileBlocker.h"
#include "map/TileType.h"

namespace
{
using worldevents::WorldEventTest;

class TileBlockerTest : public WorldEventTest
{
protected:
    TileBlocker* Add()
    {
        TileBlocker* blocker = new TileBlocker(myWorld.myContext.get(), myWorld.Handler(), "beam");
        blocker->AddTile(7, TILE_NOT_WALKABLE);
        blocker->AddTile(8, TILE_OBJECT);
        myWorld.Handler()->myEvents.Add(blocker);
        return blocker;
    }

    int Type(int aIndex) { return myWorld.myScene->myTileMap.GetTileType(aIndex); }
};

TEST_F(TileBlockerTest, AnActionSetsTheTilesEveryTimeAndDeleteEndsIt)
{
    TileBlocker* blocker = Add();

    myWorld.Raise("beam", "", SCRIPTED_EVENT);
    EXPECT_EQ(Type(7), TILE_WALKABLE) << "a message without an action changes nothing";
    EXPECT_EQ(Type(8), TILE_WALKABLE);

    myWorld.Raise("beam", "open", SCRIPTED_EVENT);
    EXPECT_EQ(Type(7), TILE_NOT_WALKABLE);
    EXPECT_EQ(Type(8), TILE_OBJECT);
    EXPECT_TRUE(blocker->IsActive());

    // Freed by hand, set again by the next message.
    myWorld.myScene->myTileMap.SetTileType(7, TILE_WALKABLE);
    // Delete counts as an action too: the blocker sets its tiles once more before it goes
    // inactive, so tile 7 is blocked again.
    myWorld.Raise("beam", "delete", SCRIPTED_EVENT);
    EXPECT_EQ(Type(7), TILE_NOT_WALKABLE);
    EXPECT_FALSE(blocker->IsActive());
    myWorld.Handler()->UpdateEvents(scenetest::SceneWorld::FRAME);
    EXPECT_EQ(myWorld.Handler()->myEvents.Count(), 0);
}

TEST_F(TileBlockerTest, TilesGoThroughTheMapsMarkingRule)
{
    TileBlocker* blocker = new TileBlocker(myWorld.myContext.get(), myWorld.Handler(), "gate");
    // Tile 9 is listed twice and the order matters: the character entry goes first so that the
    // walkable entry meets an occupied tile.
    blocker->AddTile(9, TILE_CHARACTER);
    blocker->AddTile(9, TILE_WALKABLE);
    myWorld.Handler()->myEvents.Add(blocker);
    myWorld.myScene->myTileMap.SetTileType(9, TILE_NOT_WALKABLE);

    myWorld.Raise("gate", "toggle", SCRIPTED_EVENT);
    // The occupant remembered the blocked floor, and walkable set on an occupied tile only frees it.
    EXPECT_EQ(Type(9), TILE_NOT_WALKABLE);
    EXPECT_EQ(myWorld.myScene->myTileMap.GetTile(9)->myBaseType, TILE_NOT_WALKABLE);
}
} // namespace
