// Pick-ups: built like a plain object from their type, they mark no tiles of their own, and the
// pick-up text is one scrolling-text widget with its keys and an id no other widget has.
#include "ObjectWorld.h"

#include "objects/ObjectType.h"
#include "objects/PickupObject.h"

#include "FactoryWrapper.h"

#include <gtest/gtest.h>

#include <set>

using namespace objecttest;

namespace
{
class PickupObjectTest : public ::testing::Test
{
protected:
    ObjectType Type()
    {
        ObjectType type;
        type.myName = "stash_crate";
        type.mySprite = myWorld.MakeSprite("Data\\ObjectTest\\stash.dds");
        type.mySpriteOffset = Vector2<float>(0.0f, -64.0f);
        type.myTileSize = Vector2<int>(1, 1);
        return type;
    }

    ObjectWorld myWorld;
};

TEST_F(PickupObjectTest, IsAPlainObjectOfItsType)
{
    const ObjectType type = Type();
    PickupObject stash(myWorld.myContext.get(), type);
    EXPECT_EQ(stash.mySprite, type.mySprite);
    EXPECT_EQ(stash.GetTileSize(), Vector2<int>(1, 1));
    EXPECT_EQ(stash.myFootprint.Count(), 0);
    EXPECT_TRUE(stash.IsActive(0.016f));
}

TEST_F(PickupObjectTest, ThePickUpTextScrollsUpBesideThePickUp)
{
    PickupObject stash(myWorld.myContext.get(), Type());
    stash.SetPosition(320.0f, 96.0f, 0.0f);
    stash.PickUp(stash);
    const std::vector<Message> texts = myWorld.Deliver(ADD_GUI_COMPONENT);
    ASSERT_EQ(texts.size(), 1u);
    const Message& text = texts[0];
    EXPECT_EQ(Value<Vector2<float>>(text, "base-position"), Vector2<float>(380.0f, 96.0f));
    EXPECT_EQ(Value<std::string>(text, "text-output"), "Picked up stash crate!");
    EXPECT_EQ(Value<float>(text, "scrolling-speed"), 50.0f);
    EXPECT_EQ(Value<float>(text, "scrolling-interval"), 0.8f);
    EXPECT_EQ(Value<int>(text, "gui-type"), 5);
    EXPECT_EQ(Value<Vector2<float>>(text, "scrolling-direction"), Vector2<float>(0.0f, -1.0f));
    EXPECT_EQ(Value<std::string>(text, "unique-map-id").rfind("character_pickup", 0), 0u);
}

TEST_F(PickupObjectTest, EveryPickUpTextHasAnIdOfItsOwn)
{
    // Many pick-ups in one run, with the GUI's own generated ids in between: never one id twice.
    PickupObject stash(myWorld.myContext.get(), Type());
    std::set<std::string> ids;
    Message generated(ADD_GUI_COMPONENT);
    for (int i = 0; i < 300; ++i)
    {
        stash.PickUp(stash);
        myWorld.myContext->myFactoryWrapper->myGuiFactory.CreateText("Damage-Scrolling", generated);
        for (const Message& text : myWorld.Deliver(ADD_GUI_COMPONENT))
        {
            EXPECT_TRUE(ids.insert(Value<std::string>(text, "unique-map-id")).second);
        }
        std::string generatedId;
        ASSERT_TRUE(generated.TryGet("unique-map-id", generatedId));
        EXPECT_TRUE(ids.insert(generatedId).second);
    }
    EXPECT_EQ(ids.size(), 600u);
}
} // namespace
