// The readers of a scene folder's small files, and the one tile-position check every reader goes
// through: a position off the grid stops the load naming the file, the element and the position;
// the objectives file may be left out but not broken; end conditions with their turn limit and zone;
// an empty enemy list.
#include "LoaderWorld.h"

#include "scene/events/Objectives.h"
#include "scene/loading/CharactersFile.h"
#include "scene/loading/ObjectPlacement.h"
#include "scene/loading/SceneFileReaders.h"
#include "scene/map/TileMap.h"
#include "scene/map/TileType.h"
#include "scene/objects/AnimatedDestroyableObject.h"
#include "scene/objects/DestroyableObject.h"
#include "scene/state/SceneZone.h"

#include <gtest/gtest.h>

#include <cstdio>

using loadertest::LoaderWorld;

namespace
{
class SceneFileReadersTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    LoaderWorld myWorld;
};

TEST_F(SceneFileReadersTest, EveryReaderRefusesATilePositionOffTheGridNamingFileElementAndPosition)
{
    Scene& scene = myWorld.Yard();
    SceneLoader& loader = myWorld.Loader();
    const std::string character =
        "<player-characters><character><Name aName=\"hillbilly\"/><sprite-offset x=\"0\" y=\"0\"/>"
        "<position row=\"4\" col=\"0\"/></character></player-characters>";
    const struct
    {
        const char* myFile;
        std::string myBody;
        std::function<void(const std::string&)> myRead;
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
        {"endconditions.xml",
         "<endscene-conditions><endscene-condition><condition id=\"alive_charactes_in_zone\" x=\"6\" y=\"2\" "
         "size-east=\"1\" size-south=\"1\"/></endscene-condition></endscene-conditions>",
         [&](const std::string& aPath) { LoadEndSceneConditions(loader, scene, aPath); },
         "row 2, col 6 of \\[condition\\]"},
    };
    for (const auto& testCase : cases)
    {
        const std::string path = LoaderWorld::File(testCase.myFile, testCase.myBody);
        EXPECT_DEATH(testCase.myRead(path), std::string(testCase.myExpected) +
                                                ".*it has 4 rows \\(0 to 3\\) and 6 "
                                                "columns \\(0 to 5\\)")
            << testCase.myFile;
    }
}

TEST_F(SceneFileReadersTest, NumbersOutsideTheirRangeAndUnknownTypesAreRefusedNamingTheFileAndLine)
{
    Scene& scene = myWorld.Yard();
    SceneLoader& loader = myWorld.Loader();
    const auto zone = [](const std::string& aSizes)
    {
        return "<endscene-conditions><endscene-condition><condition id=\"alive_charactes_in_zone\" x=\"4\" "
               "y=\"2\" " +
               aSizes + "/></endscene-condition></endscene-conditions>";
    };
    const auto conditions = [&](const std::string& aPath) { LoadEndSceneConditions(loader, scene, aPath); };
    const auto objects = [&](const std::string& aPath) { LoadObjects(loader, scene, aPath); };
    const struct
    {
        const char* myFile;
        std::string myBody;
        std::function<void(const std::string&)> myRead;
        std::string myExpected;
    } cases[] = {
        // The far corner is checked as a size, so a size that would wrap the sum is named as written.
        {"endconditions.xml", zone("size-east=\"2147483647\" size-south=\"1\""), conditions,
         "Bad value \\[2147483647\\] of attribute \\[size-east\\] of \\[condition\\] in "
         "\\[endscene-condition\\] in \\[scenes/reader/endconditions.xml\\]: it must be a number from 1 to 2"
         "\nAt \\[scenes/reader/endconditions.xml\\], line [0-9]+"},
        {"endconditions.xml", zone("size-east=\"3\" size-south=\"1\""), conditions,
         "Bad value \\[3\\] of attribute \\[size-east\\].*from 1 to 2"},
        {"endconditions.xml", zone("size-east=\"1\" size-south=\"0\""), conditions,
         "Bad value \\[0\\] of attribute \\[size-south\\].*from 1 to 2"},
        {"endconditions.xml",
         "<endscene-conditions><endscene-condition><condition id=\"turns_passed\" turns=\"0\"/>"
         "</endscene-condition></endscene-conditions>",
         conditions, "Bad value \\[0\\] of attribute \\[turns\\] of \\[condition\\]"},
        {"enemies.xml",
         "<enemies><enemy><type id=\"revenuer\"/><position row=\"1\" col=\"1\"/><aggro-range r=\"-5\"/>"
         "</enemy></enemies>",
         [&](const std::string& aPath) { LoadEnemies(loader, scene, aPath); },
         "Bad value \\[-5\\] of \\[aggro-range\\] in \\[enemy\\] in \\[scenes/reader/enemies.xml\\]"},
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
        EXPECT_DEATH(testCase.myRead(path), testCase.myExpected) << testCase.myBody;
    }
}

TEST_F(SceneFileReadersTest, ObjectivesMayBeLeftOutButAFileThatIsThereMustRead)
{
    Scene& scene = myWorld.Yard();
    myWorld.Record({ADD_OBJECTIVE});
    LoadObjectives(myWorld.Loader(), scene, "scenes/reader/none.xml");
    EXPECT_EQ(scene.mySceneHandler.myObjectives, nullptr);
    EXPECT_EQ(scene.myEnemyHandler.myObjectives, nullptr);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_TRUE(myWorld.Recorded(ADD_OBJECTIVE).empty());

    const std::string broken = tilemaptest::WriteText("scenes/reader/broken.xml", "<Global><objectives>");
    EXPECT_DEATH(LoadObjectives(myWorld.Loader(), scene, broken),
                 "Could not open file \\[scenes/reader/broken.xml\\]");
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
    const std::string objective =
        "<objective><objective-id value=\"%s\"/><object><type name=\"%s\"/><position row=\"%d\" "
        "col=\"%d\"/></object><objective-output value=\"o\"/><objective-won-output value=\"w\"/>"
        "<objective-lost-output value=\"l\"/></objective>";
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
    ASSERT_NE(stillTarget, nullptr);
    ASSERT_NE(barrelTarget, nullptr);
    EXPECT_NE(dynamic_cast<AnimatedDestroyableObject*>(stillTarget), nullptr);
    EXPECT_NE(stillTarget->mySprite, nullptr) << "the still has a picture";
    EXPECT_EQ(dynamic_cast<AnimatedDestroyableObject*>(barrelTarget), nullptr);
    EXPECT_NE(barrelTarget->mySprite, nullptr);

    TileMap& map = scene.myTileMap;
    const int stillTile = stillTarget->myTileIndex;
    EXPECT_EQ(map.GetTileType(stillTile), TILE_DESTROYABLE_OBJECT);
    objectives.ModifyHP("guard_the_still", -100000.0f);
    scene.mySceneHandler.UpdateDestroyableObjects(map);
    EXPECT_FALSE(objectives.IsActive("guard_the_still")) << "reported to the enemies' objectives";
    EXPECT_EQ(objectives.GetTarget("guard_the_still"), nullptr);
    EXPECT_TRUE(objectives.IsActive("guard_the_barrel"));
    EXPECT_EQ(map.GetTileType(stillTile), TILE_DESTROYABLE_OBJECT) << "the wreck keeps its tile";
}

TEST_F(SceneFileReadersTest, EndConditionsSetTheTurnLimitAndTheZoneAndRefuseARepeatedId)
{
    Scene& scene = myWorld.Yard();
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
    EXPECT_EQ(scene.myZone->myFirstColumn, 1);
    EXPECT_EQ(scene.myZone->myFirstRow, 2);
    EXPECT_EQ(scene.myZone->myColumnCount, 3);
    EXPECT_EQ(scene.myZone->myRowCount, 2);
    EXPECT_NE(scene.myEndSceneConditions, nullptr);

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
    // A zone wider than the grid would make its far corner a sum that no int holds.
    const std::string wide = LoaderWorld::File(
        "wide.xml",
        "<endscene-conditions><endscene-condition><condition id=\"alive_charactes_in_zone\" x=\"1\" "
        "y=\"2\" size-east=\"2147483647\" size-south=\"2\"/></endscene-condition>"
        "</endscene-conditions>");
    EXPECT_DEATH(LoadEndSceneConditions(myWorld.Loader(), scene, wide),
                 "Bad value \\[2147483647\\] of attribute \\[size-east\\] of \\[condition\\].*wide.xml");
}

TEST_F(SceneFileReadersTest, AnEmptyEnemyListPlacesNobodyAndAMissingOneStops)
{
    Scene& scene = myWorld.Yard();
    LoadEnemies(myWorld.Loader(), scene, LoaderWorld::File("enemies.xml", "<enemies/>"));
    EXPECT_EQ(scene.mySceneHandler.myEnemies.Count(), 0);
    const std::string none = LoaderWorld::File("noenemies.xml", "<monsters/>");
    EXPECT_DEATH(LoadEnemies(myWorld.Loader(), scene, none), "Could not find element \\[enemies\\]");
}
} // namespace
