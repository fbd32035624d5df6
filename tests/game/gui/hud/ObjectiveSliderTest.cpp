// The objectives panel over the game's own settings: dragged by its tab, gliding and snapping at
// both rest positions, flicked, closed by a click; its lines listed, coloured, changed and
// removed; status messages opening it with their sounds.
#include "hud/ObjectiveSlider.h"
#include "../GuiWorld.h"
#include "hud/ObjectiveMessage.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Messages go straight into the slider, and its position, state and lines are read back after each
// one; only the sounds it posts travel through the post office into a log. The panel moves in
// response to button and mouse messages, so the tests play whole input frames at a fixed frame
// time to carry a glide to its end. Opening runs to the left, direction -1, and closing to the
// right, direction 1. Each test starts from the closed panel that the set-up builds from the
// game's settings.
class ObjectiveSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings and the frame time are put in place first, so that the slider is built and
        // initialised against them.
        myWorld.UseGameGui();
        myWorld.SetFrameTime(1.0f / 60.0f);
        mySlider = new ObjectiveSlider(myWorld.Context());
        mySlider->Init();
        myWorld.Post().myPostLists[PLAY_SOUND].Subscribe(&mySounds);
    }
    void TearDown() override
    {
        // The log is declared after the world and so is destroyed before it. Unsubscribing here
        // keeps the post office from holding a pointer to a dead log, and the slider is deleted
        // while its world still exists.
        myWorld.Post().myPostLists[PLAY_SOUND].Unsubscribe(&mySounds);
        delete mySlider;
    }

    // Returns the slider's own answer: true lets the message go on to others, false means the
    // slider kept it.
    bool Mouse(int aType, Vector2<float> aAt)
    {
        Message message(aType);
        message.Set("Position", aAt);
        return mySlider->ReceiveMessage(message);
    }
    bool LeftButton(bool aDown)
    {
        Message message(MOUSE_BUTTON_STATE);
        message.Set("Button", std::string("LEFT"));
        message.Set("IsDown", aDown);
        return mySlider->ReceiveMessage(message);
    }
    // Worked out from the current position on each call, because the tab travels with the panel.
    Vector2<float> Tab() const { return mySlider->myPosition + mySlider->mySlideButtonOffset; }

    // Frames of input, as the input handler sends them, until the panel rests or the frames run out.
    void RunUntilRest(int aFrames)
    {
        // Stops as soon as the state is no longer sliding, and does nothing if it was not sliding
        // to begin with. Running out of frames is not reported here, so callers check the state
        // afterwards.
        for (int frame = 0; frame < aFrames && mySlider->mySlideState == Slider::SLIDE_SLIDING; ++frame)
        {
            // The button is sent as up, so the panel glides by itself, and the same mouse position
            // is repeated so that no frame looks like a movement of the mouse.
            LeftButton(false);
            Mouse(MOUSE_POSITION, myMouse);
        }
    }

    void Objective(const std::string& aId, const std::string& aText)
    {
        Message message(ADD_OBJECTIVE);
        message.Set("id", aId);
        message.Set("output", aText);
        // The id is built into both outcome texts, so a changed line shows which objective and
        // which result it came from: "a" gives "%ga done" when won and "%ra lost" when lost.
        message.Set("objective-won-msg", "%g" + aId + " done");
        message.Set("objective-lost-msg", "%r" + aId + " lost");
        mySlider->ReceiveMessage(message);
    }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < mySlider->myObjectives.Count(); ++i)
        {
            // The text as it stands for the line's present status, with its colour marker still in
            // front.
            lines.push_back(mySlider->myObjectives[i]->GetText());
        }
        return lines;
    }

    guitest::GuiWorld myWorld;
    ObjectiveSlider* mySlider = nullptr;
    guitest::MessageLog mySounds;
    // The position RunUntilRest repeats. A test that moves the mouse sets this too, so that the
    // glide starts without a jump.
    Vector2<float> myMouse{500.0f, 300.0f};
};

TEST_F(ObjectiveSliderTest, DraggedOutItSnapsOpenAndAClickGlidesItBackClosed)
{
    // Kept as the reference for the end of the test, where the panel must come back to exactly
    // this x.
    const Vector2<float> closed = mySlider->myPosition;
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_CLOSED);
    EXPECT_TRUE(Mouse(MOUSE_CLICK, Vector2<float>(0.0f, 0.0f))) << "a miss passes on";
    EXPECT_FALSE(Mouse(MOUSE_CLICK, Tab()));
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_DRAGGED);

    // Held, the panel follows the mouse to the left until it reaches the open position.
    myMouse = Vector2<float>(100.0f, Tab().y);
    Mouse(MOUSE_POSITION, myMouse);
    // Taken after the mouse has moved but before the held button is reported, so the next check
    // shows that the button message itself moves the panel.
    float last = mySlider->myPosition.x;
    EXPECT_FALSE(LeftButton(true));
    EXPECT_LT(mySlider->myPosition.x, last);
    EXPECT_EQ(mySlider->myPosition.y, closed.y) << "only x moves";
    // The limit of 200 frames turns a panel that gets stuck into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 200 && mySlider->mySlideState == Slider::SLIDE_DRAGGED; ++frame)
    {
        LeftButton(true);
    }
    RunUntilRest(200);
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_OPEN);
    // An exact comparison is right here: a glide that only came close would miss it, a snap to the
    // rest position does not.
    EXPECT_EQ(mySlider->myPosition.x, mySlider->myDrawnOutPosition.x);

    // A click on the open panel glides it back in, and it snaps exactly at its closed place.
    EXPECT_FALSE(Mouse(MOUSE_CLICK, mySlider->myPosition));
    EXPECT_FALSE(LeftButton(true));
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_SLIDING);
    EXPECT_FALSE(Mouse(MOUSE_CLICK, mySlider->myPosition)) << "clicks are swallowed while it glides";
    // Up to 400 frames of a sixtieth of a second, about 6.7 seconds of game time, for the way
    // back.
    RunUntilRest(400);
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_CLOSED);
    EXPECT_EQ(mySlider->myPosition.x, closed.x);
}

TEST_F(ObjectiveSliderTest, LetGoEarlyItGlidesBackAndAFlickToTheLeftOpensIt)
{
    const float closed = mySlider->myPosition.x;
    Mouse(MOUSE_CLICK, Tab());
    // Five pixels to the left is enough to move the panel but well below the flick distance, so
    // letting go has to send it back.
    myMouse = Vector2<float>(Tab().x - 5.0f, Tab().y);
    Mouse(MOUSE_POSITION, myMouse);
    LeftButton(true);
    EXPECT_LT(mySlider->myPosition.x, closed);
    LeftButton(false);
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_SLIDING);
    // Positive x is towards the closed position, which lies to the right of the open one.
    EXPECT_EQ(mySlider->myDirection, 1.0f);
    RunUntilRest(100);
    EXPECT_EQ(mySlider->myPosition.x, closed);

    // Exactly 15 pixels is no flick; more to the left glides it out.
    Mouse(MOUSE_CLICK, Tab());
    // Fixed once, since Tab() would change as the panel moves and the distances below must be
    // measured from one point.
    const Vector2<float> start = Tab();
    Mouse(MOUSE_POSITION, start);
    Mouse(MOUSE_POSITION, Vector2<float>(start.x - 15.0f, start.y));
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_DRAGGED);
    // This lies 15.5 pixels beyond the position before it, just over the 15 that still counted as
    // a drag.
    Mouse(MOUSE_POSITION, Vector2<float>(start.x - 30.5f, start.y));
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_SLIDING);
    EXPECT_EQ(mySlider->myDirection, -1.0f);
    // Matches the last position sent, so the glide is carried on without another movement.
    myMouse = Vector2<float>(start.x - 30.5f, start.y);
    RunUntilRest(400);
    EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_OPEN);
}

TEST_F(ObjectiveSliderTest, LinesAreListedColouredChangedAndRemoved)
{
    // Three kinds of line: two with different colour markers and one with none, which is listed
    // but not drawn.
    Objective("a", "%wFind the still");
    Objective("b", "%yKeep Mae alive");
    Objective("c", "no marker");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"%wFind the still", "%yKeep Mae alive", "no marker"}));

    // Nothing of the lines is drawn until the panel is fully open.
    myWorld.ClearItems();
    mySlider->Render();
    EXPECT_EQ(myWorld.Items().Count(), 2) << "the panel and its tab";
    // Set by hand to skip the glide; only the drawing in the open state matters here.
    mySlider->mySlideState = Slider::SLIDE_OPEN;
    myWorld.ClearItems();
    mySlider->Render();
    std::vector<const RenderObject*> texts;
    for (int i = 0; i < myWorld.Items().Count(); ++i)
    {
        // Only texts carry a font, which sets them apart from the pictures of the panel and its
        // tab.
        if (myWorld.Items()[i].myFont != nullptr)
        {
            texts.push_back(&myWorld.Items()[i]);
        }
    }
    ASSERT_EQ(texts.size(), 2u) << "a line without a marker draws nothing";
    EXPECT_EQ(texts[0]->myText, "Find the still");
    EXPECT_EQ(texts[0]->myColour, myWorld.myRenderList->myColours[0]);
    EXPECT_EQ(texts[1]->myColour, myWorld.myRenderList->myColours[4]);
    EXPECT_EQ(texts[0]->myDepth, -9015);
    // Three lines share the box; positions are drawn rounded up to whole pixels.
    EXPECT_NEAR(texts[1]->myPosition.y - texts[0]->myPosition.y, mySlider->myTextDimensions.y / 3.0f, 1.0f);

    // The text of the current status changes; the others stay.
    Message change(CHANGE_OBJECTIVE_TEXT);
    change.Set("key-id", std::string("a"));
    change.Set("action", std::string("change-text"));
    change.Set("new-string", std::string("%wFind the other still"));
    mySlider->ReceiveMessage(change);
    // A copy with the same id but an action the slider does not know. It is sent after the valid
    // change, so the first line would read "never" if the action were ignored.
    Message wrong = change;
    wrong.Set("action", std::string("rename"));
    wrong.Set("new-string", std::string("never"));
    mySlider->ReceiveMessage(wrong);
    EXPECT_EQ(Lines()[0], "%wFind the other still");

    Message remove(DELETE_OBJECTIVE);
    remove.Set("id", std::string("a"));
    mySlider->ReceiveMessage(remove);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"no marker", "%yKeep Mae alive"}))
        << "the last takes its place";
    // An id that matches no line must leave both remaining lines in place.
    remove.Set("id", std::string("nobody"));
    mySlider->ReceiveMessage(remove);
    EXPECT_EQ(Lines().size(), 2u);
    mySlider->ReceiveMessage(Message(CLEAR_OBJECTIVES));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ObjectiveSliderTest, StatusMessagesOpenThePanelWithTheirSoundAndMarkTheLine)
{
    Objective("a", "%wFind the still");
    Objective("b", "%wKeep Mae alive");
    struct Case
    {
        const char* myId;
        bool myFailed;
        bool mySuccess;
        // A running total, since the log is not cleared between cases. Inside the loop
        // entry.mySounds is this number, while plain mySounds is the fixture's log.
        int mySounds;
        const char* myLine;
    };
    // With neither flag the panel opens silently and the line stays. With both flags set, failure
    // wins over success: "b" takes its lost text and the failure sound.
    const Case cases[] = {{"b", false, false, 0, "%wKeep Mae alive"},
                          {"a", false, true, 1, "%ga done"},
                          {"b", true, true, 2, "%rb lost"}};
    for (const Case& entry : cases)
    {
        // Closed again before each case, so that the sliding state is the work of this message and
        // not left from the last one.
        mySlider->mySlideState = Slider::SLIDE_CLOSED;
        Message status(SECONDARY_OBJECTIVE_STATUS);
        status.Set("key-id", std::string(entry.myId));
        status.Set("secondary-objective-status-failed", entry.myFailed);
        status.Set("secondary-objective-status-success", entry.mySuccess);
        mySlider->ReceiveMessage(status);
        // The sounds are posted, not played directly, so they reach the log only on delivery.
        myWorld.Post().DeliverMessages();
        EXPECT_EQ(mySlider->mySlideState, Slider::SLIDE_SLIDING) << entry.myId;
        EXPECT_EQ(mySlider->myDirection, -1.0f);
        EXPECT_EQ(static_cast<int>(mySounds.OfType(PLAY_SOUND).size()), entry.mySounds);
    }
    // The silent case left nothing in the log, so the first entry belongs to "a" and the second to
    // "b".
    const std::vector<Message> sounds = mySounds.OfType(PLAY_SOUND);
    std::string first, second;
    sounds[0].TryGet("Path", first);
    sounds[1].TryGet("Path", second);
    EXPECT_EQ(first, mySlider->mySounds[ObjectiveSlider::VICTORY_SOUND]);
    EXPECT_EQ(second, mySlider->mySounds[ObjectiveSlider::FAILED_SOUND]);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"%ga done", "%rb lost"}));

    // A primary status without its failed key keeps the flag the last one left.
    Message primary(PRIMARY_OBJECTIVE_STATUS);
    primary.Set("key-id", std::string("a"));
    // "a" was already marked as won by the secondary status above; a failed primary status still
    // turns its line into the lost text.
    primary.Set("primary-objective-status-failed", true);
    mySlider->ReceiveMessage(primary);
    // Without the failed key the flag stays true, so this message marks the line as lost once
    // more.
    Message again(PRIMARY_OBJECTIVE_STATUS);
    again.Set("key-id", std::string("a"));
    mySlider->ReceiveMessage(again);
    EXPECT_TRUE(mySlider->myPrimaryFailed);
    EXPECT_EQ(Lines()[0], "%ra lost");
}
} // namespace
