// A scene folder becomes a running scene: the fixture folder loads on the scene loading thread with
// the post office locked, everything it places is where its files say, what the load posted is
// delivered after it with "start_event" last, and the scene then runs real frames headless; the
// bundled farmstead loads the same way; a load that ends in an error, and an owner that goes away
// during a load, leave the post office unlocked.
#include "SceneWorld.h"
#include "WarningRecorder.h"

#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "effects/AnimatedEffect.h"
#include "events/Objectives.h"
#include "loading/LoadScene.h"
#include "loading/LoadingSceneThread.h"
#include "objects/AnimatedDestroyableObject.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/PickupObject.h"
#include "state/SceneZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace
{
const char* const FOLDER = "scenes\\loader\\";

class SceneLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all("scenes/loader");
        std::filesystem::create_directories("scenes");
        std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/scenes/loader", "scenes/loader",
                              std::filesystem::copy_options::recursive);
        myWorld.Record({SCRIPTED_EVENT, ADD_OBJECTIVE});
    }

    SceneLoader& Loader() { return myWorld.myContext->myFactoryWrapper->mySceneLoader; }

    // Polls as a loading screen does, frame by frame, for at most two minutes (a sanitizer build on
    // a busy machine takes a minute for the bundled scene).
    static void WaitFor(const LoadingSceneThread& aThread)
    {
        for (int i = 0; i < 12000 && !aThread.IsDone(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(aThread.IsDone());
    }

    Scene& LoadOnWorker(const std::string& aFolder)
    {
        LoadingSceneThread thread(myWorld.myContext.get());
        bool lockedDuringLoad = false;
        SceneLoader& loader = Loader();
        PostMaster& postMaster = myWorld.myPostMaster;
        thread.Start(
            [&]()
            {
                lockedDuringLoad = postMaster.myIsLocked;
                return LoadScene(aFolder, loader);
            });
        WaitFor(thread);
        // The frames that run meanwhile deliver nothing.
        postMaster.DeliverMessages();
        EXPECT_TRUE(myWorld.myRecorder.myMessages.empty());
        myWorld.myScene.reset(thread.TakeScene());
        EXPECT_TRUE(lockedDuringLoad);
        EXPECT_FALSE(postMaster.myIsLocked);
        return *myWorld.myScene;
    }

    scenetest::SceneWorld myWorld;
};

TEST_F(SceneLoaderTest, TheFixtureFolderLoadsOnTheWorkerAndRunsFrames)
{
    WarningRecorder warnings;
    Scene& scene = LoadOnWorker(FOLDER);
    // The door's "True" is the one odd value of the folder: it does not lock, and says so.
    EXPECT_EQ(warnings.CountContaining({"[locked] value [True] of the door [wooden_door_columns]",
                                        "scenes\\loader\\objects.xml", "not locked", "line "}),
              1);
    EXPECT_EQ(warnings.Lines().size(), 1u);
    SceneHandler& handler = scene.mySceneHandler;
    TileMap& map = scene.myTileMap;

    ASSERT_EQ(handler.myPlayerCharacters.Count(), 3);
    const char* names[] = {"hillbilly", "granny", "bootlegger"};
    const int tiles[] = {0, 1, 6};
    for (int i = 0; i < 3; ++i)
    {
        PlayerControlledCharacter& player = *handler.myPlayerCharacters[i];
        EXPECT_EQ(player.myName, names[i]);
        EXPECT_EQ(player.myTileIndex, tiles[i]);
        EXPECT_EQ(player.myCharacterIndex, i);
        EXPECT_EQ(map.GetTileType(tiles[i]), TILE_PLAYER_CHARACTER);
        EXPECT_EQ(player.GetPosition().x, std::ceil(map.GetTilePosition(tiles[i]).x));
        EXPECT_EQ(player.myZ, 3.0f);
        EXPECT_EQ(player.mySpriteOffset.x, 1.5f);
        EXPECT_EQ(player.myMuzzleAnimationPaths[7], "Data\\Animations\\MuzzleFlare\\flare_");
        ASSERT_NE(player.myAnimations, nullptr);
    }
    EXPECT_FLOAT_EQ(handler.myPlayerCharacters[2]->myActionPoints, 6.0f);
    EXPECT_FLOAT_EQ(handler.myPlayerCharacters[1]->myHealth, 90.0f);
    EXPECT_EQ(handler.myPlayerCharacters[0]->myFootstepSoundGroup, "footsteps");

    ASSERT_EQ(handler.myEnemies.Count(), 2);
    EXPECT_TRUE(handler.myEnemies[0]->myHasAggroRange);
    EXPECT_FLOAT_EQ(handler.myEnemies[0]->myAggroRange, 300.0f);
    EXPECT_FALSE(handler.myEnemies[1]->myHasAggroRange);
    EXPECT_EQ(map.GetTileType(29), TILE_CHARACTER);

    // Groups in their fixed order, whatever the file's: the crate, the lantern, then the
    // objective's barrel.
    ASSERT_EQ(handler.myStaticObjects.Count(), 1);
    EXPECT_EQ(handler.myStaticObjects[0]->myFootprint.Count(), 4);
    EXPECT_EQ(map.GetTileType(19), TILE_OBJECT);
    ASSERT_EQ(handler.myDestroyableObjects.Count(), 3);
    EXPECT_EQ(handler.myDestroyableObjects[0]->myTypeName, "crate");
    EXPECT_TRUE(handler.myDestroyableObjects[0]->myEventId.empty()) << "event-id without event-action";
    EXPECT_NE(dynamic_cast<AnimatedDestroyableObject*>(handler.myDestroyableObjects[1]), nullptr);
    EXPECT_EQ(handler.myDestroyableObjects[1]->myEventId, "lantern_out");
    ASSERT_EQ(handler.myPickups.Count(), 1);
    EXPECT_EQ(map.GetTileType(12), TILE_WALKABLE);
    ASSERT_EQ(handler.myDoors.Count(), 1);
    EXPECT_FALSE(handler.myDoors[0]->myIsLocked) << "only exactly \"true\" locks";
    EXPECT_EQ(handler.myDoors[0]->myInnerWaypoint, 3);
    EXPECT_EQ(handler.myDoors[0]->myOuterWaypoint, 15);

    EXPECT_EQ(scene.myTurnLimit, 12);
    ASSERT_NE(scene.myZone, nullptr);
    EXPECT_EQ(scene.myZone->myFirstColumn, 3);
    EXPECT_EQ(scene.myZone->myRowCount, 2);
    ASSERT_NE(handler.myObjectives, nullptr);
    EXPECT_EQ(scene.myEnemyHandler.myObjectives, handler.myObjectives.get());
    EXPECT_EQ(scene.myEnemyHandler.myState, 5);
    EXPECT_EQ(handler.myObjectives->GetTarget("guard_the_barrel"), handler.myDestroyableObjects[2]);
    EXPECT_EQ(handler.myObjectives->GetTarget("hold_on"), nullptr);

    ASSERT_EQ(handler.myAnimationHandler.myEffects.Count(), 1);
    EXPECT_EQ(handler.myAnimationHandler.myEffects[0]->myAnimation->myCurrentFrame, 2);
    EXPECT_EQ(handler.myAnimationHandler.myFilePath, "scenes\\loader\\animatedeffects.xml");
    EXPECT_EQ(scene.myMusicPath, "Data\\Sounds\\music\\scene.mp3");
    EXPECT_EQ(scene.myBoss, nullptr);

    // The camera centres the start tile.
    const Vector2<float> start = map.GetTilePosition(15);
    EXPECT_EQ(myWorld.myCamera->myPosition.x, start.x - 512.0f);
    EXPECT_EQ(myWorld.myCamera->myPosition.y, start.y - 384.0f);

    // Everything the load posted goes out in the first frame after it, "start_event" last.
    ASSERT_TRUE(myWorld.Frame());
    const std::vector<Message> objectives = myWorld.Recorded(ADD_OBJECTIVE);
    ASSERT_EQ(objectives.size(), 2u);
    std::string text;
    EXPECT_TRUE(objectives[0].TryGet("new-map-path", text));
    EXPECT_EQ(text, "Data\\Gui\\map_two.dds");
    EXPECT_FALSE(objectives[1].TryGet("new-map-path", text));
    objectives[1].TryGet("objective-lost-msg", text);
    EXPECT_EQ(text, "%rGave way");
    std::string lastEventId;
    int lastStart = -1;
    int lastObjective = -1;
    for (int i = 0; i < static_cast<int>(myWorld.myRecorder.myMessages.size()); ++i)
    {
        const Message& message = myWorld.myRecorder.myMessages[size_t(i)];
        std::string id;
        if (message.myType == SCRIPTED_EVENT && message.TryGet("event-id", id) && id == "start_event")
        {
            lastStart = i;
            message.TryGet("action", text);
            EXPECT_EQ(text, "toggle");
        }
        if (message.myType == ADD_OBJECTIVE)
        {
            lastObjective = i;
        }
    }
    EXPECT_GT(lastStart, lastObjective);

    for (int frame = 0; frame < 60; ++frame)
    {
        ASSERT_TRUE(myWorld.Frame());
    }
    EXPECT_EQ(handler.myAnimationHandler.myEffects.Count(), 1) << "the fire loops";
    EXPECT_GT(myWorld.Queued().Count(), 30);
}

TEST_F(SceneLoaderTest, TheBundledFarmsteadLoadsWithItsSquadEffectsAndDoors)
{
    Scene& scene = LoadOnWorker("Data\\Scenes\\scene_farmstead\\");
    SceneHandler& handler = scene.mySceneHandler;
    ASSERT_EQ(handler.myPlayerCharacters.Count(), 3);
    EXPECT_EQ(handler.myPlayerCharacters[0]->myName, "hillbilly");
    EXPECT_EQ(handler.myPlayerCharacters[1]->myName, "granny");
    EXPECT_EQ(handler.myPlayerCharacters[2]->myName, "bootlegger");
    EXPECT_EQ(handler.myDoors.Count(), 3);
    EXPECT_EQ(handler.myAnimationHandler.myEffects.Count(), 3);
    EXPECT_GE(handler.myStaticObjects.Count(), 1);
    EXPECT_GE(handler.myDestroyableObjects.Count(), 1);
    EXPECT_GE(handler.myPickups.Count(), 1);
    EXPECT_NE(scene.myZone, nullptr);
    for (int frame = 0; frame < 30; ++frame)
    {
        ASSERT_TRUE(myWorld.Frame());
    }
}

// Scrolled as far as one likes in any direction, the screen's centre stays on the map's tiles, so
// some of the map is always in view, whatever the size of the scene's map.
class SceneLoaderViewTest : public SceneLoaderTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SceneLoaderViewTest, TheViewStaysOverTheMap)
{
    Scene& scene = LoadOnWorker(GetParam());
    TileMap& map = scene.myTileMap;
    const Vector2<float> first = map.GetTilePosition(0);
    const float halfWidth = static_cast<float>(map.GetTileWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(map.GetTileHeight()) * 0.5f;
    const Vector2<float> far[] = {
        {-100000.0f, 0.0f}, {100000.0f, 0.0f}, {0.0f, -100000.0f}, {0.0f, 100000.0f}, {-50000.0f, 80000.0f}};
    for (const Vector2<float>& to : far)
    {
        myWorld.myCamera->myPosition = to;
        ASSERT_TRUE(myWorld.Frame());
        const Vector2<float> centre = myWorld.myCamera->ScreenToWorld(Vector2<float>(512.0f, 384.0f)) - first;
        // The tile grid's own column and row of that point.
        const float column = (centre.x / halfWidth + centre.y / halfHeight) * 0.5f;
        const float row = (centre.y / halfHeight - centre.x / halfWidth) * 0.5f;
        EXPECT_GE(column, -0.01f) << to.x << ", " << to.y;
        EXPECT_LE(column, static_cast<float>(map.GetWidth() - 1) + 0.01f) << to.x << ", " << to.y;
        EXPECT_GE(row, -0.01f) << to.x << ", " << to.y;
        EXPECT_LE(row, static_cast<float>(map.GetHeight() - 1) + 0.01f) << to.x << ", " << to.y;
    }
}

// The depot is left out: its cutscene event loads music, and this world has no sound manager.
INSTANTIATE_TEST_SUITE_P(BundledScenes, SceneLoaderViewTest,
                         ::testing::Values("Data\\Scenes\\scene_farmstead\\", "Data\\Scenes\\scene_sawmill\\",
                                           "Data\\Scenes\\scene_boss\\"));

TEST_F(SceneLoaderTest, ALoadThatEndsInAnErrorHandsTheErrorOverAndUnlocks)
{
    LoadingSceneThread thread(myWorld.myContext.get());
    thread.Start([]() -> Scene* { throw std::runtime_error("the load broke"); });
    WaitFor(thread);
    EXPECT_THROW(thread.TakeScene(), std::runtime_error);
    EXPECT_FALSE(myWorld.myPostMaster.myIsLocked);
}

TEST_F(SceneLoaderTest, AnOwnerThatGoesAwayDuringTheLoadWaitsForItAndDropsTheScene)
{
    SceneLoader& loader = Loader();
    {
        LoadingSceneThread thread(myWorld.myContext.get());
        thread.Start(
            [&loader]()
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return LoadScene(FOLDER, loader);
            });
        EXPECT_TRUE(myWorld.myPostMaster.myIsLocked);
    }
    EXPECT_FALSE(myWorld.myPostMaster.myIsLocked);
}
} // namespace
