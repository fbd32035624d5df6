// From description to widget: the class by "gui-type", the z value from "z-value" or the layer,
// the keys of each group with their defaults, and the descriptions that build nothing.
#include "manager/GuiBuilder.h"
#include "../GuiWorld.h"
#include "core/Functor.h"
#include "hud/APPanel.h"
#include "hud/CharacterPortrait.h"
#include "hud/EndTurnButton.h"
#include "hud/HealthPanel.h"
#include "hud/MouseTooltip.h"
#include "hud/WeaponButtons.h"
#include "messaging/MessageType.h"
#include "render/SpriteManager.h"
#include "widgets/Button.h"
#include "widgets/CollectedGraphicalImage.h"
#include "widgets/ScrollingText.h"
#include "widgets/TextOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Every test fills a message with keys, hands it to the one builder of the fixture and inspects
// the fields of the widget that comes back. The "gui-type" picks the class, after which the
// builder reads the common keys and those of that kind, falling back to defaults where a key is
// absent. A kind can also yield null, or stop the program with a message, and these two outcomes
// are tested apart. The functor here only counts its calls, to show that building or clicking a
// plain button does not run it.
class CountingFunctor : public Functor
{
public:
    bool Execute(int) override
    {
        ++myCalls;
        return true;
    }
    int myCalls = 0;
};

// All tests share the one way in, Build, and start from Of, which sets nothing but the kind, so
// each key under test is visible in the test itself.
class GuiBuilderTest : public ::testing::Test
{
protected:
    // In this style a death test starts the test program afresh for its child process instead of
    // just forking, which is sounder if other threads are running. Set for the whole fixture, it
    // also covers the death tests that use it under another name.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Takes ownership of the raw pointer the builder returns. A null result stays null, so tests
    // can compare against nullptr.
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
    // The second argument is the depth of one layer: layer 2 gives 2 x 10000 = 20000. The builder
    // is declared after the world because its initialiser needs the world's context.
    GuiBuilder myBuilder{myWorld.Context(), 10000};
};

TEST_F(GuiBuilderTest, TheZValueComesFromZValueElseFromTheLayer)
{
    struct Case
    {
        // Says whether the key is sent at all. An absent "z-value" is not the same as one of 0:
        // only the absent one lets the layer decide.
        bool myHasZ;
        int myZ;
        bool myHasLayer;
        int myLayer;
        int myExpected;
    };
    // No key gives 0, a layer alone is multiplied out, and an explicit z value wins over the layer
    // even when it is negative or small, as with 5 against layer 3.
    const Case cases[] = {{false, 0, false, 0, 0},
                          {false, 0, true, 2, 20000},
                          {true, -1800, true, 2, -1800},
                          {true, 5, true, 3, 5},
                          {false, 0, true, 3, 30000}};
    // The rule belongs to the common keys, so it is checked on four kinds with different classes;
    // the HUD kinds are covered for the layer in their own test.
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
            // A fatal check, because the next line reads through the pointer.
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
    // The cast checks the class: it gives null if the builder made anything other than a Button.
    Button* button = dynamic_cast<Button*>(plate.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->myPosition.x, 10.0f);
    EXPECT_EQ(button->myPosition.y, 20.0f);
    EXPECT_NE(button->mySprite, nullptr);
    EXPECT_EQ(button->myAnimationPath, "Data\\Gui\\Img\\anim_");
    EXPECT_EQ(button->myUniqueId, "the-button");

    // The temporary owner lives until the end of the whole statement, so the bare pointer is valid
    // for the cast and the widget is freed right after.
    EXPECT_NE(dynamic_cast<TextOutput*>(Build(Of(4)).get()), nullptr);
    EXPECT_NE(dynamic_cast<ScrollingText*>(Build(Of(5)).get()), nullptr);
    EXPECT_NE(dynamic_cast<CollectedGraphicalImage*>(Build(Of(6)).get()), nullptr);
    // Kind 1 is accepted but builds nothing. That differs from kind 3, which stops the program.
    EXPECT_EQ(Build(Of(1)), nullptr);

    // A sprite that does not load leaves the widget without one.
    Message missing = Of(6);
    // The path is given but no such picture loads; the widget is still built, which is why the
    // result can be read through.
    missing.Set("base-sprite-file-path", std::string("Data\\Gui\\Img\\nowhere.dds"));
    EXPECT_EQ(Build(missing)->mySprite, nullptr);
}

TEST_F(GuiBuilderTest, AButtonTakesItsFunctorHitBoxAndTooltip)
{
    CountingFunctor functor;
    Message description = Of(0);
    description.Set("functron-func", &functor);
    // Chooses which of the button's five functor slots, 0 to 4, takes the pointer; the others stay
    // null.
    description.Set("functron-func-type", 4);
    description.Set("tooltip-output", std::string("%wMenu"));
    description.Set("tooltip-width", 80.0f);
    description.Set("tooltip-height", 32.0f);
    // Giving this key also switches the button to its own hit box centre, apart from its position.
    description.Set("hitbox-position", Vector2<float>(7.0f, 9.0f));
    std::unique_ptr<Plate> plate = Build(description);
    Button& button = static_cast<Button&>(*plate);
    EXPECT_EQ(button.myFunctors[4], &functor);
    EXPECT_EQ(button.myFunctors[0], nullptr);
    // No "button-widths" was given, so both extents fall back to 50.
    EXPECT_EQ(button.myHitboxExtents.x, 50.0f);
    EXPECT_EQ(button.myHitboxExtents.y, 50.0f);
    EXPECT_EQ(button.myTooltipData.myText, "%wMenu");
    EXPECT_EQ(button.myTooltipData.myWidth, 80.0f);
    EXPECT_EQ(button.myTooltipData.myHeight, 32.0f);
    // The description holds no z value for the tooltip; 6000 is the default, and the plain button
    // below gets it even without any tooltip key.
    EXPECT_EQ(button.myTooltipData.myZValue, 6000);
    EXPECT_EQ(button.myTooltipData.myColour, -1);
    EXPECT_TRUE(button.myUsesHitboxCentre);
    EXPECT_EQ(button.myHitboxCentre.x, 7.0f);
    // A plain button holds the functor but reacts to no click, and lets every click go on.
    for (const char* side : {"LEFT", "RIGHT"})
    {
        Message click(MOUSE_CLICK);
        click.Set("Button", std::string(side));
        // Exactly on the hit box centre set above, so a click that does nothing cannot be put down
        // to a miss.
        click.Set("Position", Vector2<float>(7.0f, 9.0f));
        EXPECT_TRUE(button.ReceiveMessage(click)) << side;
    }
    EXPECT_EQ(functor.myCalls, 0);

    Message plain = Of(0);
    // Replaces the default extents of 50. With no "hitbox-position" the flag for a separate centre
    // stays off.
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
    // A vector of length 5, so the stored direction is (3/5, 4/5) = (0.6, 0.8). The speed is kept
    // apart and is not changed by the length.
    description.Set("scrolling-direction", Vector2<float>(3.0f, 4.0f));
    std::unique_ptr<Plate> plate = Build(description);
    ScrollingText& text = static_cast<ScrollingText&>(*plate);
    EXPECT_EQ(text.myText, "MISS");
    EXPECT_EQ(text.myColourIndex, 1);
    EXPECT_EQ(text.mySpeed, 40.0f);
    EXPECT_EQ(text.myInterval, 1.5f);
    // These two allow for rounding, since 0.6 and 0.8 have no exact float value; the directions
    // below come out exact and are compared as such.
    EXPECT_FLOAT_EQ(text.myDirection.x, 0.6f);
    EXPECT_FLOAT_EQ(text.myDirection.y, 0.8f);

    // Pairs of given and stored direction. A vector of length 2 is cut to 1, and the zero vector
    // stays zero, since it has no length to divide by.
    const Vector2<float> directions[][2] = {{{0.0f, -2.0f}, {0.0f, -1.0f}}, {{0.0f, 0.0f}, {0.0f, 0.0f}}};
    for (const auto& pair : directions)
    {
        Message scrolling = Of(5);
        scrolling.Set("scrolling-direction", pair[0]);
        std::unique_ptr<Plate> built = Build(scrolling);
        EXPECT_EQ(static_cast<ScrollingText&>(*built).myDirection.x, pair[1].x);
        EXPECT_EQ(static_cast<ScrollingText&>(*built).myDirection.y, pair[1].y);
    }
    // With no text keys a widget starts with colour index 0 and an empty text.
    std::unique_ptr<Plate> bare = Build(Of(4));
    EXPECT_EQ(static_cast<TextOutput&>(*bare).myColourIndex, 0);
    EXPECT_TRUE(static_cast<TextOutput&>(*bare).myText.empty());
}

TEST_F(GuiBuilderTest, TheHudKindsGetTheirClassesWithTheButtonKeysWhereTheyAreButtons)
{
    CountingFunctor functor;
    // Each kind from a description carrying every key, and the class it must become.
    struct Case
    {
        int myKind;
        // A plain function pointer; the lambdas below capture nothing and so convert to it, which
        // lets each row carry its own class check.
        bool (*myIsKind)(Plate*);
        // Whether the kind derives from Button and so takes the functor, hit box and tooltip keys.
        // The panels and the tooltip box must be built all the same when those keys are present.
        bool myIsButton;
    };
    const Case cases[] = {
        {2, [](Plate* aPlate) { return dynamic_cast<CharacterPortrait*>(aPlate) != nullptr; }, true},
        {7, [](Plate* aPlate) { return dynamic_cast<WeaponButtons*>(aPlate) != nullptr; }, true},
        {8, [](Plate* aPlate) { return dynamic_cast<EndTurnButton*>(aPlate) != nullptr; }, true},
        {9, [](Plate* aPlate) { return dynamic_cast<APPanel*>(aPlate) != nullptr; }, false},
        {10, [](Plate* aPlate) { return dynamic_cast<HealthPanel*>(aPlate) != nullptr; }, false},
        {11, [](Plate* aPlate) { return dynamic_cast<MouseTooltip*>(aPlate) != nullptr; }, false}};
    for (const Case& entry : cases)
    {
        Message description = Of(entry.myKind);
        description.Set("functron-func", &functor);
        description.Set("functron-func-type", 4);
        description.Set("tooltip-width", 90.0f);
        // Stands in for a "z-value" key: 3 x 10000 = 30000 is expected of every kind in the table.
        description.Set("layer-index", 3);
        description.Set("unique-map-id", std::string("piece"));
        std::unique_ptr<Plate> plate = Build(description);
        ASSERT_NE(plate, nullptr) << entry.myKind;
        EXPECT_TRUE(entry.myIsKind(plate.get())) << entry.myKind;
        EXPECT_EQ(plate->myZValue, 30000) << entry.myKind;
        EXPECT_EQ(plate->myUniqueId, "piece");
        // Null for the three kinds that are no buttons, which is compared with the table before
        // the button fields are read.
        Button* button = dynamic_cast<Button*>(plate.get());
        EXPECT_EQ(button != nullptr, entry.myIsButton) << entry.myKind;
        if (button != nullptr)
        {
            EXPECT_EQ(button->myFunctors[4], &functor);
            EXPECT_EQ(button->myHitboxExtents.x, 50.0f);
            // Only the width was given for the tooltip; its z value still comes from the default.
            EXPECT_EQ(button->myTooltipData.myWidth, 90.0f);
            EXPECT_EQ(button->myTooltipData.myZValue, 6000);
        }
    }
}

TEST_F(GuiBuilderTest, PortraitWeaponPanelAndFrameKeysGoIntoTheirWidgets)
{
    Message portraitDescription = Of(2);
    portraitDescription.Set("character-id", 1);
    portraitDescription.Set("dead-sprite", std::string("Data\\Gui\\Img\\dead.dds"));
    std::unique_ptr<Plate> portraitPlate = Build(portraitDescription);
    CharacterPortrait& portrait = static_cast<CharacterPortrait&>(*portraitPlate);
    EXPECT_EQ(portrait.myCharacterId, 1);
    EXPECT_NE(portrait.myDeadSprite, nullptr);
    // Without "dead-sprite" the pointer stays null, so code that draws the portrait cannot count
    // on having one.
    EXPECT_EQ(static_cast<CharacterPortrait&>(*Build(Of(2))).myDeadSprite, nullptr);

    Message weaponDescription = Of(7);
    weaponDescription.Set("character-id", 2);
    weaponDescription.Set("cursor-change", std::string("fire"));
    // This number ends up in myStateType, the value a weapon button hands to its functor on a
    // click.
    weaponDescription.Set("character-change-state-type", 7);
    weaponDescription.Set("uses-moonshine", true);
    std::unique_ptr<Plate> weaponPlate = Build(weaponDescription);
    WeaponButtons& weapon = static_cast<WeaponButtons&>(*weaponPlate);
    EXPECT_EQ(weapon.myCharacterId, 2);
    EXPECT_EQ(weapon.myCursorName, "fire");
    EXPECT_EQ(weapon.myStateType, 7);
    EXPECT_TRUE(weapon.myUsesMoonshine);
    EXPECT_FALSE(weapon.myIsActive) << "a weapon button starts inactive";

    // The panels keep their sprite path for the row instead of loading it.
    Message apDescription = Of(9);
    // The same key loads a sprite for a button; here it lands in myChildSpritePath, and mySprite
    // stays null.
    apDescription.Set("base-sprite-file-path", std::string("Data\\Gui\\Img\\ap.dds"));
    apDescription.Set("min-pos", Vector2<float>(10.0f, 20.0f));
    apDescription.Set("max-pos", Vector2<float>(110.0f, 20.0f));
    apDescription.Set("character-id", 1);
    apDescription.Set("ap-icon-path", std::string("Data\\Gui\\Img\\frame.dds"));
    std::unique_ptr<Plate> apPlate = Build(apDescription);
    APPanel& ap = static_cast<APPanel&>(*apPlate);
    EXPECT_EQ(ap.mySprite, nullptr);
    EXPECT_EQ(ap.myChildSpritePath, "Data\\Gui\\Img\\ap.dds");
    EXPECT_EQ(ap.myMinPosition.x, 10.0f);
    EXPECT_EQ(ap.myMaxPosition.x, 110.0f);
    EXPECT_EQ(ap.myCharacterId, 1);
    EXPECT_EQ(ap.myUnlitIconPath, "Data\\Gui\\Img\\frame.dds");

    Message healthDescription = Of(10);
    // A health panel takes its picture from this key, where the action-point panel uses
    // "base-sprite-file-path".
    healthDescription.Set("base-image-type", std::string("Data\\Gui\\Img\\heart.dds"));
    healthDescription.Set("nr-of-active", 5);
    healthDescription.Set("character-id", 2);
    std::unique_ptr<Plate> healthPlate = Build(healthDescription);
    HealthPanel& health = static_cast<HealthPanel&>(*healthPlate);
    EXPECT_EQ(health.myImagePath, "Data\\Gui\\Img\\heart.dds");
    EXPECT_EQ(health.myImageCount, 5);
    EXPECT_EQ(health.myCharacterId, 2);
    // Neither "min-pos" nor "max-pos" was given, and the minimum falls back to the origin.
    EXPECT_EQ(health.myMinPosition.x, 0.0f);

    // The frame pieces land in their slots in the description's order; an absent one stays empty.
    const char* const keys[] = {"top-left",    "top-middle", "top-right", "middle-right",
                                "middle-left", "bot-right",  "bot-middle"};
    Message frameDescription = Of(11);
    for (const char* key : keys)
    {
        // Each picture is named after its key, so the check below can work out the path for a slot
        // from the same list.
        frameDescription.Set(key, std::string("Data\\Gui\\Img\\") + key + ".dds");
    }
    std::unique_ptr<Plate> framePlate = Build(frameDescription);
    MouseTooltip& frame = static_cast<MouseTooltip&>(*framePlate);
    SpriteManager& sprites = *myWorld.Context()->mySpriteManager;
    for (int slot = 0; slot < 7; ++slot)
    {
        // The pointers are compared, which works because asking the sprite manager for the same
        // path again returns the same sprite. A piece put into the wrong slot would show up as a
        // different pointer.
        EXPECT_EQ(frame.myBorderSprites[slot],
                  sprites.GetSprite(std::string("Data\\Gui\\Img\\") + keys[slot] + ".dds", true))
            << slot;
    }
    // "bot-left" was left out on purpose; it is the eighth piece, so the last slot is the empty
    // one.
    EXPECT_EQ(frame.myBorderSprites[7], nullptr);
}

using GuiBuilderDeathTest = GuiBuilderTest;

// Both errors end the program, so each build runs in a child process of the death test and this
// process goes on to the next case.
TEST_F(GuiBuilderDeathTest, AKindOutsideTheTableOrAFunctorSlotOutsideTheFiveStops)
{
    // -1 and 12 lie just outside the known kinds 0 to 11, while 3 lies within that range and has
    // no widget.
    for (int kind : {-1, 3, 12})
    {
        EXPECT_DEATH(Build(Of(kind)), "Tried to add gui component with invalid type") << kind;
    }
    // A description without "gui-type" is stopped in the same way and does not fall back to kind
    // 0.
    EXPECT_DEATH(Build(Message(ADD_GUI_COMPONENT)), "Tried to add gui component with invalid type");

    CountingFunctor functor;
    // The values just below and just above the valid slots 0 to 4.
    for (int slot : {-1, 5})
    {
        Message description = Of(0);
        // The error text names the widget by this id, so the id must be set for the pattern below
        // to match.
        description.Set("unique-map-id", std::string("menu"));
        description.Set("functron-func", &functor);
        description.Set("functron-func-type", slot);
        // The expected text is a regular expression, so its square brackets are escaped;
        // unescaped, "[menu]" would match just one of those letters.
        EXPECT_DEATH(Build(description), "Widget \\[menu\\]: functron-func-type \\[" + std::to_string(slot) +
                                             "\\] is not a functor slot 0 to 4");
    }
}
} // namespace
