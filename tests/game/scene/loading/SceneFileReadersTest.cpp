// The readers of a scene folder's small files, and the one tile-position check every reader goes
// through: a position off the grid stops the load naming the file, the element and the position;
// the objectives file may be left out but not broken; end conditions with their turn limit and zone;
// an empty enemy list.
#include "LoaderWorld.h"

#include "events/Objectives.h"
#include "loading/CharactersFile.h"
#include "loading/ObjectPlacement.h"
#include "loading/SceneFileReaders.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "objects/AnimatedDestroyableObject.h"
#include "objects/DestroyableObject.h"
#include "state/SceneZone.h"

#include <gtest/gtest.h>

#include <cstdio>

using loadertest::LoaderWorld;

namespace
{
// Each test builds its own LoaderWorld, takes the scene from Yard() and the loader from Loader(),
// writes a small XML file and passes its path to one of the loading functions. Accepted input is
// checked on the scene afterwards. Refused input ends the process, so it is read inside
// EXPECT_DEATH, where a child process dies and the scene of the running test stays as it was.
class SceneFileReadersTest : public ::testing::Test
{
protected:
    // In this style the child starts the test again from its beginning, so the setup and the file
    // writes ahead of a death check are repeated in the child before the refused read.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    LoaderWorld myWorld;
};

TEST_F(SceneFileReadersTest, EveryReaderRefusesATilePositionOffTheGridNamingFileElementAndPosition)
{
    // The yard has 4 rows and 6 columns, so row 3, col 5 is the last position on the grid. The
    // cases step over each edge in turn: col 6 is one too far east, row -1 too far north, row 4
    // one too far south.
    Scene& scene = myWorld.Yard();
    SceneLoader& loader = myWorld.Loader();
    const std::string character =
        "<player-characters><character><Name aName=\"hillbilly\"/><sprite-offset x=\"0\" y=\"0\"/>"
        "<position row=\"4\" col=\"0\"/></character></player-characters>";
    // The readers differ in their arguments: LoadCamera takes the tile map where the others take
    // the scene. Wrapping each in a lambda that needs only the path lets one loop run them all.
    const struct
    {
        const char* myFile;
        std::string myBody;
        std::function<void(const std::string&)> myRead;
        // A regular expression, hence the escaped square brackets, which would otherwise be read
        // as a set of characters. It holds just the part that differs between cases; the loop
        // appends the grid size.
        const char* myExpected;
    } cases[] = {
        {"objects.xml",
         "<objects><normal-objects><object><type name=\"crate_stack\"/><position row=\"0\" col=\"6\"/>"
         "</object></normal-objects></objects>",
         [&](const std::string& aPath) { LoadObjects(loader, scene, aPath); },
         "row 0, col 6 of \\[position\\] in \\[object\\] in \\[scenes/reader/objects.xml\\] is off the map"},
        {"doors.xml",
         "<objects><door-objects><object><type name=\"wooden_door_rows\"/><position row=\"1\" col=\"1\"/>"
         "<inner-waypoint row=\"-1\" col=\"1\"/></object></door-objects></objects>",
         [&](const std::string& aPath) { LoadObjects(loader, scene, aPath); },
         "row -1, col 1 of \\[inner-waypoint\\] in \\[object\\]"},
        {"characters.xml", character, [&](const std::string& aPath) { LoadCharacters(loader, scene, aPath); },
         "row 4, col 0 of \\[position\\] in \\[character\\] in \\[scenes/reader/characters.xml\\]"},
        {"enemies.xml",
         "<enemies><enemy><type id=\"revenuer\"/><position row=\"2\" col=\"9\"/></enemy></enemies>",
         [&](const std::string& aPath) { LoadEnemies(loader, scene, aPath); },
         "row 2, col 9 of \\[position\\]"},
        {"camera.xml", "<camera-data><position row=\"40\" col=\"1\"/></camera-data>",
         [&](const std::string& aPath) { LoadCamera(loader, scene.myTileMap, aPath); },
         "row 40, col 1 of \\[position\\] in \\[camera-data\\]"},
    };
    for (const auto& testCase : cases)
    {
        const std::string path = LoaderWorld::File(testCase.myFile, testCase.myBody);
        // The ".*" skips whatever stands between the position and the grid size, so a case may
        // stop early, as the door one does by leaving out the file name.
        EXPECT_DEATH(testCase.myRead(path), std::string(testCase.myExpected) +
                                                ".*it has 4 rows \\(0 to 3\\) and 6 "
                                                "columns \\(0 to 5\\)")
            << testCase.myFile;
    }
}

// An unknown name must be reported together with the place in the scene's data that asked for it,
// whether it names an enemy, a plain object or a door.
TEST_F(SceneFileReadersTest, UnknownTypesAreRefusedNamingTheFileAndLine)
{
    Scene& scene = myWorld.Yard();
    SceneLoader& loader = myWorld.Loader();
    // Plain objects and doors go through the same reader; the element around the object decides
    // which kind is built, and so which error text is expected.
    const auto objects = [&](const std::string& aPath) { LoadObjects(loader, scene, aPath); };
    const struct
    {
        const char* myFile;
        std::string myBody;
        std::function<void(const std::string&)> myRead;
        // The line breaks in these patterns are matched literally, so the place has to follow the
        // error text in that order.
        std::string myExpected;
    } cases[] = {
        {"enemies.xml",
         "<enemies>\n<enemy><type id=\"ghost\"/><position row=\"1\" col=\"1\"/></enemy></enemies>",
         [&](const std::string& aPath) { LoadEnemies(loader, scene, aPath); },
         "Tried to create an unknown enemy type: ghost\nNo type \\[ghost\\] in \\[Data.enemytypes.xml\\], "
         "named "
         "in \\[scenes/reader/enemies.xml\\], line 2"},
        // The factory's text stays; the second line names where the data asks for the type.
        {"objects.xml",
         "<objects><normal-objects><object><type name=\"no_such_thing\"/><position row=\"0\" col=\"0\"/>"
         "</object></normal-objects></objects>",
         objects,
         "Tried to create an unkown object type \\[no_such_thing\\]\nNo type \\[no_such_thing\\] in "
         "\\[Data.objecttypes.xml\\]; named here:\nAt \\[scenes/reader/objects.xml\\], line [0-9]+"},
        {"objects.xml",
         "<objects><door-objects><object><type name=\"no_such_door\"/><position row=\"1\" col=\"1\"/>"
         "</object></door-objects></objects>",
         objects,
         "Tried to create an unkown destroyable object type \\[no_such_door\\].*\nAt "
         "\\[scenes/reader/objects.xml\\], line [0-9]+"},
    };
    for (const auto& testCase : cases)
    {
        const std::string path = LoaderWorld::File(testCase.myFile, testCase.myBody);
        // Two cases write objects.xml, so a failure prints the body, which tells them apart where
        // the file name would not.
        EXPECT_DEATH(testCase.myRead(path), testCase.myExpected) << testCase.myBody;
    }
}

TEST_F(SceneFileReadersTest, ObjectivesMayBeLeftOutButAFileThatIsThereMustRead)
{
    Scene& scene = myWorld.Yard();
    // Recording starts before the load, so that an objective announced while loading would be
    // caught.
    myWorld.Record({ADD_OBJECTIVE});
    LoadObjectives(myWorld.Loader(), scene, "scenes/reader/none.xml");
    // The scene handler and the enemy handler each have their own pointer to the objectives, and
    // without a file both have to stay null.
    EXPECT_EQ(scene.mySceneHandler.myObjectives, nullptr);
    EXPECT_EQ(scene.myEnemyHandler.myObjectives, nullptr);
    // Posted messages are handed out here. Checking the recorder before this call would find it
    // empty even if an objective had been posted.
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_TRUE(myWorld.Recorded(ADD_OBJECTIVE).empty());

    // The tags are never closed, so the file exists but cannot be parsed. It is reported with the
    // same text as a file that could not be opened, and is not taken for one that was left out.
    const std::string broken = tilemaptest::WriteText("scenes/reader/broken.xml", "<Global><objectives>");
    EXPECT_DEATH(LoadObjectives(myWorld.Loader(), scene, broken),
                 "Could not open file \\[scenes/reader/broken.xml\\]");
    // Well-formed but without a single objective: once the file is there, it must hold at least
    // one.
    const std::string empty = LoaderWorld::File("empty.xml", "<objectives/>");
    EXPECT_DEATH(LoadObjectives(myWorld.Loader(), scene, empty),
                 "Could not find second element \\[objective\\]");
}

// The still the squad guards is of an animated kind: built as a plain one it had no picture and
// stood invisible in its shed. Animated, it is drawn, yet as a target it keeps its tiles when it
// goes and is reported to the enemies' objectives, as a plain target is.
TEST_F(SceneFileReadersTest, AnObjectiveTargetOfAnAnimatedKindIsDrawnAndStaysAKeyObjective)
{
    Scene& scene = myWorld.Yard();
    // A printf pattern whose four gaps take the id, the type name, the row and the column, in that
    // order.
    const std::string objective =
        "<objective><objective-id value=\"%s\"/><object><type name=\"%s\"/><position row=\"%d\" "
        "col=\"%d\"/></object><objective-output value=\"o\"/><objective-won-output value=\"w\"/>"
        "<objective-lost-output value=\"l\"/></objective>";
    // snprintf cuts off what does not fit, and a cut objective would no longer be valid XML. The
    // filled pattern stays under 300 characters, so 400 leaves room for longer names.
    char still[400];
    char barrel[400];
    std::snprintf(still, sizeof(still), objective.c_str(), "guard_the_still", "still", 1, 1);
    std::snprintf(barrel, sizeof(barrel), objective.c_str(), "guard_the_barrel", "barrel", 2, 4);
    LoadObjectives(
        myWorld.Loader(), scene,
        LoaderWorld::File("targets.xml", std::string("<objectives>") + still + barrel + "</objectives>"));
    Objectives& objectives = *scene.mySceneHandler.myObjectives;
    DestroyableObject* stillTarget = objectives.GetTarget("guard_the_still");
    DestroyableObject* barrelTarget = objectives.GetTarget("guard_the_barrel");
    // The pointers are followed further down, so a missing target has to end the test here.
    ASSERT_NE(stillTarget, nullptr);
    ASSERT_NE(barrelTarget, nullptr);
    EXPECT_NE(dynamic_cast<AnimatedDestroyableObject*>(stillTarget), nullptr);
    EXPECT_NE(stillTarget->mySprite, nullptr) << "the still has a picture";
    // The barrel is the counterpart: a plain kind must not become animated, yet it has a picture
    // too.
    EXPECT_EQ(dynamic_cast<AnimatedDestroyableObject*>(barrelTarget), nullptr);
    EXPECT_NE(barrelTarget->mySprite, nullptr);

    TileMap& map = scene.myTileMap;
    // The index is copied while the target still exists, since the objective gives up its target
    // once the still is destroyed and the tile is looked up again after that.
    const int stillTile = stillTarget->myTileIndex;
    EXPECT_EQ(map.GetTileType(stillTile), TILE_DESTROYABLE_OBJECT);
    objectives.ModifyHP("guard_the_still", -100000.0f);
    scene.mySceneHandler.UpdateDestroyableObjects(map);
    EXPECT_FALSE(objectives.IsActive("guard_the_still")) << "reported to the enemies' objectives";
    EXPECT_EQ(objectives.GetTarget("guard_the_still"), nullptr);
    // Both objectives came from one file, so this shows that losing the still ends its own
    // objective and leaves the other running.
    EXPECT_TRUE(objectives.IsActive("guard_the_barrel"));
    EXPECT_EQ(map.GetTileType(stillTile), TILE_DESTROYABLE_OBJECT) << "the wreck keeps its tile";
}

TEST_F(SceneFileReadersTest, EndConditionsSetTheTurnLimitAndTheZoneAndRefuseARepeatedId)
{
    Scene& scene = myWorld.Yard();
    // Condition ids are matched as text, so they must be spelled just as the loader knows them.
    LoadEndSceneConditions(
        myWorld.Loader(), scene,
        LoaderWorld::File(
            "ok.xml", "<endscene-conditions>"
                      "<endscene-condition><condition id=\"turns_passed\" turns=\"7\"/></endscene-condition>"
                      "<endscene-condition><condition id=\"alive_charactes_in_zone\" x=\"1\" "
                      "y=\"2\" size-east=\"3\" size-south=\"2\"/></endscene-condition>"
                      "</endscene-conditions>"));
    EXPECT_EQ(scene.myTurnLimit, 7);
    ASSERT_NE(scene.myZone, nullptr);
    // In the file x is the column and y the row, so the zone starts at column 1, row 2 and is 3
    // columns wide and 2 rows high.
    EXPECT_EQ(scene.myZone->myFirstColumn, 1);
    EXPECT_EQ(scene.myZone->myFirstRow, 2);
    EXPECT_EQ(scene.myZone->myColumnCount, 3);
    EXPECT_EQ(scene.myZone->myRowCount, 2);
    EXPECT_NE(scene.myEndSceneConditions, nullptr);

    // The turn counts differ, 7 and 8, but the id alone makes the second condition a repeat.
    const std::string twice = LoaderWorld::File(
        "twice.xml", "<endscene-conditions>"
                     "<endscene-condition><condition id=\"turns_passed\" turns=\"7\"/></endscene-condition>"
                     "<endscene-condition><condition id=\"turns_passed\" turns=\"8\"/></endscene-condition>"
                     "</endscene-conditions>");
    EXPECT_DEATH(LoadEndSceneConditions(myWorld.Loader(), scene, twice),
                 "Tried to add the same EndSceneConditionID twice.");
    const std::string noTurns =
        LoaderWorld::File("noturns.xml", "<endscene-conditions><endscene-condition><condition "
                                         "id=\"turns_passed\"/></endscene-condition></endscene-conditions>");
    EXPECT_DEATH(LoadEndSceneConditions(myWorld.Loader(), scene, noTurns),
                 "Could not find name \\[turns\\] in \\[condition\\]");
}

// A wake-up range is any float: one no distance undercuts leaves the enemy asleep, so it is kept as
// written, never refused.
TEST_F(SceneFileReadersTest, AnyWakeUpRangeLoadsTheEnemyDormantWithThatRange)
{
    Scene& scene = myWorld.Yard();
    const struct
    {
        const char* myText;
        float myRange;
    } cases[] = {{"-5", -5.0f}, {"-1", -1.0f},           {"0", 0.0f},
                 {"6", 6.0f},   {"2500000", 2500000.0f}, {"1e30", 1e30f}};
    for (const auto& testCase : cases)
    {
        // Emptying the list first makes the count of 1 and the index 0 below refer to this case's
        // enemy.
        scene.mySceneHandler.myEnemies.DeleteAll();
        LoadEnemies(
            myWorld.Loader(), scene,
            LoaderWorld::File("ranges.xml", std::string("<enemies><enemy><type id=\"revenuer\"/>"
                                                        "<position row=\"1\" col=\"1\"/><aggro-range r=\"") +
                                                testCase.myText + "\"/></enemy></enemies>"));
        ASSERT_EQ(scene.mySceneHandler.myEnemies.Count(), 1) << testCase.myText;
        const Character& enemy = *scene.mySceneHandler.myEnemies[0];
        EXPECT_TRUE(enemy.myHasAggroRange) << testCase.myText;
        // An exact comparison works because the range is stored as read, without clamping or
        // arithmetic.
        EXPECT_EQ(enemy.myAggroRange, testCase.myRange) << testCase.myText;
        // Every case puts its enemy on row 1, col 1, so the tile is made walkable again, keeping
        // its base type, before the next load. This has to happen while the enemy exists, as its
        // tile index is needed.
        scene.myTileMap.SetTileTypes(enemy.myTileIndex, TILE_WALKABLE,
                                     scene.myTileMap.GetTile(enemy.myTileIndex)->myBaseType);
    }
}

// The turn limit is compared with the round for equality (-1 is never) and the zone is only asked
// whether it holds a tile: any ints load as written, sums past the int range included.
TEST_F(SceneFileReadersTest, AnyTurnLimitAndAnyZoneLoadAsWritten)
{
    Scene& scene = myWorld.Yard();
    // Six loads into one scene with the same id also show that a repeat is refused within one
    // file, not across loads: each load simply replaces the limit.
    for (const int turns : {-1, 0, 1, 7, 2000000, 2147483647})
    {
        LoadEndSceneConditions(
            myWorld.Loader(), scene,
            LoaderWorld::File("turns.xml",
                              "<endscene-conditions><endscene-condition><condition id=\"turns_passed\" "
                              "turns=\"" +
                                  std::to_string(turns) + "\"/></endscene-condition></endscene-conditions>"));
        EXPECT_EQ(scene.myTurnLimit, turns);
    }
    // In the first two cases 4 + 2147483647 is past the largest int, yet column 5 must be inside
    // and column 3, left of the start, outside. A start of -3 with size 9 reaches over column 0,
    // while a size of 0 or less holds nothing.
    const struct
    {
        const char* myZone;
        int myColumn;
        int myRow;
        bool myHeld;
    } cases[] = {
        {"x=\"4\" y=\"2\" size-east=\"2147483647\" size-south=\"1\"", 5, 2, true},
        {"x=\"4\" y=\"2\" size-east=\"2147483647\" size-south=\"1\"", 3, 2, false},
        {"x=\"2147483647\" y=\"2147483647\" size-east=\"2147483647\" size-south=\"2147483647\"", 5, 3, false},
        {"x=\"9\" y=\"9\" size-east=\"1\" size-south=\"1\"", 5, 3, false},
        {"x=\"-3\" y=\"-3\" size-east=\"9\" size-south=\"9\"", 0, 0, true},
        {"x=\"1\" y=\"1\" size-east=\"0\" size-south=\"-4\"", 1, 1, false},
    };
    for (const auto& testCase : cases)
    {
        LoadEndSceneConditions(
            myWorld.Loader(), scene,
            LoaderWorld::File("zone.xml", std::string("<endscene-conditions><endscene-condition>"
                                                      "<condition id=\"alive_charactes_in_zone\" ") +
                                              testCase.myZone +
                                              "/></endscene-condition></endscene-conditions>"));
        ASSERT_NE(scene.myZone, nullptr) << testCase.myZone;
        // Contains takes the column first, the reverse of the row and col order used for positions
        // in the files.
        EXPECT_EQ(scene.myZone->Contains(testCase.myColumn, testCase.myRow), testCase.myHeld)
            << testCase.myZone;
    }
}

TEST_F(SceneFileReadersTest, AnEmptyEnemyListPlacesNobodyAndAMissingOneStops)
{
    Scene& scene = myWorld.Yard();
    LoadEnemies(myWorld.Loader(), scene, LoaderWorld::File("enemies.xml", "<enemies/>"));
    EXPECT_EQ(scene.mySceneHandler.myEnemies.Count(), 0);
    // The file can be read, but its list has another name. That counts as missing and stops the
    // load, unlike an empty list.
    const std::string none = LoaderWorld::File("noenemies.xml", "<monsters/>");
    EXPECT_DEATH(LoadEnemies(myWorld.Loader(), scene, none), "Could not find element \\[enemies\\]");
}
} // namespace
