// A scene folder written from the file descriptions alone loads, plays and says what it tolerated:
// an animated effect whose start frame its animation does not have starts at frame 0, a cutscene
// event that names its cutscene by id only plays the game's cutscene of that id, a sprite toggler
// whose picture is not there draws nothing, and a chain that raises an id nothing answers is a dead
// branch; each is one warning naming its file, and the scene runs its frames.
#include "SceneWorld.h"
#include "WarningRecorder.h"

#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneHandler.h"
#include "effects/AnimatedEffect.h"
#include "events/SpriteToggler.h"
#include "loading/LoadScene.h"
#include "loading/LoadingSceneThread.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace
{
const char* const FOLDER = "scenes\\from-parts\\";

class SceneFromThePartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all("scenes/from-parts");
        std::filesystem::create_directories("scenes");
        std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/scenes/from-parts", "scenes/from-parts",
                              std::filesystem::copy_options::recursive);
        // The cutscene and the scene's music are loaded with the scene.
        mySounds = std::make_unique<SoundManager>();
        myWorld.myContext->mySoundManager = mySounds.get();
        myWorld.Record({START_CUTSCENE});
    }

    void TearDown() override
    {
        while (myWorld.myStateStack.myTop > 0)
        {
            delete myWorld.myStateStack.Pop();
        }
        myWorld.myScene.reset();
        myWorld.myPostMaster.ClearMessages();
        myWorld.myContext->mySoundManager = nullptr;
    }

    Scene& LoadOnWorker()
    {
        LoadingSceneThread thread(myWorld.myContext.get());
        SceneLoader& loader = myWorld.myContext->myFactoryWrapper->mySceneLoader;
        thread.Start([&]() { return LoadScene(FOLDER, loader); });
        for (int i = 0; i < 12000 && !thread.IsDone(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(thread.IsDone());
        myWorld.myScene.reset(thread.TakeScene());
        return *myWorld.myScene;
    }

    scenetest::SceneWorld myWorld;
    std::unique_ptr<SoundManager> mySounds;
};

TEST_F(SceneFromThePartsTest, LoadsPlaysAndWarnsOnceForEachThingItTolerated)
{
    WarningRecorder warnings;
    Scene& scene = LoadOnWorker();
    ASSERT_NE(myWorld.myScene, nullptr) << "the scene loads";
    SceneHandler& handler = scene.mySceneHandler;

    ASSERT_EQ(handler.myAnimationHandler.myEffects.Count(), 1);
    EXPECT_EQ(handler.myAnimationHandler.myEffects[0]->myAnimation->myCurrentFrame, 0);
    ASSERT_EQ(handler.myEvents.Count(), 3);
    auto* toggler = dynamic_cast<SpriteToggler*>(handler.myEvents[0]);
    ASSERT_NE(toggler, nullptr);
    EXPECT_EQ(toggler->myCurrentSprite, nullptr);
    EXPECT_TRUE(myWorld.myContext->myCutsceneHandler->HasCutscene("credits"))
        << "the cutscene event's id names one of the game's cutscene files";

    EXPECT_EQ(
        warnings.CountContaining({"animation-start-frame [99]", "scenes\\from-parts\\animatedeffects.xml"}),
        1);
    EXPECT_EQ(warnings.CountContaining({"hatch_closed_missing.dds]: ",
                                        "\nNamed by attribute [path] of [sprite-inactive] in "
                                        "[sprite-toggler] in [scenes\\from-parts\\events.xml], line "}),
              1);
    EXPECT_EQ(warnings.CountContaining(
                  {"trigger-chain [start_event]", "scenes\\from-parts\\events.xml", "[lights_out]"}),
              1);
    EXPECT_EQ(warnings.Lines().size(), 3u) << "nothing else was reported";

    // The first frame delivers "start_event": the chain raises "hatch", and the cutscene goes on
    // top of the scene.
    ASSERT_TRUE(myWorld.Frame());
    ASSERT_TRUE(myWorld.Frame());
    EXPECT_EQ(myWorld.Recorded(START_CUTSCENE).size(), 1u);
    ASSERT_EQ(myWorld.myStateStack.myTop, 1);
    auto* cutscene = dynamic_cast<Cutscene*>(myWorld.myStateStack.Top());
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetId(), "credits");
    EXPECT_FALSE(myWorld.myContext->myCutsceneHandler->HasCutscene("credits")) << "started once";
    for (int frame = 0; frame < 10; ++frame)
    {
        EXPECT_TRUE(cutscene->Update(0.016f));
        cutscene->Render();
    }

    // The scene plays on: its toggler swapped to its (empty) active picture, the fire loops.
    for (int frame = 0; frame < 60; ++frame)
    {
        ASSERT_TRUE(myWorld.Frame());
    }
    EXPECT_EQ(handler.myAnimationHandler.myEffects.Count(), 1);
    EXPECT_GT(myWorld.Queued().Count(), 30);
    // Its objectives name a map picture that no game folder holds: the panel, which has it from
    // the first frame's delivery, goes without it.
    EXPECT_EQ(warnings.CountContaining({"[Data\\Gui\\map_two.dds]: ",
                                        "\nNamed by attribute [value] of [new-map-path] in "
                                        "[objective] in [scenes\\from-parts\\objectives.xml], line "}),
              1);
    EXPECT_EQ(warnings.Lines().size(), 4u) << "what was tolerated at load is not reported again";
}
} // namespace
