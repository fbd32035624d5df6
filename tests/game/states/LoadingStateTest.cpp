// The loading screen after "play", frame by frame over the state stack, with a build on the worker
// that the test lets finish when it wants (a real campaign over the loader's fixture folder): the
// sounds stopped at once and the first intro shown with "Loading", the space bar ignored before
// the build is done and obeyed after, held down at the moment it is done, the intro that ends
// first, the hand-over that leaves the menu and the campaign on the stack and the loading state
// deleted, the post office locked before the worker starts, leaving the game during the build,
// and a worker whose build ends in an error.
#include "LoadingState.h"

#include "CampaignState.h"
#include "CampaignWorld.h"
#include "LoadingThread.h"
#include "animation/Animation.h"
#include "cutscenes/Cutscene.h"
#include "messaging/PostMaster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using testsupport::BottomState;
using testsupport::FIXTURE_SCENE;
using testsupport::FrontEndWorld;
using testsupport::SetSpace;

class LoadingStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        myIntro = testsupport::WriteCutscene("intro", 5.0f);
        testsupport::WriteCampaign({FIXTURE_SCENE}, {myIntro});
        testsupport::WriteLoadSettings();
    }
    void TearDown() override
    {
        SetSpace(false);
        myGate = true;
    }

    // The menu's "play" with the build held back until the gate opens.
    LoadingState* Start()
    {
        myCampaignWorld.Build();
        World().myStack.Push(new BottomState());
        World().mySoundSystem->ClearCalls();
        myLoading = new LoadingState(myCampaignWorld.Context());
        GameContext* context = myCampaignWorld.Context();
        PostMaster* postMaster = World().myPostMaster.get();
        myLoading->StartThread(
            [this, context, postMaster]()
            {
                myLockedAtStart = postMaster->myIsLocked.load();
                while (!myGate)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                CampaignState* campaign = new CampaignState(context);
                myBuilt = true;
                return campaign;
            });
        World().myStack.Push(myLoading);
        return myLoading;
    }

    FrontEndWorld& World() { return myCampaignWorld.myWorld; }
    bool Frame(float aDeltaTime = 0.1f) { return World().StackFrame(aDeltaTime); }

    void OpenGateAndWait()
    {
        myGate = true;
        ASSERT_TRUE(testsupport::WaitUntil([this]() { return myLoading->GetLoadingThread().IsDone(); }));
    }

    bool ShowsText(const std::string& aText)
    {
        GrowingArray<RenderObject>& buffer = World().FillBuffer();
        for (int i = 0; i < buffer.Count(); ++i)
        {
            if (buffer[i].myText == aText && buffer[i].myPosition.x == 825.0f &&
                buffer[i].myPosition.y == 740.0f && buffer[i].myDepth == -5000 &&
                buffer[i].myColour == 0xFFFFFFFF)
            {
                return true;
            }
        }
        return false;
    }

    size_t IntroPictures()
    {
        return World().ItemsOf(World().mySprites->GetSprite("cutscenes\\intro.dds", false)).size();
    }

    void ExpectHandedOver()
    {
        ASSERT_EQ(World().myStack.myTop, 2) << "the menu with the campaign on it; the loading state is gone";
        EXPECT_NE(dynamic_cast<CampaignState*>(World().myStack.Top()), nullptr);
        EXPECT_FALSE(World().myPostMaster->myIsLocked);
        EXPECT_EQ(World().FillBuffer().Count(), 0) << "nothing is drawn in the frame of the hand-over";
    }

    testsupport::CampaignWorld myCampaignWorld;
    std::string myIntro;
    LoadingState* myLoading = nullptr;
    std::atomic<bool> myGate{false};
    std::atomic<bool> myBuilt{false};
    std::atomic<bool> myLockedAtStart{false};
};

TEST_F(LoadingStateTest, ShowsTheFirstIntroWithItsTextAndSkipsOnlyOnceTheCampaignIsBuilt)
{
    Start();
    EXPECT_TRUE(myLockedAtStart || !myBuilt);
    EXPECT_TRUE(World().myPostMaster->myIsLocked);
    EXPECT_EQ(myLoading->GetCutscene()->GetId(), "intro");
    EXPECT_EQ(myLoading->GetText(), "Loading");
    EXPECT_FALSE(myLoading->ReceiveMessage(Message(MOUSE_CLICK)));

    EXPECT_TRUE(Frame());
    EXPECT_TRUE(ShowsText("Loading"));
    // The intro's first update starts its music; its pictures come with the clock.
    EXPECT_EQ(IntroPictures(), 0u);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(IntroPictures(), 1u);
    const std::vector<std::string> played = World().PlayedPaths();
    EXPECT_NE(std::find(played.begin(), played.end(), "cutscenes\\intro.wav"), played.end());

    // Space pressed and let go while the build runs does nothing.
    SetSpace(true);
    EXPECT_TRUE(Frame());
    SetSpace(false);
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(ShowsText("Loading"));
    EXPECT_FALSE(myLoading->IsSkipRequested());

    OpenGateAndWait();
    EXPECT_TRUE(myLockedAtStart) << "the post office is locked before the worker starts";
    EXPECT_TRUE(Frame());
    EXPECT_EQ(World().myStack.Top(), myLoading);
    EXPECT_TRUE(ShowsText("Press SPACE to SKIP!"));
    EXPECT_EQ(IntroPictures(), 1u);

    World().mySoundSystem->ClearCalls();
    SetSpace(true);
    EXPECT_TRUE(Frame());
    ExpectHandedOver();
    const std::vector<std::string> stopped = World().StoppedPaths();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), "cutscenes\\intro.wav"), stopped.end())
        << "every sound stops at the hand-over";
}

TEST_F(LoadingStateTest, SpaceHeldWhenTheBuildIsDoneHandsOverInThatFrame)
{
    Start();
    EXPECT_TRUE(Frame());
    SetSpace(true);
    EXPECT_TRUE(Frame());
    OpenGateAndWait();
    EXPECT_TRUE(Frame());
    ExpectHandedOver();
}

TEST_F(LoadingStateTest, AnIntroOverBeforeTheBuildShowsTheLoadingAnimationThenHandsOverAtOnce)
{
    Start();
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Frame(6.0f));
    EXPECT_TRUE(myLoading->IsCutsceneFinished());
    EXPECT_TRUE(Frame());
    EXPECT_EQ(IntroPictures(), 0u);
    const std::vector<RenderObject> frames =
        World().ItemsOf(myLoading->GetLoadingAnimation()->GetCurrentFrame());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].myPosition.x, 300.0f);
    EXPECT_EQ(frames[0].myPosition.y, 200.0f);
    EXPECT_EQ(frames[0].myDepth, 50);
    EXPECT_TRUE(ShowsText("Loading"));

    OpenGateAndWait();
    EXPECT_TRUE(Frame());
    ExpectHandedOver();
}

TEST_F(LoadingStateTest, LeavingTheGameDuringTheBuildWaitsForTheWorker)
{
    Start();
    EXPECT_TRUE(Frame());
    std::thread opener(
        [this]()
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            myGate = true;
        });
    World().myStack.Pop();
    delete myLoading;
    opener.join();
    EXPECT_TRUE(myBuilt) << "the build was waited for, and the campaign it made deleted";
    EXPECT_FALSE(World().myPostMaster->myIsLocked);
}

TEST_F(LoadingStateTest, AWorkerWhoseBuildFailsEndsTheProgramWithItsText)
{
    testsupport::WriteCampaign({"scenes\\missing\\"}, {myIntro});
    myCampaignWorld.Build();
    World().myStack.Push(new BottomState());
    EXPECT_DEATH(
        {
            LoadingState* loading = new LoadingState(myCampaignWorld.Context());
            loading->StartThread();
            World().myStack.Push(loading);
            for (int frame = 0; frame < 100000; ++frame)
            {
                Frame(0.01f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        "The scene folder \\[scenes.missing.\\] of attribute \\[id\\] of \\[scene\\] in \\[scenes\\] in "
        "\\[Data.Scenes.scenes.xml\\] does not exist\nAt \\[Data.Scenes.scenes.xml\\], line [0-9]+");
}

TEST_F(LoadingStateTest, TheCampaignFileNeedsAnIntroCutscene)
{
    testsupport::WriteCampaign({FIXTURE_SCENE}, {});
    myCampaignWorld.Build();
    EXPECT_DEATH(LoadingState loading(myCampaignWorld.Context()),
                 "Could not find second element \\[intro-cutscene\\]");
}
} // namespace
