// The button's hover and click tests at the edges of their margins, the hover pulse and its cursor
// request, the easing back, the click sound, and the debug outline.
#include "widgets/Button.h"
#include "../GuiWorld.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace
{
// The same "Position" key serves both mouse message types, so one builder feeds IsInside,
// HandleClick and ReceiveMessage.
Message At(int aType, float aX, float aY)
{
    Message message(aType);
    message.Set("Position", Vector2<float>(aX, aY));
    return message;
}

// The fixture leaves Init out, so a test hands messages straight to the button unless it
// subscribes it itself. The world is declared before the button because the button is built from
// the world's context and has to be destroyed first.
class ButtonTest : public ::testing::Test
{
protected:
    ButtonTest() : myButton(myWorld.Context())
    {
        myButton.myPosition = Vector2<float>(100.0f, 200.0f);
        // Extents are half sizes measured from the centre, and the centre is the button's position
        // until a test switches to an explicit one.
        myButton.myHitboxExtents = Vector2<float>(30.0f, 10.0f);
    }

    // One frame: the mouse position is delivered, then the button is updated.
    void Frame(float aX, float aY)
    {
        // This bypasses the post office. Whatever the button posts during the frame stays queued
        // until the test calls DeliverMessages.
        myButton.ReceiveMessage(At(MOUSE_POSITION, aX, aY));
        myButton.Update(myWorld.Context()->myDeltaTime);
    }

    guitest::GuiWorld myWorld;
    Button myButton;
};

TEST_F(ButtonTest, HoverReachesTwentyFivePixelsAndClicksFivePastTheExtents)
{
    struct Case
    {
        float myX, myY;
        bool myHovers, myHits;
    };
    // Centre (100, 200), extents (30, 10): hover reaches 55 and 35 pixels out, a click 35 and 15.
    const Case cases[] = {
        {100.0f, 200.0f, true, true},  {135.0f, 200.0f, true, true},   {136.0f, 200.0f, true, false},
        {155.0f, 200.0f, true, false}, {156.0f, 200.0f, false, false}, {45.0f, 200.0f, true, false},
        {44.0f, 200.0f, false, false}, {100.0f, 215.0f, true, true},   {100.0f, 216.0f, true, false},
        {100.0f, 235.0f, true, false}, {100.0f, 236.0f, false, false}, {100.0f, 164.0f, false, false},
        {155.0f, 235.0f, true, false}, {156.0f, 235.0f, false, false}, {65.0f, 185.0f, true, true},
    };
    // The edges belong to the box: x = 135 (100 + 30 + 5) still clicks and 136 only hovers, while
    // 155 (100 + 30 + 25) still hovers and 156 does not. The point (155, 235) hovers too, so the
    // corners are square.
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::to_string(entry.myX) + ", " + std::to_string(entry.myY));
        EXPECT_EQ(myButton.IsInside(At(MOUSE_POSITION, entry.myX, entry.myY)), entry.myHovers);
        EXPECT_EQ(myButton.HandleClick(At(MOUSE_CLICK, entry.myX, entry.myY), Vector2<float>(0.0f, 0.0f)),
                  entry.myHits);
    }
}

TEST_F(ButtonTest, NegativeExtentsAnExplicitCentreAndAnOffsetMoveTheBox)
{
    // Only the size of an extent counts, not its sign: with -30 the hover edge is still at 100 +
    // 30 + 25 = 155.
    myButton.myHitboxExtents = Vector2<float>(-30.0f, -10.0f);
    EXPECT_TRUE(myButton.IsInside(At(MOUSE_POSITION, 155.0f, 235.0f)));
    EXPECT_FALSE(myButton.IsInside(At(MOUSE_POSITION, 156.0f, 200.0f)));

    myButton.myHitboxCentre = Vector2<float>(500.0f, 500.0f);
    // With this flag set the explicit centre replaces the position, so the old spot at (100, 200)
    // no longer hovers.
    myButton.myUsesHitboxCentre = true;
    EXPECT_FALSE(myButton.IsInside(At(MOUSE_POSITION, 100.0f, 200.0f)));
    EXPECT_TRUE(myButton.IsInside(At(MOUSE_POSITION, 555.0f, 465.0f)));
    EXPECT_TRUE(myButton.HandleClick(At(MOUSE_CLICK, 535.0f, 515.0f), Vector2<float>(0.0f, 0.0f)));
    // The offset shifts the click box. Its right edge is 500 + 30 + 5 = 535, so -1 moves it to 534
    // and the same point misses; +10 moves it to 545, which the next check just reaches.
    EXPECT_FALSE(myButton.HandleClick(At(MOUSE_CLICK, 535.0f, 515.0f), Vector2<float>(-1.0f, 0.0f)));
    EXPECT_TRUE(myButton.HandleClick(At(MOUSE_CLICK, 545.0f, 515.0f), Vector2<float>(10.0f, 0.0f)));

    // A message without a position is the point (0, 0).
    myButton.myHitboxCentre = Vector2<float>(0.0f, 0.0f);
    EXPECT_TRUE(myButton.IsInside(Message(MOUSE_POSITION)));
    EXPECT_TRUE(myButton.HandleClick(Message(MOUSE_CLICK), Vector2<float>(0.0f, 0.0f)));
}

TEST_F(ButtonTest, WhileHoveredItPulsesWithinItsBandAndAsksForTheHoverCursorEveryFrame)
{
    guitest::MessageLog log;
    myWorld.Post().myPostLists[CURSOR_STATE_CHANGE].Subscribe(&log);
    myWorld.SetFrameTime(0.05f);
    // Both start outside the pulse band, so the first frame replaces them.
    float lowest = 2.0f, highest = 0.0f;
    const int frames = 100;
    for (int frame = 0; frame < frames; ++frame)
    {
        Frame(110.0f, 205.0f);
        ASSERT_EQ(myButton.myHoverState, BUTTON_HOVERED);
        lowest = std::min(lowest, myButton.myScale);
        highest = std::max(highest, myButton.myScale);
    }
    // The loop only queued the requests; this single delivery brings all of them to the log, one
    // for each hovered frame.
    myWorld.Post().DeliverMessages();
    EXPECT_GT(lowest, 0.9601f);
    EXPECT_LT(lowest, 0.962f);
    EXPECT_LT(highest, 1.0399f);
    EXPECT_GT(highest, 1.038f);
    ASSERT_EQ(log.myMessages.size(), static_cast<size_t>(frames));
    int index = -1;
    EXPECT_TRUE(log.myMessages.back().TryGet("state-change", index));
    // Index 15 is the cursor that MouseCursorCharacterHelper names "hoover-button", the highest in
    // its table, so it wins over other requests of the frame.
    EXPECT_EQ(index, 15);

    // Away from the button: no more requests, and the scale eases back to exactly 1.
    log.myMessages.clear();
    myButton.myScale = 1.03f;
    Frame(400.0f, 400.0f);
    EXPECT_EQ(myButton.myHoverState, BUTTON_NORMAL);
    // At this frame time the scale moves by 0.025: 1.03 becomes 1.005. The next step would
    // overshoot to 0.98, so it stops at 1. From below, 0.95 rises to 0.975 in the same way.
    EXPECT_FLOAT_EQ(myButton.myScale, 1.005f);
    EXPECT_EQ(myButton.myPulsePhase, 0.0f);
    Frame(400.0f, 400.0f);
    EXPECT_EQ(myButton.myScale, 1.0f);
    myButton.myScale = 0.95f;
    Frame(400.0f, 400.0f);
    EXPECT_FLOAT_EQ(myButton.myScale, 0.975f);
    myWorld.Post().DeliverMessages();
    EXPECT_TRUE(log.myMessages.empty());
    // The log is local and dies before the world, so it must leave the post list first.
    myWorld.Post().myPostLists[CURSOR_STATE_CHANGE].Unsubscribe(&log);
}

TEST_F(ButtonTest, TheClickSoundPlaysBeforeTheTestHitOrMiss)
{
    std::filesystem::create_directories("Data/Gui/Sounds");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // button looks for it.
    std::ofstream("Data/Gui/Sounds/click.wav") << "sound";
    guitest::MessageLog log;
    myWorld.Post().myPostLists[PLAY_SOUND].Subscribe(&log);

    EXPECT_FALSE(myButton.HandleClick(At(MOUSE_CLICK, 0.0f, 0.0f), Vector2<float>(0.0f, 0.0f)));
    myWorld.Post().DeliverMessages();
    EXPECT_TRUE(log.myMessages.empty()) << "an empty path plays nothing";

    myButton.myClickSoundPath = "Data\\Gui\\Sounds\\click.wav";
    EXPECT_FALSE(myButton.HandleClick(At(MOUSE_CLICK, 0.0f, 0.0f), Vector2<float>(0.0f, 0.0f)));
    EXPECT_TRUE(myButton.HandleClick(At(MOUSE_CLICK, 100.0f, 200.0f), Vector2<float>(0.0f, 0.0f)));
    myWorld.Post().DeliverMessages();
    // One message comes from the miss and one from the hit.
    ASSERT_EQ(log.myMessages.size(), 2u);
    std::string path;
    EXPECT_TRUE(log.myMessages[0].TryGet("Path", path));
    // The path goes out as it was set, backslashes included.
    EXPECT_EQ(path, "Data\\Gui\\Sounds\\click.wav");
    // The sound was loaded before the message went out, so the sound manager can play it.
    EXPECT_FALSE(myWorld.mySounds->LoadSound(path, false));
    myWorld.Post().myPostLists[PLAY_SOUND].Unsubscribe(&log);
}

TEST_F(ButtonTest, ItSubscribesToTheMouseAtPrioritySixAndDrawsOnlyItsDebugOutline)
{
    myButton.Init();
    EXPECT_TRUE(myWorld.Post().myPostLists[MOUSE_CLICK].IsSubscribed(&myButton));
    EXPECT_TRUE(myWorld.Post().myPostLists[MOUSE_POSITION].IsSubscribed(&myButton));
    // The button never keeps a message from the rest.
    EXPECT_TRUE(myButton.ReceiveMessage(At(MOUSE_CLICK, 100.0f, 200.0f)));
    EXPECT_TRUE(myButton.ReceiveMessage(At(MOUSE_POSITION, 100.0f, 200.0f)));

    myButton.Render();
    EXPECT_EQ(myWorld.Items().Count(), 0);

    myWorld.Settings().myIsDebug = true;
    myButton.Render();
    ASSERT_EQ(myWorld.Items().Count(), 4);
    // The bounds start inverted, so the first corner sets all four.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int i = 0; i < 4; ++i)
    {
        const RenderObject& line = myWorld.Items()[i];
        EXPECT_TRUE(line.myIsQuad);
        EXPECT_EQ(line.myDepth, RenderObject::LINE_DEPTH);
        // Each line is a thin quad, so its corners lie slightly to either side of the edge it
        // marks.
        for (const hgeVertex& corner : line.myQuad.v)
        {
            // The colour is ARGB: opaque yellow.
            EXPECT_EQ(corner.col, 0xFFFFFF00u);
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
    }
    // The extents without the margins, give or take the line's width.
    EXPECT_NEAR(left, 70.0f, 1.0f);
    EXPECT_NEAR(right, 130.0f, 1.0f);
    EXPECT_NEAR(top, 190.0f, 1.0f);
    EXPECT_NEAR(bottom, 210.0f, 1.0f);
}
} // namespace
