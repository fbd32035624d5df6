// The cutscene handler: cutscenes registered by id and started by START_CUTSCENE over the running
// state, the level music stopped and resumed around them, a registration used once, and the fatal
// texts for ids nobody registered.
#include "cutscenes/CutsceneHandler.h"
#include "FrontEndWorld.h"
#include "cutscenes/Cutscene.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
using testsupport::FrontEndWorld;

// Written into every file that WriteCutscene makes, and different from LEVEL_MUSIC, so a list of
// playing paths shows at once whether the cutscene or the level is being heard.
const std::string MUSIC = "Data\\Sounds\\music\\cutscene.mp3";
const std::string LEVEL_MUSIC = "Data\\Sounds\\music\\scene.mp3";
// SetUp writes this file anew for each test with the id boss-intro and a duration of 1 second. The
// frame counts in the tests below rest on that second.
const std::string FILE_PATH = "Data\\Scenes\\Cutscenes\\boss.xml";

// The state beneath: a scene that goes on running and lets nothing else be drawn.
class RunningState : public State
{
public:
    bool ReceiveMessage(Message) override { return true; }
    bool Update(const float&) override
    {
        // The count is the proof that a scene under a cutscene stands still: a test notes it after
        // the push and compares it once the cutscene is gone.
        ++myUpdates;
        return true;
    }
    bool Render() override { return false; }
    int myUpdates = 0;
};

// A later receiver of START_CUTSCENE, to see whether the handler lets the message pass.
class LaterReceiver : public Subscriber
{
public:
    bool ReceiveMessage(Message) override
    {
        // Returning true passes the message on, as the handler is expected to do as well. The
        // count rises just when the message got this far.
        ++myCount;
        return true;
    }
    int myCount = 0;
};

class CutsceneHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In this style the child of a death test starts the test program again and runs the test
        // up to the dying statement, SetUp included, instead of going on from a fork of a process
        // that may have threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Both sounds must exist before a cutscene file is registered, because reading the file
        // loads its background music at once and a missing sound is fatal.
        FrontEndWorld::WriteSound(MUSIC);
        FrontEndWorld::WriteSound(LEVEL_MUSIC);
        WriteCutscene(FILE_PATH, "boss-intro", 1.0f);
        myWorld.Build();
        // The fixture keeps a plain pointer for reading the update count and does not delete the
        // state itself. The scene is the bottom of the stack, so myTop is 1 with no cutscene
        // running and 2 with one.
        myScene = new RunningState();
        myWorld.myStack.Push(myScene);
        myHandler = myWorld.myContext->myCutsceneHandler;
    }

    // The duration goes into an attribute called s here, while CutsceneTest writes it as seconds;
    // the loader reads both. std::to_string gives plain decimals, so 1.0f becomes 1.000000.
    static void WriteCutscene(const std::string& aPath, const std::string& aId, float aDuration)
    {
        FrontEndWorld::WriteText(aPath, "<Global><cutscenes><cutscene><cutscene-id id=\"" + aId +
                                            "\"/><cutscene-duration s=\"" + std::to_string(aDuration) +
                                            "\"/><background-music path=\"" + MUSIC +
                                            "\"/></cutscene></cutscenes></Global>");
    }

    // Posts the start message without delivering it, so a test must run StackFrame before it looks
    // for an effect. A null aMusic leaves the music key out altogether, while a pointer to an
    // empty string sends the key with an empty value.
    void PostStart(const std::string& aId, const std::string* aMusic)
    {
        Message start(START_CUTSCENE);
        start.Set("cutscene-id", aId);
        if (aMusic != nullptr)
        {
            start.Set("music-to-stop", *aMusic);
        }
        myWorld.myPostMaster->Post(start);
    }

    FrontEndWorld myWorld;
    RunningState* myScene = nullptr;
    CutsceneHandler* myHandler = nullptr;
};

// Follows one cutscene through its whole life: registered, pushed by the message, started, run for
// its 1 second and popped, with the level music stopped at the push and playing again after the
// pop.
TEST_F(CutsceneHandlerTest, StartsARegisteredCutsceneOverTheSceneAndResumesTheLevelMusic)
{
    // The return value is the id read from inside the file, which is the key for every later call;
    // the path plays no part after this.
    EXPECT_EQ(myHandler->RegisterCutsceneFile(FILE_PATH), "boss-intro");
    EXPECT_TRUE(myHandler->HasCutscene("boss-intro"));
    // The level music has to be playing really, or the check below that nothing plays after the
    // start would hold without anything having been stopped.
    myWorld.mySounds->LoadSound(LEVEL_MUSIC, true);
    myWorld.mySounds->PlaySound(LEVEL_MUSIC);
    LaterReceiver later;
    // Put straight into the post list, which keeps a pointer to a local object. It must be taken
    // out again before the test returns, because the post master in myWorld outlives it.
    myWorld.myPostMaster->myPostLists[START_CUTSCENE].Subscribe(&later, 9);

    PostStart("boss-intro", &LEVEL_MUSIC);
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(later.myCount, 1) << "the handler lets the message go on";
    // An assertion that ends the test, since the lines after it take the top state to be the
    // cutscene and would otherwise read the scene.
    ASSERT_EQ(myWorld.myStack.myTop, 2);
    Cutscene* cutscene = dynamic_cast<Cutscene*>(myWorld.myStack.Top());
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetId(), "boss-intro");
    EXPECT_EQ(cutscene->GetMusicToResume(), LEVEL_MUSIC);
    EXPECT_FALSE(myHandler->HasCutscene("boss-intro")) << "a registration starts once";
    // The level music was stopped in the same delivery pass, through the post office.
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({testsupport::StopEntry(LEVEL_MUSIC)}));
    EXPECT_TRUE(myWorld.mySoundSystem->GetPlayingPaths().empty());

    // The cutscene runs from the next frame on, the scene beneath stands still.
    const int sceneUpdates = myScene->myUpdates;
    EXPECT_TRUE(myWorld.StackFrame(0.5f)); // starts the music
    // The starting frame leaves the clock at 0 although it was 0.5 long. The next two frames bring
    // it to 0.5 and 1.0, and 1.0 equals the duration, which is enough to end it.
    EXPECT_EQ(myWorld.mySoundSystem->GetPlayingPaths(), std::vector<std::string>({MUSIC}));
    EXPECT_TRUE(myWorld.StackFrame(0.5f));
    EXPECT_TRUE(myWorld.StackFrame(0.5f)); // the clock reaches the end: popped and deleted
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    EXPECT_EQ(myWorld.myStack.Top(), myScene);
    // Equal counts mean the scene got no update in any of the three frames, not even in the one
    // that popped the cutscene.
    EXPECT_EQ(myScene->myUpdates, sceneUpdates);
    EXPECT_EQ(myWorld.mySoundSystem->GetPlayingPaths(), std::vector<std::string>({LEVEL_MUSIC}));
    myWorld.myPostMaster->myPostLists[START_CUTSCENE].Unsubscribe(&later);
}

// A missing music key and an empty one must come to the same thing: the cutscene is pushed, no
// stop is sent and there is nothing to resume.
TEST_F(CutsceneHandlerTest, WithoutMusicToStopNothingIsStoppedOrResumed)
{
    const std::string empty;
    // The cast gives both elements one type. A bare nullptr beside a string pointer would leave
    // the loop's list without a type to deduce.
    for (const std::string* music : {static_cast<const std::string*>(nullptr), &empty})
    {
        // Registered in each round, because the start in the round before used the registration up
        // and a second start without one is fatal.
        myHandler->RegisterCutsceneFile(FILE_PATH);
        myWorld.mySoundLog.myEntries.clear();
        PostStart("boss-intro", music);
        EXPECT_TRUE(myWorld.StackFrame(0.1f));
        ASSERT_EQ(myWorld.myStack.myTop, 2);
        EXPECT_TRUE(static_cast<Cutscene*>(myWorld.myStack.Top())->GetMusicToResume().empty());
        EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
        // Runs the cutscene out so that the next round begins with the scene alone. It takes three
        // frames: the first starts the music at clock 0, then 0.6, then 1.2, which is past the
        // duration of 1.
        while (myWorld.myStack.myTop > 1)
        {
            myWorld.StackFrame(0.6f);
        }
    }
}

// The music is named but no cutscene is. The level music must not be stopped then, since no
// cutscene would be there to resume it, and the missing id is not fatal, unlike an unknown one.
TEST_F(CutsceneHandlerTest, MessageWithoutAnIdIsIgnored)
{
    Message start(START_CUTSCENE);
    start.Set("music-to-stop", LEVEL_MUSIC);
    myWorld.myPostMaster->Post(start);
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    EXPECT_EQ(myWorld.myStack.myTop, 1);
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
}

// Each dying statement runs in a child process, so nothing it registers or posts is left in the
// parent's handler for the next check.
TEST_F(CutsceneHandlerTest, UnknownOrAlreadyStartedIdsStopTheProgram)
{
    EXPECT_DEATH(
        {
            PostStart("nobody-registered-me", nullptr);
            myWorld.StackFrame(0.1f);
        },
        "Tried to push a non-existing cutscene from CutsceneHandler\ncutscene-id: "
        "\\[nobody-registered-me\\]");
    // Both messages wait for the same frame. The first takes the registration with it, so the
    // second finds the id gone and stops the program just like an id that was never registered.
    EXPECT_DEATH(
        {
            myHandler->RegisterCutsceneFile(FILE_PATH);
            PostStart("boss-intro", nullptr);
            PostStart("boss-intro", nullptr);
            myWorld.StackFrame(0.1f);
        },
        "Tried to push a non-existing cutscene from CutsceneHandler");
    // The direct calls make the same check as the message path, so a caller has to ask HasCutscene
    // first if it is not sure of the id.
    EXPECT_DEATH(myHandler->PushCutscene("x", LEVEL_MUSIC), "Tried to push a non-existing cutscene");
    EXPECT_DEATH(myHandler->RemoveCutscene("x"),
                 "Tried to remove a non-existing cutscene from CutsceneHandler");
}

TEST_F(CutsceneHandlerTest, RegisteringAnIdAgainReplacesTheEarlierCutscene)
{
    // A restarted level registers its cutscenes anew; the one pushed is the newest, the older one
    // is deleted (the sanitizer build sees a leak otherwise), and cutscenes never started are
    // deleted with the handler.
    WriteCutscene("Data\\Scenes\\Cutscenes\\long.xml", "boss-intro", 30.0f);
    myHandler->RegisterCutsceneFile(FILE_PATH);
    // Same id, other file: the durations of 1 and 30 seconds are what tells the two cutscenes
    // apart after the push.
    myHandler->RegisterCutsceneFile("Data\\Scenes\\Cutscenes\\long.xml");
    WriteCutscene("Data\\Scenes\\Cutscenes\\other.xml", "never-started", 1.0f);
    myHandler->RegisterCutsceneFile("Data\\Scenes\\Cutscenes\\other.xml");
    PostStart("boss-intro", nullptr);
    EXPECT_TRUE(myWorld.StackFrame(0.1f));
    ASSERT_EQ(myWorld.myStack.myTop, 2);
    EXPECT_FLOAT_EQ(static_cast<Cutscene*>(myWorld.myStack.Top())->GetDuration(), 30.0f);
    // Starting one id leaves the other registrations in place.
    EXPECT_TRUE(myHandler->HasCutscene("never-started"));
}

TEST_F(CutsceneHandlerTest, LoadingThreadMayRegisterWhileTheMainThreadRuns)
{
    // Set before the loader thread begins and cleared after it has been joined, so the flag itself
    // is not written while both threads run.
    myWorld.myPostMaster->myIsLocked = true;
    std::thread loader([this] { myHandler->RegisterCutsceneFile(FILE_PATH); });
    for (int i = 0; i < 20; ++i)
    {
        // The answer depends on timing and is ignored. The call is here to read the registrations
        // while the other thread may be adding one.
        myHandler->HasCutscene("boss-intro");
        myWorld.StackFrame(0.01f);
    }
    // Joining first makes the last check certain: the registration is complete by then. A thread
    // object destroyed while still joinable would also end the program.
    loader.join();
    myWorld.myPostMaster->myIsLocked = false;
    EXPECT_TRUE(myHandler->HasCutscene("boss-intro"));
}
} // namespace
