// The scene's drawing on the recording engine: the tiles of the window around the view with their
// depths, fog and highlight colours, the wall tint rule including walls on the grid's last column
// and row, and the window itself on maps larger and narrower than the screen.
#include "SceneWorld.h"

#include "hgeSprite.h"
#include "map/TileMapRenderer.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
// The wall tests place this sprite on the map through ObjectXml and then look for the same path in
// the render queue.
const char* const WALL = "Data\\Tiles\\Walls\\wall_south.dds";

// A test builds a map, sets the camera, calls RenderOnly and then reads the queue through
// DrawnByTile. The camera must not move between the last two, because DrawnByTile works out the
// tile positions from where the camera is at that moment.
class SceneRenderTest : public ::testing::Test
{
protected:
    // Queued items are matched by this pointer, so a path has to give back the very sprite the map
    // draws with.
    hgeSprite* Sprite(const char* aPath) { return myWorld.mySprites->GetSprite(aPath, false); }

    // Screen position of a tile's top-left corner.
    Vector2<float> Screen(int aIndex)
    {
        // The result depends on the camera's current position, so it holds only until the camera
        // moves.
        return myWorld.myCamera->WorldToScreen(myWorld.myScene->myTileMap.GetTilePosition(aIndex));
    }

    // The queued items of aSprite by the tile index whose screen position they were drawn at.
    std::map<int, std::vector<RenderObject>> DrawnByTile(hgeSprite* aSprite, bool aRounded)
    {
        // Works backwards from position to tile: each tile's screen position goes into a lookup
        // table, and each queued item of the sprite is then looked up there. Keys are compared as
        // exact floats, so aRounded has to match how the item was drawn: false for floors, true
        // for walls, which are queued at coordinates rounded up.
        TileMap& map = myWorld.myScene->myTileMap;
        std::map<Vector2<float>, int, bool (*)(const Vector2<float>&, const Vector2<float>&)> indexOf(
            [](const Vector2<float>& aA, const Vector2<float>& aB)
            { return aA.x < aB.x || (aA.x == aB.x && aA.y < aB.y); });
        for (int i = 0; i < map.GetWidth() * map.GetHeight(); ++i)
        {
            Vector2<float> screen = Screen(i);
            if (aRounded)
            {
                screen = Vector2<float>(std::ceil(screen.x), std::ceil(screen.y));
            }
            indexOf[screen] = i;
        }
        std::map<int, std::vector<RenderObject>> drawn;
        GrowingArray<RenderObject>& queued = myWorld.Queued();
        for (int i = 0; i < queued.Count(); ++i)
        {
            if (queued[i].mySprite != aSprite)
            {
                continue;
            }
            auto found = indexOf.find(queued[i].myPosition);
            // An item drawn at no tile's position fails the test here, but the loop goes on. The
            // check below keeps the end iterator from being dereferenced.
            EXPECT_NE(found, indexOf.end()) << queued[i].myPosition.x << ", " << queued[i].myPosition.y;
            if (found != indexOf.end())
            {
                drawn[found->second].push_back(queued[i]);
            }
        }
        return drawn;
    }

    // Emptying the queue first means every count comes from a single Render call. No frame is run,
    // so nothing else is queued and the camera stays where the test put it.
    void RenderOnly()
    {
        myWorld.Queued().RemoveAll();
        myWorld.myScene->myTileMap.Render();
    }

    scenetest::SceneWorld myWorld;
};

TEST_F(SceneRenderTest, TilesAreDrawnOnceWithTheirDepthAndTheirFogAndHighlightColours)
{
    Scene& scene = myWorld.Build({"....", "....", "...."});
    myWorld.myCamera->myPosition = Vector2<float>(-500.0f, -100.0f);
    TileMap& map = scene.myTileMap;
    // All fog is cleared first, so that only the tiles named in the cases can be fogged.
    for (int i = 0; i < 12; ++i)
    {
        map.GetTile(i)->myIsFogged = false;
    }
    struct Case
    {
        int myIndex;
        bool myIsFogged;
        DWORD myHighlight;
        DWORD myDrawn;
    };
    // Fog does not blend with a highlight: red under fog comes out as 0xFF556655, a colour of its
    // own, while plain fog gives 0xFF333355. Without fog the highlight is drawn unchanged.
    const Case cases[] = {{0, true, 0xFFFFFFFF, 0xFF333355},
                          {1, true, 0xFFFF0000, 0xFF556655},
                          {2, false, 0xFFFF0000, 0xFFFF0000},
                          {3, false, 0xFFFFFFFF, 0xFFFFFFFF}};
    for (const Case& test : cases)
    {
        map.GetTile(test.myIndex)->myIsFogged = test.myIsFogged;
        map.GetTile(test.myIndex)->myColour = test.myHighlight;
    }
    // One raised tile shows that the depth takes myZ into account.
    map.GetTile(5)->myZ = 10.0f;
    RenderOnly();

    std::map<int, std::vector<RenderObject>> drawn = DrawnByTile(Sprite(scenetest::SceneWorld::FLOOR), false);
    ASSERT_EQ(drawn.size(), 12u);
    for (const auto& entry : drawn)
    {
        ASSERT_EQ(entry.second.size(), 1u) << entry.first;
        const Tile& tile = *map.GetTile(entry.first);
        // Depth falls as a tile lies lower on the screen, and height adds to it. At screen y 140 a
        // tile with z 0 gets 100 - 140 = -40, and with z 10 it gets -30. The cast drops the
        // fraction.
        EXPECT_EQ(entry.second[0].myDepth, static_cast<int>(100.0f - Screen(entry.first).y + tile.myZ))
            << entry.first;
    }
    for (const Case& test : cases)
    {
        EXPECT_EQ(drawn[test.myIndex][0].myColour, test.myDrawn) << test.myIndex;
    }
    // Tile 7 is in none of the cases, so it shows that the colours set on tiles 0 to 3 do not
    // spread to others.
    EXPECT_EQ(drawn[7][0].myColour, 0xFFFFFFFFu);
}

TEST_F(SceneRenderTest, WallsAreTintedByTheFogOnTheSideTheyFaceAndEdgeWallsByTheirOwnTile)
{
    // 0 south wall, 2 east wall on the last column, 6 north-east corner, 8 south wall on the last
    // row; each carries a wall object.
    const std::string walls = "<layer>" + tilemaptest::ObjectXml(0, 0, WALL) +
                              tilemaptest::ObjectXml(2, 0, WALL) + tilemaptest::ObjectXml(0, 2, WALL) +
                              tilemaptest::ObjectXml(2, 2, WALL) + "</layer><layer/>";
    Scene& scene = myWorld.Build({"S.E", "...", "2.S"}, scenetest::SceneWorld::FLOOR, walls);
    myWorld.myCamera->myPosition = Vector2<float>(-500.0f, -100.0f);
    TileMap& map = scene.myTileMap;
    struct Case
    {
        const char* myName;
        std::vector<int> myFogged;
        int myWall;
        bool myIsTinted;
    };
    // Indices are column + row * 3. The south wall on tile 0 faces tile 3. For the east wall on
    // tile 2, index + 1 is also 3, but that is the first tile of the next row and must not count.
    // For tile 8, index + 3 is 11, outside the nine tiles, so its own fog decides.
    const Case cases[] = {
        {"south wall, own tile fogged only", {0}, 0, false},
        {"south wall, southern neighbour fogged", {3}, 0, true},
        {"east wall on the last column follows its own tile", {2}, 2, true},
        {"east wall on the last column does not read the next row", {3}, 2, false},
        {"south wall on the last row follows its own tile", {8}, 8, true},
        {"south wall on the last row, own tile clear", {}, 8, false},
        {"north-east corner needs itself and its east neighbour", {6}, 6, false},
        {"north-east corner with both fogged", {6, 7}, 6, true},
    };
    for (const Case& test : cases)
    {
        // The cases share one map, so fog left by the case before has to go.
        for (int i = 0; i < 9; ++i)
        {
            map.GetTile(i)->myIsFogged = false;
        }
        for (int index : test.myFogged)
        {
            map.GetTile(index)->myIsFogged = true;
        }
        RenderOnly();
        std::map<int, std::vector<RenderObject>> drawn = DrawnByTile(Sprite(WALL), true);
        // Indexing a tile without a drawn wall yields an empty list, so a missing wall stops here
        // instead of reading element 0 of nothing.
        ASSERT_EQ(drawn[test.myWall].size(), 1u) << test.myName;
        EXPECT_EQ(drawn[test.myWall][0].myColour, test.myIsTinted ? 0xFF333355u : 0xFFFFFFFFu) << test.myName;
    }

    // A player character on the south wall: the wall follows the tile's base type, not type 12.
    myWorld.AddPlayer(0);
    // If the player had not changed the tile's type, the check below would prove nothing.
    ASSERT_EQ(map.GetTile(0)->myType, TILE_PLAYER_CHARACTER);
    for (int i = 0; i < 9; ++i)
    {
        // This is the fog of the first case again, so the wall must again stay untinted.
        map.GetTile(i)->myIsFogged = i == 0;
    }
    RenderOnly();
    EXPECT_EQ(DrawnByTile(Sprite(WALL), true)[0][0].myColour, 0xFFFFFFFFu);
}

TEST_F(SceneRenderTest, OnlyTheTilesAroundTheScreenAreVisitedAndEveryTileOnScreenIsDrawn)
{
    std::vector<std::string> rows(64, std::string(64, '.'));
    Scene& scene = myWorld.Build(rows);
    myWorld.myCamera->myPosition = Vector2<float>(-400.0f, 1200.0f);
    RenderOnly();
    std::map<int, std::vector<RenderObject>> drawn = DrawnByTile(Sprite(scenetest::SceneWorld::FLOOR), false);
    TileMap& map = scene.myTileMap;
    int onScreen = 0;
    for (int i = 0; i < 64 * 64; ++i)
    {
        const Vector2<float> screen = Screen(i);
        // Only tiles wholly inside the 1024 x 768 screen must be drawn; those cut by its edge are
        // not required.
        const bool inside = screen.x >= 0.0f && screen.x + map.GetTileWidth() <= 1024.0f &&
                            screen.y >= 0.0f && screen.y + map.GetTileHeight() <= 768.0f;
        if (inside)
        {
            ++onScreen;
            EXPECT_EQ(drawn.count(i), 1u) << "tile " << i << " on screen is not drawn";
        }
        // Tiles off the screen may be drawn too, but no more than once.
        if (drawn.count(i) != 0)
        {
            EXPECT_EQ(drawn[i].size(), 1u);
        }
    }
    // Guards against a camera position that shows hardly any map, where the loop above would pass
    // without checking much.
    EXPECT_GT(onScreen, 50);
    // The window is the block of columns and rows the screen asks for, nothing beyond it.
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 0;
    int windowRows = 0;
    map.GetVisibleWindow(firstColumn, firstRow, columns, windowRows);
    EXPECT_LE(drawn.size(), static_cast<size_t>(columns * windowRows));
    // The bound above would also hold for a window as large as the map. This one demands fewer
    // than 1024 of the 4096 tiles.
    EXPECT_LT(drawn.size(), 64u * 64u / 4u);
}

TEST_F(SceneRenderTest, ANarrowMapDrawsEachTileOnceAndAViewOffTheMapStartsAtTheOrigin)
{
    // With three columns, a window column past the edge would land in the next row: column 3 of
    // row 0 has index 3, which is column 0 of row 1, and that tile would be drawn twice.
    std::vector<std::string> rows(30, std::string(3, '.'));
    Scene& scene = myWorld.Build(rows);
    myWorld.myCamera->myPosition = Vector2<float>(-500.0f, 0.0f);
    RenderOnly();
    std::map<int, std::vector<RenderObject>> drawn = DrawnByTile(Sprite(scenetest::SceneWorld::FLOOR), false);
    EXPECT_FALSE(drawn.empty());
    for (const auto& entry : drawn)
    {
        EXPECT_EQ(entry.second.size(), 1u) << "tile " << entry.first << " drawn twice";
    }

    myWorld.myCamera->myPosition = Vector2<float>(50000.0f, 50000.0f);
    // Starting from -1 shows that the call really writes the zeros expected below.
    int firstColumn = -1;
    int firstRow = -1;
    int columns = 0;
    int rowsVisited = 0;
    scene.myTileMap.GetVisibleWindow(firstColumn, firstRow, columns, rowsVisited);
    EXPECT_EQ(firstColumn, 0);
    EXPECT_EQ(firstRow, 0);
    // The window keeps its full size of 22 columns by 24 rows here, although the map has only
    // three columns.
    EXPECT_EQ(columns, 2 * 8 + 6);
    EXPECT_EQ(rowsVisited, 2 * 12);
}
} // namespace
