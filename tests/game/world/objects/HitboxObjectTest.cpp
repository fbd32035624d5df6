// Hit boxes: the strict edges of the rectangle, the one colour message of every frame (the hover
// colour inside, -1 elsewhere, with the tooltip only while hovered and only when there is one),
// the click event, uses -1, 0 and 1 and too few action points, the colour packed without signed
// overflow, and the debug outline.
#include "ObjectWorld.h"

#include "objects/HitboxObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace objecttest;

namespace
{
// Checks a HitboxObject by hovering over it and using it, and by reading the messages and debug
// lines that result. The fixture sets up a lever with a rectangle, a hover event, a click event
// and a cost of two action points. UpdateHover posts the colour event and, when the conditions
// hold, a tooltip; TryUse checks the points and the uses left, then takes the cost and posts the
// click event. Both kinds of event are SCRIPTED_EVENT messages caught by the world's recorder, so
// a test that does both has to empty the recorder in between.
class HitboxObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myLever = std::make_unique<HitboxObject>(myWorld.myContext.get());
        myLever->myPosition = Vector2<float>(200.0f, 100.0f);
        myLever->myOffset = Vector2<float>(10.0f, -40.0f);
        myLever->myWidth = 30.0f;
        myLever->myHeight = 50.0f;
        myLever->myMouseOverEventId = "lever_glow";
        myLever->myClickEventId = "lever_pulled";
        // The arguments are alpha, red, green and blue, so this packs to 0xFFFFC800, the value the
        // hover test expects.
        myLever->myMouseOverColour = HitboxObject::MakeColour(255, 255, 200, 0);
        myLever->myApCost = 2.0f;
    }

    ObjectWorld myWorld;
    std::unique_ptr<HitboxObject> myLever;
};

TEST_F(HitboxObjectTest, StartsEmptyWithTheToggleActionAndUnlimitedUses)
{
    // A box of its own instead of the fixture's lever, whose fields SetUp has already changed.
    HitboxObject box(myWorld.myContext.get());
    EXPECT_EQ(box.myClickAction, "toggle");
    EXPECT_EQ(box.myWidth, 0.0f);
    EXPECT_EQ(box.myHeight, 0.0f);
    EXPECT_EQ(box.myOffset, Vector2<float>(0.0f, 0.0f));
    EXPECT_TRUE(box.myTooltipText.empty());
    EXPECT_EQ(box.myTooltipWidth, 0.0f);
    EXPECT_EQ(box.myTooltipHeight, 0.0f);
    EXPECT_EQ(box.mySprite, nullptr);
    EXPECT_TRUE(box.ReceiveMessage(Message(SCRIPTED_EVENT)));
    // Goes through all the message types, since a new hit box is expected on none of the post
    // master's lists.
    for (int type = 0; type < NR_OF_MESSAGE_TYPES; ++type)
    {
        EXPECT_FALSE(myWorld.myPostMaster.myPostLists[type].IsSubscribed(&box)) << type;
    }
}

TEST_F(HitboxObjectTest, TheRectangleHasStrictEdges)
{
    // The corner is (210, 60); the far corner (240, 110).
    struct Case
    {
        Vector2<float> myPoint;
        bool myInside;
    };
    // Besides the four edges, the last two points catch a lost offset: (205, 80) would be inside
    // if the x offset of 10 were ignored, and (220, 115) if the y offset of -40 were.
    const Case CASES[] = {{{211.0f, 61.0f}, true},  {{239.9f, 109.9f}, true}, {{210.0f, 80.0f}, false},
                          {{240.0f, 80.0f}, false}, {{220.0f, 60.0f}, false}, {{220.0f, 110.0f}, false},
                          {{205.0f, 80.0f}, false}, {{220.0f, 115.0f}, false}};
    for (const Case& c : CASES)
    {
        EXPECT_EQ(myLever->IsInside(c.myPoint), c.myInside) << c.myPoint.x << ", " << c.myPoint.y;
    }
}

TEST_F(HitboxObjectTest, EveryFrameSendsOneColourMessageAndTheTooltipOnlyWhileHovered)
{
    myLever->myTooltipText = "%yPull the lever";
    myLever->myTooltipWidth = 120.0f;
    myLever->myTooltipHeight = 24.0f;

    myLever->UpdateHover(Vector2<float>(0.0f, 0.0f));
    myWorld.myPostMaster.DeliverMessages();
    // A reference to the recorder's own list, so it shows what later deliveries add and has to be
    // cleared after each step.
    std::vector<Message>& all = myWorld.myRecorder.myMessages;
    ASSERT_EQ(all.size(), 1u) << "a hit box that was never hovered still sends its colour";
    EXPECT_EQ(all[0].myType, SCRIPTED_EVENT);
    EXPECT_EQ(Value<std::string>(all[0], "event-id"), "lever_glow");
    EXPECT_EQ(Value<int>(all[0], "color"), -1);
    all.clear();

    // Two frames at the same point show that colour and tooltip are sent again while the mouse
    // stays, not just on entering, with the colour first.
    for (int frame = 0; frame < 2; ++frame)
    {
        myLever->UpdateHover(Vector2<float>(220.0f, 80.0f));
        myWorld.myPostMaster.DeliverMessages();
        ASSERT_EQ(all.size(), 2u);
        // The colour travels as an int; its top bit is set, so the value is negative (-14336) and
        // the expected constant needs the same cast.
        EXPECT_EQ(Value<int>(all[0], "color"), static_cast<int>(0xFFFFC800u));
        EXPECT_EQ(all[1].myType, NEW_TOOLTIP);
        EXPECT_EQ(Value<float>(all[1], "new-tooltip-width"), 120.0f);
        // The value is found by its key, so this spelling has to match the one used by the sender
        // letter for letter.
        EXPECT_EQ(Value<float>(all[1], "new-tooltip-heigth"), 24.0f);
        EXPECT_EQ(Value<std::string>(all[1], "new-tooltip-output"), "%yPull the lever");
        all.clear();
    }

    myLever->myTooltipText.clear();
    myLever->UpdateHover(Vector2<float>(220.0f, 80.0f));
    EXPECT_TRUE(myWorld.Deliver(NEW_TOOLTIP).empty()) << "no text, no tooltip";
}

// Once its uses are spent every use is refused, so the tooltip no longer offers it; the colour
// still answers the hover. Unlimited uses keep the tooltip.
TEST_F(HitboxObjectTest, ASpentHitBoxOffersNoTooltip)
{
    myLever->myTooltipText = "%yPull the lever (2 AP)";
    myLever->myTooltipWidth = 160.0f;
    myLever->myTooltipHeight = 24.0f;
    // Only zero counts as spent; -1 stands for unlimited uses and must not be taken for having
    // none left.
    const struct
    {
        int myUses;
        size_t myTooltips;
    } CASES[] = {{-1, 1u}, {1, 1u}, {0, 0u}};
    for (const auto& c : CASES)
    {
        myLever->myUsesLeft = c.myUses;
        myLever->UpdateHover(Vector2<float>(220.0f, 80.0f));
        EXPECT_EQ(myWorld.Deliver(NEW_TOOLTIP).size(), c.myTooltips) << c.myUses;
        myWorld.myRecorder.myMessages.clear();
    }

    // Reaches zero through a real use this time, where the loop above set the count directly.
    myLever->myUsesLeft = 1;
    float actionPoints = 10.0f;
    std::string refusal;
    ASSERT_TRUE(myLever->TryUse(actionPoints, refusal));
    // The click is a SCRIPTED_EVENT too, so it is delivered and cleared before the hover;
    // otherwise it would be counted with the colour message.
    myWorld.myPostMaster.DeliverMessages();
    myWorld.myRecorder.myMessages.clear();
    myLever->UpdateHover(Vector2<float>(220.0f, 80.0f));
    myWorld.myPostMaster.DeliverMessages();
    const std::vector<Message>& all = myWorld.myRecorder.myMessages;
    ASSERT_EQ(all.size(), 1u) << "after its one use only the colour is sent";
    EXPECT_EQ(all[0].myType, SCRIPTED_EVENT);
}

TEST_F(HitboxObjectTest, UsesMinusOneZeroAndOne)
{
    struct Case
    {
        int myUses;
        int myTries;
        int myAccepted;
        int myUsesAfter;
    };
    // Unlimited uses are not counted down: three tries are accepted, -1 stays -1 and the points go
    // from 10 to 4. With one use the first try is accepted, the other two are refused, and the
    // count stops at 0 with 8 points left.
    const Case CASES[] = {{-1, 3, 3, -1}, {0, 2, 0, 0}, {1, 3, 1, 0}};
    for (const Case& c : CASES)
    {
        myLever->myUsesLeft = c.myUses;
        float actionPoints = 10.0f;
        int accepted = 0;
        std::string refusal;
        for (int i = 0; i < c.myTries; ++i)
        {
            // Cleared before each try, so the text checked after the loop belongs to the last try
            // and is empty if that one was accepted.
            refusal.clear();
            accepted += myLever->TryUse(actionPoints, refusal) ? 1 : 0;
        }
        EXPECT_EQ(accepted, c.myAccepted) << c.myUses;
        EXPECT_EQ(myLever->myUsesLeft, c.myUsesAfter) << c.myUses;
        EXPECT_EQ(actionPoints, 10.0f - 2.0f * c.myAccepted) << "a refused use costs nothing";
        EXPECT_EQ(refusal, c.myAccepted < c.myTries ? "I can't use that anymore" : "") << c.myUses;
        // Nothing hovers in this test, so the scripted events delivered here are clicks alone, one
        // for each accepted use.
        const std::vector<Message> clicks = myWorld.Deliver(SCRIPTED_EVENT);
        ASSERT_EQ(clicks.size(), static_cast<size_t>(c.myAccepted)) << c.myUses;
        for (const Message& click : clicks)
        {
            EXPECT_EQ(Value<std::string>(click, "event-id"), "lever_pulled");
            EXPECT_EQ(Value<std::string>(click, "action"), "toggle");
        }
    }
}

TEST_F(HitboxObjectTest, TooFewActionPointsChangeNothing)
{
    myLever->myUsesLeft = 1;
    // Half a point short of the cost of 2. The refusal must leave the points and the use count as
    // they were and post no event.
    float actionPoints = 1.5f;
    std::string refusal;
    EXPECT_FALSE(myLever->TryUse(actionPoints, refusal));
    EXPECT_EQ(refusal, "Not enough AP");
    EXPECT_EQ(actionPoints, 1.5f);
    EXPECT_EQ(myLever->myUsesLeft, 1);
    EXPECT_TRUE(myWorld.Deliver(SCRIPTED_EVENT).empty());

    // Now both reasons to refuse apply, and the text shows which check runs first.
    myLever->myUsesLeft = 0;
    EXPECT_FALSE(myLever->TryUse(actionPoints, refusal));
    EXPECT_EQ(refusal, "Not enough AP") << "the points are asked first";

    actionPoints = 2.0f;
    myLever->myUsesLeft = 1;
    EXPECT_TRUE(myLever->TryUse(actionPoints, refusal)) << "exactly the cost is enough";
    EXPECT_EQ(actionPoints, 0.0f);
}

TEST_F(HitboxObjectTest, TheColourIsPackedUnsigned)
{
    EXPECT_EQ(HitboxObject::MakeColour(255, 255, 255, 255), 0xFFFFFFFFu);
    EXPECT_EQ(HitboxObject::MakeColour(255, 125, 0, 0), 0xFF7D0000u);
    // An alpha of 128 shifted left by 24 is 2147483648, one more than a signed 32-bit int can
    // hold, so the packing has to be done in unsigned arithmetic.
    EXPECT_EQ(HitboxObject::MakeColour(128, 1, 2, 3), 0x80010203u);
    EXPECT_EQ(HitboxObject::MakeColour(0, 0, 0, 0), 0u);
}

TEST_F(HitboxObjectTest, TheOutlineIsDrawnInDebugModeOnly)
{
    // With debug mode off nothing may be queued, which also means the four items counted below all
    // come from the second call.
    myLever->RenderDebug();
    EXPECT_EQ(myWorld.Queued().Count(), 0);

    myWorld.mySettings.myIsDebug = true;
    myLever->RenderDebug();
    GrowingArray<RenderObject>& queued = myWorld.Queued();
    ASSERT_EQ(queued.Count(), 4);
    const Camera& camera = *myWorld.myCamera;
    const Vector2<float> corners[4] = {camera.WorldToScreen(Vector2<float>(210.0f, 60.0f)),
                                       camera.WorldToScreen(Vector2<float>(240.0f, 60.0f)),
                                       camera.WorldToScreen(Vector2<float>(240.0f, 110.0f)),
                                       camera.WorldToScreen(Vector2<float>(210.0f, 110.0f))};
    for (int i = 0; i < 4; ++i)
    {
        // A line item is a quad: its first two corners straddle the start, the last two the end.
        const hgeQuad& line = queued[i].myQuad;
        EXPECT_TRUE(queued[i].myIsQuad);
        EXPECT_EQ(line.v[0].col, 0xFFFFFFFFu);
        // The middle between the two straddling corners is the line's true start, whichever
        // direction the line runs in.
        EXPECT_NEAR((line.v[0].x + line.v[1].x) / 2.0f, corners[i].x, 0.01f) << i;
        EXPECT_NEAR((line.v[0].y + line.v[1].y) / 2.0f, corners[i].y, 0.01f) << i;
        EXPECT_NEAR((line.v[2].x + line.v[3].x) / 2.0f, corners[(i + 1) % 4].x, 0.01f) << i;
        EXPECT_NEAR((line.v[2].y + line.v[3].y) / 2.0f, corners[(i + 1) % 4].y, 0.01f) << i;
        // The distance between those same two corners is the line's thickness.
        EXPECT_NEAR(std::hypot(line.v[0].x - line.v[1].x, line.v[0].y - line.v[1].y), 1.0f, 0.01f)
            << "width 1";
    }
}
} // namespace
