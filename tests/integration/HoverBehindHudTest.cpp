// The map's hover against the HUD in front of it, in a scene with real frames on the recording
// engine: a clickable area with a tooltip (a latch) lights up and shows its tooltip under the
// mouse on the open map, and does neither while the mouse lies on the bottom bar, the menu button
// or the objectives panel drawn out over it.
#include "SquadWorld.h"
#include "widgets/ScreenBox.h"

#include "hud/ObjectiveSlider.h"
#include "manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "objects/DestroyableObject.h"
#include "objects/HitboxObject.h"
#include "state/SceneHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace scenetest;

class HoverBehindHudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scene& scene = myWorld.Build({"......", "......", "......", "......"});
        myWorld.AddPlayer(0);
        scene.Setup();
        myArea = new HitboxObject(myWorld.myContext.get());
        myArea->SetPosition(0.0f, 0.0f, 0.0f);
        myArea->myWidth = 2000.0f;
        myArea->myHeight = 2000.0f;
        myArea->myOffset = Vector2<float>(-1000.0f, -1000.0f);
        myArea->myMouseOverEventId = "latch-glow";
        myArea->myMouseOverColour = 0xFF00FF00u;
        myArea->myTooltipText = "%wSlip the latch";
        myArea->myTooltipWidth = 160.0f;
        myArea->myTooltipHeight = 32.0f;
        scene.mySceneHandler.myHitboxObjects.Add(myArea);

        myWorld.Record({NEW_TOOLTIP, SCRIPTED_EVENT});
        myWorld.Frame();
    }

    // Runs frames with the mouse at the screen point, which lies over the area wherever the
    // camera is; the frames' tooltips of the map and the area's hover colours are left in the
    // recorder.
    void HoverAt(const Vector2<float>& aScreen)
    {
        myWorld.myRecorder.myMessages.clear();
        myWorld.MoveMouse(aScreen);
        myWorld.Frame();
        myWorld.Frame();
    }

    // The HUD's own tooltips (a portrait's, the menu button's) may show there; the latch's not.
    bool LatchTooltipShown() const
    {
        const std::vector<std::string> texts = myWorld.RecordedTexts(NEW_TOOLTIP, "new-tooltip-output");
        return std::find(texts.begin(), texts.end(), "%wSlip the latch") != texts.end();
    }

    std::vector<int> AreaColours() const
    {
        std::vector<int> colours;
        for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
        {
            std::string id;
            int colour = 0;
            if (message.TryGet("event-id", id) && id == "latch-glow" && message.TryGet("color", colour))
            {
                colours.push_back(colour);
            }
        }
        return colours;
    }

    SquadWorld myWorld;
    HitboxObject* myArea = nullptr;
};

TEST_F(HoverBehindHudTest, OnTheOpenMapTheThingsUnderTheMouseShowTheirTooltipsAndLightUp)
{
    HoverAt(Vector2<float>(400.0f, 300.0f));
    EXPECT_TRUE(LatchTooltipShown());
    const std::vector<int> colours = AreaColours();
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), static_cast<int>(0xFF00FF00u));
}

TEST_F(HoverBehindHudTest, OnTheDrawnInterfaceNothingOfTheMapBehindItIsHovered)
{
    // The objectives panel drawn out, as a changed objective or the player's drag leaves it.
    ObjectiveSlider& panel = *myWorld.myContext->myGuiManager->myObjectiveSlider;
    panel.myPosition = panel.myDrawnOutPosition;
    panel.mySlideState = Slider::SLIDE_OPEN;
    const struct
    {
        Vector2<float> myScreen;
        const char* myWhat;
    } places[] = {{{300.0f, 720.0f}, "the bottom bar"},
                  {{992.0f, 32.0f}, "the menu button"},
                  {{820.0f, 300.0f}, "the open objectives panel"}};
    for (const auto& place : places)
    {
        HoverAt(place.myScreen);
        EXPECT_FALSE(LatchTooltipShown()) << place.myWhat;
        const std::vector<int> colours = AreaColours();
        ASSERT_FALSE(colours.empty()) << place.myWhat;
        EXPECT_EQ(colours.back(), -1) << place.myWhat << ": the area is told the mouse has left it";
    }
    // Closed again, the panel's place is the map's.
    panel.myPosition = panel.myDrawnInPosition;
    panel.mySlideState = Slider::SLIDE_CLOSED;
    HoverAt(Vector2<float>(820.0f, 300.0f));
    EXPECT_TRUE(LatchTooltipShown());
}

TEST_F(HoverBehindHudTest, TheClosedPanelsEdgeHidesTheMapBehindItButNotBeyond)
{
    ObjectiveSlider& panel = *myWorld.myContext->myGuiManager->myObjectiveSlider;
    panel.myPosition = panel.myDrawnInPosition;
    panel.mySlideState = Slider::SLIDE_CLOSED;
    const ScreenBox edge = ScreenBox::Around(panel.myPosition, panel.myPanelSize);
    ASSERT_LT(edge.myTopLeft.x, 1024.0f) << "the closed panel shows an edge in the window";
    HoverAt(Vector2<float>(edge.myTopLeft.x + 2.0f, panel.myPosition.y));
    EXPECT_FALSE(LatchTooltipShown()) << "the map under the closed panel's edge";
    HoverAt(Vector2<float>(edge.myTopLeft.x - 40.0f, panel.myPosition.y));
    EXPECT_TRUE(LatchTooltipShown()) << "the map beside the closed panel's edge";
}
} // namespace
