// The tooltip box: drawn once per tooltip received, its frame of whole tiles above the mouse, the
// text cut into colour-coded segments, each in a box narrower than the one before; moved in from
// an edge of the window, and then off the HUD it would land on; and the texts and sizes that must
// not break it.
#include "hud/MouseTooltip.h"
#include "../GuiWorld.h"
#include "hud/ColourCode.h"
#include "hud/TooltipHelper.h"
#include "hud/TooltipTile.h"
#include "manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MouseTooltipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myTooltip = new MouseTooltip(myWorld.Context());
        const char* const pieces[] = {"top-left",    "top-middle", "top-right",  "middle-right",
                                      "middle-left", "bot-right",  "bot-middle", "bot-left"};
        for (int slot = 0; slot < 8; ++slot)
        {
            myTooltip->SetBorderSprite(slot, std::string("Data\\Gui\\Img\\") + pieces[slot] + ".dds");
        }
        myTooltip->SetSprite("Data\\Gui\\Img\\button.dds");
        myTooltip->Init();
    }
    void TearDown() override { delete myTooltip; }

    void Show(float aWidth, float aHeight, const std::string& aText, Vector2<float> aMouse = {400.0f, 300.0f})
    {
        Message mouse(MOUSE_POSITION);
        mouse.Set("Position", aMouse);
        myTooltip->ReceiveMessage(mouse);
        Message tooltip(NEW_TOOLTIP);
        tooltip.Set("new-tooltip-width", aWidth);
        tooltip.Set("new-tooltip-heigth", aHeight);
        tooltip.Set("new-tooltip-output", aText);
        myTooltip->ReceiveMessage(tooltip);
        myWorld.ClearItems();
        myTooltip->Render();
    }

    std::vector<const RenderObject*> Texts()
    {
        std::vector<const RenderObject*> texts;
        for (int i = 0; i < myWorld.Items().Count(); ++i)
        {
            if (myWorld.Items()[i].myFont != nullptr)
            {
                texts.push_back(&myWorld.Items()[i]);
            }
        }
        return texts;
    }

    DWORD Colour(int aIndex) { return myWorld.myRenderList->myColours[aIndex]; }

    guitest::GuiWorld myWorld;
    MouseTooltip* myTooltip = nullptr;
};

TEST_F(MouseTooltipTest, TheFrameIsWholeTilesAboveTheMouseAndIsDrawnForOneFrame)
{
    Show(100.0f, 50.0f, "%wHello");
    // 96 x 48: four corners, five tiles along the top and bottom, two down each side.
    EXPECT_EQ(myTooltip->myTiles.Count(), 4 + 5 + 5 + 2 + 2);
    const RenderObject* background = nullptr;
    for (int i = 0; i < myWorld.Items().Count(); ++i)
    {
        if (myWorld.Items()[i].myDepth == MouseTooltip::BACKGROUND_DEPTH)
        {
            background = &myWorld.Items()[i];
        }
    }
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->myStretchStart.x, 350.0f);
    EXPECT_EQ(background->myStretchStart.y, 218.0f);
    EXPECT_EQ(background->myStretchEnd.x, 446.0f);
    EXPECT_EQ(background->myStretchEnd.y, 266.0f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->myPosition.x, 350.0f) << "the text box keeps 100 x 50 from the mouse + (-50, -82)";
    EXPECT_EQ(Texts()[0]->myBoxWidth, 100.0f);
    EXPECT_EQ(Texts()[0]->myDepth, TooltipHelper::DEPTH);

    myWorld.ClearItems();
    myTooltip->Render();
    EXPECT_EQ(myWorld.Items().Count(), 0) << "no tooltip this frame: nothing drawn";

    // Narrower than a tile: corners and sides fall together, no top or bottom edge.
    Show(10.0f, 40.0f, "%wx");
    EXPECT_EQ(myTooltip->myTiles.Count(), 4 + 1 + 1);
}

TEST_F(MouseTooltipTest, NearAnEdgeOfTheWindowTheBoxIsMovedInAsFarAsNeeded)
{
    myWorld.Settings().myScreenWidth = 1024;
    myWorld.Settings().myScreenHeight = 768;
    // A 220 x 64 box: a frame of 208 x 64 whose border tiles stand 8 pixels out on every side, and
    // a text box 220 wide. Placed as the Parts say, its top-left is the mouse + (-110, -96).
    struct Case
    {
        Vector2<float> myMouse;
        Vector2<float> myTopLeft;
    };
    const Case cases[] = {
        {{400.0f, 300.0f}, {290.0f, 204.0f}},  // inside: exactly above the mouse
        {{40.0f, 700.0f}, {8.0f, 604.0f}},     // the left border tiles at the window's edge
        {{1010.0f, 700.0f}, {804.0f, 604.0f}}, // the wider text box ends at the right edge
        {{500.0f, 30.0f}, {390.0f, 8.0f}},     // the top border tiles at the top edge
        {{5.0f, 5.0f}, {8.0f, 8.0f}},          // both at once
    };
    for (const Case& entry : cases)
    {
        Show(220.0f, 64.0f, "%fJebediah %wThe leader.", entry.myMouse);
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts()[0]->myPosition.x, entry.myTopLeft.x) << entry.myMouse.x << ", " << entry.myMouse.y;
        EXPECT_EQ(Texts()[0]->myPosition.y, entry.myTopLeft.y) << entry.myMouse.x << ", " << entry.myMouse.y;
        for (int i = 0; i < myWorld.Items().Count(); ++i)
        {
            const RenderObject& item = myWorld.Items()[i];
            if (item.mySprite != nullptr && item.myDepth == -60000)
            {
                // A border tile, drawn at its centre: its 16 pixels lie in the window.
                EXPECT_GE(item.myPosition.x - 8.0f, 0.0f);
                EXPECT_LE(item.myPosition.x + 8.0f, 1024.0f);
                EXPECT_GE(item.myPosition.y - 8.0f, 0.0f);
            }
        }
    }
}

TEST_F(MouseTooltipTest, MovedInFromAnEdgeTheBoxKeepsOffTheMenuButton)
{
    myWorld.Settings().myScreenWidth = 1024;
    myWorld.Settings().myScreenHeight = 768;
    // The in-game menu button in the top-right corner, a 40-pixel square around (992, 32).
    Button* menu = new Button(myWorld.Context());
    menu->myPosition = Vector2<float>(992.0f, 32.0f);
    menu->myHitboxExtents = Vector2<float>(20.0f, 20.0f);
    myWorld.Context()->myGuiManager->AddPlate("ingame-button", menu);

    // The boss's tooltip with the mouse near the top-right corner: moved in, its frame (border
    // tiles included) would cover the button; it goes down below it, as near as it can.
    Show(220.0f, 64.0f, "%fGnar-Vel'o'thum%rHP: 500", Vector2<float>(990.0f, 40.0f));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0]->myPosition.x, 804.0f);
    EXPECT_EQ(Texts()[0]->myPosition.y, 60.0f);

    // Inside the window as it is, the box stays above the mouse, whatever it covers.
    Show(80.0f, 32.0f, "%wMenu", Vector2<float>(960.0f, 120.0f));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0]->myPosition.x, 920.0f);
    EXPECT_EQ(Texts()[0]->myPosition.y, 56.0f);
}

TEST_F(MouseTooltipTest, SegmentsTakeTheirColoursAndNarrowingBoxes)
{
    struct Case
    {
        const char* myText;
        std::vector<std::string> myTexts;
        std::vector<int> myColours;
    };
    const Case cases[] = {
        {"%wType: Tentacle %rHP: 30", {"Type: Tentacle ", "HP: 30"}, {0, 1}},
        {"lost %gwon", {"won"}, {2}},
        {"yellow", {"ellow"}, {4}},
        {"plain", {"plain"}, {0}},
        {"%qquiet%famber", {"qquiet", "amber"}, {0, 7}},
        {"%%w%%ahalf", {"", "half"}, {0, 8}},
        {"%s%b", {"", ""}, {0, 3}},
    };
    for (const Case& entry : cases)
    {
        Show(200.0f, 60.0f, entry.myText);
        const std::vector<const RenderObject*> texts = Texts();
        ASSERT_EQ(texts.size(), entry.myTexts.size()) << entry.myText;
        for (size_t i = 0; i < texts.size(); ++i)
        {
            EXPECT_EQ(texts[i]->myText, entry.myTexts[i]) << entry.myText;
            EXPECT_EQ(texts[i]->myColour, Colour(entry.myColours[i])) << entry.myText;
            EXPECT_EQ(texts[i]->myBoxWidth, 200.0f - 32.0f * static_cast<float>(i)) << entry.myText;
        }
        if (texts.size() == 2)
        {
            EXPECT_GT(texts[1]->myPosition.y, texts[0]->myPosition.y) << "one below the other";
        }
    }
}

TEST_F(MouseTooltipTest, WidthsNoWiderThanTheIndentsAndMissingKeysDoNotBreakIt)
{
    for (float width : {32.0f, 20.0f, 0.0f, -1.0f})
    {
        Show(width, 40.0f, "%wone %rtwo %gthree");
        const std::vector<const RenderObject*> texts = Texts();
        ASSERT_EQ(texts.size(), 3u) << width;
        EXPECT_GT(texts[2]->myPosition.y, texts[1]->myPosition.y) << width;
    }
    // A tooltip without a size keeps the last one; one without a text shows an empty box.
    Show(120.0f, 40.0f, "%wsized");
    Message bare(NEW_TOOLTIP);
    myTooltip->ReceiveMessage(bare);
    EXPECT_EQ(myTooltip->myTooltip.myWidth, 120.0f);
    EXPECT_TRUE(myTooltip->myTooltip.myText.empty());
    myWorld.ClearItems();
    myTooltip->Render();
    EXPECT_GT(myWorld.Items().Count(), 0);
}

TEST(ColourCodeTest, TheTableAndTheSplit)
{
    const std::pair<char, int> codes[] = {{'w', 0}, {'r', 1}, {'g', 2}, {'b', 3},
                                          {'y', 4}, {'s', 0}, {'f', 7}, {'a', 8}};
    for (const auto& code : codes)
    {
        int index = -1;
        EXPECT_TRUE(ColourCode::Find(code.first, index)) << code.first;
        EXPECT_EQ(index, code.second);
    }
    int untouched = 42;
    EXPECT_FALSE(ColourCode::Find('W', untouched));
    EXPECT_FALSE(ColourCode::Find('q', untouched));
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(ColourCode::Split("ab%wc%%rd", true), (std::vector<std::string>{"wc", "", "rd"}));
    EXPECT_EQ(ColourCode::Split("none", true), std::vector<std::string>{"none"});
    EXPECT_TRUE(ColourCode::Split("none", false).empty());
}
} // namespace
