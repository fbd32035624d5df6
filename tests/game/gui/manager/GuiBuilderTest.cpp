// From description to widget: the class by "gui-type", the z value from "z-value" or the layer,
// the keys of each group with their defaults, and the descriptions that build nothing.
#include "gui/manager/GuiBuilder.h"
#include "../GuiWorld.h"
#include "app/Functor.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CollectedGraphicalImage.h"
#include "gui/widgets/ScrollingText.h"
#include "gui/widgets/TextOutput.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CountingFunctor : public Functor
{
public:
    bool Execute(int) override { return true; }
};

class GuiBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    std::unique_ptr<Plate> Build(const Message& aDescription)
    {
        return std::unique_ptr<Plate>(myBuilder.Build(aDescription));
    }

    static Message Of(int aKind)
    {
        Message message(ADD_GUI_COMPONENT);
        message.Set("gui-type", aKind);
        return message;
    }

    guitest::GuiWorld myWorld;
    GuiBuilder myBuilder{myWorld.Context(), 10000};
};

TEST_F(GuiBuilderTest, TheZValueComesFromZValueElseFromTheLayer)
{
    struct Case
    {
        bool myHasZ;
        int myZ;
        bool myHasLayer;
        int myLayer;
        int myExpected;
    };
    const Case cases[] = {{false, 0, false, 0, 0},
                          {false, 0, true, 2, 20000},
                          {true, -1800, true, 2, -1800},
                          {true, 5, true, 3, 5},
                          {false, 0, true, 3, 30000}};
    for (int kind : {0, 4, 5, 6})
    {
        for (const Case& entry : cases)
        {
            Message description = Of(kind);
            if (entry.myHasZ)
            {
                description.Set("z-value", entry.myZ);
            }
            if (entry.myHasLayer)
            {
                description.Set("layer-index", entry.myLayer);
            }
            std::unique_ptr<Plate> plate = Build(description);
            ASSERT_NE(plate, nullptr) << kind;
            EXPECT_EQ(plate->myZValue, entry.myExpected) << "kind " << kind;
        }
    }
    // The layer of one description does not carry over to the next.
    EXPECT_EQ(Build(Of(4))->myZValue, 0);
}

TEST_F(GuiBuilderTest, EachKindGetsItsClassAndTheBaseKeys)
{
    Message description = Of(0);
    description.Set("base-position", Vector2<float>(10.0f, 20.0f));
    description.Set("base-sprite-file-path", std::string("Data\\Gui\\Img\\button.dds"));
    description.Set("animation-file-path", std::string("Data\\Gui\\Img\\anim_"));
    description.Set("unique-map-id", std::string("the-button"));
    std::unique_ptr<Plate> plate = Build(description);
    Button* button = dynamic_cast<Button*>(plate.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->myPosition.x, 10.0f);
    EXPECT_EQ(button->myPosition.y, 20.0f);
    EXPECT_NE(button->mySprite, nullptr);
    EXPECT_EQ(button->myAnimationPath, "Data\\Gui\\Img\\anim_");
    EXPECT_EQ(button->myUniqueId, "the-button");

    EXPECT_NE(dynamic_cast<TextOutput*>(Build(Of(4)).get()), nullptr);
    EXPECT_NE(dynamic_cast<ScrollingText*>(Build(Of(5)).get()), nullptr);
    EXPECT_NE(dynamic_cast<CollectedGraphicalImage*>(Build(Of(6)).get()), nullptr);
    EXPECT_EQ(Build(Of(1)), nullptr);

    // A sprite that does not load leaves the widget without one.
    Message missing = Of(6);
    missing.Set("base-sprite-file-path", std::string("Data\\Gui\\Img\\nowhere.dds"));
    EXPECT_EQ(Build(missing)->mySprite, nullptr);
}

TEST_F(GuiBuilderTest, AButtonTakesItsFunctorHitBoxAndTooltip)
{
    CountingFunctor functor;
    Message description = Of(0);
    description.Set("functron-func", &functor);
    description.Set("functron-func-type", 4);
    description.Set("tooltip-output", std::string("%wMenu"));
    description.Set("tooltip-width", 80.0f);
    description.Set("tooltip-height", 32.0f);
    description.Set("hitbox-position", Vector2<float>(7.0f, 9.0f));
    std::unique_ptr<Plate> plate = Build(description);
    Button& button = static_cast<Button&>(*plate);
    EXPECT_EQ(button.myFunctors[4], &functor);
    EXPECT_EQ(button.myFunctors[0], nullptr);
    EXPECT_EQ(button.myHitboxExtents.x, 50.0f);
    EXPECT_EQ(button.myHitboxExtents.y, 50.0f);
    EXPECT_EQ(button.myTooltipData.myText, "%wMenu");
    EXPECT_EQ(button.myTooltipData.myWidth, 80.0f);
    EXPECT_EQ(button.myTooltipData.myHeight, 32.0f);
    EXPECT_EQ(button.myTooltipData.myZValue, 6000);
    EXPECT_EQ(button.myTooltipData.myColour, -1);
    EXPECT_TRUE(button.myUsesHitboxCentre);
    EXPECT_EQ(button.myHitboxCentre.x, 7.0f);

    Message plain = Of(0);
    plain.Set("button-widths", Vector2<float>(30.0f, 12.0f));
    std::unique_ptr<Plate> other = Build(plain);
    EXPECT_EQ(static_cast<Button&>(*other).myHitboxExtents.x, 30.0f);
    EXPECT_FALSE(static_cast<Button&>(*other).myUsesHitboxCentre);
    EXPECT_EQ(other->myTooltipData.myZValue, 6000);
}

TEST_F(GuiBuilderTest, TextsTakeTheirTextColourAndANormalisedDirection)
{
    Message description = Of(5);
    description.Set("text-output", std::string("MISS"));
    description.Set("color-type", 1);
    description.Set("scrolling-speed", 40.0f);
    description.Set("scrolling-interval", 1.5f);
    description.Set("scrolling-direction", Vector2<float>(3.0f, 4.0f));
    std::unique_ptr<Plate> plate = Build(description);
    ScrollingText& text = static_cast<ScrollingText&>(*plate);
    EXPECT_EQ(text.myText, "MISS");
    EXPECT_EQ(text.myColourIndex, 1);
    EXPECT_EQ(text.mySpeed, 40.0f);
    EXPECT_EQ(text.myInterval, 1.5f);
    EXPECT_FLOAT_EQ(text.myDirection.x, 0.6f);
    EXPECT_FLOAT_EQ(text.myDirection.y, 0.8f);

    const Vector2<float> directions[][2] = {{{0.0f, -2.0f}, {0.0f, -1.0f}}, {{0.0f, 0.0f}, {0.0f, 0.0f}}};
    for (const auto& pair : directions)
    {
        Message scrolling = Of(5);
        scrolling.Set("scrolling-direction", pair[0]);
        std::unique_ptr<Plate> built = Build(scrolling);
        EXPECT_EQ(static_cast<ScrollingText&>(*built).myDirection.x, pair[1].x);
        EXPECT_EQ(static_cast<ScrollingText&>(*built).myDirection.y, pair[1].y);
    }
    std::unique_ptr<Plate> bare = Build(Of(4));
    EXPECT_EQ(static_cast<TextOutput&>(*bare).myColourIndex, 0);
    EXPECT_TRUE(static_cast<TextOutput&>(*bare).myText.empty());
}

using GuiBuilderDeathTest = GuiBuilderTest;

TEST_F(GuiBuilderDeathTest, AKindOutsideTheTableOrAFunctorSlotOutsideTheFiveStops)
{
    for (int kind : {-1, 3, 12})
    {
        EXPECT_DEATH(Build(Of(kind)), "Tried to add gui component with invalid type") << kind;
    }
    EXPECT_DEATH(Build(Message(ADD_GUI_COMPONENT)), "Tried to add gui component with invalid type");

    CountingFunctor functor;
    for (int slot : {-1, 5})
    {
        Message description = Of(0);
        description.Set("unique-map-id", std::string("menu"));
        description.Set("functron-func", &functor);
        description.Set("functron-func-type", slot);
        EXPECT_DEATH(Build(description), "Widget \\[menu\\]: functron-func-type \\[" + std::to_string(slot) +
                                             "\\] is not a functor slot 0 to 4");
    }
}
} // namespace
