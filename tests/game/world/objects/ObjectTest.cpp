// Plain map objects: what they take from their type, the footprint they list and mark (and the
// data error of one that does not fit on the map), the fog tint of their own tile, the slot that
// finishes them whatever the amount, and how they are drawn.
#include "ObjectWorld.h"

#include "objects/Object.h"
#include "objects/ObjectType.h"

#include <gtest/gtest.h>

#include <vector>

using namespace objecttest;

namespace
{
// Builds plain objects and compares what they hold, list, mark and draw with figures worked out by
// hand. Each test describes its type in memory, so no type file is involved, and makes an object
// on the world's context, with a map of open tiles when the grid matters. FillFootprint has to run
// before OccupyTiles, which is given only the map and works from the tiles already listed. The
// object's own tile index is separate from that list, and the fog test sets it by hand. Google
// Test makes a new fixture for each test, so no world carries over.
class ObjectTest : public ::testing::Test
{
protected:
    // In this style the child process starts the test binary afresh and runs the test again up to
    // the death statement, instead of going on from a fork in the middle of the run.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // The name is what the fatal messages quote, so the expected texts below depend on it.
    ObjectType Type(int aColumns, int aRows)
    {
        ObjectType type;
        type.myName = "wagon";
        type.mySprite = myWorld.MakeSprite("Data\\ObjectTest\\wagon.dds");
        type.mySpriteOffset = Vector2<float>(-64.0f, -32.0f);
        type.myTileSize = Vector2<int>(aColumns, aRows);
        return type;
    }

    // Copied into a vector so that one comparison covers the count, the tiles and their order.
    std::vector<int> Footprint(const Object& aObject)
    {
        std::vector<int> tiles;
        for (int i = 0; i < aObject.myFootprint.Count(); ++i)
        {
            tiles.push_back(aObject.myFootprint[i]);
        }
        return tiles;
    }

    // Tiles are numbered row by row: with 20 columns and 10 rows, row 5, column 7 is 5 * 20 + 7 =
    // 107 and the last tile is 199.
    std::unique_ptr<TileMap> Map(int aWidth, int aHeight)
    {
        return myWorld.LoadAscii(std::vector<std::string>(aHeight, std::string(aWidth, '.')));
    }

    ObjectWorld myWorld;
};

TEST_F(ObjectTest, TakesSizeSpriteAndOffsetFromItsTypeAndStartsWhite)
{
    const ObjectType type = Type(2, 3);
    Object object(myWorld.myContext.get(), type);
    EXPECT_EQ(object.GetTileSize(), Vector2<int>(2, 3));
    EXPECT_EQ(object.mySprite, type.mySprite);
    EXPECT_EQ(object.GetSpriteOffset(), Vector2<float>(-64.0f, -32.0f));
    EXPECT_EQ(object.myTint, 0xFFFFFFFFu);
    // Construction gives no place on a map, so the list stays empty until FillFootprint.
    EXPECT_EQ(object.myFootprint.Count(), 0);

    Object marker(myWorld.myContext.get());
    EXPECT_EQ(marker.GetTileSize(), Vector2<int>(0, 0));
    EXPECT_EQ(marker.mySprite, nullptr);
    EXPECT_EQ(marker.myTint, 0xFFFFFFFFu);
}

TEST_F(ObjectTest, FootprintRunsRowsOuterColumnsInnerAndMarksEveryTileAsObject)
{
    std::unique_ptr<TileMap> map = Map(20, 10);
    Object object(myWorld.myContext.get(), Type(2, 3));
    // Row first, then column. Two columns give 107 and 108, and the two further rows add 20 each
    // time.
    object.FillFootprint(*map, 5, 7);
    EXPECT_EQ(Footprint(object), (std::vector<int>{107, 108, 127, 128, 147, 148}));

    object.OccupyTiles(*map);
    for (int tile : {107, 108, 127, 128, 147, 148})
    {
        EXPECT_EQ(map->GetTileType(tile), TILE_OBJECT) << tile;
        // The base type has to change too, because a tile that is freed goes back to it.
        EXPECT_EQ(map->GetTile(tile)->myBaseType, TILE_OBJECT) << tile;
    }
    // 109 is just right of the first row and 167 just below the last one, so marking one column or
    // row too many shows here.
    EXPECT_EQ(map->GetTileType(109), TILE_WALKABLE);
    EXPECT_EQ(map->GetTileType(167), TILE_WALKABLE);
}

TEST_F(ObjectTest, MarkingATileHeldByACharacterOnlyFreesIt)
{
    std::unique_ptr<TileMap> map = Map(2, 2);
    // Only the current type changes here; the base stays walkable, and that is what tile 0 returns
    // to.
    map->SetTileType(0, TILE_CHARACTER);
    Object object(myWorld.myContext.get(), Type(2, 1));
    object.FillFootprint(*map, 0, 0);
    object.OccupyTiles(*map);
    EXPECT_EQ(map->GetTileType(0), TILE_WALKABLE) << "the tile goes back to its base type";
    EXPECT_EQ(map->GetTileType(1), TILE_OBJECT);
}

TEST_F(ObjectTest, AnEmptyTileSizeCoversNothingEvenOnTheLastTile)
{
    std::unique_ptr<TileMap> map = Map(4, 4);
    Object object(myWorld.myContext.get(), Type(0, 0));
    object.FillFootprint(*map, 3, 3);
    EXPECT_EQ(object.myFootprint.Count(), 0);
}

TEST_F(ObjectTest, AFootprintThatFitsExactlyInTheCornerIsAccepted)
{
    std::unique_ptr<TileMap> map = Map(20, 10);
    Object object(myWorld.myContext.get(), Type(2, 3));
    // 7 + 3 rows is 10 and 18 + 2 columns is 20, exactly the map's size, so reaching the limit is
    // still allowed.
    object.FillFootprint(*map, 7, 18);
    EXPECT_EQ(Footprint(object), (std::vector<int>{158, 159, 178, 179, 198, 199}));
}

TEST_F(ObjectTest, AFootprintPastTheGridEdgeStopsTheProgramNamingTheObjectAndItsTile)
{
    std::unique_ptr<TileMap> map = Map(20, 10);
    struct Case
    {
        int myRow;
        int myCol;
        // A regular expression searched for in the child's error output, hence the escaped
        // brackets.
        const char* myExpected;
    };
    // Past the right edge (it would wrap onto the next row), past the bottom, off the grid.
    const Case CASES[] = {{5, 19, "Object \\[wagon\\] at row 5, column 19 does not fit on the map"},
                          {8, 7, "Object \\[wagon\\] at row 8, column 7 does not fit on the map"},
                          {-1, 3, "Object \\[wagon\\] at row -1, column 3"},
                          {2, 25, "Object \\[wagon\\] at row 2, column 25"}};
    for (const Case& c : CASES)
    {
        Object object(myWorld.myContext.get(), Type(2, 3));
        EXPECT_DEATH(object.FillFootprint(*map, c.myRow, c.myCol), c.myExpected);
    }
    // A footprint as wide as an int goes: refused, not summed past the int's end.
    Object huge(myWorld.myContext.get(), Type(2147483647, 3));
    // Column 1 plus this width is one more than a 32-bit int holds.
    EXPECT_DEATH(huge.FillFootprint(*map, 1, 1), "its 2147483647 x 3 tiles");
}

TEST_F(ObjectTest, FogTintFollowsOnlyTheObjectsOwnTile)
{
    std::unique_ptr<TileMap> map = Map(4, 4);
    Object object(myWorld.myContext.get(), Type(2, 2));
    // Row 1, column 1 on a map four wide; the footprint is then 5, 6, 9 and 10.
    object.myTileIndex = 5;
    object.FillFootprint(*map, 1, 1);

    object.UpdateTint(*map);
    EXPECT_EQ(object.myTint, 0xFF333355u) << "every tile starts fogged";

    map->GetTile(5)->myIsFogged = false;
    object.UpdateTint(*map);
    EXPECT_EQ(object.myTint, 0xFFFFFFFFu);

    map->GetTile(5)->myIsFogged = true;
    for (int tile : {6, 9, 10})
    {
        map->GetTile(tile)->myIsFogged = false;
    }
    object.UpdateTint(*map);
    EXPECT_EQ(object.myTint, 0xFF333355u) << "the rest of the footprint does not count";
}

TEST_F(ObjectTest, AnyChangeOfHealthFinishesIt)
{
    for (float amount : {0.0f, -5.0f, 10.0f})
    {
        Object object(myWorld.myContext.get(), Type(1, 1));
        object.ChangeHealth(amount, true);
        EXPECT_FALSE(object.IsActive(0.016f)) << amount;
    }
}

TEST_F(ObjectTest, RendersWithItsTintAndAShadowAndHitTestsThroughItsHitBox)
{
    Object object(myWorld.myContext.get(), Type(1, 1));
    object.SetPosition(64.0f, 32.0f, 0.0f);
    object.myTint = 0xFF333355;
    object.Render(true);
    GrowingArray<RenderObject>& queued = myWorld.Queued();
    // The shadow is queued first, so the sprite is entry 1.
    ASSERT_EQ(queued.Count(), 2) << "shadow and sprite";
    EXPECT_EQ(queued[1].mySprite, object.mySprite);
    EXPECT_EQ(queued[1].myColour, 0xFF333355u);
    EXPECT_EQ(object.myShadowSprites.Count(), 1);

    object.myHasHitbox = true;
    object.myHitboxSize = Vector2<float>(40.0f, 50.0f);
    // The two points differ only in y, 90 against 97, so an edge of the box must lie between them.
    EXPECT_TRUE(object.HitTest(Vector2<float>(128.0f, 90.0f)));
    EXPECT_FALSE(object.HitTest(Vector2<float>(128.0f, 97.0f)));
}
} // namespace
