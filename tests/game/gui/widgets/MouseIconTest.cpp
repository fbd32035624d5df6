// The cursor widget: the picture of each cursor name, the two turning crosshairs, following the
// mouse, the default pointer, and a settings file that lacks an element or a picture.
#include "widgets/MouseIcon.h"
#include "../GuiWorld.h"
#include "hgeSprite.h"
#include "manager/MouseCursorCharacterHelper.h"
#include "messaging/MessageType.h"
#include "render/SpriteManager.h"

#include "WarningRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Indexed by cursor index, so the order must follow MouseCursorCharacterHelper::CURSOR_NAMES and
// there must be an entry for each index below NR_OF_CURSORS. Names can share a picture: indices 3,
// 4 and 5 all show the crosshair.
const char* const ELEMENT_OF_INDEX[] = {"idle",         "walk-highlight", "interact",
                                        "crosshair",    "crosshair",      "crosshair",
                                        "trap",         "health",         "active-highlight-health",
                                        "fire",         "lockpick",       "kick",
                                        "on-path",      "door",           "end-scene",
                                        "hoover-button"};

class MouseIconTest : public ::testing::Test
{
protected:
    // The threadsafe style runs a death test's statement in a freshly started process, which
    // repeats the test body up to that statement, file writes included.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    hgeSprite* SpriteOf(const std::string& aElement)
    {
        return myWorld.Context()->mySpriteManager->GetSprite("Data\\Gui\\Img\\c-" + aElement + ".dds", true);
    }

    // Hands the message straight to the icon, so the change takes effect without a delivery by the
    // post office.
    void Name(MouseIcon& aIcon, const std::string& aName)
    {
        Message message(CURSOR_SPRITE);
        message.Set("cursor_sprite", aName);
        aIcon.ReceiveMessage(message);
    }

    guitest::GuiWorld myWorld;
};

TEST_F(MouseIconTest, EachCursorNameShowsThePictureOfItsElement)
{
    MouseIcon icon(myWorld.Context());
    icon.Init();
    for (int index = 0; index < MouseIcon::NR_OF_CURSORS; ++index)
    {
        const std::string name = MouseCursorCharacterHelper::CURSOR_NAMES[index];
        SCOPED_TRACE(name);
        Name(icon, name);
        EXPECT_EQ(icon.myCursorIndex, index);
        EXPECT_EQ(icon.mySprite, SpriteOf(ELEMENT_OF_INDEX[index]));
    }
    // A name outside the table changes nothing.
    Name(icon, "door");
    // The loop ended on index 15, so naming the door first gives a state that can be told apart:
    // index 13, counted from 0 in ELEMENT_OF_INDEX.
    Name(icon, "no-such-cursor");
    EXPECT_EQ(icon.myCursorIndex, 13);
    EXPECT_EQ(icon.mySprite, SpriteOf("door"));
}

TEST_F(MouseIconTest, ItStartsWithTheDefaultPointerByItsCornerAndFollowsTheMouse)
{
    MouseIcon icon(myWorld.Context());
    icon.Init();
    EXPECT_TRUE(myWorld.Post().myPostLists[MOUSE_POSITION].IsSubscribed(&icon));
    EXPECT_TRUE(myWorld.Post().myPostLists[CURSOR_SPRITE].IsSubscribed(&icon));
    ASSERT_NE(icon.mySprite, nullptr);
    // Starting at -1 shows that the zeros come from GetHotSpot. A hot spot of 0, 0 puts the
    // picture's top left corner on the mouse position.
    float hotX = -1.0f, hotY = -1.0f;
    icon.mySprite->GetHotSpot(&hotX, &hotY);
    EXPECT_EQ(hotX, 0.0f);
    EXPECT_EQ(hotY, 0.0f);

    Message mouse(MOUSE_POSITION);
    mouse.Set("Position", Vector2<float>(321.0f, 123.0f));
    EXPECT_TRUE(icon.ReceiveMessage(mouse));
    icon.Render();
    ASSERT_EQ(myWorld.Items().Count(), 1);
    const RenderObject& item = myWorld.Items()[0];
    EXPECT_EQ(item.mySprite, icon.mySprite);
    EXPECT_EQ(item.myPosition.x, 321.0f);
    EXPECT_EQ(item.myPosition.y, 123.0f);
    // Smaller depths lie in front, so this keeps the cursor before the other widgets, such as an
    // image at -20000.
    EXPECT_EQ(item.myDepth, -6000000);
    EXPECT_EQ(item.myColour, 0xFFFFFFFFu);
    EXPECT_EQ(item.myScale, 1.0f);
}

TEST_F(MouseIconTest, TheTurningCrosshairsTurnPulseAndResetWhenAnotherCursorShows)
{
    MouseIcon icon(myWorld.Context());
    icon.Init();
    // With frames of 0.1 seconds, one render adds 0.1 to the angle at speed 1 and 0.4 to the pulse
    // phase.
    myWorld.SetFrameTime(0.1f);

    Name(icon, "crosshair_rot");
    icon.Render();
    EXPECT_FLOAT_EQ(icon.myRotation, 0.1f);
    EXPECT_FLOAT_EQ(icon.myPulsePhase, 0.4f);
    // The sine of 0.4 is about 0.389, which makes the scale about 1.062.
    EXPECT_FLOAT_EQ(icon.myScale, 1.0f + std::sin(0.4f) / 3.14159265f * 0.5f);

    // The shot restarts the pulse once and triples the turning speed.
    Name(icon, "crosshair_rot_fired");
    // The message itself resets the phase, before any render. The next render then turns by 3 *
    // 0.1, from 0.1 to 0.4.
    EXPECT_EQ(icon.myPulsePhase, 0.0f);
    icon.Render();
    EXPECT_FLOAT_EQ(icon.myRotation, 0.4f);
    Name(icon, "crosshair_rot_fired");
    // Naming the cursor already shown must not restart the pulse, or a name sent each frame would
    // hold the phase near 0.
    EXPECT_FLOAT_EQ(icon.myPulsePhase, 0.4f);
    // The angle keeps growing without wrapping.
    for (int frame = 0; frame < 30; ++frame)
    {
        Name(icon, "crosshair_rot_fired");
        icon.Render();
    }
    // Thirty frames of 0.3 bring the angle to 9.4, beyond a full turn of about 6.28, so wrapping
    // would show here. The tolerance allows for the rounding of repeated float sums.
    EXPECT_NEAR(icon.myRotation, 0.4f + 30 * 0.3f, 1e-3f);
    EXPECT_EQ(myWorld.Items()[myWorld.Items().Count() - 1].myRotation, icon.myRotation);

    Name(icon, "walk");
    icon.Render();
    EXPECT_EQ(icon.myRotation, 0.0f);
    EXPECT_EQ(icon.myScale, 1.0f);
    // The speed must return to 1 as well, or the next plain crosshair would keep the tripled
    // speed.
    EXPECT_EQ(icon.myRotationSpeed, 1.0f);
    EXPECT_EQ(icon.mySprite, SpriteOf("idle"));
}

TEST_F(MouseIconTest, ACursorWhosePictureDoesNotLoadIsDrawnAsNothingWithAWarning)
{
    std::string settings;
    {
        // The inner block closes this stream before the same file is truncated and rewritten
        // below.
        std::ifstream file("Data/Gui/Mouse/mouse.xml");
        settings.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::string from = "Data\\Gui\\Img\\c-crosshair.dds";
    const size_t at = settings.find(from);
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, from.size(), "Data\\Gui\\Img\\gone.dds");
    // The temporary stream closes at the end of this statement, so the whole text is on disk when
    // Init reads it.
    std::ofstream("Data/Gui/Mouse/mouse.xml", std::ios::trunc) << settings;

    // Must exist before Init, which is where the warning is raised. One warning is expected
    // although three cursor names share the crosshair.
    WarningRecorder warnings;
    MouseIcon icon(myWorld.Context());
    icon.Init();
    EXPECT_EQ(warnings.CountContaining(
                  {"Could not load the picture [Data\\Gui\\Img\\gone.dds]: ", "\nNamed by attribute ",
                   "of [crosshair] in [mouse-settings] in [Data\\Gui\\Mouse\\mouse.xml], "
                   "line "}),
              1);
    Name(icon, "crosshair");
    EXPECT_EQ(icon.mySprite, nullptr);
    icon.Render();
    EXPECT_EQ(myWorld.Items().Count(), 0);
    Name(icon, "door");
    EXPECT_EQ(icon.mySprite, SpriteOf("door")) << "the other cursors show as before";
}

using MouseIconDeathTest = MouseIconTest;

// Init runs only in the child processes, so the icon here stays uninitialised and can serve both
// checks. The first settings file has a crosshair but no idle element; for the second check the
// file is gone.
TEST_F(MouseIconDeathTest, AMissingElementOrPictureOfTheSettingsIsFatal)
{
    std::ofstream("Data/Gui/Mouse/mouse.xml", std::ios::trunc)
        << "<Global><mouse-settings><crosshair "
           "path=\"Data\\Gui\\Img\\c-crosshair.dds\"/></mouse-settings></Global>";
    MouseIcon icon(myWorld.Context());
    EXPECT_DEATH(icon.Init(), "Could not find attribute \\[idle\\] in \\[mouse-settings\\]");

    std::filesystem::remove("Data/Gui/Mouse/mouse.xml");
    // The pattern is a regular expression inside a C++ string, so four backslashes match one in
    // the path.
    EXPECT_DEATH(icon.Init(), "Could not open file \\[Data\\\\Gui\\\\Mouse\\\\mouse.xml\\]");
}
} // namespace
