// Scrolling texts frame by frame: their drift, the removal they ask for strictly after their
// interval, and what they draw (moved in from an edge of the window and off the HUD, or left on
// a spot wholly off the window); plain texts' depth by the map rule and their colour.
#include "widgets/ScrollingText.h"
#include "../GuiWorld.h"
#include "FactoryWrapper.h"
#include "hgeFont.h"
#include "hgeSprite.h"
#include "manager/GuiFactory.h"
#include "manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ScrollingTextTest : public ::testing::Test
{
protected:
    ScrollingTextTest() : myText(myWorld.Context())
    {
        myText.myUniqueId = "GENERATED_KEY7";
        myText.myText = "-30";
        myText.myPosition = Vector2<float>(100.0f, 50.0f);
        myText.myZValue = 0;
        myWorld.Post().myPostLists[DELETE_GUI_COMPONENT].Subscribe(&myLog);
    }
    ~ScrollingTextTest() override { myWorld.Post().myPostLists[DELETE_GUI_COMPONENT].Unsubscribe(&myLog); }

    // Draws one frame and reports whether it asked for its removal.
    bool Frame()
    {
        myWorld.ClearItems();
        myText.Render();
        myLog.myMessages.clear();
        myWorld.Post().DeliverMessages();
        return !myLog.myMessages.empty();
    }

    // A text that stays 10 seconds in a window of 1024 x 768, drawn in frames that take no time.
    void StartInWindow(const std::string& aText)
    {
        myWorld.Settings().myScreenWidth = 1024;
        myWorld.Settings().myScreenHeight = 768;
        myText.myText = aText;
        myText.myInterval = 10.0f;
        myText.Init();
        myWorld.SetFrameTime(0.0f);
    }

    // Posted at aPosted, the text is drawn at aDrawn and keeps its own place on the map.
    void ExpectDrawnAt(const Vector2<float>& aPosted, const Vector2<float>& aDrawn)
    {
        myText.myPosition = aPosted;
        Frame();
        ASSERT_EQ(myWorld.Items().Count(), 1);
        EXPECT_EQ(myWorld.Items()[0].myPosition.x, aDrawn.x) << aPosted.x << ", " << aPosted.y;
        EXPECT_EQ(myWorld.Items()[0].myPosition.y, aDrawn.y) << aPosted.x << ", " << aPosted.y;
        EXPECT_EQ(myText.myPosition.x, aPosted.x) << "it keeps its own place on the map";
    }

    guitest::GuiWorld myWorld;
    guitest::MessageLog myLog;
    ScrollingText myText;
};

TEST_F(ScrollingTextTest, ItAsksForItsRemovalInTheFirstFrameAfterItsInterval)
{
    myText.myInterval = 1.0f;
    myText.Init();
    myWorld.SetFrameTime(0.25f);
    for (int frame = 1; frame <= 4; ++frame)
    {
        // At exactly 1.0 seconds it is still there.
        EXPECT_FALSE(Frame()) << "frame " << frame;
    }
    EXPECT_TRUE(Frame());
    std::string id;
    EXPECT_TRUE(myLog.myMessages.front().TryGet("unique-map-id", id));
    EXPECT_EQ(id, "GENERATED_KEY7");
    // The frame that asks still draws it.
    EXPECT_EQ(myWorld.Items().Count(), 1);

    // Init starts the clock again.
    myText.Init();
    EXPECT_FALSE(Frame());
}

TEST_F(ScrollingTextTest, ItDriftsAlongItsDirectionOnlyInFramesItIsDrawn)
{
    myText.myInterval = 10.0f;
    myText.mySpeed = 50.0f;
    myText.myDirection = Vector2<float>(0.6f, 0.8f);
    myText.Init();
    myWorld.SetFrameTime(0.1f);
    Frame();
    EXPECT_FLOAT_EQ(myText.myPosition.x, 103.0f);
    EXPECT_FLOAT_EQ(myText.myPosition.y, 54.0f);
    myText.Update(0.1f);
    EXPECT_FLOAT_EQ(myText.myPosition.x, 103.0f);

    // Still or with no speed, it stays put and still goes after its interval.
    myText.myDirection = Vector2<float>(0.0f, 0.0f);
    myText.myInterval = 0.15f;
    Frame();
    EXPECT_FLOAT_EQ(myText.myPosition.y, 54.0f);
    EXPECT_TRUE(myLog.myMessages.size() == 1);
}

TEST_F(ScrollingTextTest, ItIsDrawnAtItsScreenPointByTheMapsDepthRule)
{
    myWorld.myCamera->myPosition = Vector2<float>(40.0f, 10.0f);
    myText.myInterval = 10.0f;
    myText.myPosition = Vector2<float>(100.4f, 50.2f);
    myText.myZValue = 5;
    myText.myColourIndex = 8;
    myText.Init();
    myWorld.SetFrameTime(0.0f);
    Frame();
    ASSERT_EQ(myWorld.Items().Count(), 1);
    const RenderObject& item = myWorld.Items()[0];
    EXPECT_EQ(item.myText, "-30");
    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(Vector2<float>(100.4f, 50.2f));
    EXPECT_EQ(item.myPosition.x, std::ceil(screen.x));
    EXPECT_EQ(item.myPosition.y, std::ceil(screen.y));
    EXPECT_EQ(item.myDepth, 100 - 50 - 5);
    EXPECT_EQ(item.myColour, 0x40FFFFFFu);
    EXPECT_NE(item.myFont, nullptr);

    // Another text at the same spot with a larger z value lies in front.
    TextOutput front(myWorld.Context());
    front.myPosition = myText.myPosition;
    front.myZValue = 10;
    front.Render();
    ASSERT_EQ(myWorld.Items().Count(), 2);
    EXPECT_LT(myWorld.Items()[1].myDepth, item.myDepth);
    EXPECT_EQ(myWorld.Items()[1].myColour, 0xFFFFFFFFu);
}

TEST_F(ScrollingTextTest, NearAnEdgeOfTheWindowItIsDrawnMovedInAsFarAsNeeded)
{
    StartInWindow("I can't go there.");
    const float width = myWorld.myRenderList->myFont->GetStringWidth(myText.myText.c_str(), true);
    const float height = myWorld.myRenderList->myFont->GetHeight();
    struct Case
    {
        Vector2<float> myPosted;
        Vector2<float> myDrawn;
    };
    const Case cases[] = {
        {{500.0f, 300.0f}, {500.0f, 300.0f}},                       // inside: where it was posted
        {{1000.0f, 300.0f}, {std::floor(1024.0f - width), 300.0f}}, // past the right edge
        {{-30.0f, -12.0f}, {0.0f, 0.0f}},                           // past the left and top edges
        {{200.0f, 760.0f}, {200.0f, std::floor(768.0f - height)}},  // past the bottom
    };
    for (const Case& entry : cases)
    {
        ExpectDrawnAt(entry.myPosted, entry.myDrawn);
    }
}

TEST_F(ScrollingTextTest, OneWhoseSpotIsWhollyOffTheWindowStaysThere)
{
    StartInWindow("-15");
    const Vector2<float> cases[] = {
        {5000.0f, 300.0f}, {-400.0f, 300.0f}, {300.0f, -200.0f}, {300.0f, 2000.0f}};
    for (const Vector2<float>& posted : cases)
    {
        ExpectDrawnAt(posted, posted);
    }
}

TEST_F(ScrollingTextTest, MovedInFromAnEdgeItKeepsOffTheBottomBarAndTheMenuButton)
{
    myWorld.UseGameGui();
    GuiManager& gui = *myWorld.Context()->myGuiManager;
    gui.Init(nullptr);
    Message menu(ADD_GUI_COMPONENT);
    myWorld.Context()->myFactoryWrapper->myGuiFactory.CreateButton("Ingame-Button", menu);
    myWorld.Post().Post(menu);
    myWorld.Post().DeliverMessages();
    StartInWindow("I can't go there.");
    const hgeFont* font = myWorld.myRenderList->myFont;
    const float width = std::ceil(font->GetStringWidth(myText.myText.c_str(), true));
    const float height = std::ceil(font->GetHeight());
    const Plate* bar = gui.myPlates.at("gui-boarder-middle");
    const float barTop = bar->myPosition.y - bar->mySprite->GetHeight() * 0.5f;
    const Button* button = dynamic_cast<const Button*>(gui.myPlates.at("ingame-button"));
    ASSERT_NE(button, nullptr);
    const float buttonLeft = button->GetHitboxCentre().x - button->myHitboxExtents.x;
    const float buttonBottom = button->GetHitboxCentre().y + button->myHitboxExtents.y;
    struct Case
    {
        Vector2<float> myPosted;
        Vector2<float> myDrawn;
    };
    const Case cases[] = {
        // Past the bottom edge: in, and up off the bar.
        {{200.0f, 760.0f}, {200.0f, barTop - height}},
        // Past the right edge at the top: in, and down from under the menu button, or left of it,
        // whichever is nearer.
        {{1000.0f, 20.0f},
         buttonBottom - 20.0f < 1024.0f - width - (buttonLeft - width)
             ? Vector2<float>(1024.0f - width, buttonBottom)
             : Vector2<float>(buttonLeft - width, 20.0f)},
        // Inside the window, it is not moved, over the bar or not.
        {{200.0f, 700.0f}, {200.0f, 700.0f}},
    };
    for (const Case& entry : cases)
    {
        ExpectDrawnAt(entry.myPosted, entry.myDrawn);
    }
}

TEST(TextOutputDefaultsTest, ATextStartsWhiteAtZMinus1800AndIgnoresMessages)
{
    guitest::GuiWorld world;
    TextOutput text(world.Context());
    EXPECT_EQ(text.myZValue, -1800);
    EXPECT_EQ(text.myColourIndex, 0);
    EXPECT_TRUE(text.Init());
    EXPECT_TRUE(text.ReceiveMessage(Message(MOUSE_CLICK)));
    ScrollingText scrolling(world.Context());
    EXPECT_EQ(scrolling.myDirection.x, 0.0f);
    EXPECT_TRUE(scrolling.myFontPath.empty());
}
} // namespace
