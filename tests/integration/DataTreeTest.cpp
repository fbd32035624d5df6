// The bundled game folder (the repository's Data with the generated art) checked whole: no fault
// in any file any data file names, in any event id of any scene; and every scene folder, every
// cutscene file and the front end's menus load through the game's own loaders, each in a child
// process, so that one that stops with its error (naming its file and element) leaves the others
// checked. Scenes are found as the game finds them, from scenes.xml and the scene folders, so a
// scene added to Data is checked without a change here.
#include "DataTreeCheck.h"
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "SoundSystem.h"
#include "gui/cutscenes/Cutscene.h"
#include "gui/cutscenes/CutsceneFactory.h"
#include "gui/states/GameOverState.h"
#include "gui/states/MenuState.h"
#include "gui/states/PauseMenuState.h"
#include "gui/states/SplashScreen.h"
#include "scene/editor/Editor.h"
#include "scene/loading/LoadScene.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// A scene world with a sound manager over the game's own sound layer (mixing into SDL's dummy
// driver), since scenes, cutscenes and menus load their sounds while they are read.
class GameWorld : public scenetest::SceneWorld
{
public:
    GameWorld() : mySounds(std::make_unique<SoundManager>()) { myContext->mySoundManager = mySounds.get(); }

    ~GameWorld()
    {
        // What the scene holds goes while the sound manager is still there.
        myScene.reset();
        myPostMaster.ClearMessages();
    }

    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    std::unique_ptr<SoundManager> mySounds;
};

class DataTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        testsupport::LinkGameData(GAME_DIR);
    }

    static std::vector<std::string> SceneFolders()
    {
        DataTreeCheck check;
        check.Run();
        return check.GetSceneFolders();
    }
};

TEST_F(DataTreeTest, EveryFileNamedLoadsAndEveryEventIdIsAnswered)
{
    FMOD::System* sound = nullptr;
    ASSERT_EQ(FMOD_System_Create(&sound), FMOD_OK);
    ASSERT_EQ(sound->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    ASSERT_EQ(sound->init(8, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    DataTreeCheck check(sound);
    check.Run();
    EXPECT_EQ(check.Report(), "");
    // The campaign's first scene is found, from its list.
    ASSERT_FALSE(check.GetSceneFolders().empty());
    EXPECT_EQ(check.GetSceneFolders()[0], "Data\\Scenes\\scene_farmstead\\");
    sound->release();
}

TEST_F(DataTreeTest, EverySceneFolderLoadsThroughTheSceneLoader)
{
    for (const std::string& folder : SceneFolders())
    {
        SCOPED_TRACE(folder);
        EXPECT_EXIT(
            {
                {
                    GameWorld world;
                    world.myScene.reset(LoadScene(folder, world.myContext->myFactoryWrapper->mySceneLoader));
                    // The editor reads its palettes over a loaded scene.
                    Editor editor(world.myContext.get(), world.myScene->myTileMap,
                                  world.myScene->mySceneHandler);
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(DataTreeTest, EveryCutsceneFileLoads)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(GAME_DIR) / "Data" / "Scenes" / "Cutscenes"))
    {
        if (entry.path().extension() == ".xml")
        {
            files.push_back(entry.path().filename());
        }
    }
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
    {
        const std::string path = "Data\\Scenes\\Cutscenes\\" + file.string();
        SCOPED_TRACE(path);
        EXPECT_EXIT(
            {
                {
                    GameWorld world;
                    delete world.myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(path);
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(DataTreeTest, TheFrontEndsFilesLoad)
{
    EXPECT_EXIT(
        {
            {
                GameWorld world;
                GameContext* context = world.myContext.get();
                delete new SplashScreen(context);
                delete new MenuState(context);
                delete new PauseMenuState(context);
                delete new GameOverState(context, "The revenuers got the whole squad");
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
