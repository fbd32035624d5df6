// What a character sees: the segment test against wall edges, the 16-pixel probes along the sight
// line and to either side of it, and which tiles stop the sight (objects, the crossed edge of a
// wall, never a window), on a 5 x 5 yard; and the fog of war that the real sight gives.
#include "CharacterWorld.h"

#include "Character.h"
#include "SegmentsIntersect.h"
#include "map/TileType.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace charactertest;

namespace
{
// The fog cleared around the character as the player side clears it: from its tile, by its line
// of sight.
void UnfogAround(TileMap& aMap, Character& aCharacter)
{
    aMap.UpdateFogAround(aCharacter.myTileIndex, [&aCharacter, &aMap](const Vector2<float>& aPoint)
                         { return aCharacter.HasLineOfSight(aPoint, aMap); });
}

using V = Vector2<float>;

TEST(SegmentsIntersect, CrossingTouchingParallelAndVerticalSegments)
{
    struct Case
    {
        V myA1, myA2, myB1, myB2;
        bool myCrosses;
        const char* myWhat;
    };
    const Case cases[] = {
        {V(0, 0), V(10, 10), V(0, 10), V(10, 0), true, "an X"},
        {V(0, 0), V(10, 0), V(5, -5), V(5, 0), true, "touching at an end"},
        {V(0, 0), V(10, 0), V(5, 1), V(5, 8), false, "stopping short"},
        {V(0, 0), V(10, 0), V(11, -5), V(11, 5), false, "beyond the end"},
        {V(0, 0), V(10, 5), V(0, 3), V(10, 8), false, "parallel, one above the other"},
        {V(0, 0), V(10, 5), V(10, 5), V(20, 10), true, "on one line, touching"},
        {V(0, 0), V(10, 5), V(4, 2), V(30, 15), true, "on one line, overlapping"},
        {V(0, 0), V(10, 5), V(12, 6), V(30, 15), false, "on one line, apart"},
        {V(3, 0), V(3, 10), V(5, 0), V(5, 10), false, "two vertical, apart"},
        {V(3, 0), V(3, 10), V(3, 5), V(3, 20), true, "two vertical on one line"},
    };
    for (const Case& testCase : cases)
    {
        EXPECT_EQ(SegmentsIntersect(testCase.myA1, testCase.myA2, testCase.myB1, testCase.myB2),
                  testCase.myCrosses)
            << testCase.myWhat;
        EXPECT_EQ(SegmentsIntersect(testCase.myB1, testCase.myB2, testCase.myA1, testCase.myA2),
                  testCase.myCrosses)
            << testCase.myWhat << ", swapped";
    }
}

class LineOfSight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string path = "scenes/sight/scene.xml";
        tilemaptest::WriteText(
            path, testsupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/characters/sight/scene.xml"));
        myMap = std::make_unique<TileMap>(myWorld.myContext.get());
        myMap->Load(path);
        myCharacter = std::make_unique<Character>(myWorld.myContext.get());
    }

    void StandOn(int aCol, int aRow)
    {
        myCharacter->myTileIndex = aCol + aRow * 5;
        myCharacter->myPosition = myMap->GetTilePosition(myCharacter->myTileIndex);
    }

    V CentreOf(int aCol, int aRow) { return myMap->GetTilePosition(aCol + aRow * 5) + V(64.0f, 32.0f); }

    bool Sees(int aFromCol, int aFromRow, int aToCol, int aToRow)
    {
        StandOn(aFromCol, aFromRow);
        return myCharacter->HasLineOfSight(CentreOf(aToCol, aToRow), *myMap);
    }

    CharacterWorld myWorld;
    std::unique_ptr<TileMap> myMap;
    std::unique_ptr<Character> myCharacter;
};

TEST_F(LineOfSight, WallsStopTheSightWhereItCrossesTheirEdgeAndWindowsNever)
{
    // Along row 2 the sight crosses the east edge of the wall in column 2, either way.
    EXPECT_FALSE(Sees(0, 2, 4, 2));
    EXPECT_FALSE(Sees(4, 2, 0, 2));
    EXPECT_TRUE(Sees(0, 2, 1, 2)) << "short of the wall";
    // The same wall in row 1 has a window.
    EXPECT_TRUE(Sees(0, 1, 4, 1));
    myMap->GetTile(2 + 1 * 5)->myIsWindow = false;
    EXPECT_FALSE(Sees(0, 1, 4, 1)) << "without its window it is a wall like the one below";
    // Along row 0 the sight runs through the north wall's tile beside its edge, parallel to it.
    EXPECT_TRUE(Sees(0, 0, 4, 0));
    // A sight line across that edge, from the row above the map down into row 1, is stopped.
    StandOn(2, 1);
    EXPECT_FALSE(myCharacter->HasLineOfSight(CentreOf(2, 0) + V(60.0f, -60.0f), *myMap));
    // The object in row 3 stops the sight; row 4 is open.
    EXPECT_FALSE(Sees(0, 3, 4, 3));
    EXPECT_TRUE(Sees(0, 4, 4, 4));
    // Characters, destroyable objects and blocked tiles do not.
    for (int type : {TILE_CHARACTER, TILE_PLAYER_CHARACTER, TILE_DESTROYABLE_OBJECT, TILE_NOT_WALKABLE,
                     TILE_TENTACLE_BLOCKED})
    {
        myMap->SetTileTypes(2 + 4 * 5, type, myMap->GetTile(2 + 4 * 5)->myBaseType);
        EXPECT_TRUE(Sees(0, 4, 4, 4)) << "type " << type;
    }
    EXPECT_TRUE(Sees(3, 3, 3, 3)) << "the own point";
}

TEST_F(LineOfSight, AWallUnderAnOccupantStillStops)
{
    // A character standing on the wall tile: the wall lies in its base type.
    myMap->SetTileType(2 + 2 * 5, TILE_CHARACTER);
    EXPECT_EQ(myMap->GetTileType(2 + 2 * 5), TILE_CHARACTER);
    EXPECT_FALSE(Sees(0, 2, 4, 2));
}

TEST_F(LineOfSight, TheProbesReachUpToOneStepPastThePointAndSixteenPixelsAside)
{
    // From the centre of (0, 3) along the row the crate's tile begins 107 pixels away. A point
    // 80 pixels away is probed at 16, 32 ... 80; one 100 pixels away, still short of the crate,
    // is probed up to 112, on it.
    StandOn(0, 3);
    const V along = (CentreOf(1, 3) - CentreOf(0, 3)) / (CentreOf(1, 3) - CentreOf(0, 3)).Length();
    EXPECT_TRUE(myCharacter->HasLineOfSight(CentreOf(0, 3) + along * 80.0f, *myMap));
    EXPECT_FALSE(myCharacter->HasLineOfSight(CentreOf(0, 3) + along * 100.0f, *myMap));

    // Along row 4, a sight line 20 pixels off the row's middle towards the crate passes it
    // within 16 pixels: the side probe lands on it.
    const V side(-along.y, along.x);
    StandOn(0, 4);
    myCharacter->myCentreOffset = V(64.0f, 32.0f) - side * 8.0f;
    EXPECT_TRUE(myCharacter->HasLineOfSight(CentreOf(4, 4) - side * 8.0f, *myMap));
    myCharacter->myCentreOffset = V(64.0f, 32.0f) - side * 20.0f;
    EXPECT_FALSE(myCharacter->HasLineOfSight(CentreOf(4, 4) - side * 20.0f, *myMap));
}

TEST_F(LineOfSight, ASightLineOffTheMapIsClear)
{
    StandOn(0, 0);
    myCharacter->myPosition = V(-2000.0f, -2000.0f);
    EXPECT_TRUE(myCharacter->HasLineOfSight(V(-3000.0f, -1500.0f), *myMap));
    EXPECT_TRUE(myCharacter->HasLineOfSight(V(NAN, 0.0f), *myMap));
}

TEST_F(LineOfSight, TheFogStaysOverWhatAWallHides)
{
    myMap->FogAllTiles();
    StandOn(0, 2);
    UnfogAround(*myMap, *myCharacter);
    EXPECT_FALSE(myMap->IsTileFogged(1 + 2 * 5));
    EXPECT_FALSE(myMap->IsTileFogged(2 + 2 * 5)) << "the wall itself is seen";
    EXPECT_TRUE(myMap->IsTileFogged(3 + 2 * 5)) << "behind the wall";
    EXPECT_TRUE(myMap->IsTileFogged(4 + 2 * 5));
    EXPECT_FALSE(myMap->IsTileFogged(0 + 4 * 5));

    myMap->FogAllTiles();
    StandOn(0, 1);
    UnfogAround(*myMap, *myCharacter);
    EXPECT_FALSE(myMap->IsTileFogged(4 + 1 * 5)) << "through the window";
}
} // namespace
