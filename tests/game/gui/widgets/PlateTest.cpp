// The widget base: a fresh plate's values, a sprite that does not load, and the tooltip message.
#include "widgets/Plate.h"
#include "../GuiWorld.h"
#include "hgeSprite.h"
#include "messaging/MessageType.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

namespace
{
// The overrides only return true, so whatever the tests observe comes from Plate itself.
class BarePlate : public Plate
{
public:
    explicit BarePlate(GameContext* aContext) : Plate(aContext) {}
    bool ReceiveMessage(Message) override { return true; }
    bool Render() override { return true; }
    bool Init() override { return true; }
};

TEST(PlateTest, AFreshPlateIsActiveInThePlayersTurnWithNothingFilledIn)
{
    guitest::GuiWorld world;
    BarePlate plate(world.Context());
    EXPECT_TRUE(plate.myIsActive);
    EXPECT_TRUE(plate.myIsPlayersTurn);
    EXPECT_EQ(plate.mySprite, nullptr);
    EXPECT_EQ(plate.myPosition.x, 0.0f);
    EXPECT_EQ(plate.myPosition.y, 0.0f);
    EXPECT_TRUE(plate.myUniqueId.empty());
    EXPECT_TRUE(plate.myAnimationPath.empty());
    for (Functor* functor : plate.myFunctors)
    {
        EXPECT_EQ(functor, nullptr);
    }
    // These -1 values also go out unchanged when a tooltip is sent before its data is filled in,
    // as the tooltip test below expects.
    EXPECT_EQ(plate.myTooltipData.myWidth, -1.0f);
    EXPECT_EQ(plate.myTooltipData.myHeight, -1.0f);
    EXPECT_TRUE(plate.myTooltipData.myText.empty());
    EXPECT_EQ(plate.myTooltipData.myColour, -1);
    EXPECT_EQ(plate.myTooltipData.myZValue, -1);
    plate.SetActive(false);
    EXPECT_FALSE(plate.myIsActive);
}

TEST(PlateTest, ASpriteThatDoesNotLoadLeavesThePreviousOne)
{
    guitest::GuiWorld world;
    BarePlate plate(world.Context());
    EXPECT_TRUE(plate.SetSprite("Data\\Gui\\Img\\button.dds"));
    hgeSprite* loaded = plate.mySprite;
    ASSERT_NE(loaded, nullptr);
    // A failed load returns false and must not touch mySprite: after two failures it still equals
    // the pointer kept in loaded.
    EXPECT_FALSE(plate.SetSprite("Data\\Gui\\Img\\nowhere.dds"));
    EXPECT_FALSE(plate.SetSprite("Data\\Gui\\Img\\broken.dds"));
    EXPECT_EQ(plate.mySprite, loaded);
    // The sprite is the cache's, centred.
    float x = 0.0f, y = 0.0f;
    loaded->GetHotSpot(&x, &y);
    // The hot spot of a centred sprite is half its size, so 2, 2 belongs to a picture of 4 x 4.
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 2.0f);
}

TEST(PlateTest, TheTooltipGoesOutWithItsFiveKeys)
{
    guitest::GuiWorld world;
    guitest::MessageLog log;
    // Subscribed before anything is sent, so that the delivery below reaches the log.
    world.Post().myPostLists[NEW_TOOLTIP].Subscribe(&log);
    BarePlate plate(world.Context());
    // Sent while the data still holds its defaults. Delivery comes only after the fields change,
    // so this message must carry the values from the time of sending, not those at delivery.
    plate.SendTooltip(&plate);
    plate.myTooltipData.myWidth = 120.0f;
    plate.myTooltipData.myHeight = 40.0f;
    plate.myTooltipData.myText = "%wEnd turn";
    plate.myTooltipData.myZValue = 6000;
    plate.SendTooltip(&plate);
    world.Post().DeliverMessages();
    // The log is declared after the world and so is destroyed first; unsubscribing keeps the post
    // office from holding a pointer to a dead log.
    world.Post().myPostLists[NEW_TOOLTIP].Unsubscribe(&log);

    ASSERT_EQ(log.myMessages.size(), 2u);
    struct Expected
    {
        int myColour, myZ;
        float myWidth, myHeight;
        std::string myText;
    };
    // One row per message, in sending order. The colour is never set, so it is -1 in both.
    const Expected expected[] = {{-1, -1, -1.0f, -1.0f, ""}, {-1, 6000, 120.0f, 40.0f, "%wEnd turn"}};
    for (int i = 0; i < 2; ++i)
    {
        const Message& message = log.myMessages[i];
        EXPECT_EQ(message.myData.Count(), 5);
        // The starting values differ from the expected ones, so a key that is not found cannot
        // pass by chance: 0 is never an expected number, and the text starts as "unset" because
        // the first message carries an empty one.
        int colour = 0, z = 0;
        float width = 0.0f, height = 0.0f;
        std::string text = "unset";
        EXPECT_TRUE(message.TryGet("new-tooltip-color", colour));
        EXPECT_TRUE(message.TryGet("new-tooltip-zvalue", z));
        EXPECT_TRUE(message.TryGet("new-tooltip-width", width));
        // Keys are matched letter for letter, so this spelling must stay the same as the one
        // SendTooltip writes.
        EXPECT_TRUE(message.TryGet("new-tooltip-heigth", height));
        EXPECT_TRUE(message.TryGet("new-tooltip-output", text));
        EXPECT_EQ(colour, expected[i].myColour);
        EXPECT_EQ(z, expected[i].myZ);
        EXPECT_EQ(width, expected[i].myWidth);
        EXPECT_EQ(height, expected[i].myHeight);
        EXPECT_EQ(text, expected[i].myText);
    }
}
} // namespace
