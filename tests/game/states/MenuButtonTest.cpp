// Menu buttons and their list: the hover and click test with its 25-pixel margin, the click
// sound, the pulse and the easing back, the fade of a clicked button and the report of its
// name, and how the buttons are drawn.
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuTestData.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace menutest;

// A receiver after the buttons, to see that they never keep a message from the rest.
class MouseLog : public Subscriber
{
public:
    // Returns true so the message goes on to any receiver behind this one, and logs the types in
    // order of arrival, repeats included.
    bool ReceiveMessage(Message aMessage) override
    {
        myTypes.push_back(aMessage.myType);
        return true;
    }
    std::vector<int> myTypes;
};

// Each test gets a new world and an empty list. Buttons come from AddButton, the mouse reaches
// them through Deliver, and time passes only through Update, so a test decides exactly how many
// frames run.
class MenuButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sign's image has to be on disk before AddButton, which expects SetSprite to succeed.
        WriteCommonData();
        myWorld.Build();
        myList = std::make_unique<MenuButtonList>(myWorld.myContext.get());
    }

    void TearDown() override
    {
        // The buttons were made with new in AddButton and nothing else in the fixture deletes
        // them. They go while myWorld, whose context they were built on, still exists.
        myList->DeleteButtons();
        myList.reset();
    }

    // The list takes over the button, and the returned pointer is good until TearDown deletes it.
    // A button's index in the list is the order in which it was added here.
    MenuButton* AddButton(const std::string& aName, float aX, float aY)
    {
        MenuButton* button = new MenuButton(myWorld.myContext.get());
        EXPECT_TRUE(button->SetSprite(SIGN));
        button->SetName(aName);
        button->myPosition = Vector2<float>(aX, aY);
        // Extents are half sizes measured from the centre: 100 by 16 is a box of 200 by 32 around
        // myPosition, before the margin is added.
        button->myHitboxExtents = Vector2<float>(100.0f, 16.0f);
        button->myClickSoundPath = CLICK;
        myList->Add(button);
        return button;
    }

    // Posting only queues the message. Delivering it at once lets a test check the button's state
    // on the next line without running a frame.
    void Deliver(const Message& aMessage)
    {
        myWorld.myPostMaster->Post(aMessage);
        myWorld.myPostMaster->DeliverMessages();
    }

    // The list's update with this frame time.
    bool Update(float aDeltaTime)
    {
        // The list takes no argument and reads the frame time from the context, so it has to be
        // set before every update.
        myWorld.myContext->myDeltaTime = aDeltaTime;
        return myList->Update();
    }

    testsupport::FrontEndWorld myWorld;
    std::unique_ptr<MenuButtonList> myList;
};

TEST_F(MenuButtonTest, StartsNormalAndAnEmptyListNeverReportsAChoice)
{
    EXPECT_EQ(myList->GetSelectedIndex(), 3);
    // True means that no choice has been made yet. The index says nothing by itself, since it
    // already has a value here with no button in the list.
    EXPECT_TRUE(Update(0.1f));
    MenuButton* button = AddButton("play", 512.0f, 300.0f);
    EXPECT_EQ(button->myMenuState, BUTTON_NORMAL);
    EXPECT_EQ(button->myZValue, 5600000);
    EXPECT_FLOAT_EQ(button->myAlpha, 255.0f);
    EXPECT_FLOAT_EQ(button->myMenuScale, 1.0f);
    EXPECT_FLOAT_EQ(button->myFadeSpeed, 500.0f);
    EXPECT_EQ(button->GetName(), "play");
    // AddButton makes no subscription of its own, so by this point the button or its list must
    // have done it.
    for (int type : {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE})
    {
        EXPECT_TRUE(myWorld.myPostMaster->myPostLists[type].IsSubscribed(button)) << type;
    }
}

TEST_F(MenuButtonTest, HoverAndClickReachTwentyFivePixelsPastTheHitBox)
{
    MenuButton* button = AddButton("play", 500.0f, 300.0f);
    struct Case
    {
        float myX, myY;
        bool myInside;
    };
    // Extents 100 by 16: inside up to 125 and 41 pixels from the centre, both included.
    const std::vector<Case> cases = {{500, 300, true},  {625, 300, true}, {626, 300, false}, {375, 300, true},
                                     {374, 300, false}, {500, 341, true}, {500, 342, false}, {500, 259, true},
                                     {625, 341, true},  {620, 320, true}, {500, 258, false}};
    // One button goes through all the cases in order, so the outside ones also show that a hover
    // ends: 625 turns it on and 626, one pixel further, turns it off again.
    for (const Case& c : cases)
    {
        Deliver(MouseMessage(MOUSE_POSITION, c.myX, c.myY));
        EXPECT_EQ(button->myMenuState, c.myInside ? BUTTON_HOVERED : BUTTON_NORMAL) << c.myX << "," << c.myY;
    }
    // A click outside changes nothing and plays nothing; one 20 pixels past the extents presses.
    Deliver(MouseMessage(MOUSE_CLICK, 500.0f, 342.0f));
    // 342 is 42 pixels below the centre, one more than the 16 + 25 that still count.
    EXPECT_NE(button->myMenuState, BUTTON_PRESSED);
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty());
    Message rightClick = MouseMessage(MOUSE_CLICK, 620.0f, 320.0f);
    // The press doesn't depend on which mouse button the message names.
    rightClick.Set("Button", std::string("RIGHT"));
    Deliver(rightClick);
    EXPECT_EQ(button->myMenuState, BUTTON_PRESSED);
    // Exactly one entry: the sound comes with the press and is not repeated.
    EXPECT_EQ(myWorld.mySoundLog.myEntries, std::vector<std::string>({testsupport::PlayEntry(CLICK)}));
    // Pressed stays pressed when the mouse leaves.
    Deliver(MouseMessage(MOUSE_POSITION, 0.0f, 0.0f));
    EXPECT_EQ(button->myMenuState, BUTTON_PRESSED);
}

TEST_F(MenuButtonTest, ButtonsSeeTheMouseFirstAndPassEveryMessageOn)
{
    MouseLog later;
    for (int type : {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE})
    {
        myWorld.myPostMaster->myPostLists[type].Subscribe(&later, 2);
    }
    MenuButton* button = AddButton("play", 500.0f, 300.0f);
    Deliver(MouseMessage(MOUSE_POSITION, 500.0f, 300.0f));
    Deliver(MouseMessage(MOUSE_CLICK, 500.0f, 300.0f));
    Message state(MOUSE_BUTTON_STATE);
    state.Set("Button", std::string("LEFT"));
    state.Set("IsDown", true);
    Deliver(state);
    EXPECT_EQ(button->myMenuState, BUTTON_PRESSED);
    // A message that the button kept for itself would be missing from this list.
    EXPECT_EQ(later.myTypes, std::vector<int>({MOUSE_POSITION, MOUSE_CLICK, MOUSE_BUTTON_STATE}));
    // The log is a local, while the post master lives on in the fixture. Left subscribed, it would
    // be a dangling pointer there.
    for (int type : {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE})
    {
        myWorld.myPostMaster->myPostLists[type].Unsubscribe(&later);
    }
}

TEST_F(MenuButtonTest, HoveredButtonPulsesAndOthersEaseBackToTheirSize)
{
    MenuButton* hovered = AddButton("play", 500.0f, 300.0f);
    MenuButton* other = AddButton("exit", 500.0f, 500.0f);
    Deliver(MouseMessage(MOUSE_POSITION, 500.0f, 300.0f));
    float phase = 0.0f;
    for (int frame = 0; frame < 6; ++frame)
    {
        EXPECT_TRUE(Update(0.1f));
        // The phase grows by 4 a second, so by 0.4 in a frame of 0.1 s. The first frame gives 1 +
        // sin(0.4) / pi * 0.5, about 1.062, and the scale never strays more than about 0.16 from
        // 1.
        phase += 0.4f;
        EXPECT_NEAR(hovered->myMenuPulsePhase, phase, 1e-5f) << frame;
        EXPECT_NEAR(hovered->myMenuScale, 1.0f + std::sin(phase) / 3.14159265f * 0.5f, 1e-5f) << frame;
    }
    EXPECT_EQ(myList->GetSelectedIndex(), 1) << "without a press the index ends on the last button";
    // Past a full turn, the next frame starts the phase again at 0.
    while (hovered->myMenuPulsePhase < 2.0f * 3.14159265f)
    {
        // From 2.4 this takes ten frames: 6.0 is still short of a full turn at 6.283, and 6.4 is
        // past it.
        Update(0.1f);
    }
    // The phase is set to 0 and not reduced by a full turn, so the 0.12 by which it overshot is
    // dropped.
    Update(0.1f);
    EXPECT_FLOAT_EQ(hovered->myMenuPulsePhase, 0.0f);
    EXPECT_FLOAT_EQ(hovered->myMenuScale, 1.0f);
    // 1.03 eases down by 0.5 a second; once within 0.99 to 1.01 it is 1 exactly.
    other->myMenuScale = 1.03f;
    std::vector<float> scales;
    for (int frame = 0; frame < 6; ++frame)
    {
        Update(0.01f);
        scales.push_back(other->myMenuScale);
    }
    // Each frame of 0.01 s takes off 0.005. The fourth value, 1.01, lies on the edge of the band
    // where rounding can tip the fifth either way, but the sixth is 1 in both cases.
    EXPECT_NEAR(scales[0], 1.025f, 1e-5f);
    EXPECT_NEAR(scales[3], 1.01f, 1e-5f);
    EXPECT_FLOAT_EQ(scales[5], 1.0f);
    // Left alone, the pulse stops and the size eases back.
    Deliver(MouseMessage(MOUSE_POSITION, 0.0f, 0.0f));
    // The six short frames above have brought the phase to 0.24 again, so the 0 below is a real
    // reset. The size now starts under 1 and eases upwards, by 0.5 * 0.1 = 0.05.
    hovered->myMenuScale = 0.9f;
    Update(0.1f);
    EXPECT_FLOAT_EQ(hovered->myMenuPulsePhase, 0.0f);
    EXPECT_FLOAT_EQ(hovered->myMenuScale, 0.95f);
}

TEST_F(MenuButtonTest, ClickedButtonFadesAloneAndIsReportedOnceBelowZero)
{
    MenuButton* first = AddButton("credits", 500.0f, 300.0f);
    MenuButton* second = AddButton("exit", 500.0f, 500.0f);
    second->myMenuScale = 1.03f;
    // Both clicked before the first has faded: the earlier one in the list is the one chosen.
    Deliver(MouseMessage(MOUSE_CLICK, 500.0f, 500.0f));
    // The second button is clicked first, so the outcome shows that list order decides and not
    // click order.
    Deliver(MouseMessage(MOUSE_CLICK, 500.0f, 300.0f));
    first->myAlpha = 100.0f;
    first->myFadeSpeed = 100.0f;
    EXPECT_TRUE(Update(0.5f));
    EXPECT_FLOAT_EQ(first->myAlpha, 50.0f);
    // Half a second moves the phase by 2, the same rate as for a hovered button.
    EXPECT_NEAR(first->myMenuScale, 1.0f + std::sin(2.0f) / 3.14159265f * 0.5f, 1e-5f)
        << "it pulses as it fades";
    EXPECT_FLOAT_EQ(second->myMenuScale, 1.03f) << "the others stand still";
    EXPECT_FLOAT_EQ(second->myAlpha, 255.0f);
    EXPECT_TRUE(Update(0.5f)) << "exactly 0 is not below it";
    EXPECT_FLOAT_EQ(first->myAlpha, 0.0f);
    // Another 0.1 s takes the alpha from 0 to -10, and only now does the update answer false.
    EXPECT_FALSE(Update(0.1f));
    EXPECT_EQ(myList->GetSelectedIndex(), 0);
    EXPECT_EQ(myList->GetSelected()->GetName(), "credits");
    // With the defaults a fade takes 255 / 500 seconds.
    myList->Reset();
    // Reset covers state, alpha and scale, which lets the same buttons be chosen from again.
    EXPECT_EQ(first->myMenuState, BUTTON_NORMAL);
    EXPECT_FLOAT_EQ(first->myAlpha, 255.0f);
    EXPECT_FLOAT_EQ(first->myMenuScale, 1.0f);
    Deliver(MouseMessage(MOUSE_CLICK, 500.0f, 500.0f));
    // The second button kept its fade speed of 500: half a second leaves 255 - 250 = 5, and the
    // next 0.02 s takes off 10 and ends at -5.
    EXPECT_TRUE(Update(0.5f));
    EXPECT_FALSE(Update(0.02f));
    EXPECT_EQ(myList->GetSelected(), second);
}

TEST_F(MenuButtonTest, OtherButtonsDoNotPulseWhileOneFades)
{
    AddButton("play", 500.0f, 300.0f);
    MenuButton* other = AddButton("exit", 500.0f, 500.0f);
    Deliver(MouseMessage(MOUSE_CLICK, 500.0f, 300.0f));
    Deliver(MouseMessage(MOUSE_POSITION, 500.0f, 500.0f));
    // Messages still change the state of the other buttons during a fade. It is the list's update
    // that leaves them alone.
    EXPECT_EQ(other->myMenuState, BUTTON_HOVERED);
    EXPECT_TRUE(Update(0.1f));
    EXPECT_FLOAT_EQ(other->myMenuPulsePhase, 0.0f);
    EXPECT_FLOAT_EQ(other->myMenuScale, 1.0f);
}

TEST_F(MenuButtonTest, DrawnWhiteWithTheFadeInItsAlphaAndNeverOpaqueAgain)
{
    MenuButton* button = AddButton("play", 500.0f, 300.0f);
    // This is the same sprite the button draws with, so it picks the button's own item out of the
    // fill buffer.
    hgeSprite* sprite = myWorld.mySprites->GetSprite(SIGN, true);
    button->myMenuScale = 1.1f;
    struct Case
    {
        float myAlpha;
        // The alpha sits in the top byte with its fraction cut off: 127.9 becomes 127, or 0x7F. A
        // fade can end below zero, and -3 has to be drawn as 0, not wrap round to a nearly opaque
        // value.
        DWORD myColour;
    };
    for (const Case& c : std::vector<Case>{
             {255.0f, 0xFFFFFFFF}, {127.9f, 0x7FFFFFFF}, {0.5f, 0x00FFFFFF}, {-3.0f, 0x00FFFFFF}})
    {
        // Without this the items of the earlier cases would still be counted and the size check
        // would fail from the second case on.
        myWorld.FillBuffer().RemoveAll();
        button->myAlpha = c.myAlpha;
        EXPECT_TRUE(myList->Render());
        const std::vector<RenderObject> items = myWorld.ItemsOf(sprite);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].myColour, c.myColour) << c.myAlpha;
        // The depth is the button's myZValue of 5600000, negated.
        EXPECT_EQ(items[0].myDepth, -5600000);
        EXPECT_FLOAT_EQ(items[0].myScale, 1.1f);
        EXPECT_EQ(items[0].myPosition, Vector2<float>(500.0f, 300.0f));
    }
}
} // namespace
