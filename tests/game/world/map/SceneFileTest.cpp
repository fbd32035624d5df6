// The scene file on its own, without a tile map or sprites: what is written reads back the same,
// objects keep their layer, and a layer beyond the map's count is refused.
#include "map/SceneFile.h"

#include <gtest/gtest.h>

namespace
{
SceneFile SmallScene()
{
    SceneFile file;
    file.myWidth = 3;
    file.myHeight = 2;
    file.myTileWidth = 128;
    file.myTileHeight = 64;
    file.myDefaultSpritePath = "Data\\Tiles\\Floor\\grass.dds";
    file.myTiles.push_back({2,
                            1,
                            "Data\\Tiles\\Walls\\wall_north.dds",
                            Vector2<float>(1.5f, -2.0f),
                            64.0f,
                            "north_wall",
                            true,
                            {}});
    file.myTiles.push_back({0, 0, "", Vector2<float>(0.0f, 0.0f), 0.0f, "walkable", false, {}});
    file.myObjects.push_back(
        {1, 0, 1, "Data\\Tiles\\Decorations\\barrel.dds", Vector2<float>(3.0f, 4.0f), 65.0f, {}});
    file.myObjects.push_back({0, 2, 0, "", Vector2<float>(0.0f, 0.0f), 1.0f, {}});
    return file;
}
} // namespace

TEST(SceneFile, WhatIsWrittenReadsBackTheSameWithObjectsInTheirLayers)
{
    std::string error;
    ASSERT_TRUE(SmallScene().Write("scene.xml", 2, error)) << error;
    SceneFile read;
    read.Read("scene.xml", 2);
    EXPECT_EQ(read.myWidth, 3);
    EXPECT_EQ(read.myHeight, 2);
    EXPECT_EQ(read.myTileWidth, 128);
    EXPECT_EQ(read.myTileHeight, 64);
    EXPECT_EQ(read.myDefaultSpritePath, "Data\\Tiles\\Floor\\grass.dds");
    ASSERT_EQ(read.myTiles.size(), 2u);
    EXPECT_EQ(read.myTiles[0].myCol, 2);
    EXPECT_EQ(read.myTiles[0].myRow, 1);
    EXPECT_EQ(read.myTiles[0].mySpritePath, "Data\\Tiles\\Walls\\wall_north.dds");
    EXPECT_FLOAT_EQ(read.myTiles[0].mySpriteOffset.x, 1.5f);
    EXPECT_FLOAT_EQ(read.myTiles[0].mySpriteOffset.y, -2.0f);
    EXPECT_FLOAT_EQ(read.myTiles[0].myZ, 64.0f);
    EXPECT_EQ(read.myTiles[0].myType, "north_wall");
    EXPECT_TRUE(read.myTiles[0].myIsWindow);
    EXPECT_FALSE(read.myTiles[1].myIsWindow);
    // Objects come back layer by layer, the first layer first.
    ASSERT_EQ(read.myObjects.size(), 2u);
    EXPECT_EQ(read.myObjects[0].myLayer, 0);
    EXPECT_EQ(read.myObjects[0].myCol, 2);
    EXPECT_EQ(read.myObjects[1].myLayer, 1);
    EXPECT_EQ(read.myObjects[1].mySpritePath, "Data\\Tiles\\Decorations\\barrel.dds");
    EXPECT_FLOAT_EQ(read.myObjects[1].myZ, 65.0f);
}

TEST(SceneFileDeathTest, ObjectsInALayerTheMapDoesNotHaveAreRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string error;
    ASSERT_TRUE(SmallScene().Write("three.xml", 3, error)) << error;
    SceneFile read;
    read.Read("three.xml", 3);
    SceneFile withObjectInThird = read;
    withObjectInThird.myObjects.push_back({2, 0, 0, "", Vector2<float>(0.0f, 0.0f), 0.0f, {}});
    ASSERT_TRUE(withObjectInThird.Write("three.xml", 3, error)) << error;
    EXPECT_DEATH(read.Read("three.xml", 2),
                 "Layer number 3 holds objects, but a map has only 2 layers: \\[layers\\] / \\[layer\\] in "
                 "\\[three.xml\\]");
}

// The tile size allocates nothing: it is held only where the int arithmetic of the tile positions
// (half a tile's side times col - row and col + row) would overflow for the farthest tile of the
// grid. Large tiles load up to there, on a small grid far larger ones.
TEST(SceneFileDeathTest, TileSizesLoadUpToWhereTheFarthestTilePositionOverflowsAnInt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto write = [](int aCols, int aRows, int aTileWidth, int aTileHeight)
    {
        SceneFile file = SmallScene();
        file.myWidth = aCols;
        file.myHeight = aRows;
        file.myTileWidth = aTileWidth;
        file.myTileHeight = aTileHeight;
        std::string error;
        EXPECT_TRUE(file.Write("large.xml", 2, error)) << error;
    };
    const struct
    {
        int myCols, myRows, myTileWidth, myTileHeight;
    } loads[] = {
        {512, 512, 8192, 4096},
        // 2101256 x 1022 = 2147483632, the last half height whose farthest row an int holds.
        {512, 512, 128, 4202513},
        {512, 512, 4202513, 64},
        {3, 2, 1000000000, 700000000},
    };
    for (const auto& size : loads)
    {
        SCOPED_TRACE(std::to_string(size.myTileWidth) + " x " + std::to_string(size.myTileHeight));
        write(size.myCols, size.myRows, size.myTileWidth, size.myTileHeight);
        SceneFile read;
        read.Read("large.xml", 2);
        EXPECT_EQ(read.myTileWidth, size.myTileWidth);
        EXPECT_EQ(read.myTileHeight, size.myTileHeight);
    }
    write(512, 512, 128, 4202514);
    EXPECT_DEATH(
        SceneFile().Read("large.xml", 2),
        "The tile size in \\[size\\] is too large for the grid: the positions of 512 x 512 tiles of 128 x "
        "4202514 pixels in \\[large.xml\\] lie past what an int holds");
    write(3, 2, 1000000000, 1500000000);
    EXPECT_DEATH(SceneFile().Read("large.xml", 2), "too large for the grid");
}
