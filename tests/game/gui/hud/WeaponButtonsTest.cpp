// The ability buttons: a click calls the character's callback with the button's state and asks
// for the fire cursor when it is taken; a moonshine weapon with none left refuses with a floating
// text the player can read; inactive buttons and buttons outside the players' turn let clicks
// through and keep their count; the counter is drawn green, or red at none.
#include "hud/WeaponButtons.h"
#include "../GuiWorld.h"
#include "core/Functor.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The button under test holds this functor in slot 4, and the functor's answer decides whether a
// click counts as taken. Clicks and counter updates are given to the button directly; what the
// button posts in return, a cursor change or a floating text, is delivered into one shared log.
// Each test therefore reads three things together: whether the click was passed on, how often the
// functor ran, and what was posted. Rendering is checked through the world's item list.
class AnsweringFunctor : public Functor
{
public:
    bool Execute(int aValue) override
    {
        ++myCalls;
        myLast = aValue;
        return myAnswer;
    }
    // What Execute returns. True makes the button ask for the fire cursor; a test sets it to false
    // to play a refusal.
    bool myAnswer = true;
    int myCalls = 0;
    int myLast = -1;
};

class WeaponButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myWorld.UseGameGui();
        myButton = new WeaponButtons(myWorld.Context());
        myButton->myPosition = Vector2<float>(512.0f, 690.0f);
        myButton->myHitboxExtents = Vector2<float>(24.0f, 24.0f);
        // The value the functor receives on a click; the first test expects this 7 in myLast.
        myButton->myStateType = 7;
        myButton->SetSprite("Data\\Gui\\Weapons\\Fire-Breath.dds");
        myButton->myUsesMoonshine = true;
        myButton->myFunctors[4] = &myFunctor;
        myButton->Init();
        // A weapon button starts inactive and would let clicks through, so it has to be switched
        // on here.
        myButton->SetActive(true);
        for (int type : {CURSOR_STATE_CHANGE, ADD_GUI_COMPONENT})
        {
            myWorld.Post().myPostLists[type].Subscribe(&myLog);
        }
    }
    void TearDown() override
    {
        // The log is destroyed before the world, so both subscriptions have to go first; the list
        // of types must match the one in SetUp.
        for (int type : {CURSOR_STATE_CHANGE, ADD_GUI_COMPONENT})
        {
            myWorld.Post().myPostLists[type].Unsubscribe(&myLog);
        }
        delete myButton;
    }

    bool Click()
    {
        Message click(MOUSE_CLICK);
        // 8 pixels right of the button's centre and 10 below it, inside its extents of 24.
        click.Set("Position", Vector2<float>(520.0f, 700.0f));
        const bool passedOn = myButton->ReceiveMessage(click);
        // Delivered after the click, so that whatever the button posted is in the log before the
        // caller looks.
        myWorld.Post().DeliverMessages();
        return passedOn;
    }

    void Counter(int aCount)
    {
        Message counter(MOONSHINE_COUNTER);
        // This key is written with underscores, unlike the hyphenated keys of the other messages.
        counter.Set("moonshine_counter", aCount);
        myButton->ReceiveMessage(counter);
    }

    guitest::GuiWorld myWorld;
    WeaponButtons* myButton = nullptr;
    AnsweringFunctor myFunctor;
    guitest::MessageLog myLog;
};

TEST_F(WeaponButtonsTest, WithNoMoonshineLeftTheClickIsRefusedWithAReadableText)
{
    // No counter message has come yet, so the count is still at none. The refused click is kept,
    // not passed on to what lies beneath.
    EXPECT_FALSE(Click());
    EXPECT_EQ(myFunctor.myCalls, 0);
    const std::vector<Message> texts = myLog.OfType(ADD_GUI_COMPONENT);
    ASSERT_EQ(texts.size(), 1u);
    std::string text;
    ASSERT_TRUE(texts[0].TryGet("text-output", text));
    EXPECT_EQ(text, WeaponButtons::REFUSAL_TEXT);
    int kind = -1;
    texts[0].TryGet("gui-type", kind);
    EXPECT_EQ(kind, 5) << "the damage number's floating text";
    Vector2<float> at(0.0f, 0.0f);
    texts[0].TryGet("base-position", at);
    EXPECT_EQ(at.x, 512.0f) << "the camera is at the origin: world and screen agree";
    // The text starts 40 pixels above the button's centre: 690 - 40 = 650.
    EXPECT_EQ(at.y, 650.0f);

    Counter(1);
    EXPECT_FALSE(Click());
    EXPECT_EQ(myFunctor.myCalls, 1);
    EXPECT_EQ(myFunctor.myLast, 7);
    const std::vector<Message> cursors = myLog.OfType(CURSOR_STATE_CHANGE);
    ASSERT_EQ(cursors.size(), 1u);
    int cursor = -1;
    cursors[0].TryGet("state-change", cursor);
    EXPECT_EQ(cursor, WeaponButtons::FIRE_CURSOR);

    myFunctor.myAnswer = false;
    EXPECT_FALSE(Click()) << "a refused callback still keeps the click";
    // Still the one cursor request from the earlier click: a callback that answers false adds
    // none.
    EXPECT_EQ(myLog.OfType(CURSOR_STATE_CHANGE).size(), 1u);
}

TEST_F(WeaponButtonsTest, InactiveOrOutsideTheTurnItPassesClicksAndKeepsItsCount)
{
    Counter(3);
    for (int pass = 0; pass < 2; ++pass)
    {
        // Each pass breaks one condition alone: the first is inactive during the turn, the second
        // active outside it. Either is enough to make the button ignore input.
        myButton->myIsActive = pass == 1;
        myButton->myIsPlayersTurn = pass == 0;
        EXPECT_TRUE(Click()) << pass;
        // The zero must be dropped, not stored, so the count stays at the 3 set before the loop.
        Counter(0);
        EXPECT_EQ(myButton->myMoonshineCounter, 3) << pass;
    }
    EXPECT_EQ(myFunctor.myCalls, 0);

    // The count in green from 1 up, in red at 0 and below; a weapon without moonshine draws only
    // its picture.
    myButton->myIsPlayersTurn = true;
    myButton->myIsActive = true;
    // Pairs of count and index into the render list's colours, where 2 is green and 1 is red. A
    // negative count is drawn as it is, in red.
    const int expected[][2] = {{3, 2}, {0, 1}, {-2, 1}};
    for (const auto& entry : expected)
    {
        Counter(entry[0]);
        myWorld.ClearItems();
        myButton->Render();
        // Without this flag a button that drew no count at all would pass, because the checks in
        // the loop would not run.
        bool found = false;
        for (int i = 0; i < myWorld.Items().Count(); ++i)
        {
            const RenderObject& item = myWorld.Items()[i];
            if (item.myFont != nullptr)
            {
                found = true;
                EXPECT_EQ(item.myText, std::to_string(entry[0]));
                EXPECT_EQ(item.myColour, myWorld.myRenderList->myColours[entry[1]]);
                EXPECT_EQ(item.myPosition.x, 736.0f) << "beside the jug of the settings file";
            }
        }
        EXPECT_TRUE(found) << entry[0];
    }
    myButton->myUsesMoonshine = false;
    myWorld.ClearItems();
    myButton->Render();
    ASSERT_EQ(myWorld.Items().Count(), 1);
    EXPECT_EQ(myWorld.Items()[0].mySprite, myButton->mySprite);
}
} // namespace
