// The fog of war around a character: the radius of ten tiles, the window cut to the grid, the
// line of sight asked only for fogged tiles inside the radius, and the map-wide fog and clear.
// A scripted character counts the questions; a real one shows that a wall hides what is behind it.
#include "TileMapWorld.h"

#include "Character.h"
#include "map/TileMap.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tilemaptest;

namespace
{
// The fog cleared around the character as the player side clears it: from its tile, by its line
// of sight.
void UnfogAround(TileMap& aMap, Character& aCharacter)
{
    // The map hands over world points, not tile indices. The lambda holds references, which is
    // enough because it is used only during this call.
    aMap.UpdateFogAround(aCharacter.myTileIndex, [&aCharacter, &aMap](const Vector2<float>& aPoint)
                         { return aCharacter.HasLineOfSight(aPoint, aMap); });
}

// Sees what its script says and remembers every point it was asked about.
class ScriptedSightCharacter : public Character
{
public:
    // Only the tile index is set, since the clearing starts from the tile. The position is left as
    // the base class makes it.
    ScriptedSightCharacter(GameContext* aContext, int aTileIndex,
                           std::function<bool(const Vector2<float>&)> aSight)
        : Character(aContext), mySight(std::move(aSight))
    {
        myTileIndex = aTileIndex;
    }

    bool HasLineOfSight(const Vector2<float>& aPoint, TileMap& /*aTileMap*/) override
    {
        // Noted before the script answers, so refused points are counted as well.
        myAskedPoints.push_back(aPoint);
        return mySight(aPoint);
    }

    std::function<bool(const Vector2<float>&)> mySight;
    std::vector<Vector2<float>> myAskedPoints;
};

// Leaves the radius and the edges of the grid as the only limits on what is cleared.
bool SeesEverything(const Vector2<float>&)
{
    return true;
}

class Fog : public ::testing::Test
{
protected:
    // All floor. Tiles are numbered row by row, so the tests write an index as column + row *
    // width.
    std::unique_ptr<TileMap> OpenMap(int aWidth, int aHeight)
    {
        return myWorld.LoadAscii(std::vector<std::string>(aHeight, std::string(aWidth, '.')));
    }

    // The tile whose sight point (position + (63, 31)) is aPoint.
    static int TileOfSightPoint(TileMap& aMap, const Vector2<float>& aPoint)
    {
        int index = -1;
        EXPECT_TRUE(aMap.PositionToTileIndex(aPoint, index));
        // Shows that the map asked about the tile's sight point itself and not some other point
        // that happens to lie in the tile.
        EXPECT_EQ(aMap.GetTilePosition(index) + Vector2<float>(63.0f, 31.0f), aPoint);
        return index;
    }

    World myWorld;
};

TEST_F(Fog, TheRadiusIsTenTilesWithItsBoundIncluded)
{
    // From (10, 10) the circle reaches columns and rows 0 to 20, so a 25 by 25 grid cuts nothing
    // off and the full count can be checked.
    auto map = OpenMap(25, 25);
    EXPECT_TRUE(map->IsTileFogged(0)) << "a loaded map starts fogged";
    ScriptedSightCharacter character(myWorld.myContext.get(), 10 + 10 * 25, SeesEverything);
    UnfogAround(*map, character);

    EXPECT_FALSE(map->IsTileFogged(20 + 10 * 25)) << "10 columns away in a straight line";
    EXPECT_FALSE(map->IsTileFogged(0 + 10 * 25));
    EXPECT_FALSE(map->IsTileFogged(10 + 0 * 25));
    // 6 * 6 + 8 * 8 = 100 is exactly 10 squared and still counts as inside; 7 * 7 + 8 * 8 = 113
    // does not.
    EXPECT_FALSE(map->IsTileFogged(16 + 18 * 25)) << "(6, 8) away is exactly 10";
    EXPECT_TRUE(map->IsTileFogged(17 + 18 * 25)) << "(7, 8) away is about 10.6";
    EXPECT_TRUE(map->IsTileFogged(21 + 10 * 25));
    int clear = 0;
    for (int index = 0; index < 25 * 25; ++index)
    {
        clear += map->IsTileFogged(index) ? 0 : 1;
    }
    // The single tiles above check the edge; the total shows that nothing else was cleared or left
    // out.
    EXPECT_EQ(clear, 317) << "the grid points of a circle of radius 10";
    EXPECT_EQ(character.myAskedPoints.size(), 317u) << "sight is asked only inside the radius";
}

TEST_F(Fog, TheWindowIsCutToTheGridAndVisitedColumnByColumn)
{
    auto map = OpenMap(30, 12);
    // From (0, 5) the window would span columns -10 to 10 and rows -5 to 15. The grid leaves
    // columns 0 to 10 and rows 0 to 11.
    ScriptedSightCharacter character(myWorld.myContext.get(), 0 + 5 * 30, SeesEverything);
    UnfogAround(*map, character);
    int maxCol = 0;
    int minRow = 99;
    int maxRow = 0;
    // Pairs compare by column first and then by row, so a strictly rising sequence proves the
    // order and also that no tile is asked about twice. The start value lies below every tile.
    std::pair<int, int> previous(-1, -1);
    for (const Vector2<float>& point : character.myAskedPoints)
    {
        const Vector2<int> colRow = map->GetColRow(TileOfSightPoint(*map, point));
        maxCol = std::max(maxCol, colRow.x);
        minRow = std::min(minRow, colRow.y);
        maxRow = std::max(maxRow, colRow.y);
        const std::pair<int, int> current(colRow.x, colRow.y);
        EXPECT_LT(previous, current) << "columns left to right, rows top to bottom";
        previous = current;
    }
    EXPECT_EQ(maxCol, 10) << "a character at column 0 looks at columns 0 .. 10 only";
    EXPECT_EQ(minRow, 0);
    EXPECT_EQ(maxRow, 11);
}

TEST_F(Fog, TilesOutOfSightStayFoggedAndSeenTilesAreNotAskedAgain)
{
    auto map = OpenMap(20, 20);
    map->FogAllTiles();
    // Everything at column 8 and beyond lies behind a wall for this character.
    TileMap& mapRef = *map;
    // Stands at (5, 5) and sees only columns 0 to 7. A point off the map counts as not seen.
    ScriptedSightCharacter blocked(myWorld.myContext.get(), 5 + 5 * 20,
                                   [&mapRef](const Vector2<float>& aPoint)
                                   {
                                       int index = 0;
                                       return mapRef.PositionToTileIndex(aPoint, index) &&
                                              mapRef.GetColRow(index).x < 8;
                                   });
    UnfogAround(*map, blocked);
    EXPECT_FALSE(map->IsTileFogged(7 + 5 * 20));
    EXPECT_TRUE(map->IsTileFogged(8 + 5 * 20)) << "inside the radius, behind the wall";
    EXPECT_TRUE(map->IsTileFogged(12 + 5 * 20));

    // One column further east, at (6, 5), so most of its circle was already cleared by the first
    // character.
    ScriptedSightCharacter second(myWorld.myContext.get(), 6 + 5 * 20, SeesEverything);
    UnfogAround(*map, second);
    EXPECT_FALSE(map->IsTileFogged(12 + 5 * 20)) << "the second character sees it";
    for (const Vector2<float>& point : second.myAskedPoints)
    {
        const Vector2<int> colRow = map->GetColRow(TileOfSightPoint(*map, point));
        const Vector2<int> fromFirst = colRow - Vector2<int>(5, 5);
        // A question is allowed only for a tile the first character left fogged: one in the
        // columns it could not see, or one beyond its radius. Tile (6, 15), for example, is (1,
        // 10) away from it, about 10.05, but exactly 10 from the second.
        EXPECT_TRUE(colRow.x >= 8 || fromFirst.Length() > 10.0f)
            << colRow.x << ", " << colRow.y << ": tiles already clear cost nothing";
    }

    // Fogs again what both characters had cleared, over all 20 * 20 tiles.
    map->FogAllTiles();
    for (int index = 0; index < 400; ++index)
    {
        ASSERT_TRUE(map->IsTileFogged(index));
    }
}

TEST_F(Fog, AClearedMapAsksNothing)
{
    auto map = OpenMap(12, 12);
    map->ClearFogAllTiles();
    // This character sees nothing, and the tiles still stay clear: clearing around a character
    // does not fog a tile again.
    ScriptedSightCharacter character(myWorld.myContext.get(), 50,
                                     [](const Vector2<float>&) { return false; });
    UnfogAround(*map, character);
    EXPECT_TRUE(character.myAskedPoints.empty());
    for (int index = 0; index < 144; ++index)
    {
        EXPECT_FALSE(map->IsTileFogged(index));
    }
}

TEST_F(Fog, ACharacterOffTheGridIsAnAssertion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto map = OpenMap(12, 12);
    // The grid has indices 0 to 143, so -1 and 144 are the first ones outside on either side.
    for (int index : {-1, -13, 144, 1000})
    {
        // Made outside the death check, so that only the clearing itself can be what ends the
        // process.
        ScriptedSightCharacter character(myWorld.myContext.get(), index, SeesEverything);
        EXPECT_DEATH(UnfogAround(*map, character), "Fog cleared around a character off the grid") << index;
    }
}

TEST_F(Fog, AWallHidesWhatLiesBehindIt)
{
    // A wall along the east side of column 4, the length of the map.
    auto map = myWorld.LoadAscii(std::vector<std::string>(5, "....E...."));
    Character character(myWorld.myContext.get());
    character.myTileIndex = 1 + 2 * 9;
    // Nothing here derives the position from the tile, so both are set to agree.
    character.myPosition = map->GetTilePosition(character.myTileIndex);
    UnfogAround(*map, character);
    for (int index = 0; index < 9 * 5; ++index)
    {
        const Vector2<int> colRow = map->GetColRow(index);
        // The farthest tiles are 7 columns and 2 rows away, about 7.3, so the radius hides nothing
        // and only the wall can. Column 4 itself is seen because its wall is on its far side.
        EXPECT_EQ(map->IsTileFogged(index), colRow.x > 4) << colRow.x << ", " << colRow.y;
    }
}

} // namespace
