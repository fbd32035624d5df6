// The tile map's data and its scene file: building the grid from scene.xml, the type names in
// both directions, the marking rule that occupants follow, the decoration layers, saving back,
// and the refusals of files that name places outside the grid or a map the mouse map cannot pick.
#include "TileMapWorld.h"

#include "hgeSprite.h"
#include "map/TileMap.h"
#include "objects/VisualLayerObject.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace tilemaptest;

namespace
{
// Relative to the working directory. The round trip saves over this path, so it must be a copy and
// not the fixture itself.
const std::string SMALL_SCENE = "scenes/small/scene.xml";

// Overwriting matters: an earlier run leaves its saved version here, with all tiles written out,
// and the checks for tiles the file leaves out need the fixture's own text.
void CopySmallScene()
{
    std::filesystem::create_directories("scenes/small");
    std::filesystem::copy_file(std::string(TEST_FIXTURES_DIR) + "/scenes/small/scene.xml", SMALL_SCENE,
                               std::filesystem::copy_options::overwrite_existing);
}

// The search resumes one character after each hit, so overlapping matches would count too; the
// tags searched for here cannot overlap themselves.
int CountOf(const std::string& aText, const std::string& aPart)
{
    int count = 0;
    for (size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
    {
        ++count;
    }
    return count;
}

TEST(TileMap, TypeNamesDifferBetweenWriterAndReaderOnlyForDestroyableAndPlayerCharacter)
{
    struct Case
    {
        int myType;
        const char* myWritten;
        int myReadBack;
    };
    // Three kinds of row: names that survive both ways, types 9 and 12 whose written name the
    // reader does not know and turns into 8, and numbers without a name (10, 14, 15, -1, 99) that
    // are already written as walkable.
    const Case cases[] = {{0, "north_wall", 0},         {1, "west_wall", 1},      {2, "south_wall", 2},
                          {3, "east_wall", 3},          {4, "nw_corner", 4},      {5, "ne_corner", 5},
                          {6, "se_corner", 6},          {7, "sw_corner", 7},      {8, "walkable", 8},
                          {9, "destroyable_object", 8}, {11, "character", 11},    {12, "player_character", 8},
                          {13, "object", 13},           {16, "not_walkable", 16}, {17, "ST-non-walkable", 17},
                          {10, "walkable", 8},          {14, "walkable", 8},      {15, "walkable", 8},
                          {-1, "walkable", 8},          {99, "walkable", 8}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(TileMap::TileTypeToString(c.myType), c.myWritten) << c.myType;
        EXPECT_EQ(TileMap::StringToTileType(c.myWritten), c.myReadBack) << c.myWritten;
    }
    // The reader knows the player character with a hyphen, the writer uses an underscore. That is
    // why 12 is written as player_character yet reads back as 8 in the table above.
    EXPECT_EQ(TileMap::StringToTileType("player-character"), 12);
    EXPECT_EQ(TileMap::StringToTileType("Walkable"), 8) << "names are matched exactly";
    EXPECT_EQ(TileMap::StringToTileType("North_Wall"), 8);
    EXPECT_EQ(TileMap::StringToTileType(""), 8);
}

TEST(TileMap, MarkingRuleKeepsWhatAnOccupantCovers)
{
    // The sets are applied in order to a single tile that starts with the named type; afterwards
    // both its current type and its base type are compared.
    struct Case
    {
        const char* myStart;
        std::vector<int> mySets;
        int myType;
        int myBaseType;
        const char* myWhy;
    };
    // The occupants here are 9, 11 and 12: setting one moves the current type into the base.
    // Setting another type on an occupied tile only brings the base back. Traced for {11, 11, 8}
    // on floor: type 11 base 8, then type 11 base 11, then 8 restores the base, which is 11 again.
    // A type loaded from the file goes into both fields, so a player character from a file has no
    // floor to return to.
    const Case cases[] = {
        {"walkable", {11}, 11, 8, "an occupant remembers the floor"},
        {"walkable", {11, 8}, 8, 8, "leaving frees the floor"},
        {"nw_corner", {12}, 12, 4, "an occupant on a corner"},
        {"nw_corner", {12, 8}, 4, 4, "leaving brings the corner back"},
        {"walkable", {11, 11}, 11, 11, "marked twice, the occupant becomes its own base"},
        {"walkable", {11, 11, 8}, 11, 11, "so leaving does not free it"},
        {"walkable", {11, 16}, 8, 8, "a blocker set on an occupied tile only frees it"},
        {"walkable", {16}, 16, 16, "a plain type is both current and base"},
        {"walkable", {16, 8}, 8, 8, ""},
        {"north_wall", {8}, 0, 0, "walkable on a wall keeps the wall"},
        {"north_wall", {16}, 16, 16, "any other type replaces the wall"},
        {"object", {9}, 9, 13, "a destroyable object over an object tile"},
        {"object", {9, 8}, 13, 13, ""},
        {"walkable", {17, 8}, 8, 8, "a tentacle block is cleared by walkable"},
        {"walkable", {12, 9}, 9, 12, "occupants stack: the base is whatever was there"},
        {"player-character", {8}, 12, 12, "a file's occupant type is its own base"},
    };
    World world;
    for (const Case& c : cases)
    {
        // Each case gets a newly loaded map, so no mark from an earlier case is left in the base
        // type.
        auto map = world.Load(SceneXml(1, 1, TileXml(0, 0, c.myStart)));
        for (int type : c.mySets)
        {
            map->SetTileType(0, type);
        }
        EXPECT_EQ(map->GetTileType(0), c.myType) << c.myStart << ": " << c.myWhy;
        EXPECT_EQ(map->GetTile(0)->myBaseType, c.myBaseType) << c.myStart << ": " << c.myWhy;
    }
}

TEST(TileMap, AFileWithOneTileGivesDefaultsEverywhereElse)
{
    // Only column 1, row 1 is in the file, which is index 1 + 1 * 3 = 4. The other five tiles must
    // come out of the load with usable defaults.
    World world;
    auto map = world.Load(SceneXml(
        3, 2, TileXml(1, 1, "not_walkable", "Data\\Tiles\\Floor\\stone_floor.dds", true, 50.0f, 2.0f, -3.0f),
        "<layer/><layer/>", 128, 64, "Data\\Tiles\\Placeholder\\default_tile.dds"));
    EXPECT_EQ(map->GetWidth(), 3);
    EXPECT_EQ(map->GetHeight(), 2);
    EXPECT_EQ(map->GetDefaultSpritePath(), "Data\\Tiles\\Placeholder\\default_tile.dds");
    for (int index = 0; index < 6; ++index)
    {
        const Tile& tile = *map->GetTile(index);
        const int col = index % 3;
        const int row = index / 3;
        EXPECT_EQ(tile.myIndex, index);
        EXPECT_EQ(tile.myCol, col);
        EXPECT_EQ(tile.myRow, row);
        // Half a tile's width times col - row, half its height times col + row. Index 3 (column 0,
        // row 1) lies at (-64, 32), and index 4 at (0, 64).
        EXPECT_EQ(tile.myPosition, Vector2<float>(64.0f * (col - row), 32.0f * (col + row)));
        EXPECT_TRUE(tile.myIsFogged);
        EXPECT_FALSE(tile.myHasTrap);
        EXPECT_EQ(tile.myColour, 0xFFFFFFFFu);
        EXPECT_EQ(tile.myContext, world.myContext.get());
        if (index == 4)
        {
            EXPECT_EQ(tile.myType, 16);
            EXPECT_EQ(tile.myBaseType, 16);
            EXPECT_TRUE(tile.myIsWindow);
            EXPECT_EQ(tile.myZ, 50.0f);
            EXPECT_EQ(tile.mySpriteOffset, Vector2<float>(2.0f, -3.0f));
            ASSERT_NE(tile.mySprite, nullptr);
            EXPECT_EQ(world.mySprites->GetPathOfSprite(tile.mySprite), "Data\\Tiles\\Floor\\stone_floor.dds");
        }
        else
        {
            EXPECT_EQ(tile.myType, 8);
            EXPECT_EQ(tile.myBaseType, 8);
            EXPECT_FALSE(tile.myIsWindow);
            EXPECT_EQ(tile.myZ, 64.0f);
            EXPECT_EQ(tile.mySpriteOffset, Vector2<float>(0.0f, 0.0f));
            // The default picture is not assigned to tiles without an entry: their sprite stays
            // null, although the default's path is in the cache, as checked after the loop.
            EXPECT_EQ(tile.mySprite, nullptr);
        }
    }
    EXPECT_EQ(world.mySprites->mySprites.count("Data\\Tiles\\Placeholder\\default_tile.dds"), 1u)
        << "the default sprite is put into the cache";
}

TEST(TileMap, LaterEntriesWinAndSpritesThatDoNotLoadAreNull)
{
    World world;
    // Capturing has to start before the load, since the warning is printed while the file is read,
    // and it ends with the GetCapturedStderr call below.
    testing::internal::CaptureStderr();
    auto map = world.Load(SceneXml(
        2, 1,
        TileXml(0, 0, "object", "Data\\Tiles\\Floor\\grass.dds") +
            TileXml(0, 0, "east_wall", "Data\\missing.dds"),
        "<layer>" + ObjectXml(1, 0, "Data\\Tiles\\Decorations\\rug.dds") +
            ObjectXml(1, 0, "Data\\Tiles\\Decorations\\plant.dds", 2.2f, 1.0f, -64.0f) + "</layer><layer/>"));
    // The designer is told which picture did not load, and where it was named.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "Could not load the picture [Data\\missing.dds]: Can't read texture file; it is not "
                  "drawn\nNamed by "
                  "attribute [filepath] of [sprite] in [tile] in [scenes/test/scene.xml], line "),
              std::string::npos);
    // The second entry for tile 0 replaces the first entirely: east_wall is type 3, and its
    // picture that failed to load leaves null instead of falling back to the grass of the first
    // entry.
    EXPECT_EQ(map->GetTileType(0), 3);
    EXPECT_EQ(map->GetTile(0)->mySprite, nullptr);
    EXPECT_EQ(map->GetLayerObject(0, 0), nullptr);
    // Both objects were placed at column 1, row 0, index 1. The layer holds one object per tile,
    // so the plant read last is the one found.
    const VisualLayerObject* object = map->GetLayerObject(0, 1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(world.mySprites->GetPathOfSprite(object->mySprite), "Data\\Tiles\\Decorations\\plant.dds");
    EXPECT_EQ(object->myTileIndex, 1);
    EXPECT_EQ(object->myPosition, map->GetTilePosition(1));
    EXPECT_EQ(object->myZ, 3.0f) << "the z is rounded up as every object position is";
    EXPECT_EQ(object->mySpriteOffset, Vector2<float>(1.0f, -64.0f));
    EXPECT_EQ(map->GetLayerObject(1, 1), nullptr);
}

TEST(TileMap, EditorLayerOperationsReplaceAndRemoveObjects)
{
    World world;
    auto map = world.Load(SceneXml(2, 2, TileXml(0, 0, "walkable")));
    for (int layer = 0; layer < 2; ++layer)
    {
        // The test allocates these objects but never deletes them: the map takes them over in
        // SetLayerObject.
        VisualLayerObject* object = new VisualLayerObject(world.myContext.get());
        // The index has to be set before the object is handed over, because SetLayerObject
        // receives no position and files the object under this one.
        object->myTileIndex = 3;
        map->SetLayerObject(layer, object);
        EXPECT_EQ(map->GetLayerObject(layer, 3), object);
    }
    VisualLayerObject* replacement = new VisualLayerObject(world.myContext.get());
    replacement->myTileIndex = 3;
    map->SetLayerObject(0, replacement);
    EXPECT_EQ(map->GetLayerObject(0, 3), replacement) << "the map keeps the later object";
    // Replacing must not destroy the old object without comparing first: here old and new are the
    // same pointer, and the map would be left with a dangling one.
    map->SetLayerObject(0, replacement);
    EXPECT_EQ(map->GetLayerObject(0, 3), replacement) << "setting the same object again keeps it alive";

    // One call clears the tile in both layers, with no layer argument.
    map->RemoveLayerObjectsAt(3);
    EXPECT_EQ(map->GetLayerObject(0, 3), nullptr);
    EXPECT_EQ(map->GetLayerObject(1, 3), nullptr);
    // Tile 2 never had an object, so removing from an empty place has to be harmless.
    map->RemoveLayerObjectsAt(2);
}

TEST(TileMap, GetTileAtChecksTheGridAndTheType)
{
    World world;
    auto map = world.LoadAscii({"..#", "O.."});
    // Type -1 switches the filter off; any other value must equal the tile's current type, or the
    // result is null even for a tile inside the grid.
    EXPECT_EQ(map->GetTileAt(2, 0, -1), map->GetTile(2));
    EXPECT_EQ(map->GetTileAt(2, 0, 16), map->GetTile(2));
    EXPECT_EQ(map->GetTileAt(2, 0, 8), nullptr);
    EXPECT_EQ(map->GetTileAt(0, 1, 13), map->GetTile(3));
    // Column 3 of row 0 would compute to index 3, a valid tile at column 0, row 1. Column and row
    // therefore need their own checks; testing the index alone would return the wrong tile.
    EXPECT_EQ(map->GetTileAt(3, 0, -1), nullptr) << "one column past the end is not the next row";
    // The same trap on the left: -1 + 1 * 3 = 2 is the last tile of row 0.
    EXPECT_EQ(map->GetTileAt(-1, 1, -1), nullptr);
    EXPECT_EQ(map->GetTileAt(0, 2, -1), nullptr);
    EXPECT_EQ(map->GetTileAt(0, -1, -1), nullptr);
}

TEST(TileMap, LoadAndSaveRoundTripTheSmallScene)
{
    CopySmallScene();
    World world;
    auto map = std::make_unique<TileMap>(world.myContext.get());
    map->Load(SMALL_SCENE);
    EXPECT_EQ(map->GetFilePath(), SMALL_SCENE);
    ASSERT_EQ(map->GetWidth(), 4);
    ASSERT_EQ(map->GetHeight(), 3);
    // These values come from the fixture, so they show that the load worked before the comparison
    // of the two maps begins.
    EXPECT_EQ(map->GetTileType(1), 0);
    EXPECT_TRUE(map->GetTile(1)->myIsWindow);
    EXPECT_EQ(map->GetTileType(6), 13);
    EXPECT_EQ(map->GetTileType(10), 8) << "a tile the file leaves out";
    std::string error;
    ASSERT_TRUE(map->Save(error)) << error;

    const std::string saved = testsupport::ReadFile(SMALL_SCENE);
    // 4 x 3 = 12. The closing bracket in the searched text keeps the enclosing tiles element out
    // of the count.
    EXPECT_EQ(CountOf(saved, "<tile>"), 12) << "every tile is written, also those the file left out";
    // The order of the sections in the file is held as well; each find gives the first place where
    // the tag occurs.
    EXPECT_LT(saved.find("<size>"), saved.find("<defaults>"));
    EXPECT_LT(saved.find("<defaults>"), saved.find("<tiles>"));
    EXPECT_LT(saved.find("<tiles>"), saved.find("<layers>"));
    // A layer without objects may be written as a self-closing tag, so both spellings are added up
    // to the map's two layers.
    EXPECT_EQ(CountOf(saved, "<layer>") + CountOf(saved, "<layer />"), 2);

    // Save wrote to the path the map was loaded from, so this second map reads the saved text and
    // no longer the fixture.
    TileMap reloaded(world.myContext.get());
    reloaded.Load(SMALL_SCENE);
    EXPECT_EQ(reloaded.GetDefaultSpritePath(), map->GetDefaultSpritePath());
    for (int index = 0; index < 12; ++index)
    {
        const Tile& before = *map->GetTile(index);
        const Tile& after = *reloaded.GetTile(index);
        // Sprites are compared by pointer. That works because both maps share one context, and the
        // same path gives the same cached sprite.
        EXPECT_EQ(after.mySprite, before.mySprite) << index;
        EXPECT_EQ(after.myType, before.myType) << index;
        EXPECT_EQ(after.myBaseType, before.myBaseType) << index;
        EXPECT_EQ(after.myIsWindow, before.myIsWindow) << index;
        EXPECT_EQ(after.myZ, before.myZ) << index;
        EXPECT_EQ(after.mySpriteOffset, before.mySpriteOffset) << index;
        EXPECT_EQ(after.myPosition, before.myPosition) << index;
        for (int layer = 0; layer < 2; ++layer)
        {
            const VisualLayerObject* a = map->GetLayerObject(layer, index);
            const VisualLayerObject* b = reloaded.GetLayerObject(layer, index);
            // Either both maps have an object here or neither has. The ASSERT ends the test on a
            // mismatch, so b is never dereferenced as null below.
            ASSERT_EQ(a == nullptr, b == nullptr) << "layer " << layer << " tile " << index;
            if (a != nullptr)
            {
                EXPECT_EQ(b->mySprite, a->mySprite);
                EXPECT_EQ(b->myPosition, a->myPosition);
                EXPECT_EQ(b->myZ, a->myZ);
                EXPECT_EQ(b->mySpriteOffset, a->mySpriteOffset);
            }
        }
    }
    // Fixed numbers on top of the comparison: if loading lost an offset or a depth in both maps
    // alike, they would still equal each other.
    EXPECT_EQ(reloaded.GetTile(5)->mySpriteOffset, Vector2<float>(2.5f, -1.5f));
    EXPECT_EQ(reloaded.GetLayerObject(1, 6)->myZ, 1.0f);
}

TEST(TileMap, SaveStoresTheMapAsItIsButNotTheCharactersOnIt)
{
    World world;
    auto map = world.LoadAscii({"1..", "..."});
    // The corner comes from the 1 in the drawing, type 4. Marking it with 12 keeps the 4 as base,
    // and that base is what the file should get.
    map->SetTileType(0, 12); // a player character on the corner
    map->SetTileType(1, 11); // an enemy on the floor
    map->SetTileType(2, 9);  // a destroyable object
    map->SetTileType(3, 13);
    map->SetTileType(4, 16);
    std::string error;
    ASSERT_TRUE(map->Save(error)) << error;

    TileMap reloaded(world.myContext.get());
    reloaded.Load("scenes/test/scene.xml");
    // Tiles 0 and 1 come back as what lies under their characters (4 and 8). Tile 2 is saved as 9
    // but reads back as 8, tiles 3 and 4 keep their plain types, and tile 5 was never touched.
    const int expected[] = {4, 8, 8, 13, 16, 8};
    for (int index = 0; index < 6; ++index)
    {
        EXPECT_EQ(reloaded.GetTileType(index), expected[index]) << index;
    }
    const std::string saved = testsupport::ReadFile("scenes/test/scene.xml");
    // The reloaded type 8 cannot tell a stored destroyable object from a dropped one, so the text
    // itself is searched.
    EXPECT_NE(saved.find("destroyable_object"), std::string::npos)
        << "stored, though it reads back as walkable";
    EXPECT_EQ(saved.find("player_character"), std::string::npos);
    // The quotes make this match the whole attribute value, not a part of a longer name.
    EXPECT_EQ(saved.find("\"character\""), std::string::npos);
}

TEST(TileMap, SaveReplacesTheFileWholeWithNothingLeftBeside)
{
    World world;
    auto map = world.LoadAscii({"..", ".."});
    std::string error;
    ASSERT_TRUE(map->Save(error)) << error;
    int files = 0;
    // Every entry is counted whatever its name, so a temporary file would be noticed without the
    // test knowing how it is called.
    for (const auto& entry : std::filesystem::directory_iterator("scenes/test"))
    {
        ++files;
        EXPECT_EQ(entry.path().filename(), "scene.xml");
    }
    EXPECT_EQ(files, 1) << "no temporary file stays behind";
}

TEST(TileMap, AThirdLayerWithoutObjectsIsPassedOver)
{
    World world;
    auto map = world.Load(SceneXml(2, 1, TileXml(0, 0, "walkable"),
                                   "<layer/><layer>" + ObjectXml(1, 0, "Data\\Tiles\\Decorations\\rug.dds") +
                                       "</layer><layer/>"));
    // The object sits in the second layer, index 1, on tile 1. The empty third layer does not stop
    // the load; with an object in it, the load is refused, as the death test below shows.
    EXPECT_NE(map->GetLayerObject(1, 1), nullptr);
}

class TileMapDeathTest : public ::testing::Test
{
protected:
    // In this style the child process runs the test binary anew instead of continuing from a fork.
    // It is set before each test of this fixture, as the tests rely on EXPECT_DEATH.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TileMapDeathTest, PositionsOutsideTheGridStopTheLoadNamingFileAndElement)
{
    struct Case
    {
        std::string myXml;
        const char* myMessage;
    };
    const std::string wall = "<layer/><layer/>";
    // The messages are regular expressions, hence the escaped brackets, and they number elements
    // from 1. Some of these positions would compute to a valid index: column 4, row 0 gives 4, the
    // first tile of row 1, and column -1, row 1 gives 3, the last tile of row 0. Without the
    // refusal such an entry would change another tile.
    const Case cases[] = {
        {SceneXml(4, 3, TileXml(0, 0, "walkable") + TileXml(4, 0, "walkable")),
         "Tile position \\(col 4, row 0\\) lies outside the 4 x 3 grid in \\[tiles\\] / \\[tile\\] number 2 "
         "in "
         "\\[scenes/test/scene.xml\\]"},
        {SceneXml(4, 3, TileXml(-1, 1, "walkable")), "Tile position \\(col -1, row 1\\) lies outside"},
        {SceneXml(4, 3, TileXml(0, -1, "walkable")), "Tile position \\(col 0, row -1\\) lies outside"},
        {SceneXml(4, 3, TileXml(0, 0, "walkable"), "<layer>" + ObjectXml(4, 2, "x.dds") + "</layer><layer/>"),
         "Object position \\(col 4, row 2\\) lies outside the 4 x 3 grid in \\[layer\\] number 1 / "
         "\\[object\\] "
         "number 1 in \\[scenes/test/scene.xml\\]"},
        {SceneXml(4, 3, TileXml(0, 0, "walkable"),
                  "<layer/><layer>" + ObjectXml(0, 0, "x.dds") + ObjectXml(0, -2, "x.dds") + "</layer>"),
         "Object position \\(col 0, row -2\\) lies outside the 4 x 3 grid in \\[layer\\] number 2 / "
         "\\[object\\] "
         "number 2"},
        {SceneXml(4, 3, TileXml(0, 0, "walkable"), wall + "<layer>" + ObjectXml(0, 0, "x.dds") + "</layer>"),
         "Layer number 3 holds objects, but a map has only 2 layers: \\[layers\\] / \\[layer\\] in "
         "\\[scenes/test/scene.xml\\]"},
    };
    for (const Case& c : cases)
    {
        World world;
        // The load runs and dies in the child process, so the loop goes on to the next case in the
        // parent.
        EXPECT_DEATH(world.Load(c.myXml), c.myMessage);
    }
}

// A tile whose row lies at or past the grid's height has an index past the last tile: it is
// passed over with a warning naming the file and the element, and lands on no other tile.
TEST(TileMap, ATileAtOrPastTheLastRowIsPassedOverWithAWarning)
{
    World world;
    testing::internal::CaptureStderr();
    // On the 4 x 3 grid the entries have the indices 5, 12 and 31. Only 5 is below the 12 tiles;
    // the other two are warned about and the load continues.
    auto map = world.Load(SceneXml(
        4, 3, TileXml(1, 1, "not_walkable") + TileXml(0, 3, "not_walkable") + TileXml(3, 7, "not_walkable")));
    const std::string warnings = testing::internal::GetCapturedStderr();
    // A plain text search, unlike the death tests' patterns, so the brackets stand unescaped.
    EXPECT_NE(
        warnings.find("Tile position (col 0, row 3) lies past the last row of the 4 x 3 grid and is passed "
                      "over: [tiles] / [tile] number 2 in [scenes/test/scene.xml]"),
        std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("[tile] number 3"), std::string::npos) << warnings;
    for (int index = 0; index < 12; ++index)
    {
        // Exactly tile 5 may be blocked. A skipped entry that wrapped round or was clamped to the
        // last row would show up as a second blocked tile.
        EXPECT_EQ(map->GetTile(index)->myType == map->StringToTileType("not_walkable"), index == 5) << index;
    }
}

TEST_F(TileMapDeathTest, SizesThatCannotBePickedStopTheLoad)
{
    World world;
    // The tile list is empty too, which is an error of its own, yet the message is about the
    // sizes: they are checked before the tiles are read.
    EXPECT_DEATH(world.Load(SceneXml(0, 3, "")), "grid and tile sizes in \\[size\\] must be at least 1");
    EXPECT_DEATH(world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 128, 0)),
                 "must be at least 1, got 3 x 3 tiles of 128 x 0 pixels");
    // The grid and tile sizes are valid in themselves here; the load stops because the tile size
    // must equal the mouse map's in both directions. The next two cases differ by one pixel in
    // height and by a smaller tile.
    EXPECT_DEATH(
        world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 256, 64)),
        "The tile mouse map \\[Data\\\\Tiles\\\\Placeholder\\\\color_tile.dds\\] is 128 x 64 pixels, "
        "not the size of the 256 x 64 tiles of \\[scenes/test/scene.xml\\]");
    EXPECT_DEATH(world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 128, 65)),
                 "not the size of");
    // A mouse map larger than a tile sends most picks to the wrong tile.
    EXPECT_DEATH(world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 64, 32)),
                 "is 128 x 64 pixels, not the size of the 64 x 32 tiles");
    // A grid too large to hold is refused before anything is allocated, naming the sizes.
    EXPECT_DEATH(world.Load(SceneXml(2000, 2000, TileXml(0, 0, "walkable"))),
                 "The grid in \\[size\\] must be at most 512 x 512 tiles, "
                 "got 2000 x 2000 tiles of 128 x 64 pixels in \\[scenes/test/scene.xml\\]");
    // 46341 * 46341 = 2147488281 is just past the largest int, 2147483647, so a limit tested on
    // the product of the two sides could overflow. The sides themselves have to be compared.
    EXPECT_DEATH(world.Load(SceneXml(46341, 46341, TileXml(0, 0, "walkable"))), "got 46341 x 46341 tiles");
    // A tile of any size is laid out while the farthest tile's position fits an int; a larger one
    // is then held to the mouse map's size.
    EXPECT_DEATH(world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 100000, 64)),
                 "is 128 x 64 pixels, not the size of the 100000 x 64 tiles");
    // Half the height is 550000000, and the farthest tile of a 3 x 3 grid has col + row = 4. That
    // makes 2200000000, more than an int holds. The 100000 wide tile above reaches only 50000 * 2.
    EXPECT_DEATH(world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable"), "<layer/>", 128, 1100000000)),
                 "The tile size in \\[size\\] is too large for the grid");
    // A depth that, added to a screen y, no int holds.
    EXPECT_DEATH(world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable", "", false, 1e10f))),
                 "Bad value \\[10000000000.0+\\] of attribute \\[z\\] of \\[z-value\\] in \\[tile\\] in "
                 "\\[scenes/test/scene.xml\\]");
    // Offsets are only added to float positions, and depths short of that limit are drawable: both load.
    const std::unique_ptr<TileMap> far =
        world.Load(SceneXml(3, 3, TileXml(0, 0, "walkable", "", false, -5.0e8f, 2.0e6f, -1e10f),
                            "<layer>" + ObjectXml(0, 0, "", 5.0e8f, 1e10f, -3.0e7f) + "</layer><layer/>"));
    EXPECT_EQ(far->GetTile(0)->myZ, -5.0e8f);
    EXPECT_EQ(far->GetTile(0)->mySpriteOffset.x, 2.0e6f);
    EXPECT_EQ(far->GetTile(0)->mySpriteOffset.y, -1e10f);
    // An ASSERT, because the lines below dereference the object.
    ASSERT_NE(far->GetLayerObject(0, 0), nullptr);
    EXPECT_EQ(far->GetLayerObject(0, 0)->mySpriteOffset.x, 1e10f);
    EXPECT_EQ(far->GetLayerObject(0, 0)->mySpriteOffset.y, -3.0e7f);
}

TEST_F(TileMapDeathTest, AMissingMouseMapStopsTheMapBeingBuilt)
{
    // Built in the normal working directory, before the child changes into the empty one, so only
    // the map itself is missing its file.
    World world;
    std::filesystem::create_directories("empty");
    EXPECT_DEATH(
        {
            if (chdir("empty") == 0)
            {
                TileMap map(world.myContext.get());
            }
        },
        "Could not load the tile mouse map \\[Data\\\\Tiles\\\\Placeholder\\\\color_tile.dds\\]");
}

TEST_F(TileMapDeathTest, BrokenFilesStopWithTheReadersMessages)
{
    World world;
    // At least one tile and one layer element must be present: empty lists are refused, not read
    // as an empty map.
    EXPECT_DEATH(world.Load(SceneXml(2, 2, "")), "Could not find second element \\[tile\\] in \\[ tiles\\]");
    EXPECT_DEATH(world.Load(SceneXml(2, 2, TileXml(0, 0, "walkable"), "")),
                 "Could not find second element \\[layer\\] in \\[ layers\\]");
    // A tile complete but for its is-window attribute: the reader does not assume false when it is
    // absent.
    const std::string noWindow =
        "<tile><position col=\"0\" row=\"0\"/><sprite filepath=\"\"/><sprite-offsets x=\"0\" "
        "y=\"0\"/><z-value z=\"64\"/><tile-type type=\"walkable\"/></tile>";
    EXPECT_DEATH(world.Load(SceneXml(2, 2, noWindow)),
                 "Could not find attribute \\[is-window\\] in \\[tile\\]");
    // Building the map succeeds here, as the mouse map can be found; it is the Load of a path that
    // does not exist that stops.
    EXPECT_DEATH(
        {
            TileMap map(world.myContext.get());
            map.Load("scenes/none/scene.xml");
        },
        "Could not open file \\[scenes/none/scene.xml\\]");
}

TEST(TileMap, AMapWhoseFileIsGoneIsWrittenAnewAndOneWhoseFolderIsGoneIsAnError)
{
    World world;
    // A folder of its own, because the test deletes it at the end and other tests use scenes/test.
    auto map = world.Load(SceneXml(2, 2, TileXml(0, 0, "walkable")), "scenes/gone/scene.xml");
    std::filesystem::remove("scenes/gone/scene.xml");
    std::string error;
    // Save does not need the old file: the map in memory is enough to write it again, and the
    // reload below proves the result readable.
    EXPECT_TRUE(map->Save(error)) << error;
    TileMap reloaded(world.myContext.get());
    reloaded.Load("scenes/gone/scene.xml");
    EXPECT_EQ(reloaded.GetWidth(), 2);

    std::filesystem::remove_all("scenes/gone");
    // Save reports failure through its return value and the error text instead of stopping the
    // program, and it does not create the missing folder, as the last check confirms.
    EXPECT_FALSE(map->Save(error));
    // rfind with position 0 can match only at the start, so this checks the first line and leaves
    // the reason after it open.
    EXPECT_EQ(error.rfind("Could not save file [scenes/gone/scene.xml]\n", 0), 0u) << error;
    EXPECT_FALSE(std::filesystem::exists("scenes/gone"));
}

TEST_F(TileMapDeathTest, LoadingTwiceAndIndicesOutsideTheGridAreCallersErrors)
{
    World world;
    auto map = world.Load(SceneXml(2, 2, TileXml(0, 0, "walkable")));
    // A TileMap can be loaded once: its arrays are already set up, and a second Init asserts. To
    // read a file again, build a new map, as the reload tests do.
    EXPECT_DEATH(map->Load("scenes/test/scene.xml"), "CALLED INIT ON AN ALREADY INITED GROWINGARRAY");
    // A 2 x 2 map has indices 0 to 3, so 4 is the first one past the end. Unlike GetTileAt, which
    // answers null, access by index treats a bad value as the caller's mistake.
    EXPECT_DEATH(map->GetTile(4), "OUT OF BOUNDS ERROR");
    EXPECT_DEATH(map->SetTileType(-1, 8), "OUT OF BOUNDS ERROR");
    // Layers are numbered 0 and 1. Tile 0 is valid, so it is the layer that is refused, with a
    // message of its own.
    EXPECT_DEATH(map->GetLayerObject(2, 0), "Index >= size");
}
} // namespace
