// The GUI manager through the post office: widgets come in as descriptions, are kept by id, built,
// initialised, updated and drawn, and go on DELETE_GUI_COMPONENT or when cleared; floating texts
// made from a definition remove themselves after their interval; the per-character sets follow the
// active character; the scene's Init brings the HUD pieces and the cursor.
#include "manager/GuiManager.h"
#include "../GuiWorld.h"
#include "FactoryWrapper.h"
#include "WarningRecorder.h"
#include "hgeFont.h"
#include "hud/APPanel.h"
#include "hud/CharacterPortrait.h"
#include "hud/HealthPanel.h"
#include "hud/MouseTooltip.h"
#include "hud/ObjectiveSlider.h"
#include "hud/TooltipHelper.h"
#include "manager/GuiFactory.h"
#include "messaging/MessageType.h"
#include "widgets/Button.h"
#include "widgets/MouseIcon.h"
#include "widgets/ScreenBox.h"
#include "widgets/ScrollingText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace
{
class GuiManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    GuiManager& Manager() { return *myWorld.Context()->myGuiManager; }

    // The scene's part of a frame: update and draw the GUI, then deliver what was posted.
    void Frame(float aSeconds)
    {
        myWorld.SetFrameTime(aSeconds);
        myWorld.ClearItems();
        Manager().Update(aSeconds);
        Manager().Render();
        myWorld.Post().DeliverMessages();
    }

    void Post(int aType, const std::string& aId, int aKind, bool aActive = true)
    {
        Message message(aType);
        message.Set("gui-type", aKind);
        message.Set("unique-map-id", aId);
        if (!aActive)
        {
            message.Set("Active", false);
        }
        myWorld.Post().Post(message);
    }

    void Delete(const std::string& aId)
    {
        Message message(DELETE_GUI_COMPONENT);
        message.Set("unique-map-id", aId);
        myWorld.Post().Post(message);
    }

    template <typename Kind> static int CountOf(const std::map<std::string, Plate*>& aSet)
    {
        int count = 0;
        for (const auto& entry : aSet)
        {
            count += dynamic_cast<Kind*>(entry.second) != nullptr ? 1 : 0;
        }
        return count;
    }

    void Subscribe()
    {
        for (int type : {ADD_GUI_COMPONENT, ADD_CHARACTER_GUI_COMPONENT, DELETE_GUI_COMPONENT,
                         ACTIVE_CHARACTER_CHANGED, PLAYERS_TURN})
        {
            myWorld.Post().myPostLists[type].Subscribe(&Manager());
        }
    }

    // A damage text as a character posts it, at a world point.
    void PostText(const std::string& aText, const Vector2<float>& aAt)
    {
        Message text(ADD_GUI_COMPONENT);
        myWorld.Context()->myFactoryWrapper->myGuiFactory.Create(GuiFactory::FAMILY_TEXT, "Damage-Scrolling",
                                                                 text);
        text.myData.Replace("base-position", aAt);
        text.Set("text-output", aText);
        myWorld.Post().Post(text);
    }

    Vector2<float> TextAt(const std::string& aText)
    {
        for (const auto& entry : Manager().myPlates)
        {
            const ScrollingText* text = dynamic_cast<const ScrollingText*>(entry.second);
            if (text != nullptr && text->myText == aText)
            {
                return text->myPosition;
            }
        }
        ADD_FAILURE() << "no floating text " << aText;
        return Vector2<float>(-1.0f, -1.0f);
    }

    guitest::GuiWorld myWorld;
};

TEST_F(GuiManagerTest, WidgetsAreKeptByIdInitialisedDrawnAndDeleted)
{
    Subscribe();
    Post(ADD_GUI_COMPONENT, "menu", 0);
    Post(ADD_GUI_COMPONENT, "label", 4);
    Post(ADD_GUI_COMPONENT, "never", 4, false);
    Post(ADD_GUI_COMPONENT, "nothing", 1);
    myWorld.Post().DeliverMessages();

    ASSERT_EQ(Manager().myPlates.size(), 2u);
    Plate* button = Manager().myPlates.at("menu");
    EXPECT_EQ(button->myUniqueId, "menu");
    // Init has run: the button follows the mouse.
    EXPECT_TRUE(myWorld.Post().myPostLists[MOUSE_POSITION].IsSubscribed(button));
    Frame(0.0f);
    EXPECT_EQ(myWorld.Items().Count(), 1) << "the text draws; the plain button only with the debug flag";

    // "Active" false keeps a deletion from happening too.
    Post(DELETE_GUI_COMPONENT, "menu", 0, false);
    Delete("label");
    myWorld.Post().DeliverMessages();
    ASSERT_EQ(Manager().myPlates.size(), 1u);
    EXPECT_EQ(Manager().myPlates.count("menu"), 1u);

    // A description without an id is kept under the empty one.
    Message anonymous(ADD_GUI_COMPONENT);
    anonymous.Set("gui-type", 4);
    myWorld.Post().Post(anonymous);
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(Manager().myPlates.count(""), 1u);

    Manager().Clear();
    EXPECT_TRUE(Manager().myPlates.empty());
    EXPECT_FALSE(myWorld.Post().myPostLists[MOUSE_POSITION].IsSubscribed(button));
    EXPECT_FALSE(myWorld.Post().myPostLists[ADD_GUI_COMPONENT].IsSubscribed(&Manager()));
}

TEST_F(GuiManagerTest, FloatingTextsFromOneDefinitionLiveSideBySideAndGoAfterTheirInterval)
{
    Subscribe();
    GuiFactory& factory = myWorld.Context()->myFactoryWrapper->myGuiFactory;
    for (int i = 0; i < 2; ++i)
    {
        Message description(ADD_GUI_COMPONENT);
        factory.Create(GuiFactory::FAMILY_TEXT, "Floating", description);
        description.myData.Replace("base-position", Vector2<float>(100.0f, 100.0f));
        myWorld.Post().Post(description);
    }
    myWorld.Post().DeliverMessages();
    ASSERT_EQ(Manager().myPlates.size(), 2u);

    // "Floating" lasts 1.5 seconds; at exactly 1.5 both are still there.
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame(0.25f);
        EXPECT_EQ(Manager().myPlates.size(), 2u) << "frame " << frame;
        EXPECT_EQ(myWorld.Items().Count(), 2);
    }
    const ScrollingText& text = static_cast<const ScrollingText&>(*Manager().myPlates.begin()->second);
    EXPECT_EQ(text.myText, "MISS");
    // Drifting up at 40 pixels a second.
    EXPECT_FLOAT_EQ(text.myPosition.y, 100.0f - 40.0f * 1.5f);
    Frame(0.25f);
    EXPECT_EQ(myWorld.Items().Count(), 2) << "drawn a last time in the frame that removes them";
    EXPECT_TRUE(Manager().myPlates.empty());
}

// A floating text whose definition is a character widget's (an action-point panel, a weapon
// button) lives in a character set and has no interval: it asks for its removal on its first
// frame, and goes from the set that holds it. The same id in another character's set stays.
TEST_F(GuiManagerTest, AFloatingTextInACharacterSetGoesFromThatSet)
{
    struct Case
    {
        int myFamily;
        const char* myName;
        int myCharacter;
        std::string myId;
    };
    const Case cases[] = {{GuiFactory::FAMILY_PANEL, "AP-Floating", 1, "ap-floating"},
                          {GuiFactory::FAMILY_BUTTON, "Weapon-Floating", 2, "weapon-floating"}};
    Subscribe();
    GuiFactory& factory = myWorld.Context()->myFactoryWrapper->myGuiFactory;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myName);
        Message label(ADD_CHARACTER_GUI_COMPONENT);
        label.Set("gui-type", 4);
        label.Set("unique-map-id", c.myId);
        label.Set("character-id", 0);
        myWorld.Post().Post(label);
        Message description(ADD_CHARACTER_GUI_COMPONENT);
        factory.Create(c.myFamily, c.myName, description);
        myWorld.Post().Post(description);
        Message active(ACTIVE_CHARACTER_CHANGED);
        active.Set("new-active-character", c.myCharacter);
        myWorld.Post().Post(active);
        myWorld.Post().DeliverMessages();
        ASSERT_EQ(Manager().myCharacterPlates[c.myCharacter].count(c.myId), 1u);
        ASSERT_NE(dynamic_cast<ScrollingText*>(Manager().myCharacterPlates[c.myCharacter].at(c.myId)),
                  nullptr);

        Frame(0.1f);
        EXPECT_EQ(Manager().myCharacterPlates[c.myCharacter].count(c.myId), 0u);
        EXPECT_EQ(Manager().myCharacterPlates[0].count(c.myId), 1u);
        Frame(0.1f);
        EXPECT_EQ(Manager().myCharacterPlates[0].count(c.myId), 1u);
    }
}

TEST_F(GuiManagerTest, CharacterSetsFollowTheActiveCharacter)
{
    Subscribe();
    for (int character = 0; character < 3; ++character)
    {
        Message description(ADD_CHARACTER_GUI_COMPONENT);
        description.Set("gui-type", 4);
        description.Set("unique-map-id", std::string("row"));
        description.Set("character-id", character);
        myWorld.Post().Post(description);
    }
    myWorld.Post().DeliverMessages();
    for (int character = 0; character < 3; ++character)
    {
        ASSERT_EQ(Manager().myCharacterPlates[character].size(), 1u);
    }
    Plate* first = Manager().myCharacterPlates[0].at("row");
    Plate* third = Manager().myCharacterPlates[2].at("row");
    third->myIsActive = false;

    Message change(ACTIVE_CHARACTER_CHANGED);
    change.Set("new-active-character", 2);
    myWorld.Post().Post(change);
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(Manager().myActiveCharacter, 2);
    EXPECT_FALSE(first->myIsActive);
    EXPECT_TRUE(third->myIsActive);
    Frame(0.0f);
    ASSERT_EQ(myWorld.Items().Count(), 1) << "only the active character's set is drawn";

    // Without the key the active set is switched off and on again.
    third->myIsActive = false;
    myWorld.Post().Post(Message(ACTIVE_CHARACTER_CHANGED));
    Message turn(PLAYERS_TURN);
    turn.Set("players-turn", false);
    myWorld.Post().Post(turn);
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(Manager().myActiveCharacter, 2);
    EXPECT_TRUE(third->myIsActive);
    EXPECT_FALSE(first->myIsPlayersTurn);
    EXPECT_FALSE(third->myIsPlayersTurn);

    // A repeated id in a character set replaces the entry without a report.
    Message again(ADD_CHARACTER_GUI_COMPONENT);
    again.Set("gui-type", 4);
    again.Set("unique-map-id", std::string("row"));
    again.Set("character-id", 0);
    myWorld.Post().Post(again);
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(Manager().myCharacterPlates[0].size(), 1u);
}

TEST_F(GuiManagerTest, FloatingTextsThatWouldCoverOneAnotherStandApart)
{
    myWorld.UseGameGui();
    Subscribe();
    // As a character posts them: a miss and a hit of one blow, at one world point, then a third
    // there, and one on a spot of its own.
    const Vector2<float> spot(300.0f, 200.0f);
    PostText("MISS", spot);
    PostText("-15", spot);
    PostText("-20", spot);
    PostText("-5", Vector2<float>(500.0f, 200.0f));
    myWorld.Post().DeliverMessages();
    const float line = myWorld.myRenderList->myFont->GetHeight();
    ASSERT_GT(line, 4.0f);
    EXPECT_EQ(TextAt("MISS"), spot);
    EXPECT_EQ(TextAt("-15"), Vector2<float>(spot.x, spot.y - line));
    EXPECT_EQ(TextAt("-20"), Vector2<float>(spot.x, spot.y - 2.0f * line));
    EXPECT_EQ(TextAt("-5"), Vector2<float>(500.0f, 200.0f)) << "a text on a spot of its own stays there";

    // A few frames later (the second shot of a burst, a blast reaching another target) the first
    // ones have risen a little, less than a line: a new one there starts just above the highest.
    for (int frame = 0; frame < 4; ++frame)
    {
        Frame(0.05f);
    }
    const Vector2<float> risen = TextAt("-20");
    ASSERT_LT(risen.y, spot.y - 2.0f * line) << "the texts rise";
    ASSERT_GT(risen.y, spot.y - 3.0f * line);
    PostText("-7", Vector2<float>(spot.x + 6.0f, spot.y));
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(TextAt("-7"), Vector2<float>(spot.x + 6.0f, risen.y - line));

    // One whose box lies clear of the others, below them or beside them, is not moved.
    PostText("-9", Vector2<float>(spot.x, spot.y + line));
    PostText("-3", Vector2<float>(spot.x + 100.0f, spot.y));
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(TextAt("-9"), Vector2<float>(spot.x, spot.y + line));
    EXPECT_EQ(TextAt("-3"), Vector2<float>(spot.x + 100.0f, spot.y));
}

TEST_F(GuiManagerTest, TheTooltipKeepsOffTheOpenPanelAndTheFloatingTextsShown)
{
    myWorld.UseGameGui();
    myWorld.Settings().myScreenWidth = 1024;
    myWorld.Settings().myScreenHeight = 768;
    Manager().Init(nullptr);
    myWorld.Post().DeliverMessages();
    myWorld.SetFrameTime(0.0f);

    // The map's tooltip for the thing under the mouse, drawn in the next frame; the screen box of
    // all it draws: border tiles (16 pixels, at their centres), background and text box.
    const auto tooltipBox = [this](const Vector2<float>& aMouse)
    {
        Message mouse(MOUSE_POSITION);
        mouse.Set("Position", aMouse);
        myWorld.Post().Post(mouse);
        Message tooltip(NEW_TOOLTIP);
        tooltip.Set("new-tooltip-width", 256.0f);
        tooltip.Set("new-tooltip-heigth", 48.0f);
        tooltip.Set("new-tooltip-output", std::string("%sType: Hired Thug\n%rHP: 85"));
        myWorld.Post().Post(tooltip);
        myWorld.Post().DeliverMessages();
        myWorld.ClearItems();
        Manager().Render();
        ScreenBox box(Vector2<float>(1e9f, 1e9f), Vector2<float>(-1e9f, -1e9f));
        const auto add = [&box](const Vector2<float>& aFrom, const Vector2<float>& aTo)
        {
            box.myTopLeft =
                Vector2<float>(std::min(box.myTopLeft.x, aFrom.x), std::min(box.myTopLeft.y, aFrom.y));
            box.myBottomRight =
                Vector2<float>(std::max(box.myBottomRight.x, aTo.x), std::max(box.myBottomRight.y, aTo.y));
        };
        for (int i = 0; i < myWorld.Items().Count(); ++i)
        {
            const RenderObject& item = myWorld.Items()[i];
            if (item.myDepth == -60000)
            {
                add(item.myPosition - Vector2<float>(8.0f, 8.0f),
                    item.myPosition + Vector2<float>(8.0f, 8.0f));
            }
            else if (item.myDepth == MouseTooltip::BACKGROUND_DEPTH)
            {
                add(item.myStretchStart, item.myStretchEnd);
            }
            else if (item.myDepth == TooltipHelper::DEPTH)
            {
                add(item.myPosition, item.myPosition + Vector2<float>(item.myBoxWidth, 16.0f));
            }
        }
        return box;
    };

    // On the open map, away from everything, the box stands above the mouse.
    const ScreenBox free = tooltipBox(Vector2<float>(300.0f, 300.0f));
    EXPECT_LT(free.myBottomRight.y, 300.0f);
    EXPECT_LT(free.myTopLeft.x, 300.0f);
    EXPECT_GT(free.myBottomRight.x, 300.0f);

    // Beside the drawn-out objectives panel, level with its first line: the box, centred on the
    // mouse, would cover the panel's rim and lines; it goes to the left of it instead.
    ObjectiveSlider& panel = *Manager().myObjectiveSlider;
    panel.myPosition = panel.myDrawnOutPosition;
    panel.mySlideState = Slider::SLIDE_OPEN;
    const ScreenBox drawn = ScreenBox::Around(panel.myPosition, panel.myPanelSize);
    const Vector2<float> beside(drawn.myTopLeft.x - 40.0f, panel.myPosition.y + 60.0f);
    const ScreenBox besidePanel = tooltipBox(beside);
    EXPECT_FALSE(besidePanel.Overlaps(drawn))
        << besidePanel.myTopLeft.x << ", " << besidePanel.myBottomRight.x;
    EXPECT_LE(besidePanel.myBottomRight.x, drawn.myTopLeft.x);
    EXPECT_LT(besidePanel.myBottomRight.y, beside.y) << "still above the mouse";

    // Closed again, a floating text rises where the box would stand over the mouse (the damage
    // of the target under it): the box keeps off the number, which stays readable.
    panel.myPosition = panel.myDrawnInPosition;
    panel.mySlideState = Slider::SLIDE_CLOSED;
    PostText("-15", Vector2<float>(290.0f, 250.0f));
    myWorld.Post().DeliverMessages();
    const ScrollingText* damage = nullptr;
    for (const auto& entry : Manager().myPlates)
    {
        const ScrollingText* text = dynamic_cast<const ScrollingText*>(entry.second);
        damage = text != nullptr && text->myText == "-15" ? text : damage;
    }
    ASSERT_NE(damage, nullptr);
    ASSERT_TRUE(damage->ShownBox().Overlaps(free)) << "the number lies where the box stood";
    const ScreenBox besideText = tooltipBox(Vector2<float>(300.0f, 300.0f));
    EXPECT_FALSE(besideText.Overlaps(damage->ShownBox()));
    EXPECT_FALSE(besideText.Contains(Vector2<float>(300.0f, 300.0f)))
        << "nor does it cover the mouse's target";
}

TEST_F(GuiManagerTest, InitBringsTheWholeHudTheCursorAndTheObjectivesPanel)
{
    myWorld.UseGameGui();
    Manager().Init(nullptr);
    myWorld.Post().DeliverMessages();

    // The frame, three portraits, the scene's text, three health bars and the tooltip box.
    EXPECT_EQ(Manager().myPlates.size(), 11u);
    for (const char* id : {"gui-boarder-left", "gui-boarder-middle", "gui-boarder-right",
                           "character-portrait-one", "character-portrait-two", "character-portrait-three",
                           "health-bar-one", "health-bar-two", "health-bar-three", "gui-tooltip"})
    {
        EXPECT_EQ(Manager().myPlates.count(id), 1u) << id;
    }
    EXPECT_EQ(CountOf<CharacterPortrait>(Manager().myPlates), 3);
    EXPECT_EQ(CountOf<HealthPanel>(Manager().myPlates), 3);
    EXPECT_EQ(CountOf<MouseTooltip>(Manager().myPlates), 1);
    EXPECT_EQ(CountOf<ScrollingText>(Manager().myPlates), 1);
    // Each character's set holds the action-point bar whose definition names it.
    for (int character = 0; character < 3; ++character)
    {
        ASSERT_EQ(Manager().myCharacterPlates[character].size(), 1u) << character;
        APPanel* panel = dynamic_cast<APPanel*>(Manager().myCharacterPlates[character].begin()->second);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->myCharacterId, character);
        EXPECT_EQ(panel->myChildren.Count(), 10);
    }
    EXPECT_EQ(Manager().myActiveCharacter, 0);
    ASSERT_NE(Manager().myMouseIcon, nullptr);
    ASSERT_NE(Manager().myObjectiveSlider, nullptr);
    EXPECT_EQ(Manager().myObjectiveSlider->mySlideState, Slider::SLIDE_CLOSED);
    for (int type : {ADD_GUI_COMPONENT, RESERVED_8, ADD_CHARACTER_GUI_COMPONENT, DELETE_GUI_COMPONENT,
                     RESERVED_11, RESERVED_12, PAUSE_MENU_OPENED, ACTIVE_CHARACTER_CHANGED, PLAYERS_TURN})
    {
        EXPECT_TRUE(myWorld.Post().myPostLists[type].IsSubscribed(&Manager())) << type;
    }
    Message paused(PAUSE_MENU_OPENED);
    paused.Set("Active", true);
    EXPECT_TRUE(Manager().ReceiveMessage(paused));
    EXPECT_EQ(Manager().myPlates.size(), 11u);

    // Drawn last: the objectives panel and its tab, then the cursor, which follows the mouse.
    Message mouse(MOUSE_POSITION);
    mouse.Set("Position", Vector2<float>(300.0f, 200.0f));
    myWorld.Post().Post(mouse);
    Frame(0.0f);
    Frame(0.0f);
    const int count = myWorld.Items().Count();
    ASSERT_GT(count, 3);
    EXPECT_EQ(myWorld.Items()[count - 1].myDepth, MouseIcon::CURSOR_DEPTH);
    EXPECT_EQ(myWorld.Items()[count - 1].myPosition.x, 300.0f);
    EXPECT_EQ(myWorld.Items()[count - 2].myDepth, -9003) << "the tab";
    EXPECT_EQ(myWorld.Items()[count - 3].myDepth, -9000) << "the panel";

    ObjectiveSlider* slider = Manager().myObjectiveSlider;
    Manager().Clear();
    EXPECT_EQ(Manager().myMouseIcon, nullptr);
    EXPECT_EQ(Manager().myObjectiveSlider, nullptr);
    EXPECT_TRUE(Manager().myPlates.empty());
    for (int type : {ADD_GUI_COMPONENT, PLAYERS_TURN})
    {
        EXPECT_FALSE(myWorld.Post().myPostLists[type].IsSubscribed(&Manager()));
    }
    EXPECT_FALSE(myWorld.Post().myPostLists[ADD_OBJECTIVE].IsSubscribed(slider));
    Manager().Render();
}

TEST_F(GuiManagerTest, ClearKeepsTheSubscriptionsWhileThePostOfficeIsLocked)
{
    myWorld.UseGameGui();
    Manager().Init(nullptr);
    myWorld.Post().myIsLocked = true;
    Manager().Clear();
    EXPECT_TRUE(myWorld.Post().myPostLists[ADD_GUI_COMPONENT].IsSubscribed(&Manager()));
    myWorld.Post().myIsLocked = false;
    // The queued HUD descriptions arrive once the lock is gone.
    myWorld.Post().DeliverMessages();
    EXPECT_EQ(Manager().myPlates.size(), 11u);
    Manager().Clear();
}

using GuiManagerDeathTest = GuiManagerTest;

TEST_F(GuiManagerTest, ARepeatedIdIsWarnedOfAndTheLaterWidgetTakesItsPlace)
{
    WarningRecorder warnings;
    Subscribe();
    Post(ADD_GUI_COMPONENT, "twice", 4);
    myWorld.Post().DeliverMessages();
    const Plate* first = Manager().myPlates.at("twice");
    Post(ADD_GUI_COMPONENT, "twice", 4);
    myWorld.Post().DeliverMessages();
    ASSERT_EQ(Manager().myPlates.count("twice"), 1u);
    EXPECT_NE(Manager().myPlates.at("twice"), first);
    EXPECT_EQ(warnings.CountContaining({"Tried to add an already existing plate id [twice]"}), 1);
}

TEST_F(GuiManagerDeathTest, AnUnknownIdAndACharacterOutsideTheSquadStop)
{
    Subscribe();
    Delete("nobody");
    EXPECT_DEATH(myWorld.Post().DeliverMessages(), "Tried to delete a non existing id");
    myWorld.Post().ClearMessages();

    for (int character : {-1, 3})
    {
        Message description(ADD_CHARACTER_GUI_COMPONENT);
        description.Set("gui-type", 4);
        description.Set("unique-map-id", std::string("lost"));
        if (character >= 0)
        {
            description.Set("character-id", character);
        }
        myWorld.Post().Post(description);
        EXPECT_DEATH(myWorld.Post().DeliverMessages(),
                     "Tried to add the character widget \\[lost\\] for character \\[" +
                         std::to_string(character) + "\\]");
        myWorld.Post().ClearMessages();
    }
}
} // namespace
