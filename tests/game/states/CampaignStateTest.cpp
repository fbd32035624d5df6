// The campaign frame by frame over the state stack, with the loader's fixture folder as its
// scenes: the first scene ready at construction, each further one loaded on the scene loading
// thread behind its own intro cutscene (the post office locked meanwhile, the skip text once it is
// built, the space bar or the cutscene's end handing over, nothing of the new scene drawn in that
// frame), the closing cutscenes after the last scene, restarts and leaving through EXIT_LEVEL, a
// load still running when the campaign goes, and the campaign file's errors.
#include "CampaignState.h"

#include "CampaignWorld.h"
#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "cutscenes/Cutscene.h"
#include "events/EndSceneConditions.h"
#include "messaging/MessageType.h"
#include "state/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using testsupport::BottomState;
using testsupport::FIXTURE_SCENE;
using testsupport::FrontEndWorld;
using testsupport::SetSpace;

// Runs a real campaign on a state stack one frame at a time and checks its phase, its lists and
// what was drawn. Start writes the files, builds the world and pushes a BottomState with the
// campaign above it, so a stack of two means the campaign is still there and a stack of one that
// it has gone. EndScene, Exit and SetSpace only set something up; the next Frame shows the effect.
// Scenes after the first are built on another thread, so tests that need a finished load call
// WaitForLoad and then run one more frame for the hand-over.
class CampaignStateTest : public ::testing::Test
{
protected:
    // The "threadsafe" style starts the test binary afresh for a death test's child; a plain fork
    // would copy only the calling thread and could leave locks held by the others.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // The key's state is set by a free function outside the fixture, so a test that stops early
    // with the bar down could leave it pressed for the next one.
    void TearDown() override { SetSpace(false); }

    // The campaign of aScenes scene folders and cutscenes of these lengths, built on this thread
    // (the loading thread's worker builds it in the game), above the bottom state.
    CampaignState* Start(int aScenes, const std::vector<float>& aCutscenes)
    {
        // The index names the cutscene: three lengths give cut0, cut1 and cut2, the ids that the
        // tests and Picture rely on.
        std::vector<std::string> intros;
        for (size_t i = 0; i < aCutscenes.size(); ++i)
        {
            intros.push_back(testsupport::WriteCutscene("cut" + std::to_string(i), aCutscenes[i]));
        }
        // The files must be written before the campaign is constructed, since its constructor
        // reads them. All scenes use the same folder, so tests tell them apart by list counts and
        // intro ids.
        testsupport::WriteCampaign(std::vector<std::string>(aScenes, FIXTURE_SCENE), intros);
        testsupport::WriteLoadSettings();
        myCampaignWorld.Build();
        World().myStack.Push(new BottomState());
        myCampaign = new CampaignState(myCampaignWorld.Context());
        World().myStack.Push(myCampaign);
        return myCampaign;
    }

    FrontEndWorld& World() { return myCampaignWorld.myWorld; }

    // Needs a current scene: the pointer is null while the next scene loads. The campaign notices
    // the cleared flag in the next Frame.
    void EndScene() { myCampaign->GetCurrentScene()->myEndSceneConditions->myIsRunning = false; }

    bool Frame(float aDeltaTime = 0.1f) { return World().StackFrame(aDeltaTime); }

    // A failed ASSERT returns from this helper only, so after a timeout the calling test still
    // goes on.
    void WaitForLoad()
    {
        ASSERT_TRUE(testsupport::WaitUntil([this]() { return myCampaign->IsSceneLoadDone(); }));
    }

    // Whether this frame's buffer holds a text item of aText at aPosition.
    bool ShowsText(const std::string& aText, float aX, float aY)
    {
        GrowingArray<RenderObject>& buffer = World().FillBuffer();
        for (int i = 0; i < buffer.Count(); ++i)
        {
            if (buffer[i].myText == aText && buffer[i].myPosition.x == aX && buffer[i].myPosition.y == aY &&
                buffer[i].myDepth == -5000)
            {
                return true;
            }
        }
        return false;
    }

    hgeSprite* Picture(int aCutscene)
    {
        return World().mySprites->GetSprite("cutscenes\\cut" + std::to_string(aCutscene) + ".dds", false);
    }

    // Keys set to false are sent too, which lets a test tell a key that is merely present from one
    // that is true. The message is delivered here, and its outcome is checked after a further
    // Frame.
    void Exit(const std::vector<std::pair<std::string, bool>>& aKeys)
    {
        Message leave(EXIT_LEVEL);
        for (const auto& key : aKeys)
        {
            leave.Set(key.first, key.second);
        }
        World().myPostMaster->Post(leave);
        World().myPostMaster->DeliverMessages();
    }

    testsupport::CampaignWorld myCampaignWorld;
    // Goes stale as soon as a frame ends the campaign, so it must not be used after that.
    CampaignState* myCampaign = nullptr;
};

TEST_F(CampaignStateTest, PlaysItsScenesInOrderEachBehindItsIntroThenTheClosingCutscenes)
{
    // With two scenes, cut0 and cut1 are intros, and the surplus cut2 and cut3 close the campaign.
    // Five seconds outlast the few frames run here, so only the space bar can end cut1.
    Start(2, {5.0f, 5.0f, 0.5f, 0.5f});
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::SCENE_RUNNING);
    ASSERT_NE(myCampaign->GetCurrentScene(), nullptr) << "the first scene is built with the campaign";
    // The running scene and its intro stay on their lists until the scene is won: 2 and 4 now, 1
    // and 3 after the first win. A restart depends on this.
    EXPECT_EQ(myCampaign->GetScenes().myTop, 2);
    EXPECT_EQ(myCampaign->GetIntroCutscenes().myTop, 4);
    EXPECT_EQ(const_cast<Stack<std::string>&>(myCampaign->GetScenes()).Top(), FIXTURE_SCENE);

    EXPECT_TRUE(Frame());
    EXPECT_GT(World().FillBuffer().Count(), 0) << "a scene that has had its update is drawn";

    // The first scene is won: the second loads behind the second intro.
    EndScene();
    EXPECT_TRUE(Frame());
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::LOADING_NEXT_SCENE);
    EXPECT_EQ(myCampaign->GetCurrentScene(), nullptr);
    EXPECT_TRUE(World().myPostMaster->myIsLocked);
    EXPECT_EQ(myCampaign->GetScenes().myTop, 1);
    EXPECT_EQ(myCampaign->GetIntroCutscenes().myTop, 3);
    EXPECT_EQ(myCampaign->GetCutscene()->GetId(), "cut1");

    // A finished load alone does not hand over: cut1 still has most of its five seconds left, so
    // the next two frames stay in the loading phase and offer the skip.
    WaitForLoad();
    // The intro's first update starts its music; its pictures come with the clock.
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Frame());
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::LOADING_NEXT_SCENE) << "neither skipped nor over";
    EXPECT_TRUE(ShowsText("Press SPACE to SKIP!", 850.0f, 740.0f));
    EXPECT_EQ(World().ItemsOf(Picture(1)).size(), 1u);
    EXPECT_TRUE(World().myPostMaster->myIsLocked);

    SetSpace(true);
    EXPECT_TRUE(Frame());
    SetSpace(false);
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::SCENE_RUNNING);
    ASSERT_NE(myCampaign->GetCurrentScene(), nullptr);
    EXPECT_FALSE(World().myPostMaster->myIsLocked);
    EXPECT_EQ(World().FillBuffer().Count(), 0) << "nothing of the new scene in the frame of the hand-over";
    const std::vector<std::string> stopped = World().StoppedPaths();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), "cutscenes\\cut1.wav"), stopped.end())
        << "the intro's music stops at the hand-over";
    EXPECT_TRUE(Frame());
    EXPECT_GT(World().FillBuffer().Count(), 0);

    // The last scene is won: the two closing cutscenes, one after the other, then the end.
    EndScene();
    EXPECT_TRUE(Frame());
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::CLOSING_CUTSCENES);
    EXPECT_EQ(myCampaign->GetScenes().myTop, 0);
    EXPECT_EQ(myCampaign->GetCutscene()->GetId(), "cut2");
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Frame());
    EXPECT_EQ(World().ItemsOf(Picture(2)).size(), 1u);
    EXPECT_FALSE(ShowsText("LOADING", 850.0f, 740.0f)) << "closing cutscenes have no loading text";
    // At 0.1 s a frame the half second is over after a few more frames; the bound of 20 keeps a
    // cutscene that never ends from hanging the test.
    for (int frame = 0; frame < 20 && myCampaign->GetCutscene()->GetId() == "cut2"; ++frame)
    {
        EXPECT_TRUE(Frame());
    }
    EXPECT_EQ(myCampaign->GetCutscene()->GetId(), "cut3");
    bool running = true;
    // The loop watches the stack and not myCampaign, which may be gone after any of these frames.
    for (int frame = 0; frame < 20 && World().myStack.myTop == 2; ++frame)
    {
        running = Frame();
    }
    EXPECT_TRUE(running);
    ASSERT_EQ(World().myStack.myTop, 1) << "the campaign is over and gone; the menu is the top state";
    EXPECT_NE(dynamic_cast<BottomState*>(World().myStack.Top()), nullptr);
}

TEST_F(CampaignStateTest, AsManyIntrosAsScenesEndsWithTheLastScene)
{
    // Winning the only scene uses up the only cutscene, so no closing phase follows and the
    // campaign leaves the stack in that same frame.
    Start(1, {5.0f});
    EXPECT_TRUE(Frame());
    EndScene();
    EXPECT_TRUE(Frame());
    EXPECT_EQ(World().myStack.myTop, 1);
}

TEST_F(CampaignStateTest, AnIntroThatEndsBeforeTheLoadHandsOverWithoutTheSpaceBar)
{
    Start(2, {5.0f, 0.2f});
    EXPECT_TRUE(Frame());
    EndScene();
    EXPECT_TRUE(Frame());
    ASSERT_EQ(myCampaign->GetPhase(), CampaignState::LOADING_NEXT_SCENE);
    // The music starts on the first update, the clock runs from the second.
    EXPECT_TRUE(Frame());
    // One step of 0.5 s passes the whole 0.2 s intro.
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_TRUE(myCampaign->IsCutsceneFinished());
    // Whether the worker is done by now is a matter of timing. If it is, the campaign has already
    // handed over and there is no loading picture to check.
    if (myCampaign->GetPhase() == CampaignState::LOADING_NEXT_SCENE)
    {
        // Still loading: the loading animation where the settings put it, and the text.
        hgeSprite* frame = myCampaign->GetLoadingAnimation()->GetCurrentFrame();
        const std::vector<RenderObject> items = World().ItemsOf(frame);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].myPosition.x, 300.0f);
        EXPECT_EQ(items[0].myDepth, 50);
        EXPECT_EQ(World().ItemsOf(Picture(1)).size(), 0u);
    }
    WaitForLoad();
    EXPECT_TRUE(Frame());
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::SCENE_RUNNING);
}

TEST_F(CampaignStateTest, ExitLevelLeavesOrRestartsByItsKeys)
{
    struct Case
    {
        std::vector<std::pair<std::string, bool>> myKeys;
        bool myLeaves;
        bool myRestarts;
    };
    // A key counts only when true, and leaving wins when both are true. With myLeaves and
    // myRestarts both false, the scene is expected to run on.
    const Case cases[] = {
        {{{"exit_to_menu", false}}, false, false},
        {{{"restart_level", false}}, false, false},
        {{{"exit_to_menu", true}}, true, false},
        {{{"restart_level", true}}, false, true},
        {{{"exit_to_menu", true}, {"restart_level", true}}, true, false},
    };
    Start(1, {5.0f});
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myKeys.size() == 2
                         ? "both keys"
                         : test.myKeys[0].first + "=" + std::to_string(test.myKeys[0].second));
        // After a case that left, a new campaign goes on top of the BottomState still on the
        // stack. Calling Start again would push a second one and upset the stack counts.
        if (myCampaign == nullptr)
        {
            World().myStack.Push(myCampaign = new CampaignState(myCampaignWorld.Context()));
        }
        EXPECT_TRUE(Frame());
        Exit(test.myKeys);
        EXPECT_TRUE(Frame());
        if (test.myLeaves)
        {
            EXPECT_EQ(World().myStack.myTop, 1);
            myCampaign = nullptr;
            continue;
        }
        ASSERT_EQ(World().myStack.myTop, 2);
        EXPECT_EQ(myCampaign->GetPhase(),
                  test.myRestarts ? CampaignState::LOADING_NEXT_SCENE : CampaignState::SCENE_RUNNING);
        if (test.myRestarts)
        {
            EXPECT_EQ(myCampaign->GetScenes().myTop, 1) << "a restart keeps the lists";
            EXPECT_EQ(myCampaign->GetIntroCutscenes().myTop, 1);
            EXPECT_EQ(myCampaign->GetCutscene()->GetId(), "cut0");
            // Finishes the reload, so that the next case again begins with a running scene.
            WaitForLoad();
            SetSpace(true);
            EXPECT_TRUE(Frame());
            SetSpace(false);
            EXPECT_EQ(myCampaign->GetPhase(), CampaignState::SCENE_RUNNING);
        }
    }
}

TEST_F(CampaignStateTest, ARestartInALaterSceneLoadsThatSceneAgainBehindItsOwnIntro)
{
    Start(2, {5.0f, 0.2f, 0.2f});
    EXPECT_TRUE(Frame());
    EndScene();
    EXPECT_TRUE(Frame());
    WaitForLoad();
    // No space bar is needed: cut1 lasts 0.2 s and the load is done, so a few frames of 0.1 s
    // bring the hand-over.
    for (int frame = 0; frame < 10 && myCampaign->GetPhase() != CampaignState::SCENE_RUNNING; ++frame)
    {
        EXPECT_TRUE(Frame());
    }
    ASSERT_EQ(myCampaign->GetPhase(), CampaignState::SCENE_RUNNING);
    EXPECT_TRUE(Frame());
    Exit({{"restart_level", true}});
    EXPECT_TRUE(Frame());
    EXPECT_EQ(myCampaign->GetPhase(), CampaignState::LOADING_NEXT_SCENE);
    EXPECT_EQ(myCampaign->GetCutscene()->GetId(), "cut1");
    // The intro had already run to its end once, so a clock of zero shows that it did not simply
    // carry on.
    EXPECT_EQ(myCampaign->GetCutscene()->GetClock(), 0.0f) << "the intro plays again from its start";
    EXPECT_EQ(myCampaign->GetScenes().myTop, 1) << "the first scene is not played again";
}

TEST_F(CampaignStateTest, GoingAwayDuringALoadWaitsForTheWorker)
{
    Start(2, {5.0f, 5.0f});
    EXPECT_TRUE(Frame());
    EndScene();
    EXPECT_TRUE(Frame());
    ASSERT_EQ(myCampaign->GetPhase(), CampaignState::LOADING_NEXT_SCENE);
    // Popping does not delete the state, hence the delete below. That delete has to wait for the
    // worker, which is still using the world, and release the lock taken when the load began.
    World().myStack.Pop();
    delete myCampaign;
    EXPECT_FALSE(World().myPostMaster->myIsLocked);
    // Nothing of the scene built meanwhile is left subscribed.
    World().myPostMaster->Post(Message(MOUSE_POSITION));
    // No expectation follows: a subscriber left behind would be called through a dangling pointer
    // here, which could crash the test.
    World().myPostMaster->DeliverMessages();
}

TEST_F(CampaignStateTest, CampaignFileErrorsAreFatalNamingTheFile)
{
    struct Case
    {
        int myScenes;
        int myIntros;
        const char* myText;
    };
    // The texts are regular expressions, so brackets are escaped and a bare dot matches the path
    // separator. A list with no entry at all fails as a missing element; the counts are compared
    // when both have some, as with 1 intro for 2 scenes.
    const Case cases[] = {
        {2, 1,
         "Fewer intro cutscenes than scenes: 1 \\[intro-cutscene\\] for 2 \\[scene\\] in \\[scenes\\]"
         "; every scene needs its intro cutscene.At \\[Data.Scenes.scenes\\.xml"},
        {1, 0, "Could not find second element \\[intro-cutscene\\]"},
        {0, 1, "Could not find second element \\[scene\\]"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myText);
        std::vector<std::string> intros;
        for (int i = 0; i < test.myIntros; ++i)
        {
            intros.push_back(testsupport::WriteCutscene("cut" + std::to_string(i), 1.0f));
        }
        testsupport::WriteCampaign(std::vector<std::string>(test.myScenes, FIXTURE_SCENE), intros);
        testsupport::WriteLoadSettings();
        if (!World().myContext)
        {
            myCampaignWorld.Build();
        }
        // Only the child process constructs the campaign. It runs the test again from the start,
        // so it writes this case's files itself on the way here.
        EXPECT_DEATH(CampaignState campaign(myCampaignWorld.Context()), test.myText);
    }
}
TEST_F(CampaignStateTest, TheBundledCampaignStartsAndEachOfItsCutscenesLoads)
{
    std::filesystem::create_directories("Data/Scenes");
    for (const char* file : {"scenes.xml", "load-general-settings.xml"})
    {
        // Overwrites whatever campaign an earlier test left in the working folder.
        std::filesystem::copy_file(std::filesystem::path(GAME_DIR) / "Data" / "Scenes" / file,
                                   std::filesystem::path("Data") / "Scenes" / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    myCampaignWorld.Build();
    CampaignState campaign(myCampaignWorld.Context());
    ASSERT_NE(campaign.GetCurrentScene(), nullptr);
    // A copy, because the loop below empties it by popping.
    Stack<std::string> intros = campaign.GetIntroCutscenes();
    EXPECT_GT(intros.myTop, campaign.GetScenes().myTop) << "the campaign has closing cutscenes";
    std::vector<std::string> ids;
    while (intros.myTop > 0)
    {
        std::unique_ptr<Cutscene> cutscene(
            World().myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(intros.Pop()));
        EXPECT_GT(cutscene->GetDuration(), 0.0f) << cutscene->GetId();
        ids.push_back(cutscene->GetId());
    }
    // Popping follows the playing order, so the front is the first scene's intro and the back the
    // last closing cutscene.
    EXPECT_EQ(ids.front(), "farmstead_intro");
    EXPECT_EQ(ids.back(), "credits") << "the credits close the campaign";
    EXPECT_NE(campaign.GetLoadingAnimation(), nullptr);
}
} // namespace
