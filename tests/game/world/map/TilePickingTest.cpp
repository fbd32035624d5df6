// Turning between tile indices, columns and rows, world positions and the tile under a world
// point, which the mouse map decides near the corners of each tile's cell.
#include "TileMapWorld.h"

#include "map/TileMap.h"

#include <gtest/gtest.h>

#include "TestDds.h"
#include "TestGameData.h"

#include <cmath>
#include <filesystem>
#include <limits>

using namespace tilemaptest;

namespace
{
// Fixture around a map of 5 columns by 3 rows, so valid indices run from 0 to 14 and each row
// starts at a multiple of 5. The expected numbers rest on cells of 128 by 64, which makes half a
// tile 64 across and 32 down.
class TilePicking : public ::testing::Test
{
protected:
    void SetUp() override { myMap = myWorld.Load(SceneXml(5, 3, TileXml(0, 0, "walkable"))); }

    // Passes aIndex straight through to the map, so a test can preload it with a value of its own
    // and see whether a miss wrote to it.
    bool Pick(float aX, float aY, int& aIndex) const
    {
        return myMap->PositionToTileIndex(Vector2<float>(aX, aY), aIndex);
    }

    World myWorld;
    std::unique_ptr<TileMap> myMap;
};

// An index is row * 5 + column, so 7 is column 2, row 1. A position is ((column - row) * 64,
// (column + row) * 32), so index 10, column 0 and row 2, lands at (-128, 64).
TEST_F(TilePicking, IndicesColumnsRowsAndPositionsFollowTheIsometricLayout)
{
    EXPECT_EQ(myMap->GetColRow(0), Vector2<int>(0, 0));
    EXPECT_EQ(myMap->GetColRow(7), Vector2<int>(2, 1));
    EXPECT_EQ(myMap->GetColRow(14), Vector2<int>(4, 2)) << "the last index is the last column and row";
    EXPECT_EQ(myMap->GetTilePosition(0), Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(myMap->GetTilePosition(1), Vector2<float>(64.0f, 32.0f)) << "one column adds (h, v)";
    EXPECT_EQ(myMap->GetTilePosition(5), Vector2<float>(-64.0f, 32.0f)) << "one row adds (-h, v)";
    EXPECT_EQ(myMap->GetTilePosition(10), Vector2<float>(-128.0f, 64.0f));
}

// Odd tile sizes need a mouse map of that size: this test brings one of its own.
TEST(TilePickingOddSizes, OddTileSizesHalveTowardZero)
{
    // The working directory belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::path(TEST_WORK_DIR) / "odd-tile-sizes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // The path is relative, so the picture can only be written after the switch into the folder,
    // and it has to exist before the world loads its map.
    testsupport::WriteSolidDds("Data/Tiles/Placeholder/color_tile.dds", 127, 63, 0xFFFFFFFF);
    testsupport::LinkFactoryData(GAME_DIR);
    {
        // The inner scope destroys the map and its world while the working directory is still the
        // folder they were loaded from.
        World world;
        auto map = world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 127, 63));
        // 127 / 2 gives 63 and 63 / 2 gives 31. The row step negates the halved width, hence -63
        // and not the -64 that rounding -63.5 down would give.
        EXPECT_EQ(map->GetTilePosition(1), Vector2<float>(63.0f, 31.0f));
        EXPECT_EQ(map->GetTilePosition(3), Vector2<float>(-63.0f, 31.0f));
    }
    std::filesystem::current_path(before);
}

TEST_F(TilePicking, PointsInsideEveryDiamondPickItsTileOnBothSidesOfTheMap)
{
    // Near each corner of the diamond and in its middle; tiles of higher row than column lie at
    // negative x, where the offset inside the cell must still be taken from the cell's left edge.
    const float inside[][2] = {{64.0f, 32.0f}, {6.0f, 32.0f},  {122.0f, 32.0f}, {64.0f, 3.0f},
                               {64.0f, 61.0f}, {40.0f, 20.0f}, {90.0f, 45.0f}};
    for (int index = 0; index < 15; ++index)
    {
        const Vector2<float> position = myMap->GetTilePosition(index);
        for (const auto& point : inside)
        {
            int picked = -1;
            ASSERT_TRUE(Pick(position.x + point[0], position.y + point[1], picked))
                << "tile " << index << " at +" << point[0] << ", +" << point[1];
            EXPECT_EQ(picked, index) << "tile " << index << " at +" << point[0] << ", +" << point[1];
        }
    }
}

TEST_F(TilePicking, CornersOfACellBelongToTheNeighbouringTiles)
{
    struct Case
    {
        float myX;
        float myY;
        bool myHit;
        int myIndex;
        const char* myWhy;
    };
    // Cell (x, y) has column x + y and row y - x as its own tile, and a corner colour moves one
    // step from there. The point (-10, 64) is in cell (-1, 1), tile column 0, row 2; its yellow
    // corner takes one row off, giving row 1 and index 5. Negative x has to round down: -0.5
    // belongs to cell -1, not 0.
    const Case cases[] = {
        {64.0f, 32.0f, true, 0, "the middle of cell (0, 0)"},
        {0.0f, 0.0f, false, -1, "red corner of the top-left cell: column -1"},
        {127.0f, 0.0f, false, -1, "yellow corner of cell (0, 0): row -1"},
        {127.5f, 63.5f, true, 1, "blue corner of cell (0, 0): column + 1"},
        {0.5f, 63.5f, true, 5, "green corner of cell (0, 0): row + 1"},
        {-10.0f, 64.0f, true, 5, "negative x: the yellow corner of cell (-1, 1)"},
        {-0.5f, 63.5f, true, 5, "the blue corner of cell (-1, 0)"},
        {200.0f, 96.0f, true, 2, "inside cell (1, 1): its own tile, column 2 row 0"},
        {255.0f, 64.0f, false, -1, "yellow corner of cell (1, 1): row -1 of column 2"},
        {-127.0f, 65.0f, false, -1, "red corner of cell (-1, 1): column -1 of row 2"},
    };
    for (const Case& c : cases)
    {
        // Neither a valid index nor the -1 in the table, so a miss that stored -1 would show up
        // too.
        int picked = -7;
        const bool hit = Pick(c.myX, c.myY, picked);
        EXPECT_EQ(hit, c.myHit) << c.myWhy;
        EXPECT_EQ(picked, c.myHit ? c.myIndex : -7) << c.myWhy << " (a miss leaves the index untouched)";
    }
}

TEST_F(TilePicking, PointsOffTheGridPickNothing)
{
    // Shared by the whole test and compared once at the end, so a write by one of the misses shows
    // there.
    int picked = 42;
    for (float x = -400.0f; x <= 400.0f; x += 7.5f)
    {
        // Half a unit above the map must count as cell row -1; cutting -0.5 toward zero would put
        // the point in row 0 and hit real tiles.
        EXPECT_FALSE(Pick(x, -0.5f, picked)) << "above the map's top corner, x " << x;
        EXPECT_FALSE(Pick(x, -200.0f, picked));
    }
    EXPECT_FALSE(Pick(5000.0f, 100.0f, picked));
    EXPECT_FALSE(Pick(-5000.0f, 100.0f, picked));
    EXPECT_FALSE(Pick(64.0f, 5000.0f, picked));
    // These values do not fit an int, and converting such a float is undefined, so the range has
    // to be decided while still in floats. NaN also compares false with everything, so a test for
    // "too small or too large" alone would let it through.
    EXPECT_FALSE(Pick(1.0e30f, 1.0e30f, picked));
    EXPECT_FALSE(Pick(-1.0e30f, 10.0f, picked));
    EXPECT_FALSE(Pick(std::numeric_limits<float>::quiet_NaN(), 10.0f, picked));
    EXPECT_FALSE(Pick(std::numeric_limits<float>::infinity(), 10.0f, picked));
    EXPECT_EQ(picked, 42);
}
} // namespace
