// The game's mouse over the system mouse device. In a window (SDL's offscreen driver) the
// game's pointer follows the system pointer one to one, also across the edges; without one it
// adds the relative movement and holds the result to the screen. Poll is called here on the
// test's thread: the poll thread's part is tested with the InputHandler.
#include "input/Mouse.h"
#include "EventPump.h"
#include "HGE.h"
#include "InputInjector.h"
#include "MouseDevice.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using platform::InputInjector;

namespace
{
void PumpAll(platform::EventPump& aPump)
{
    bool isQuit = false;
    while (aPump.PeekEvent(isQuit))
    {
    }
}

struct Step
{
    int myX, myY;       // the system pointer in the window
    int myRelX, myRelY; // its movement as SDL reports it
    float myExpectedX, myExpectedY;
};

TEST(Mouse, FollowsTheSystemPointerInAWindow)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::EventPump pump;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, 800);
    hge->System_SetState(HGE_SCREENHEIGHT, 600);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    PumpAll(pump);

    platform::MouseDevice& device = platform::MouseDevice::System();
    device.Open(hge->System_GetState(HGE_HWND));
    Mouse mouse(&device, 800.0f, 600.0f);
    EXPECT_EQ(mouse.GetPosition().x, 512.0f);
    EXPECT_EQ(mouse.GetPosition().y, 384.0f);

    const Step steps[] = {
        {100, 200, 3, 3, 100.0f, 200.0f},   // the first movement lands on the system pointer
        {-30, 50, -130, -150, 0.0f, 50.0f}, // dragged out on the left: the game's stops at 0
        {10, 50, 40, 0, 10.0f, 50.0f},      // and both meet again on the way back
        {900, 700, 890, 650, 800.0f, 600.0f}, {790, 590, -110, -110, 790.0f, 590.0f},
    };
    for (const Step& step : steps)
    {
        InputInjector::MouseMotion(step.myX, step.myY, step.myRelX, step.myRelY);
        PumpAll(pump);
        mouse.Poll();
        EXPECT_EQ(mouse.GetPosition().x, step.myExpectedX) << step.myX << "," << step.myY;
        EXPECT_EQ(mouse.GetPosition().y, step.myExpectedY) << step.myX << "," << step.myY;
    }

    // Moved while the window was in the background: back in front it is where the pointer is.
    InputInjector::FocusChange(false);
    InputInjector::MouseMotion(400, 300, -390, -290);
    PumpAll(pump);
    mouse.Poll();
    EXPECT_EQ(mouse.GetPosition().x, 790.0f);
    InputInjector::FocusChange(true);
    PumpAll(pump);
    mouse.Poll();
    EXPECT_EQ(mouse.GetPosition().x, 400.0f);
    EXPECT_EQ(mouse.GetPosition().y, 300.0f);

    // A slow frame's events all at once: a click, and the move that followed it at once. The
    // click is where it was made; the pointer gets to the move's end with the read after.
    InputInjector::MouseMotion(120, 500, -280, 200);
    InputInjector::MouseButton(0, true);
    InputInjector::MouseButton(0, false);
    InputInjector::MouseMotion(450, 520, 330, 20);
    PumpAll(pump);
    mouse.Poll();
    EXPECT_TRUE(mouse.GetButton(0).myIsClicked);
    EXPECT_EQ(mouse.GetButton(0).myClickPosition.x, 120.0f);
    EXPECT_EQ(mouse.GetButton(0).myClickPosition.y, 500.0f);
    mouse.Poll();
    EXPECT_EQ(mouse.GetPosition().x, 450.0f);
    EXPECT_EQ(mouse.GetPosition().y, 520.0f);

    hge->System_Shutdown();
    hge->Release();
}

TEST(Mouse, ClickIsLatchedAtThePressPositionAndReportedOnce)
{
    platform::EventPump pump;
    platform::MouseDevice& device = platform::MouseDevice::System();
    device.Open(nullptr);
    Mouse mouse(&device, 1024.0f, 768.0f);

    InputInjector::MouseMotion(0, 0, -12, 0);
    InputInjector::MouseButton(2, true);
    PumpAll(pump);
    mouse.Poll();
    InputInjector::MouseButton(2, false);
    InputInjector::MouseMotion(0, 0, 100, 0);
    PumpAll(pump);
    mouse.Poll();

    EXPECT_FALSE(mouse.GetButton(2).myIsDown);
    EXPECT_TRUE(mouse.GetButton(2).myIsClicked);
    EXPECT_EQ(mouse.GetButton(2).myClickPosition.x, 500.0f);

    mouse.BuildMessages();
    mouse.GetMessages().RemoveAll();
    EXPECT_FALSE(mouse.GetButton(2).myIsClicked);
    mouse.BuildMessages();
    // Three button states and the position, no click the second time.
    EXPECT_EQ(mouse.GetMessages().Count(), 4);
}

// Captured, the movement is summed: a click and the moves around it within one read are split
// at the press, and a held button's drag after the press's read flows as it comes.
TEST(Mouse, MovementAfterAnUnreadPressWaitsForTheNextRead)
{
    platform::EventPump pump;
    platform::MouseDevice& device = platform::MouseDevice::System();
    device.Open(nullptr);
    Mouse mouse(&device, 1024.0f, 768.0f);

    InputInjector::MouseMotion(0, 0, -100, 20);
    InputInjector::MouseButton(0, true);
    InputInjector::MouseMotion(0, 0, 30, 0);
    InputInjector::MouseMotion(0, 0, 30, 5);
    PumpAll(pump);
    mouse.Poll();
    EXPECT_TRUE(mouse.GetButton(0).myIsDown);
    EXPECT_EQ(mouse.GetButton(0).myClickPosition.x, 412.0f);
    EXPECT_EQ(mouse.GetButton(0).myClickPosition.y, 404.0f);
    EXPECT_EQ(mouse.GetPosition().x, 412.0f);

    InputInjector::MouseMotion(0, 0, 10, 0);
    PumpAll(pump);
    mouse.Poll();
    EXPECT_EQ(mouse.GetPosition().x, 482.0f);
    EXPECT_EQ(mouse.GetPosition().y, 409.0f);
    InputInjector::MouseButton(0, false);
    PumpAll(pump);
    mouse.Poll();
    EXPECT_FALSE(mouse.GetButton(0).myIsDown);
}

// A whole slow frame's events, handed over at once: every press is reported where it was made,
// as the poll thread's reads between two frames would have seen it, and the pointer gets to the
// last move's end with a later read.
struct SlowFrameEvent
{
    int myButton; // -1: a move by myAmount to the right
    bool myIsDown;
    int myAmount;
};

struct ExpectedClick
{
    std::string myButton;
    float myX;
};

struct SlowFrame
{
    const char* myName;
    std::vector<SlowFrameEvent> myEvents;
    std::vector<ExpectedClick> myClicks;
    bool myIsLeftDown;
};

SlowFrameEvent Move(int aAmount)
{
    return SlowFrameEvent{-1, false, aAmount};
}

SlowFrameEvent Button(int aButton, bool aIsDown)
{
    return SlowFrameEvent{aButton, aIsDown, 0};
}

TEST(Mouse, EveryPressOfASlowFrameIsReportedWhereItWasMade)
{
    // The pointer starts at 512 and each frame begins with a move to 412.
    const SlowFrame frames[] = {
        // Two presses of one button are one click, at the later press.
        {"double press",
         {Button(0, true), Button(0, false), Move(50), Button(0, true), Button(0, false), Move(30)},
         {{"LEFT", 462.0f}},
         false},
        {"left then right",
         {Button(0, true), Move(50), Button(1, true), Button(0, false), Button(1, false), Move(30)},
         {{"LEFT", 412.0f}, {"RIGHT", 462.0f}},
         false},
        {"press then drag", {Button(0, true), Move(50), Move(30)}, {{"LEFT", 412.0f}}, true},
        // Pressed again while held down by no read yet: released and pressed without a move.
        {"quick double press in place",
         {Button(0, true), Button(0, false), Button(0, true), Move(80)},
         {{"LEFT", 412.0f}},
         true},
    };
    for (const SlowFrame& frame : frames)
    {
        SCOPED_TRACE(frame.myName);
        platform::EventPump pump;
        platform::MouseDevice& device = platform::MouseDevice::System();
        device.Open(nullptr);
        Mouse mouse(&device, 1024.0f, 768.0f);

        InputInjector::MouseMotion(0, 0, -100, 0);
        for (const SlowFrameEvent& event : frame.myEvents)
        {
            if (event.myButton < 0)
            {
                InputInjector::MouseMotion(0, 0, event.myAmount, 0);
            }
            else
            {
                InputInjector::MouseButton(event.myButton, event.myIsDown);
            }
        }
        PumpAll(pump);
        // The poll thread takes about one read a millisecond; a few of them before the frame.
        for (int read = 0; read < 8; ++read)
        {
            mouse.Poll();
        }
        mouse.BuildMessages();

        std::vector<ExpectedClick> clicks;
        const GrowingArray<Message>& messages = mouse.GetMessages();
        for (int i = 0; i < messages.Count(); ++i)
        {
            if (messages[i].myType == MOUSE_CLICK)
            {
                std::string button;
                Vector2<float> position;
                EXPECT_TRUE(messages[i].TryGet("Button", button));
                EXPECT_TRUE(messages[i].TryGet("Position", position));
                EXPECT_EQ(position.y, 384.0f);
                clicks.push_back(ExpectedClick{button, position.x});
            }
        }
        ASSERT_EQ(clicks.size(), frame.myClicks.size());
        for (std::size_t i = 0; i < clicks.size(); ++i)
        {
            EXPECT_EQ(clicks[i].myButton, frame.myClicks[i].myButton);
            EXPECT_EQ(clicks[i].myX, frame.myClicks[i].myX);
        }
        EXPECT_EQ(mouse.GetPosition().x, 492.0f);
        EXPECT_EQ(mouse.GetButton(0).myIsDown, frame.myIsLeftDown);
        EXPECT_FALSE(mouse.GetButton(1).myIsDown);
    }
}
} // namespace
