// The square around a tile, collected ring by ring in its fixed order and filtered by type, and
// the short line through a tile along its row or column.
#include "TileMapWorld.h"

#include "map/TileMap.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace tilemaptest;

namespace
{
// Column first, then row, as the grid is addressed: {2, 1} on a map 5 tiles wide is index 2 + 1 *
// 5 = 7. The pair brings the equality and the ordering that EXPECT_EQ and std::set need below.
typedef std::pair<int, int> ColRow;

// Keeps the array's order, so comparing two results checks the order in which tiles were collected
// as well as which ones they are.
std::vector<ColRow> ColRows(const GrowingArray<Tile*>& aTiles)
{
    std::vector<ColRow> result;
    for (int i = 0; i < aTiles.Count(); ++i)
    {
        result.push_back(ColRow(aTiles[i]->myCol, aTiles[i]->myRow));
    }
    return result;
}

class TileAreaQueries : public ::testing::Test
{
protected:
    // The array is set up once here, because a GrowingArray asserts on a second Init; the helpers
    // below only empty it between queries.
    TileAreaQueries() { myOut.Init(8, 8); }

    // The shared array is emptied first and the result is a copy, so two calls can stand in one
    // EXPECT_EQ without disturbing each other.
    std::vector<ColRow> Flood(TileMap& aMap, int aStart, int aRange, int aType)
    {
        myOut.RemoveAll();
        aMap.FloodFillTiles(aStart, aRange, myOut, aType);
        return ColRows(myOut);
    }

    std::vector<ColRow> Line(TileMap& aMap, int aStart, int aRange, int aKind)
    {
        myOut.RemoveAll();
        aMap.GetTilesInLine(aStart, aRange, myOut, aKind);
        return ColRows(myOut);
    }

    World myWorld;
    GrowingArray<Tile*> myOut;
};

TEST_F(TileAreaQueries, FloodFillTakesTheCentreThenEachRingInItsOrder)
{
    auto map = myWorld.LoadAscii(std::vector<std::string>(7, "......."));
    // Index is col + row * width: column 3, row 3 on a 7 wide map is 24, the middle tile.
    const int centre = 3 + 3 * 7;
    const std::vector<ColRow> expected = {{3, 3},
                                          // ring 1: corners and axes
                                          {2, 2},
                                          {3, 2},
                                          {4, 2},
                                          {4, 3},
                                          {4, 4},
                                          {3, 4},
                                          {2, 4},
                                          {2, 3},
                                          // ring 2: corners and axes, then the eight tiles between them
                                          {1, 1},
                                          {3, 1},
                                          {5, 1},
                                          {5, 3},
                                          {5, 5},
                                          {3, 5},
                                          {1, 5},
                                          {1, 3},
                                          {2, 1},
                                          {4, 1},
                                          {5, 2},
                                          {5, 4},
                                          {4, 5},
                                          {2, 5},
                                          {1, 4},
                                          {1, 2}};
    // The range counts the centre as the first ring: 3 means the centre and two rings, 1 + 8 + 16
    // = 25 tiles.
    EXPECT_EQ(Flood(*map, centre, 3, -1), expected);

    // Range 4 adds ring 3 and so fills the 7 x 7 map exactly. Its order is left open here; only
    // the first 25 tiles are held to a fixed order.
    const std::vector<ColRow> wide = Flood(*map, centre, 4, -1);
    EXPECT_EQ(wide.size(), 49u);
    EXPECT_EQ(std::set<ColRow>(wide.begin(), wide.end()).size(), 49u) << "every tile once";
    EXPECT_EQ(std::vector<ColRow>(wide.begin(), wide.begin() + 25), expected) << "the inner rings come first";
}

TEST_F(TileAreaQueries, FloodFillIsCutByTheGridAndFilteredByType)
{
    auto map = myWorld.LoadAscii({"..C.", "C#.C", "N.C."});
    EXPECT_EQ(Flood(*map, 0, 2, -1), (std::vector<ColRow>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}))
        << "at the top-left corner only the four tiles inside the grid";
    // Ranges 0 and 1 both give the start alone, since ring 1 is first reached at range 2.
    EXPECT_EQ(Flood(*map, 0, 0, -1), (std::vector<ColRow>{{0, 0}}));
    EXPECT_EQ(Flood(*map, 0, 1, -1), (std::vector<ColRow>{{0, 0}}));
    EXPECT_EQ(Flood(*map, 0, 1, 11), (std::vector<ColRow>{})) << "the start fails the filter";
    // Index 5 is the wall at column 1, row 1. Ring 1 gives three characters and ring 2 the one at
    // {3, 1}, so the filter drops tiles without changing the ring order.
    EXPECT_EQ(Flood(*map, 5, 3, 11), (std::vector<ColRow>{{2, 0}, {2, 2}, {0, 1}, {3, 1}}))
        << "characters only, walls and blockers in between do not matter, and the start is left out";
    EXPECT_EQ(Flood(*map, 9, 2, 0), (std::vector<ColRow>{{0, 2}}));
}

TEST_F(TileAreaQueries, TilesInALineFollowTheRowOrTheColumnOfTheTrueStart)
{
    auto map = myWorld.LoadAscii({".....", ".....", "....."}); // 5 wide, 3 high
    EXPECT_EQ(Line(*map, 9, 1, 0), (std::vector<ColRow>{{4, 1}, {4, 0}, {4, 2}})) << "along the column";
    // Index 9 is column 4, row 1. One step right would be index 10, which is column 0 of the next
    // row, so the line has to stop at the edge instead of counting on. Unlike the flood fill,
    // range 2 here means two steps to either side.
    EXPECT_EQ(Line(*map, 9, 2, 2), (std::vector<ColRow>{{4, 1}, {3, 1}, {2, 1}}))
        << "along the row, cut at the edge";
    EXPECT_EQ(Line(*map, 9, 2, 3), Line(*map, 9, 2, 2));
    EXPECT_EQ(Line(*map, 7, 2, 1), (std::vector<ColRow>{{2, 1}, {2, 0}, {2, 2}}));
    EXPECT_EQ(Line(*map, 7, 1, 5), Line(*map, 7, 1, 0)) << "any kind but 2 and 3 runs along the column";
    EXPECT_EQ(Line(*map, 0, 0, 2), (std::vector<ColRow>{{0, 0}}));
}
// A range from data (an ability's radius) may be any int: rings and steps past the map's longer
// side hold no tile, so the widest range gives what the map's size gives, at once.
TEST_F(TileAreaQueries, ARangePastTheMapTakesWhatTheMapHoldsAndEnds)
{
    auto map = myWorld.LoadAscii({".....", ".....", "....."}); // 5 wide, 3 high
    // The largest int is included because a loop that really counted that far would run for ages,
    // or overflow when adding one.
    for (int range : {6, 1000, 2147483647})
    {
        SCOPED_TRACE(range);
        EXPECT_EQ(Flood(*map, 7, range, -1), Flood(*map, 7, 5, -1));
        EXPECT_EQ(Flood(*map, 7, range, -1).size(), 15u);
        EXPECT_EQ(Line(*map, 7, range, 2), Line(*map, 7, 5, 2));
        EXPECT_EQ(Line(*map, 7, range, 2).size(), 5u);
    }
    // A negative range acts like 0: the start is still returned, nothing else.
    EXPECT_EQ(Flood(*map, 7, -2147483647, -1), (std::vector<ColRow>{{2, 1}}));
    EXPECT_EQ(Line(*map, 7, -5, 0), (std::vector<ColRow>{{2, 1}}));
}

TEST_F(TileAreaQueries, FloodFillFromOffTheGridIsAnAssertion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto map = myWorld.LoadAscii(std::vector<std::string>(5, "....."));
    // Indices 0 to 24 are valid. By C++ division -1 splits into row 0, column -1 and -6 into row
    // -1, column -1, while 25 is the first index past the end.
    for (int start : {-1, -6, 25, 99})
    {
        EXPECT_DEATH(Flood(*map, start, 2, -1), "Flood fill from a tile off the grid") << start;
    }
}
} // namespace
