// The input path from SDL events to the game's input messages: events injected into SDL's
// queue go through the event pump into the system devices, the real poll thread samples them,
// and each test "frame" is InputHandler::Update followed by the post office's delivery, as in
// Game::Update. The recording engine has no window, so the mouse takes SDL's relative motion
// as it comes (as the captured full-screen mouse does).
#include "input/InputHandler.h"
#include "EventPump.h"
#include "InputInjector.h"
#include "KeyCodes.h"
#include "MessageRecorder.h"
#include "RecordingHge.h"
#include "containers/Stack.h"
#include "containers/Vector2.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "messaging/Subscriber.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using platform::InputInjector;

namespace
{
using Recorder = testsupport::MessageRecorder;

// A message without a button gives an empty name here, so the mistake shows up in the caller's
// comparison.
std::string ButtonOf(const Message& aMessage)
{
    std::string button;
    aMessage.TryGet("Button", button);
    return button;
}

// The start value lies off the screen, where a position held to the screen can't be, so a missing
// one can't pass for a real one in the callers' checks.
Vector2<float> PositionOf(const Message& aMessage)
{
    Vector2<float> position(-1.0f, -1.0f);
    EXPECT_TRUE(aMessage.TryGet("Position", position));
    return position;
}

// Each test gets a fresh handler with the pointer at 512,384, the middle of the 1024 by 768
// screen. The expected positions below are all counted from there.
class InputHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myHge = hgeCreateRecording();
        mySettings.myScreenWidth = 1024;
        mySettings.myScreenHeight = 768;
        // The context is handed pointers to fixture members, so they have to outlive it; they are
        // declared before it and are therefore destroyed after it.
        myContext = std::make_unique<GameContext>(&myStateStack, &myPostMaster, &mySettings, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr);
        for (int type : {MOUSE_POSITION, MOUSE_BUTTON_STATE, MOUSE_CLICK, KEYBOARD_STATE, KEY_PRESSED})
        {
            myPostMaster.myPostLists[type].Subscribe(&myRecorder, 8);
        }
        // Created last, when the context, the engine and the subscriptions are in place. No
        // separate start call follows: the poll thread comes with the handler.
        myInput = std::make_unique<InputHandler>(myContext.get(), myHge);
    }

    void TearDown() override
    {
        // The handler goes first, since it was given both the context and the engine, and the
        // engine is released below, before the members' own destruction would get to the handler.
        myInput.reset();
        for (int type : {MOUSE_POSITION, MOUSE_BUTTON_STATE, MOUSE_CLICK, KEYBOARD_STATE, KEY_PRESSED})
        {
            myPostMaster.myPostLists[type].Unsubscribe(&myRecorder);
        }
        myHge->Release();
    }

    // Hands every waiting event to the devices, then waits until the poll thread has taken at
    // least two whole samples after that (the first one counted may have begun before).
    void Pump()
    {
        bool isQuit = false;
        while (myPump.PeekEvent(isQuit))
        {
        }
        // If the count reads 10, the wait ends at 13: sample 11 may have been under way during the
        // pumping, but 12 and 13 began after it. Two are needed because movement queued behind an
        // unread press is only taken with the following read. The wait relies on a running poll
        // thread, so this must not be called after Stop.
        const unsigned target = myInput->GetNrOfSamples() + 3;
        while (myInput->GetNrOfSamples() < target)
        {
            std::this_thread::yield();
        }
    }

    // One frame's input step and delivery; what it delivered.
    Recorder& Frame()
    {
        // Emptied first, so that only this frame's messages are found. The returned reference is
        // to the one shared recorder: the next call to Frame changes what an earlier reference
        // shows, so finish with it or copy the messages out first.
        myRecorder.myMessages.clear();
        myInput->Update();
        myPostMaster.DeliverMessages();
        return myRecorder;
    }

    // Press and release are queued together, so both can be handled before the poll thread samples
    // even once. A click must therefore be noticed without a sample that sees the button down.
    // Button 0 is reported as LEFT, 1 as RIGHT and 2 as MIDDLE.
    void Click(int aButton)
    {
        InputInjector::MouseButton(aButton, true);
        InputInjector::MouseButton(aButton, false);
    }

    platform::EventPump myPump;
    HGE* myHge = nullptr;
    ConfigSettings mySettings;
    Stack<State*> myStateStack;
    PostMaster myPostMaster;
    std::unique_ptr<GameContext> myContext;
    Recorder myRecorder;
    std::unique_ptr<InputHandler> myInput;
};

// The press is made at 512 + 10, 384 - 4, which is 522,380. The pointer then moves on by 50 to 572
// before the frame reads it, so the click and the position message of one frame must differ.
TEST_F(InputHandlerTest, ClickBetweenFramesIsReportedOnceWithThePressPosition)
{
    Pump();
    Frame();

    InputInjector::MouseMotion(0, 0, 10, -4);
    Click(0);
    Pump();
    InputInjector::MouseMotion(0, 0, 50, 0);
    Pump();

    const Recorder& frame = Frame();
    const std::vector<Message> states = frame.OfType(MOUSE_BUTTON_STATE);
    // One state for each of the three buttons, whether or not it changed.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(ButtonOf(states[0]), "LEFT");
    // Preset to the opposite of the expected value, so a TryGet that wrote nothing would be
    // noticed.
    bool isDown = true;
    EXPECT_TRUE(states[0].TryGet("IsDown", isDown));
    EXPECT_FALSE(isDown);

    const std::vector<Message> clicks = frame.OfType(MOUSE_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(ButtonOf(clicks[0]), "LEFT");
    EXPECT_EQ(PositionOf(clicks[0]).x, 522.0f);
    EXPECT_EQ(PositionOf(clicks[0]).y, 380.0f);

    const std::vector<Message> positions = frame.OfType(MOUSE_POSITION);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(PositionOf(positions[0]).x, 572.0f);
    EXPECT_EQ(PositionOf(positions[0]).y, 380.0f);

    // The release makes no click, and the click is not repeated.
    EXPECT_TRUE(Frame().OfType(MOUSE_CLICK).empty());
}

// The first press, at 512,384, has been sampled but not yet reported when the second comes at
// 500,390. The second takes its place instead of adding a message, so only 500,390 arrives.
TEST_F(InputHandlerTest, TwoPressesBetweenFramesAreOneClickAtTheLaterPress)
{
    Click(1);
    Pump();
    InputInjector::MouseMotion(0, 0, -12, 6);
    Click(1);
    Pump();

    const std::vector<Message> clicks = Frame().OfType(MOUSE_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(ButtonOf(clicks[0]), "RIGHT");
    EXPECT_EQ(PositionOf(clicks[0]).x, 500.0f);
    EXPECT_EQ(PositionOf(clicks[0]).y, 390.0f);
}

TEST_F(InputHandlerTest, MessagesOfAFrameComeInTheFixedOrder)
{
    InputInjector::MouseButton(0, true); // held
    Click(2);
    InputInjector::Key("D", true);
    InputInjector::Key("W", true);
    Pump();

    const Recorder& frame = Frame();
    // Buttons come in the order left, right, middle, each one's state directly before its click if
    // it has one. The right button was not pressed and so gives a state alone. The position
    // follows, then the key presses, and the key table closes the frame. The indexes used below
    // depend on this order.
    const std::vector<int> expected = {MOUSE_BUTTON_STATE, MOUSE_CLICK, MOUSE_BUTTON_STATE,
                                       MOUSE_BUTTON_STATE, MOUSE_CLICK, MOUSE_POSITION,
                                       KEY_PRESSED,        KEY_PRESSED, KEYBOARD_STATE};
    EXPECT_EQ(frame.Types(), expected);
    const std::vector<std::string> buttons = {ButtonOf(frame.myMessages[0]), ButtonOf(frame.myMessages[1]),
                                              ButtonOf(frame.myMessages[2]), ButtonOf(frame.myMessages[3]),
                                              ButtonOf(frame.myMessages[4])};
    EXPECT_EQ(buttons, (std::vector<std::string>{"LEFT", "LEFT", "RIGHT", "MIDDLE", "MIDDLE"}));
    bool leftDown = false;
    frame.myMessages[0].TryGet("IsDown", leftDown);
    EXPECT_TRUE(leftDown);
    int first = 0;
    int second = 0;
    frame.myMessages[6].TryGet("Key", first);
    frame.myMessages[7].TryGet("Key", second);
    EXPECT_EQ(first, 0x11); // ascending key codes, not the order of the presses
    EXPECT_EQ(second, 0x20);
}

// Two reports are kept apart: KEY_PRESSED marks the change from up to down and comes in the first
// frame only, while the table in KEYBOARD_STATE shows W as down in all five.
TEST_F(InputHandlerTest, HeldKeyIsPressedOnceAndDownInEveryFrame)
{
    InputInjector::Key("W", true);
    Pump();
    int presses = 0;
    for (int frame = 0; frame < 5; ++frame)
    {
        // Key repeats from the system change nothing.
        InputInjector::Key("W", true);
        Pump();
        const Recorder& delivered = Frame();
        presses += static_cast<int>(delivered.OfType(KEY_PRESSED).size());
        const std::vector<Message> tables = delivered.OfType(KEYBOARD_STATE);
        // Stops the test before the index below would reach into an empty list.
        ASSERT_EQ(tables.size(), 1u);
        std::array<unsigned char, 256> keys{};
        ASSERT_TRUE(tables[0].TryGet("Keys", keys));
        EXPECT_EQ(keys[0x11], 1) << "frame " << frame;
        // The neighbouring S key must stay up, so a table that marks too much fails as well.
        EXPECT_EQ(keys[0x1F], 0);
    }
    EXPECT_EQ(presses, 1);

    InputInjector::Key("W", false);
    Pump();
    std::array<unsigned char, 256> keys{};
    ASSERT_TRUE(Frame().OfType(KEYBOARD_STATE)[0].TryGet("Keys", keys));
    EXPECT_EQ(keys[0x11], 0);
}

// Each key is pressed and released before the samples are awaited, so this also shows that a short
// tap still gives one KEY_PRESSED. The release lets the next case start with no key held.
TEST_F(InputHandlerTest, KeysArriveUnderTheirSetOneCodes)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"Escape", 0x01}, {"W", 0x11},  {"A", 0x1E},    {"S", 0x1F},      {"D", 0x20},         {"M", 0x32},
        {"Space", 0x39},  {"F1", 0x3B}, {"F3", 0x3D},   {"F6", 0x40},     {"F10", 0x44},       {"F11", 0x57},
        {"I", 0x17},      {"Up", 0xC8}, {"Down", 0xD0}, {"Return", 0x1C}, {"Left Shift", 0x2A}};
    for (const auto& keyCase : cases)
    {
        InputInjector::Key(keyCase.first, true);
        InputInjector::Key(keyCase.first, false);
        Pump();
        const std::vector<Message> presses = Frame().OfType(KEY_PRESSED);
        ASSERT_EQ(presses.size(), 1u) << keyCase.first;
        int code = 0;
        presses[0].TryGet("Key", code);
        EXPECT_EQ(code, keyCase.second) << keyCase.first;
        // The way back must exist too: a code delivered to the game has to lead to an SDL
        // scancode, where 0 would mean none.
        EXPECT_NE(platform::ScancodeFromKeyCode(code), 0) << keyCase.first;
    }
}

TEST_F(InputHandlerTest, PositionIsHeldToTheScreenAtBothEdges)
{
    struct Move
    {
        int myX, myY;
        float myExpectedX, myExpectedY;
    };
    // The moves build on each other. The first stops at 0, and the second gets from there to 1024;
    // had the overshoot been kept, 512 - 5000 + 5000 would give 512. The far edges themselves,
    // 1024 and 768, can be reached. The fifth move leaves the corner at once, to 1000,760.
    const Move moves[] = {
        {-5000, 0, 0.0f, 384.0f},   {5000, 0, 1024.0f, 384.0f}, {0, -5000, 1024.0f, 0.0f},
        {0, 5000, 1024.0f, 768.0f}, {-24, -8, 1000.0f, 760.0f}, {0, 0, 1000.0f, 760.0f},
    };
    for (const Move& move : moves)
    {
        // The last case injects nothing at all, so its frame has no mouse event to go by and must
        // repeat 1000,760.
        if (move.myX != 0 || move.myY != 0)
        {
            InputInjector::MouseMotion(0, 0, move.myX, move.myY);
        }
        Pump();
        // A frame without movement still reports the position.
        const std::vector<Message> positions = Frame().OfType(MOUSE_POSITION);
        ASSERT_EQ(positions.size(), 1u);
        EXPECT_EQ(PositionOf(positions[0]).x, move.myExpectedX) << move.myX << "," << move.myY;
        EXPECT_EQ(PositionOf(positions[0]).y, move.myExpectedY) << move.myX << "," << move.myY;
    }
}

// The click is made at 512 - 100, 384 + 16, which is 412,400, while the post office is locked.
// Sampling goes on meanwhile, and the pointer is at 420 when the lock opens, yet the click must
// still carry 412,400.
TEST_F(InputHandlerTest, LockHoldsInputBackAndTheLatchedClickComesAfterIt)
{
    myPostMaster.myIsLocked = true;
    InputInjector::MouseMotion(0, 0, -100, 16);
    Click(0);
    InputInjector::Key("Escape", true);
    InputInjector::Key("Escape", false);
    Pump();
    for (int frame = 0; frame < 3; ++frame)
    {
        // Update is called without delivery, because delivering would empty the queue whose length
        // is checked. Several locked updates in a row must not use up the latched click or key
        // press.
        myInput->Update();
        EXPECT_EQ(myPostMaster.GetNrOfQueuedMessages(), 0) << "frame " << frame;
    }
    InputInjector::MouseMotion(0, 0, 8, 0);
    Pump();

    myPostMaster.myIsLocked = false;
    const Recorder& frame = Frame();
    const std::vector<Message> clicks = frame.OfType(MOUSE_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(PositionOf(clicks[0]).x, 412.0f);
    EXPECT_EQ(PositionOf(clicks[0]).y, 400.0f);
    EXPECT_EQ(PositionOf(frame.OfType(MOUSE_POSITION)[0]).x, 420.0f);
    const std::vector<Message> presses = frame.OfType(KEY_PRESSED);
    ASSERT_EQ(presses.size(), 1u);
    int code = 0;
    presses[0].TryGet("Key", code);
    EXPECT_EQ(code, platform::KEY_ESCAPE);
}

TEST_F(InputHandlerTest, WithoutTheFocusNothingMovesAndNothingIsLatched)
{
    InputInjector::MouseButton(0, true);
    Pump();
    // Reports the left button's own click now, so that the next frame can be expected to hold no
    // click at all.
    Frame();

    InputInjector::FocusChange(false);
    InputInjector::MouseMotion(0, 0, 40, 40);
    Click(1);
    InputInjector::Key("Space", true);
    Pump();
    const Recorder& away = Frame();
    EXPECT_TRUE(away.OfType(MOUSE_CLICK).empty());
    EXPECT_TRUE(away.OfType(KEY_PRESSED).empty());
    // The 40 moved without the focus isn't applied: the pointer is still at 512.
    EXPECT_EQ(PositionOf(away.OfType(MOUSE_POSITION)[0]).x, 512.0f);
    bool leftDown = false;
    away.OfType(MOUSE_BUTTON_STATE)[0].TryGet("IsDown", leftDown);
    EXPECT_TRUE(leftDown) << "the buttons keep their last state";

    InputInjector::FocusChange(true);
    InputInjector::Key("Space", false);
    InputInjector::MouseMotion(0, 0, 3, 0);
    Click(1);
    Pump();
    const Recorder& back = Frame();
    ASSERT_EQ(back.OfType(MOUSE_CLICK).size(), 1u);
    // 512 + 3: the movement made while the focus was away isn't added afterwards either, which
    // would give 555. The single click is the one made after the return; the earlier press of the
    // same button is lost.
    EXPECT_EQ(PositionOf(back.OfType(MOUSE_CLICK)[0]).x, 515.0f);
}

TEST_F(InputHandlerTest, StopEndsThePollThread)
{
    // The thread may not have got going yet when the constructor returns, and stopping it before
    // that would not test the end of a running one.
    while (!myInput->IsRunning())
    {
        std::this_thread::yield();
    }
    myInput->Stop();
    EXPECT_FALSE(myInput->IsRunning());
    const unsigned samples = myInput->GetNrOfSamples();
    // Stopping twice has to be harmless, and a frame after it must still get through without
    // taking a sample, so the count stays as it was.
    myInput->Stop();
    Frame();
    EXPECT_EQ(myInput->GetNrOfSamples(), samples);
}
} // namespace

namespace
{
// The frame's reading step and the poll thread's samples take turns; the handler asserts it
// at every frame, so many frames against a busy poll thread would stop here if they overlapped.
TEST_F(InputHandlerTest, FramesAndSamplesTakeTurns)
{
    // Unlike Pump, the loop doesn't wait for samples, so frames meet the poll thread at arbitrary
    // moments. How many clicks get reported therefore varies from run to run.
    int clicks = 0;
    for (int frame = 0; frame < 300; ++frame)
    {
        InputInjector::MouseMotion(0, 0, frame % 2 == 0 ? 1 : -1, 0);
        if (frame % 10 == 0)
        {
            Click(0);
        }
        bool isQuit = false;
        while (myPump.PeekEvent(isQuit))
        {
        }
        clicks += static_cast<int>(Frame().OfType(MOUSE_CLICK).size());
    }
    // Picks up a click that no sample had seen by the last frame, so that at least one is certain
    // to be counted.
    Pump();
    clicks += static_cast<int>(Frame().OfType(MOUSE_CLICK).size());
    EXPECT_GE(clicks, 1);
    // Clicks are made at frames 0, 10 and so on up to 290, which is 30. Some may merge when no
    // frame reports between them, but none may be reported twice.
    EXPECT_LE(clicks, 30);
}
} // namespace
