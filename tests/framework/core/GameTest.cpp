// The frame loop over the state stack with every engine object real and the recording engine:
// the render thread draws each handed-over frame as one scene, so what a frame queued shows up
// as that scene's quads. Probe states record what the loop asks of them.
#include "core/Game.h"
#include "GameSetup.h"
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuState.h"
#include "RecordingHge.h"
#include "SplashScreen.h"
#include "TestGameData.h"
#include "camera/Camera.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What happened, in order, as "<name>.update", "<name>.render", "<name>.deleted".
using Log = std::vector<std::string>;

// A state whose answers the test sets through public fields. It logs each call and draws one quad
// in its own colour, so a test can compare what the loop called with what reached the screen.
class ProbeState : public State
{
public:
    ProbeState(Log& aLog, const std::string& aName, DWORD aColour, RenderList* aRenderList)
        : myLog(aLog), myName(aName), myColour(aColour), myRenderList(aRenderList)
    {
    }
    // Writes to the log, so the log must outlive each probe. The fixture holds both the log and
    // the stack, and TearDown deletes the probes left on the stack while the log still exists.
    ~ProbeState() override { myLog.push_back(myName + ".deleted"); }

    bool ReceiveMessage(Message /*aMessage*/) override { return true; }
    bool Update(const float& aDeltaTime) override
    {
        myLog.push_back(myName + ".update");
        myLastDeltaTime = aDeltaTime;
        if (myOnUpdate)
        {
            // Runs in the middle of the update, so a test can push another state while the loop is
            // still working on this one.
            myOnUpdate();
        }
        return myUpdateResult;
    }
    bool Render() override
    {
        myLog.push_back(myName + ".render");
        // One quad in the state's own colour.
        myRenderList->Add(
            RenderObject(Vector2<float>(10.0f, 10.0f), Vector2<float>(50.0f, 10.0f), myColour, 4.0f));
        return myRenderResult;
    }

    Log& myLog;
    std::string myName;
    DWORD myColour;
    RenderList* myRenderList;
    // False makes the game remove and delete this state after the update.
    bool myUpdateResult = true;
    // False hides the states below. This one has already queued its quad by then and is still
    // drawn.
    bool myRenderResult = true;
    // Negative until the first update, so a check for at least 0 also proves that an update ran.
    float myLastDeltaTime = -1.0f;
    std::function<void()> myOnUpdate;
};

// Builds the game around a recording engine. Tests call Update on their own thread while the
// render list's thread draws, and myFrameSync passes each frame from one to the other.
class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game reads its data by paths relative to the working directory.
        std::filesystem::current_path(TEST_WORK_DIR);
        testsupport::LinkGameData(GAME_DIR);

        // Comes first because the render list, the sprite manager and the game are all given the
        // engine. The context in turn needs those objects, and the game needs the context.
        myHge = hgeCreateRecording();
        mySettings.myScreenWidth = 1024;
        mySettings.myScreenHeight = 768;
        mySettings.myIsDebug = false;
        myRenderList = new RenderList(myHge, &myFrameSync);
        mySpriteManager = new SpriteManager(myHge);
        mySoundManager = new SoundManager();
        myCamera =
            new Camera(&myPostMaster, Vector2<float>(), Vector2<float>(), Vector2<float>(1024.0f, 768.0f));
        myContext = std::make_unique<GameContext>(&myStateStack, &myPostMaster, &mySettings, myRenderList,
                                                  &myFrameSync, mySpriteManager, myCamera, mySoundManager);
        GameSetup::CreateContextObjects(myContext.get());
        myGame = new Game(myContext.get(), myHge, GameSetup::PushFirstStates);
    }

    void TearDown() override
    {
        // Pop does not delete what it returns, so each state is deleted here. This comes before
        // the rest because states may still use the objects freed below.
        while (myStateStack.myTop > 0)
        {
            delete myStateStack.Pop();
        }
        // The render thread must have ended before the fonts and sprites it draws with are
        // released. One test stops it itself, so this can be a second call.
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
        mySpriteManager->myReleaseAllowed = true;
        mySpriteManager->ReleaseAll();
        delete myGame;
        GameSetup::DeleteContextObjects(myContext.get());
        delete myCamera;
        delete mySoundManager;
        delete mySpriteManager;
        delete myRenderList;
        // Released last, after the objects that were given the engine.
        myHge->Release();
    }

    // Replaces the menu and the splash screen by probes, bottom first.
    std::vector<ProbeState*> UseProbes(const std::vector<std::pair<std::string, DWORD>>& aProbes)
    {
        while (myStateStack.myTop > 0)
        {
            delete myStateStack.Pop();
        }
        std::vector<ProbeState*> probes;
        for (const auto& probe : aProbes)
        {
            // The stack owns the probes, and the returned pointers are only for looking. Index 0
            // is the bottom state. A pointer is dead once the game has removed its probe.
            probes.push_back(new ProbeState(myLog, probe.first, probe.second, myRenderList));
            myStateStack.Push(probes.back());
        }
        return probes;
    }

    void WaitUntilTaken()
    {
        while (myFrameSync.myFrameTaken != 1)
        {
            std::this_thread::yield();
        }
    }

    // One frame, once the render thread has taken the last one; then waits until it has drawn
    // this one. The frame's result and what the render thread drew for it.
    bool RunFrame(std::vector<hgeQuad>& aDrawn)
    {
        WaitUntilTaken();
        // Read before Update, since the render thread may finish the scene before Update returns.
        // A count taken afterwards could already include it, and the loop below would wait for a
        // scene that never comes.
        const uint64_t scenes = myHge->Gfx_GetFrameCount();
        const bool result = myGame->Update();
        // Ends only when another scene has been drawn, so even a frame that ends the game has to
        // be handed over.
        while (myHge->Gfx_GetFrameCount() <= scenes)
        {
            std::this_thread::yield();
        }
        aDrawn = myHge->GetQuadsOfLastScene();
        return result;
    }

    static std::vector<DWORD> Colours(const std::vector<hgeQuad>& aQuads)
    {
        std::vector<DWORD> colours;
        for (const hgeQuad& quad : aQuads)
        {
            // One corner stands for the whole quad, and the colours keep the order of drawing.
            colours.push_back(quad.v[0].col);
        }
        return colours;
    }

    // The raw pointers are created in SetUp and freed in TearDown. The objects held by value live
    // as long as the fixture, so the pointers to them in the context stay valid during a test.
    RecordingHge* myHge = nullptr;
    ConfigSettings mySettings;
    Stack<State*> myStateStack;
    FrameSync myFrameSync;
    PostMaster myPostMaster;
    RenderList* myRenderList = nullptr;
    SpriteManager* mySpriteManager = nullptr;
    SoundManager* mySoundManager = nullptr;
    Camera* myCamera = nullptr;
    std::unique_ptr<GameContext> myContext;
    Game* myGame = nullptr;
    Log myLog;
};

const DWORD RED = 0xFFFF0000;
const DWORD GREEN = 0xFF00FF00;
const DWORD BLUE = 0xFF0000FF;

TEST_F(GameTest, StartsWithTheSplashScreenAboveTheMainMenu)
{
    ASSERT_EQ(myStateStack.myTop, 2);
    EXPECT_NE(dynamic_cast<SplashScreen*>(myStateStack.Top()), nullptr);
    EXPECT_NE(dynamic_cast<MenuState*>(myStateStack.GetFromTop(1)), nullptr);
    EXPECT_FALSE(myPostMaster.myIsLocked);
}

TEST_F(GameTest, ExitInTheMainMenuEmptiesTheStackAndEndsTheGame)
{
    // Removes the splash screen, so the menu is on top and gets the updates.
    delete myStateStack.Pop();
    std::vector<hgeQuad> drawn;
    EXPECT_TRUE(RunFrame(drawn));
    EXPECT_FALSE(drawn.empty()) << "the menu from its file";
    MenuState* menu = dynamic_cast<MenuState*>(myStateStack.Top());
    ASSERT_NE(menu, nullptr);
    MenuButton* exit = nullptr;
    for (int i = 0; i < menu->GetButtons()->Count(); ++i)
    {
        if ((*menu->GetButtons())[i]->GetName() == "exit")
        {
            exit = (*menu->GetButtons())[i];
        }
    }
    ASSERT_NE(exit, nullptr) << "Data\\Menu\\Menu.xml has an exit button";

    Message click(MOUSE_CLICK);
    click.Set("Button", std::string("LEFT"));
    // The click lands on the button's own position, so the test does not depend on the layout in
    // the menu file.
    click.Set("Position", exit->myPosition);
    myPostMaster.Post(click);
    // The sign fades out for about half a second of real frame time before the menu acts, however
    // many frames that takes.
    bool running = true;
    // A limit in real time: a menu that never reacts fails the check below instead of hanging the
    // run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (running && std::chrono::steady_clock::now() < giveUp)
    {
        running = RunFrame(drawn);
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(myStateStack.myTop, 0);
}

TEST_F(GameTest, RenderingGoesDownUntilAStateHidesTheRest)
{
    std::vector<ProbeState*> probes = UseProbes({{"bottom", RED}, {"middle", GREEN}, {"top", BLUE}});
    std::vector<hgeQuad> drawn;

    // Only the top state is updated. The middle one is still drawn, but its false keeps the bottom
    // one from being asked.
    probes[1]->myRenderResult = false;
    EXPECT_TRUE(RunFrame(drawn));
    EXPECT_EQ(myLog, (Log{"top.update", "top.render", "middle.render"}));
    std::vector<DWORD> colours = Colours(drawn);
    // The order of drawing is not under test here, so the colours are sorted: as numbers, BLUE is
    // less than GREEN.
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<DWORD>{BLUE, GREEN}));

    myLog.clear();
    probes[1]->myRenderResult = true;
    EXPECT_TRUE(RunFrame(drawn));
    EXPECT_EQ(myLog, (Log{"top.update", "top.render", "middle.render", "bottom.render"}));
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(GameTest, StateEndingItsUpdateIsDeletedAndNothingIsDrawnThatFrame)
{
    std::vector<ProbeState*> probes = UseProbes({{"bottom", RED}, {"top", BLUE}});
    std::vector<hgeQuad> drawn;
    probes[1]->myUpdateResult = false;

    // True, because a state is left on the stack. That state gets its first update in the next
    // frame, not in this one.
    EXPECT_TRUE(RunFrame(drawn));
    EXPECT_EQ(myLog, (Log{"top.update", "top.deleted"}));
    EXPECT_TRUE(drawn.empty()) << "the frame is handed over, but empty";
    ASSERT_EQ(myStateStack.myTop, 1);
    EXPECT_EQ(myStateStack.Top(), probes[0]);

    myLog.clear();
    EXPECT_TRUE(RunFrame(drawn));
    EXPECT_EQ(myLog, (Log{"bottom.update", "bottom.render"}));
}

TEST_F(GameTest, LastStateEndingEndsTheGameInThatFrame)
{
    std::vector<ProbeState*> probes = UseProbes({{"only", RED}});
    probes[0]->myUpdateResult = false;
    std::vector<hgeQuad> drawn;
    EXPECT_FALSE(RunFrame(drawn));
    EXPECT_EQ(myStateStack.myTop, 0);
    EXPECT_EQ(myLog, (Log{"only.update", "only.deleted"}));
}

TEST_F(GameTest, StatePushedDuringAnUpdateIsDrawnInThatFrameBeforeItsFirstUpdate)
{
    std::vector<ProbeState*> probes = UseProbes({{"menu", RED}});
    ProbeState* pushed = new ProbeState(myLog, "pushed", GREEN, myRenderList);
    // The lambda holds references to locals, which is sound because it runs only inside RunFrame.
    // In a second frame the pushed state would be on top, so this would not push it twice.
    probes[0]->myOnUpdate = [&]() { myStateStack.Push(pushed); };
    std::vector<hgeQuad> drawn;
    EXPECT_TRUE(RunFrame(drawn));
    // Drawing starts at the top, so a new state must be able to render before it has ever been
    // updated.
    EXPECT_EQ(myLog, (Log{"menu.update", "pushed.render", "menu.render"}));
}

TEST_F(GameTest, StateThatPushesAnotherAndEndsIsTheOneRemoved)
{
    std::vector<ProbeState*> probes = UseProbes({{"bottom", RED}, {"loading", GREEN}});
    ProbeState* next = new ProbeState(myLog, "next", BLUE, myRenderList);
    // During the update the stack is bottom, loading, next. The game has to remove the state that
    // returned false, not whatever is on top by then, which leaves bottom and next.
    probes[1]->myOnUpdate = [&]() { myStateStack.Push(next); };
    probes[1]->myUpdateResult = false;
    std::vector<hgeQuad> drawn;

    EXPECT_TRUE(RunFrame(drawn));
    EXPECT_EQ(myLog, (Log{"loading.update", "loading.deleted"}));
    ASSERT_EQ(myStateStack.myTop, 2);
    EXPECT_EQ(myStateStack.Top(), next);
    EXPECT_EQ(myStateStack.GetFromTop(1), probes[0]);
}

TEST_F(GameTest, NothingHappensUntilTheRenderThreadHasTakenTheLastFrame)
{
    std::vector<ProbeState*> probes = UseProbes({{"only", RED}});
    // The render thread is gone, so the frame handed over here stays untaken until this test
    // takes it the way the render thread would.
    myRenderList->Stop();
    // A frame can be handed over only after the last one was taken. Waiting first keeps this
    // hand-over from clashing with one the render thread had dealt with before it stopped.
    myFrameSync.WaitUntilTaken();
    myFrameSync.HandOver();
    Message posted(SCRIPTED_EVENT);
    myPostMaster.Post(posted);

    // Atomic because this thread reads it while the other may be writing. The plain result is read
    // only after join, which orders the two accesses.
    std::atomic<bool> returned(false);
    bool result = false;
    std::thread frame(
        [&]
        {
            result = myGame->Update();
            returned = true;
        });
    // The frame waits (asleep) however long the hand-over takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Fifty milliseconds is ample for an Update that does not wait, so one still running is being
    // held back.
    EXPECT_FALSE(returned.load());
    EXPECT_EQ(myFrameSync.myFrameReady.load(), 1);

    myFrameSync.Take();
    frame.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(myLog, (Log{"only.update", "only.render"}));
    EXPECT_EQ(myPostMaster.GetNrOfQueuedMessages(), 0) << "delivered once the frame ran";
    // Ready is 1 and taken is 0 because Update has handed over its own frame and no render thread
    // is left to take it.
    EXPECT_EQ(myFrameSync.myFrameReady.load(), 1);
    EXPECT_EQ(myFrameSync.myFrameTaken.load(), 0);
}

TEST_F(GameTest, FrameTimeGoesToTheContextAndTheTopState)
{
    std::vector<ProbeState*> probes = UseProbes({{"only", RED}});
    std::vector<hgeQuad> drawn;
    RunFrame(drawn);
    RunFrame(drawn);
    EXPECT_GE(probes[0]->myLastDeltaTime, 0.0f);
    // Exact equality is right here: both are the same float passed on, not two measurements.
    EXPECT_EQ(probes[0]->myLastDeltaTime, myContext->myDeltaTime);
}

TEST_F(GameTest, FrameRateTextOnlyWithTheDebugFlag)
{
    std::vector<ProbeState*> probes = UseProbes({{"only", RED}});
    // Hides nothing, as no state lies below, and the probe's own line is still drawn.
    probes[0]->myRenderResult = false;
    std::vector<hgeQuad> drawn;
    RunFrame(drawn);
    EXPECT_EQ(Colours(drawn), (std::vector<DWORD>{RED}));

    // The context points to these settings, so the change counts from the next frame without
    // rebuilding the game.
    mySettings.myIsDebug = true;
    RunFrame(drawn);
    // "FPS: 0" in white glyphs in the top-left corner; the state's line item lies above it.
    ASSERT_GT(drawn.size(), 1u);
    // What is drawn last lies on top, so the state's line must come after the text.
    EXPECT_EQ(drawn.back().v[0].col, RED);
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
    {
        EXPECT_EQ(drawn[i].v[0].col, 0xFFFFFFFFu);
        EXPECT_LT(drawn[i].v[0].x, 100.0f);
        EXPECT_LT(drawn[i].v[0].y, 40.0f);
    }
}

TEST_F(GameTest, FrameRateIsTheFramesCountedUntilMoreThanASecondHasPassed)
{
    struct Step
    {
        float myDeltaTime;
        int myExpectedFps;
    };
    // Traced through: 0.5 + 0.5 + 0.25 = 1.25 passes one second on the third frame, giving 3. The
    // next two frames make 1.2 and give 2. The 2.0 stall passes it alone and gives 1, which then
    // stays until the next full count. 0.5 and 0.25 are exact in binary, so the sum of 1 is exact
    // too.
    const Step steps[] = {
        {0.5f, 0},  {0.5f, 0}, // exactly one second is not yet more than one
        {0.25f, 3},            // the frame that crosses the second counts
        {0.6f, 3},  {0.6f, 2}, // counting starts afresh after each value
        {2.0f, 1},             // one long stall
        {0.1f, 1},
    };
    for (const Step& step : steps)
    {
        // Called directly with made-up times, so the result does not depend on how fast the test
        // runs.
        myGame->CountFrame(step.myDeltaTime);
        EXPECT_EQ(myGame->GetFps(), step.myExpectedFps) << step.myDeltaTime;
    }
}
} // namespace
