// The map's tooltips in a scene: the enemy under the mouse named with its hit points, none for one
// in the fog or without a hit box, the box size from the game's settings file, hit points written
// as a stream writes them, and the aimed enemy tinted unless it is dying.
#include "tooltips/TooltipHandler.h"
#include "SceneWorld.h"

#include "map/HighlightData.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TooltipHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myWorld.myRenders = false;
        myWorld.Build({".....", ".....", "....."});
        myEnemy = myWorld.AddEnemy(7);
        myEnemy->myName = "Revenuer";
        myEnemy->myHealth = 37.5f;
        myEnemy->myHasHitbox = true;
        myEnemy->myHitboxSize = Vector2<float>(40.0f, 80.0f);
        myEnemy->myIsVisible = true;
        myWorld.Record({NEW_TOOLTIP, HIGHLIGHT_DATA});
    }

    // A point inside the enemy's hit box, on screen.
    Vector2<float> OverEnemy()
    {
        const Vector2<float> world(myEnemy->myPosition.x + 64.0f, myEnemy->myPosition.y + 40.0f);
        return myWorld.myCamera->WorldToScreen(world);
    }

    void Deliver(int aType, const char* aKey, const Vector2<float>& aPoint)
    {
        Message message(aType);
        message.Set(aKey, aPoint);
        myWorld.myPostMaster.Post(message);
        myWorld.myPostMaster.DeliverMessages();
        myWorld.myPostMaster.DeliverMessages();
    }

    // The enemy's tooltips among those recorded (the HUD's own widgets post theirs too).
    int EnemyTooltips() const
    {
        int count = 0;
        for (const std::string& text : myWorld.RecordedTexts(NEW_TOOLTIP, "new-tooltip-output"))
        {
            count += text.find("Revenuer") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    scenetest::SceneWorld myWorld;
    Character* myEnemy = nullptr;
};

TEST_F(TooltipHandlerTest, AnEnemyBehindTheDrawnInterfaceShowsNoTooltip)
{
    // The scene's HUD is built in the first delivery: the bottom bar and the menu button.
    myWorld.myPostMaster.DeliverMessages();
    const Vector2<float> world(myEnemy->myPosition.x + 64.0f, myEnemy->myPosition.y + 40.0f);
    for (const Vector2<float>& screen : {Vector2<float>(300.0f, 720.0f), Vector2<float>(992.0f, 32.0f)})
    {
        myWorld.myCamera->myPosition = world - screen;
        Deliver(MOUSE_POSITION, "Position", screen);
        EXPECT_EQ(EnemyTooltips(), 0) << screen.x << ", " << screen.y;
    }
    // Just above the bar it is the map's again.
    const Vector2<float> above(300.0f, 600.0f);
    myWorld.myCamera->myPosition = world - above;
    Deliver(MOUSE_POSITION, "Position", above);
    EXPECT_EQ(EnemyTooltips(), 1);
}

TEST_F(TooltipHandlerTest, TheEnemyUnderTheMouseIsNamedWithItsHitPointsUnlessItIsHidden)
{
    Deliver(MOUSE_POSITION, "Position", OverEnemy());
    std::vector<Message> tooltips = myWorld.Recorded(NEW_TOOLTIP);
    ASSERT_EQ(tooltips.size(), 1u);
    std::string text;
    float width = 0.0f;
    float height = 0.0f;
    tooltips[0].TryGet("new-tooltip-output", text);
    tooltips[0].TryGet("new-tooltip-width", width);
    tooltips[0].TryGet("new-tooltip-heigth", height);
    EXPECT_EQ(text, "%sType: Revenuer\n%rHP: 37.5");
    EXPECT_EQ(width, 256.0f);
    EXPECT_EQ(height, 48.0f);

    Deliver(MOUSE_POSITION, "Position", Vector2<float>(-500.0f, -500.0f));
    myEnemy->myIsVisible = false;
    Deliver(MOUSE_POSITION, "Position", OverEnemy());
    myEnemy->myIsVisible = true;
    myEnemy->myHasHitbox = false;
    Deliver(MOUSE_POSITION, "Position", OverEnemy());
    EXPECT_EQ(myWorld.Recorded(NEW_TOOLTIP).size(), 1u) << "away, in the fog, without a hit box";
}

TEST_F(TooltipHandlerTest, TheAimedEnemyIsTintedOnceUnlessItIsDying)
{
    const Vector2<float> aim(myEnemy->myPosition.x + 64.0f, myEnemy->myPosition.y + 40.0f);
    Deliver(CHARACTER_AIMING, "character-aiming-pos", aim);
    std::vector<Message> marks = myWorld.Recorded(HIGHLIGHT_DATA);
    ASSERT_EQ(marks.size(), 1u);
    Character* marked = nullptr;
    HighlightData data;
    marks[0].TryGet("character", marked);
    marks[0].TryGet("Highlight-Data", data);
    EXPECT_EQ(marked, myEnemy);
    EXPECT_EQ(data.myColour, TooltipHandler::AIM_TINT);
    EXPECT_EQ(data.myMode, HighlightData::MODE_CHARACTER);
    EXPECT_TRUE(data.myIsEnabled);

    myEnemy->myState = 11;
    Deliver(CHARACTER_AIMING, "character-aiming-pos", aim);
    EXPECT_EQ(myWorld.Recorded(HIGHLIGHT_DATA).size(), 1u);
}

TEST(TooltipHandlerFormatTest, HitPointsAreWrittenAsAStreamWritesAFloat)
{
    const std::pair<float, const char*> cases[] = {{100.0f, "100"}, {37.5f, "37.5"},
                                                   {7.25f, "7.25"}, {0.0f, "0"},
                                                   {-3.0f, "-3"},   {1234567.0f, "1.23457e+06"}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(TooltipHandler::FormatPoints(entry.first), entry.second);
    }
}
} // namespace

namespace
{
TEST(TooltipHandlerSettings, ABoxNoScreenCouldHoldIsRefusedWhereItIsRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    scenetest::SceneWorld world;
    world.Build({"....", "...."});
    TooltipHandler& tooltips = *world.myScene->mySceneHandler.myTooltipHandler;
    const struct
    {
        const char* myBox;
        const char* myError;
    } cases[] = {
        // The box is filled line by line while the mouse is over an enemy.
        {"<width w=\"100000000\"/><heigth h=\"40\"/>",
         "Bad value \\[100000000\\] of \\[width\\] in \\[Default-Enemy-Tooltip\\] in "
         "\\[tooltips/settings.xml\\]: "
         "it must be a number from -4096 to 4096\nAt \\[tooltips/settings.xml\\], line 1"},
        {"<width w=\"120\"/><heigth h=\"-100000000\"/>", "Bad value \\[-100000000\\] of \\[heigth\\]"},
    };
    for (const auto& entry : cases)
    {
        tilemaptest::WriteText("tooltips/settings.xml",
                               std::string("<Global><Default-Enemy-Tooltip>") + entry.myBox +
                                   "<output text=\"x\"/></Default-Enemy-Tooltip></Global>");
        EXPECT_DEATH(tooltips.LoadSettings("tooltips/settings.xml"), entry.myError) << entry.myBox;
    }
    // Within the bound any size is taken; one of 0 or less draws the corners alone.
    tilemaptest::WriteText("tooltips/settings.xml",
                           "<Global><Default-Enemy-Tooltip><width w=\"-3\"/><heigth "
                           "h=\"4096\"/><output text=\"x\"/></Default-Enemy-Tooltip></Global>");
    tooltips.LoadSettings("tooltips/settings.xml");
    EXPECT_EQ(tooltips.myWidth, -3.0f);
    EXPECT_EQ(tooltips.myHeight, 4096.0f);
}
} // namespace
