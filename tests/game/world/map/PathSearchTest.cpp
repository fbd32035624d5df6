// The A* search over the tile map: walls that block steps from either side in four-direction
// movement and not in free movement, the costs that paths record, tiles a caller does not admit,
// the neighbour order that decides between equal paths, and the nearest-neighbour choice.
#include "PlainPathSearch.h"
#include "TileMapWorld.h"

#include "map/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>

using namespace tilemaptest;
using testsupport::PlainNeighbour;
using testsupport::PlainPathSearch;

namespace
{
// Keeps the order of the path, which runs from the goal back to the first step after the start.
std::vector<int> Indices(const GrowingArray<PathStep>& aPath)
{
    std::vector<int> indices;
    for (int i = 0; i < aPath.Count(); ++i)
    {
        indices.push_back(aPath[i].myTileIndex);
    }
    return indices;
}

// Keeps the order in which the neighbours were listed, which the tests below compare as well.
std::vector<int> Indices(const GrowingArray<Tile*>& aTiles)
{
    std::vector<int> indices;
    for (int i = 0; i < aTiles.Count(); ++i)
    {
        indices.push_back(aTiles[i]->myIndex);
    }
    return indices;
}

class PathSearch : public ::testing::Test
{
protected:
    PathSearch() { myPath.Init(16, 16); }

    // Empties the path first because FindPath appends to what it is given. The defaults admit tile
    // types up to 8, plain floor, and move in four directions.
    bool Find(TileMap& aMap, int aStart, int aGoal, int aMaxType = 8, bool aFreeMove = false)
    {
        myPath.RemoveAll();
        return aMap.FindPath(aStart, aGoal, myPath, aMaxType, aFreeMove);
    }

    World myWorld;
    GrowingArray<PathStep> myPath;
};

TEST_F(PathSearch, ACorridorAlongSouthWallsIsWalkedAround)
{
    // Row 1 has walls on its south side in columns 0..2; the only way between rows 1 and 2 is
    // through column 3.
    auto map = myWorld.LoadAscii({"....", "SSS.", "...."});
    ASSERT_TRUE(Find(*map, 4, 8));
    // Index 4 is (0, 1) and 8 is (0, 2), right below it. The walls force the way east to column 3,
    // down, and back west: seven steps instead of one.
    EXPECT_EQ(Indices(myPath), (std::vector<int>{8, 9, 10, 11, 7, 6, 5})) << "goal first, start left out";
    for (int i = 0; i < myPath.Count(); ++i)
    {
        EXPECT_EQ(myPath[i].myCost, 10.0f);
        EXPECT_EQ(myPath[i].myPosition, map->GetTilePosition(myPath[i].myTileIndex));
    }
    // Entry 5 is tile 6, a south wall, and entry 0 is the goal, plain floor.
    EXPECT_EQ(myPath[5].myTileType, 2) << "each step records the type of its tile";
    EXPECT_EQ(myPath[0].myTileType, 8);

    ASSERT_TRUE(Find(*map, 8, 4)) << "the wall also stops the step into it from the south";
    EXPECT_EQ(myPath.Count(), 7);

    ASSERT_TRUE(Find(*map, 4, 8, 8, true)) << "free movement ignores walls";
    EXPECT_EQ(Indices(myPath), (std::vector<int>{8}));
}

TEST_F(PathSearch, ANorthWallSeparatesItsTileFromTheTileNorthOfIt)
{
    // Two tiles, 0 above 1. The wall belongs to the lower tile only, and still stops a step from
    // the upper one.
    auto map = myWorld.LoadAscii({".", "N"});
    EXPECT_FALSE(Find(*map, 1, 0));
    EXPECT_FALSE(Find(*map, 0, 1));
    EXPECT_TRUE(Find(*map, 1, 0, 8, true));
    EXPECT_TRUE(Find(*map, 0, 1, 8, true));

    // Each wall side blocks the step across it, in both directions; the other sides leave it open.
    struct Case
    {
        // One row puts tiles 0 and 1 side by side; two rows put tile 0 above tile 1. The search
        // always runs between these two.
        std::vector<std::string> myRows;
        bool myOpen;
    };
    // A digit is a corner with two sides: 1 is north and west, 2 north and east, 4 south and west.
    // So "1." stays open to the east, while "2." is closed.
    const Case cases[] = {
        {{"W."}, true},      {{"E."}, false},     {{".W"}, false},     {{".E"}, true},
        {{"1."}, true},      {{"2."}, false},     {{"N", "."}, true},  {{".", "S"}, true},
        {{"S", "."}, false}, {{".", "N"}, false}, {{"4", "."}, false}, {{".", "1"}, false},
    };
    for (const Case& c : cases)
    {
        auto walls = myWorld.LoadAscii(c.myRows);
        const std::string name = c.myRows.size() == 1 ? c.myRows[0] : c.myRows[0] + "/" + c.myRows[1];
        EXPECT_EQ(Find(*walls, 0, 1), c.myOpen) << name;
        EXPECT_EQ(Find(*walls, 1, 0), c.myOpen) << name << ", the other way";
    }
}

TEST_F(PathSearch, CornersBlockBothOfTheirSides)
{
    // A corner is checked against all four neighbours, so a side it should leave open counts as
    // much as one it should block.
    struct Case
    {
        char myCorner;
        int myBlockedNeighbours[2]; // of the corner at the centre of a 3 x 3 map
    };
    // Centre index 4; north 1, west 3, south 7, east 5.
    const Case cases[] = {{'1', {1, 3}}, {'2', {1, 5}}, {'3', {7, 5}}, {'4', {7, 3}}};
    for (const Case& c : cases)
    {
        const std::string middle = std::string(".") + c.myCorner + ".";
        auto open = myWorld.LoadAscii({"...", middle, "..."});
        for (int neighbour : {1, 3, 5, 7})
        {
            const bool blocked =
                neighbour == c.myBlockedNeighbours[0] || neighbour == c.myBlockedNeighbours[1];
            GrowingArray<Tile*> found;
            // Eight is the largest number of neighbours a tile can have.
            found.Init(8, 1);
            open->GetNeighbours(found, open->GetTile(4), 8, false);
            const std::vector<int> indices = Indices(found);
            // The expression is true when the neighbour is missing from the list, which has to
            // match blocked exactly.
            EXPECT_EQ(std::find(indices.begin(), indices.end(), neighbour) == indices.end(), blocked)
                << c.myCorner << " towards " << neighbour;
        }
    }
}

TEST_F(PathSearch, AnOccupiedTileKeepsItsWallSidesForTheOneLeavingIt)
{
    auto map = myWorld.LoadAscii({"S", "."});
    // A tile has a current type and a base type. Marking it as occupied changes only the current
    // one, and the walls are taken from the base.
    map->SetTileType(0, 12);
    EXPECT_FALSE(Find(*map, 0, 1, 12)) << "the character on the south-wall tile cannot step south";
    // Writing walkable ends the occupation and brings back the base type, here the south wall 2,
    // rather than plain floor.
    map->SetTileType(0, 8);
    EXPECT_EQ(map->GetTileType(0), 2);
}

TEST_F(PathSearch, StraightStepsCostTenAndDiagonalOnesFifteen)
{
    auto map = myWorld.LoadAscii({"....", "....", "...."});
    // From (0, 0) to (1, 1), a single diagonal step.
    ASSERT_TRUE(Find(*map, 0, 5, 8, true));
    ASSERT_EQ(myPath.Count(), 1);
    EXPECT_EQ(myPath[0].myCost, 15.0f) << "the search weighs a diagonal 14, the path records 15";
    // The cost of the search stays on the tile afterwards. It is kept apart from the cost in the
    // path, so a sum over the path is not the sum the search compared.
    EXPECT_EQ(map->GetTile(5)->myCostSoFar, 14.0f);

    ASSERT_TRUE(Find(*map, 0, 11, 8, true));
    float total = 0.0f;
    for (int i = 0; i < myPath.Count(); ++i)
    {
        EXPECT_TRUE(myPath[i].myCost == 10.0f || myPath[i].myCost == 15.0f);
        total += myPath[i].myCost;
    }
    EXPECT_EQ(myPath.Count(), 3) << "two diagonals and one straight step to (3, 2)";
    // 15 + 15 + 10. The search itself weighed the same way at 14 + 14 + 10 = 38.
    EXPECT_EQ(total, 40.0f);

    ASSERT_TRUE(Find(*map, 0, 11));
    // Without diagonals the way to (3, 2) is three steps east and two south.
    EXPECT_EQ(myPath.Count(), 5);
    for (int i = 0; i < myPath.Count(); ++i)
    {
        EXPECT_EQ(myPath[i].myCost, 10.0f);
    }
}

TEST_F(PathSearch, UnreachableAndUnadmittedGoalsGiveNoPathAndLeaveItUntouched)
{
    // Stands for what a caller already has in its path. Index 99 lies outside these small maps, so
    // it cannot be taken for a step.
    PathStep marker;
    marker.myTileIndex = 99;
    struct Case
    {
        std::vector<std::string> myRows;
        int myGoal;
        int myMaxType;
        bool myFreeMove;
        bool myFound;
        const char* myWhy;
    };
    // A tile is admitted when its type is not above the limit, so most rows come in pairs with the
    // limit just below the type and at or above it. The last pair shows that a diagonal step
    // passes between two blocked tiles in free movement.
    const Case cases[] = {
        {{"..#."}, 3, 8, true, false, "behind a not-walkable tile"},
        {{"..#."}, 3, 16, false, true, "admitted up to 16, it is walked through"},
        {{"..#."}, 2, 8, false, false, "the goal itself is not admitted"},
        {{"..T."}, 3, 16, true, false, "a tentacle block is above 16"},
        {{"..T."}, 3, 17, true, true, "every tile is admitted up to 17"},
        {{"..O", "..C"}, 2, 12, false, false, "an object (13) is above 12"},
        {{"..O", "..C"}, 2, 13, false, true, "ability targeting reaches objects"},
        {{"..O", "..C"}, 5, 8, false, false, "a character (11) is above walkable"},
        {{"..O", "..C"}, 5, 12, false, true, "enemy approach passes characters"},
        {{".#", "#."}, 3, 8, false, false, "a diagonal gap needs free movement"},
        {{".#", "#."}, 3, 8, true, true, ""},
    };
    for (const Case& c : cases)
    {
        auto map = myWorld.LoadAscii(c.myRows);
        myPath.RemoveAll();
        myPath.Add(marker);
        // Called directly, because Find would remove the marker first.
        EXPECT_EQ(map->FindPath(0, c.myGoal, myPath, c.myMaxType, c.myFreeMove), c.myFound) << c.myWhy;
        if (!c.myFound)
        {
            // A failed search must leave the array alone, so a caller can try one without keeping
            // a copy of its path.
            ASSERT_EQ(myPath.Count(), 1) << c.myWhy;
            EXPECT_EQ(myPath[0].myTileIndex, 99);
        }
        else
        {
            EXPECT_EQ(myPath[1].myTileIndex, c.myGoal) << "appended after what the caller had";
        }
    }
}

TEST_F(PathSearch, StartEqualToGoalAndStartsOfAnyType)
{
    auto map = myWorld.LoadAscii({"#..", "..."});
    // Success with an empty path: the goal is reached and there is no step to take. A caller has
    // to look at the count before it reads a step.
    EXPECT_TRUE(Find(*map, 4, 4));
    EXPECT_EQ(myPath.Count(), 0);
    ASSERT_TRUE(Find(*map, 0, 2)) << "the start is never tested against the limit";
    EXPECT_EQ(Indices(myPath), (std::vector<int>{2, 1}));
}

TEST_F(PathSearch, FlagsLeftByAnotherWriterDoNotMisleadTheSearch)
{
    auto map = myWorld.LoadAscii({"....", ".##.", "...."});
    ASSERT_TRUE(Find(*map, 0, 11));
    const std::vector<int> first = Indices(myPath);
    // Whatever else wrote the search flags (a search of its own, a reset), the next search
    // starts from nothing.
    for (bool open : {false, true})
    {
        // Every tile is marked closed, once with the open flag unset and once with it set. A
        // search that believed these flags would take each tile as done and find nothing.
        for (int i = 0; i < 12; ++i)
        {
            map->GetTile(i)->myIsOpen = open;
            map->GetTile(i)->myIsClosed = true;
        }
        ASSERT_TRUE(Find(*map, 0, 11));
        EXPECT_EQ(Indices(myPath), first);
        // Tile 5 is one of the blocked ones, so a goal that is not admitted still fails whatever
        // the flags say.
        EXPECT_FALSE(Find(*map, 0, 5));
    }
}

TEST_F(PathSearch, EqualPathsAreDecidedByThePushOrderTheSameWayEveryTime)
{
    auto map = myWorld.LoadAscii({"..", ".."});
    // The ways over tile 1 and over tile 2 both cost 20, so only the rule for ties decides between
    // them.
    ASSERT_TRUE(Find(*map, 0, 3));
    EXPECT_EQ(Indices(myPath), (std::vector<int>{3, 1})) << "east is pushed first and wins the tie";

    auto wide = myWorld.LoadAscii({"......", "..#...", "....#.", "......"});
    ASSERT_TRUE(Find(*wide, 0, 23));
    const std::vector<int> first = Indices(myPath);
    // The searches run on one map, so whatever an earlier one leaves on the tiles must not change
    // the choice.
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(Find(*wide, 0, 23));
        EXPECT_EQ(Indices(myPath), first);
    }
}

TEST_F(PathSearch, NeighboursComeInTheirFixedOrderWithTheirStepCosts)
{
    auto map = myWorld.LoadAscii({"...", "...", "..."});
    GrowingArray<Tile*> found;
    found.Init(8, 1);
    map->GetNeighbours(found, map->GetTile(4), 8, true);
    // North, north-west, north-east, south, south-west, south-east, west, east. Ties between equal
    // paths depend on this order, so changing it changes which way characters walk.
    EXPECT_EQ(Indices(found), (std::vector<int>{1, 0, 2, 7, 6, 8, 3, 5}));
    const float costs[] = {10, 14, 14, 10, 14, 14, 10, 10};
    for (int i = 0; i < found.Count(); ++i)
    {
        // The step cost is written into the tile, not into the list, so it belongs to the latest
        // listing and has to be read before another one reaches the same tile.
        EXPECT_EQ(found[i]->myStepCost, costs[i]) << i;
    }
    found.RemoveAll();
    map->GetNeighbours(found, map->GetTile(0), 8, true);
    // The corner keeps south, south-east and east, in the same relative order as in the middle of
    // the map.
    EXPECT_EQ(Indices(found), (std::vector<int>{3, 4, 1})) << "the grid's edges cut the list";
    found.RemoveAll();
    map->GetNeighbours(found, map->GetTile(8), 8, false);
    EXPECT_EQ(Indices(found), (std::vector<int>{5, 7}));
}

TEST_F(PathSearch, TheNeighbourClosestToAGoal)
{
    auto map = myWorld.LoadAscii({".....", "..#..", ".....", "....."});
    // Both input and output: the tile whose neighbours are compared goes in, the chosen neighbour
    // comes out.
    int tile = 12;                                    // (2, 2)
    ASSERT_TRUE(map->GetNeighbourClosestTo(9, tile)); // goal (4, 1)
    EXPECT_EQ(tile, 13) << "east: (3, 2) is 2 away";

    tile = 6; // (1, 1); goal (3, 1) behind the blocked (2, 1)
    ASSERT_TRUE(map->GetNeighbourClosestTo(8, tile));
    // Each of the three is three straight steps from (3, 1), so distance counts columns plus rows.
    // A later neighbour replaces an earlier one only if it is strictly closer.
    EXPECT_EQ(tile, 1) << "north, south and west are equally close; north comes first";

    auto walled = myWorld.LoadAscii({"...", "S..", "..."});
    tile = 3;
    ASSERT_TRUE(walled->GetNeighbourClosestTo(6, tile));
    // The goal is directly south, behind the wall. North and east are then both two steps from it,
    // and north is listed first.
    EXPECT_EQ(tile, 0) << "the south wall keeps it from the goal itself";
    auto closed = myWorld.LoadAscii({".#", "#."});
    tile = 0;
    EXPECT_FALSE(closed->GetNeighbourClosestTo(3, tile));
    // With no neighbour to go to, the tile passed in is left as it was.
    EXPECT_EQ(tile, 0);
}

// aHeight rows of aWidth tiles drawn from aKinds.
std::vector<std::string> RandomRows(std::mt19937& aRandom, const std::string& aKinds, int aWidth, int aHeight)
{
    std::vector<std::string> rows(aHeight, std::string(aWidth, '.'));
    for (std::string& row : rows)
    {
        for (char& kind : row)
        {
            // Each character of aKinds is equally likely, so repeating one makes it more common.
            // The remainder is taken straight from the generator, because the results of the
            // standard distributions differ between libraries.
            kind = aKinds[aRandom() % aKinds.size()];
        }
    }
    return rows;
}

// The steps as (index, cost, type), goal first, as the plain search gives them.
std::vector<std::vector<float>> Steps(const GrowingArray<PathStep>& aPath)
{
    std::vector<std::vector<float>> steps;
    for (int i = 0; i < aPath.Count(); ++i)
    {
        // All three become floats to match the steps of the plain search. The indices of these
        // small maps are exact as floats.
        steps.push_back({static_cast<float>(aPath[i].myTileIndex), aPath[i].myCost,
                         static_cast<float>(aPath[i].myTileType)});
    }
    return steps;
}

TEST_F(PathSearch, FindsTheSamePathsAndNeighboursAsThePlainSearchOnRandomMaps)
{
    // Mostly floor, with walls, corners, blockers and occupants in between; some occupants stand
    // on walls, so that a tile's base and current types differ.
    const std::string kinds = "..........#NWSE1234OCPT";
    // From plain floor only up to every type. The draw further down uses % 5, which has to follow
    // the length of this list.
    const int limits[] = {8, 12, 13, 16, 17};
    // A constant seed, so the map and query numbers in a failure message lead back to the same
    // case. An extra draw anywhere changes every map and query after it.
    std::mt19937 random(20261219u);
    PlainPathSearch plain;
    int searches = 0;
    int found = 0;
    int neighbourLists = 0;
    for (int mapNumber = 0; mapNumber < 60; ++mapNumber)
    {
        const int width = 3 + static_cast<int>(random() % 10);
        const int height = 3 + static_cast<int>(random() % 10);
        auto map = myWorld.LoadAscii(RandomRows(random, kinds, width, height));
        // One marking for every eight tiles, at random places, so some tiles may be marked twice.
        for (int occupant = 0; occupant < width * height / 8; ++occupant)
        {
            const int types[] = {9, 11, 12};
            map->SetTileType(static_cast<int>(random() % (width * height)), types[random() % 3]);
        }
        for (int tile = 0; tile < width * height; ++tile)
        {
            for (const int limit : limits)
            {
                // The neighbour lists are compared for every tile, limit and kind of movement, in
                // order and with their step costs. A difference is reported here at its source,
                // before it turns into a different path.
                for (const bool freeMove : {false, true})
                {
                    GrowingArray<Tile*> neighbours;
                    neighbours.Init(8, 1);
                    map->GetNeighbours(neighbours, map->GetTile(tile), limit, freeMove);
                    std::vector<PlainNeighbour> listed;
                    for (int i = 0; i < neighbours.Count(); ++i)
                    {
                        listed.push_back(PlainNeighbour{neighbours[i]->myIndex, neighbours[i]->myStepCost});
                    }
                    ASSERT_TRUE(listed ==
                                PlainPathSearch::Neighbours(*map, *map->GetTile(tile), limit, freeMove))
                        << "map " << mapNumber << " tile " << tile << " limit " << limit << " free "
                        << freeMove;
                    ++neighbourLists;
                }
            }
        }
        for (int query = 0; query < 20; ++query)
        {
            const int start = static_cast<int>(random() % (width * height));
            const int goal = static_cast<int>(random() % (width * height));
            const int limit = limits[random() % 5];
            const bool freeMove = random() % 2 == 0;
            std::vector<std::vector<float>> expected;
            // The plain search gives the answer to hold to, found or not, together with all its
            // steps.
            const bool expectedFound = plain.Find(*map, start, goal, limit, freeMove, expected);
            ASSERT_EQ(Find(*map, start, goal, limit, freeMove), expectedFound)
                << "map " << mapNumber << " query " << query;
            // Compared for failed searches too, where both lists have to be empty.
            ASSERT_EQ(Steps(myPath), expected) << "map " << mapNumber << " query " << query;
            ++searches;
            found += expectedFound ? 1 : 0;
        }
    }
    // 60 maps with 20 queries each.
    EXPECT_EQ(searches, 1200);
    EXPECT_GT(neighbourLists, 0);
    // These lower limits test the random maps rather than the search: with too few paths found, or
    // too few keys lowered, the comparison above would say little.
    EXPECT_GT(found, 300) << "enough of the queries find a path";
    EXPECT_GT(plain.myRebuilds, 50) << "enough searches find a cheaper way to an open tile";
}

// What a search from aStart to aGoal gives beside what the plain search gives on the same tiles.
struct Answers
{
    bool myFound;
    bool myPlainFound;
};

Answers BothSearches(TileMap& aMap, int aStart, int aGoal, int aMaxType, bool aFreeMove)
{
    // An array of its own, so the fixture's path is not touched.
    GrowingArray<PathStep> path;
    path.Init(16, 16);
    PlainPathSearch plain;
    std::vector<std::vector<float>> steps;
    // The steps are thrown away; only whether a path exists matters to the callers.
    const bool plainFound = plain.Find(aMap, aStart, aGoal, aMaxType, aFreeMove, steps);
    return Answers{aMap.FindPath(aStart, aGoal, path, aMaxType, aFreeMove), plainFound};
}

TEST_F(PathSearch, AfterEveryKindOfTileChangeTheAnswerIsTheOneAFreshSearchGives)
{
    // Each map is split in two by a line of tiles with one gap (column 2 of row 1, index 7) or one
    // wall side; the start is at the top left (0), the goal at the bottom right. The change is the
    // one each writer of tile types makes: doors open and close through the marking rule or set
    // both types (a character in the doorway keeps its mark), blockers through the marking rule,
    // the editor's paint and the tentacles set both types.
    struct Case
    {
        const char* myName;
        std::vector<std::string> myRows;
        std::function<void(TileMap&)> myChange;
        bool myFoundBefore;
        bool myFoundAfter;
        // Left out by most cases; -1 then means that nobody stands on the gap.
        int myOccupantBefore = -1; // marked on the gap before the first search
    };
    // A constant, so the lambdas below can use it without capturing it.
    const int gap = 7;
    const std::vector<std::string> closed = {".....", "#####", "....."};
    const std::vector<std::string> open = {".....", "##.##", "....."};
    // A wall on the gap matters only where the way crosses it. The way runs from north to south,
    // so a north or a south side closes it and a west side does not.
    const Case cases[] = {
        {"a door opens", closed, [](TileMap& aMap) { aMap.SetTileType(gap, TILE_WALKABLE); }, false, true},
        {"a door opens into a wall side towards the start", closed,
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_NORTH_WALL, TILE_NORTH_WALL); }, false, false},
        {"a door opens into a wall side across the line", closed,
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_WEST_WALL, TILE_WEST_WALL); }, false, true},
        {"a door closes", open, [](TileMap& aMap) { aMap.SetTileType(gap, TILE_NOT_WALKABLE); }, true, false},
        {"a door closes with a character in the doorway, who then walks off", open,
         [](TileMap& aMap)
         {
             // The character marks the gap, then the closing door changes only the base under that
             // mark. When the character leaves, the base comes back as an object and the gap is
             // closed, although the last write said walkable.
             aMap.SetTileType(gap, TILE_PLAYER_CHARACTER);
             aMap.SetTileTypes(gap, TILE_PLAYER_CHARACTER, TILE_OBJECT);
             aMap.SetTileType(gap, TILE_WALKABLE);
         },
         true, false},
        {"a blocker frees its tile", closed, [](TileMap& aMap) { aMap.SetTileType(gap, TILE_WALKABLE); },
         false, true},
        {"a blocker blocks", open, [](TileMap& aMap) { aMap.SetTileType(gap, TILE_OBJECT); }, true, false},
        {"the editor paints floor over the line", closed,
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_WALKABLE, TILE_WALKABLE); }, false, true},
        {"the editor paints a wall across the gap", open,
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_SOUTH_WALL, TILE_SOUTH_WALL); }, true, false},
        {"the editor's right button clears a wall",
         {".....", "SSSSS", "....."},
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_WALKABLE, TILE_WALKABLE); },
         false,
         true},
        {"a tentacle blocks the gap", open,
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_TENTACLE_BLOCKED, TILE_WALKABLE); }, true, false},
        {"a tentacle lets the gap go",
         {".....", "##T##", "....."},
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_WALKABLE, TILE_WALKABLE); },
         false,
         true},
        {"a tentacle gives back the water it stood in",
         {".....", "##C##", "....."},
         [](TileMap& aMap) { aMap.SetTileTypes(gap, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE); },
         false,
         false},
        {"a character leaves the gap",
         {".....", "##.##", "....."},
         [](TileMap& aMap) { aMap.SetTileType(gap, TILE_WALKABLE); },
         false,
         true,
         TILE_CHARACTER},
        {"a character steps into the gap", open, [](TileMap& aMap) { aMap.SetTileType(gap, TILE_CHARACTER); },
         true, false},
    };
    for (const Case& c : cases)
    {
        auto map = myWorld.LoadAscii(c.myRows);
        if (c.myOccupantBefore != -1)
        {
            // Marked before the first search, so that search already finds the gap taken.
            map->SetTileType(gap, c.myOccupantBefore);
        }
        const int goal = map->GetWidth() * map->GetHeight() - 1;
        // The first search labels the map as it was; the second must see the change.
        const Answers before = BothSearches(*map, 0, goal, 8, false);
        EXPECT_EQ(before.myFound, c.myFoundBefore) << c.myName;
        EXPECT_EQ(before.myPlainFound, c.myFoundBefore) << c.myName;
        c.myChange(*map);
        // The same map object as before, so anything it kept from the first search is still there
        // and has to give way to the change.
        const Answers after = BothSearches(*map, 0, goal, 8, false);
        EXPECT_EQ(after.myFound, c.myFoundAfter) << c.myName << ", after the change";
        // The plain search is checked against the table as well, so a wrong expectation is told
        // apart from a map that missed the change.
        EXPECT_EQ(after.myPlainFound, c.myFoundAfter) << c.myName << ", after the change";
    }
}

TEST_F(PathSearch, AStartOutsideTheWalkableTilesReachesWhatItsNeighboursReach)
{
    // A character may stand on anything; its own wall sides still keep it from stepping out.
    struct Case
    {
        // The current and the base type of the start tile, set apart because its walls come from
        // the base.
        const char* myName;
        int myStartType;
        int myStartBase;
        bool myFound;
    };
    // South is the only way out, so a south wall in the base shuts the start in even under a
    // character, while a north wall does not matter. The types 11 and 12 are above the limit of 8,
    // which is not applied to the start.
    const Case cases[] = {
        {"on a tile that is not walkable", TILE_NOT_WALKABLE, TILE_NOT_WALKABLE, true},
        {"a character on floor", TILE_PLAYER_CHARACTER, TILE_WALKABLE, true},
        {"a character on a south wall", TILE_PLAYER_CHARACTER, TILE_SOUTH_WALL, false},
        {"on a south wall", TILE_SOUTH_WALL, TILE_SOUTH_WALL, false},
        {"a character on a north wall", TILE_CHARACTER, TILE_NORTH_WALL, true},
    };
    for (const Case& c : cases)
    {
        // Start (1, 0) between two blocked tiles: its only way on is south.
        auto map = myWorld.LoadAscii({"#.#", "...", "..."});
        map->SetTileTypes(1, c.myStartType, c.myStartBase);
        const Answers answers = BothSearches(*map, 1, 8, 8, false);
        EXPECT_EQ(answers.myFound, c.myFound) << c.myName;
        EXPECT_EQ(answers.myPlainFound, c.myFound) << c.myName;
    }
}

TEST_F(PathSearch, FindsTheSameAnswersAsThePlainSearchWhileTheTilesChange)
{
    // Searches with every limit in between random writes of tile types by every writer, so that
    // the regions and the kept moves are tested against tiles that changed since they were made.
    const std::string kinds = ".......#NWSE1234OCT";
    // Floor is listed three times, so that the writes do not slowly fill the map with blockers.
    // The draws below use % 13 for this list and % 7 for the limits, and have to follow their
    // lengths.
    const int types[] = {0, 2, 3, 5, 8, 8, 8, 9, 11, 12, 13, 16, 17};
    const int limits[] = {8, 8, 8, 12, 13, 16, 17};
    std::mt19937 random(20261225u);
    PlainPathSearch plain;
    int changesThatMattered = 0;
    for (int mapNumber = 0; mapNumber < 30; ++mapNumber)
    {
        const int width = 4 + static_cast<int>(random() % 9);
        const int height = 4 + static_cast<int>(random() % 9);
        auto map = myWorld.LoadAscii(RandomRows(random, kinds, width, height));
        for (int query = 0; query < 60; ++query)
        {
            const int start = static_cast<int>(random() % (width * height));
            const int goal = static_cast<int>(random() % (width * height));
            const int limit = limits[random() % 7];
            const bool freeMove = random() % 4 == 0;
            // Runs before the write on purpose: the map then holds what it worked out for the old
            // tiles, and the search after the write shows whether any of that is still used.
            const bool foundBefore = Find(*map, start, goal, limit, freeMove);
            const int tile = static_cast<int>(random() % (width * height));
            const int type = types[random() % 13];
            // Half of the writes go through the marking rule and half set both types, as the two
            // can leave a tile with different walls. The changes stay, so each query starts from
            // the map the earlier ones left.
            if (random() % 2 == 0)
            {
                map->SetTileType(tile, type);
            }
            else
            {
                map->SetTileTypes(tile, type, types[random() % 13]);
            }
            std::vector<std::vector<float>> expected;
            // Worked out after the write, from the tiles as they are now.
            const bool expectedFound = plain.Find(*map, start, goal, limit, freeMove, expected);
            ASSERT_EQ(Find(*map, start, goal, limit, freeMove), expectedFound)
                << "map " << mapNumber << " query " << query;
            ASSERT_EQ(Steps(myPath), expected) << "map " << mapNumber << " query " << query;
            // The search before and the one after ask the same question, so a different answer can
            // only come from the one tile written in between.
            changesThatMattered += foundBefore != expectedFound ? 1 : 0;
        }
    }
    EXPECT_GT(changesThatMattered, 20) << "enough changes open or close the way of the search before them";
}
} // namespace
