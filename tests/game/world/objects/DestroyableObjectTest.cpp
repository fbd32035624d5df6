// Destroyable objects: what they take from their type, the damage step (the hit that brings the
// hit points to 0 or below destroys, the destroyed event goes out once and only with an event id),
// the damage text from the text definition, and how they mark and give back their tiles.
#include "ObjectWorld.h"

#include "objects/DestroyableObject.h"
#include "objects/ObjectType.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace objecttest;

namespace
{
// Builds crates of 30 hit points and reads their effects in two ways: from the object's own
// fields, and from the messages that myWorld.Deliver hands over for one message type.
class DestroyableObjectTest : public ::testing::Test
{
protected:
    ObjectType Type()
    {
        ObjectType type;
        type.myName = "crate";
        type.mySprite = myWorld.MakeSprite("Data\\ObjectTest\\crate.dds", 0xFF996633);
        type.mySecondSprite = myWorld.MakeSprite("Data\\ObjectTest\\crate_broken.dds", 0xFF442211);
        type.myTileSize = Vector2<int>(2, 1);
        type.myHealth = 30.0f;
        type.myTooltipText = "Crate";
        return type;
    }

    // The action is filled in only together with an event id, so the default crate has neither and
    // is the silent kind.
    std::unique_ptr<DestroyableObject> Crate(const std::string& aEventId = "")
    {
        auto crate = std::make_unique<DestroyableObject>(myWorld.myContext.get(), Type());
        crate->SetPosition(100.0f, 40.0f, 0.0f);
        crate->myEventId = aEventId;
        crate->myEventAction = aEventId.empty() ? "" : "toggle";
        return crate;
    }

    ObjectWorld myWorld;
};

TEST_F(DestroyableObjectTest, TakesHitPointsTooltipAndDestroyedPictureFromItsType)
{
    // Kept in one variable because the sprites are compared by pointer; a second call of Type()
    // would make its pictures anew.
    const ObjectType type = Type();
    DestroyableObject crate(myWorld.myContext.get(), type);
    EXPECT_EQ(crate.myHealth, 30.0f);
    EXPECT_EQ(crate.myMaxHealth, 30.0f);
    EXPECT_EQ(crate.myTooltipText, "Crate");
    EXPECT_EQ(crate.mySprite, type.mySprite);
    EXPECT_EQ(crate.myDestroyedSprite, type.mySecondSprite);
    EXPECT_TRUE(crate.myEventId.empty());
    EXPECT_TRUE(crate.myEventAction.empty());
    EXPECT_FALSE(crate.myFreesTilesWhenDestroyed);
    EXPECT_TRUE(crate.myReportsDestruction);
}

TEST_F(DestroyableObjectTest, TheHitThatReachesZeroOrBelowDestroys)
{
    struct Case
    {
        float myHit;
        bool myDestroys;
        float myHealthAfter;
    };
    // Hits are signed: negative ones take hit points, positive ones add them. 30 - 29.5 leaves 0.5
    // and the crate stands, 30 - 30 destroys it, and 30 - 45 is kept as -15, not raised to 0.
    // Adding 5 gives 35, above myMaxHealth. The values are exact in binary, so they can be
    // compared with ==.
    const Case CASES[] = {{-10.0f, false, 20.0f},
                          {-29.5f, false, 0.5f},
                          {-30.0f, true, 0.0f},
                          {-45.0f, true, -15.0f},
                          {5.0f, false, 35.0f}};
    for (const Case& c : CASES)
    {
        // A fresh crate for each case, since hit points and the destroyed state carry over from
        // hit to hit.
        std::unique_ptr<DestroyableObject> crate = Crate("crate_smashed");
        hgeSprite* intact = crate->mySprite;
        crate->ApplyDamage(c.myHit);
        EXPECT_EQ(crate->myHealth, c.myHealthAfter) << c.myHit;
        EXPECT_EQ(crate->IsActive(0.016f), !c.myDestroys) << c.myHit;
        EXPECT_EQ(crate->mySprite, c.myDestroys ? crate->myDestroyedSprite : intact) << c.myHit;
        // Also empties the queue for the next case: the two destroying cases follow each other and
        // each must see just its own event.
        EXPECT_EQ(myWorld.Deliver(SCRIPTED_EVENT).size(), c.myDestroys ? 1u : 0u) << c.myHit;
        EXPECT_TRUE(crate->myReportsDestruction) << "the scene handler reports it and clears the flag";
    }
}

TEST_F(DestroyableObjectTest, TheDestroyedEventGoesOutOnceWithItsAction)
{
    std::unique_ptr<DestroyableObject> crate = Crate("crate_smashed");
    // The hit points go 30, 10, -10, -30. The second hit crosses 0 and sends the event; the third
    // finds the crate already destroyed and only lowers the number.
    crate->ApplyDamage(-20.0f);
    crate->ApplyDamage(-20.0f);
    crate->ApplyDamage(-20.0f);
    const std::vector<Message> events = myWorld.Deliver(SCRIPTED_EVENT);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Value<std::string>(events[0], "event-id"), "crate_smashed");
    EXPECT_EQ(Value<std::string>(events[0], "action"), "toggle");
    EXPECT_EQ(crate->myHealth, -30.0f) << "later hits still count";
}

TEST_F(DestroyableObjectTest, WithoutAnEventIdItIsDestroyedSilently)
{
    std::unique_ptr<DestroyableObject> crate = Crate();
    crate->ApplyDamage(-30.0f);
    EXPECT_FALSE(crate->IsActive(0.016f));
    EXPECT_TRUE(myWorld.Deliver(SCRIPTED_EVENT).empty());
    // Called directly to show that the empty id is checked in the sending itself and not just on
    // the way through ApplyDamage.
    crate->SendDestroyedEvent();
    EXPECT_TRUE(myWorld.Deliver(SCRIPTED_EVENT).empty());
}

TEST_F(DestroyableObjectTest, DamageScrollsUpBesideTheObjectAsAPlainNumber)
{
    std::unique_ptr<DestroyableObject> crate = Crate();
    // ApplyDamage shows its own text, so this hit and the direct call below make two messages, in
    // that order.
    crate->ApplyDamage(-10.0f);
    crate->ShowDamageText(-2.5f);
    const std::vector<Message> texts = myWorld.Deliver(ADD_GUI_COMPONENT);
    ASSERT_EQ(texts.size(), 2u);
    // The number is written without padding zeros: -10 stays "-10", where std::to_string would
    // give "-10.000000".
    EXPECT_EQ(Value<std::string>(texts[0], "text-output"), "-10");
    EXPECT_EQ(Value<std::string>(texts[1], "text-output"), "-2.5");
    for (const Message& text : texts)
    {
        // The crate stands at (100, 40), so the text starts 60 to its right at the same height.
        EXPECT_EQ(Value<Vector2<float>>(text, "base-position"), Vector2<float>(160.0f, 40.0f));
        EXPECT_EQ(Value<int>(text, "gui-type"), 5) << "the definition's scrolling text";
    }
    // Two texts from the same crate still need ids of their own.
    EXPECT_NE(Value<std::string>(texts[0], "unique-map-id"), Value<std::string>(texts[1], "unique-map-id"));
}

TEST_F(DestroyableObjectTest, ADamageDefinitionWithItsOwnTextKeepsIt)
{
    std::unique_ptr<DestroyableObject> crate = Crate();
    // The definition is found through the working directory at the moment the text is shown, so
    // switching after the crate is built is enough. The switch back comes before the checks, so a
    // failed ASSERT can't leave later tests in the fixture folder.
    std::filesystem::current_path(std::string(TEST_FIXTURES_DIR) + "/objects/own-damage-text");
    crate->ShowDamageText(-10.0f);
    std::filesystem::current_path(TEST_WORK_DIR);
    const std::vector<Message> texts = myWorld.Deliver(ADD_GUI_COMPONENT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Value<std::string>(texts[0], "text-output"), "Smash!");
    EXPECT_EQ(Value<Vector2<float>>(texts[0], "base-position"), Vector2<float>(160.0f, 40.0f));
}

// The map is two tiles wide, so the footprint in column 0 covers tiles 0 and 2, and tile 1 is the
// floor beside it. Occupying changes a tile's type but leaves myBaseType, which is what removal
// restores from.
TEST_F(DestroyableObjectTest, MarksItsTilesAsOccupiedAndGivesThemBackAsTheyWere)
{
    // A wall corner and a not-walkable tile under a one-by-two footprint, beside floor that the
    // object leaves alone.
    std::unique_ptr<TileMap> map = myWorld.LoadAscii({"1.", "#."});
    auto crate = std::make_unique<DestroyableObject>(myWorld.myContext.get(), Type());
    crate->myTileSize = Vector2<int>(1, 2);
    // FillFootprint has to come after the size is set and before OccupyTiles, which marks the
    // tiles it collected.
    crate->FillFootprint(*map, 0, 0);
    crate->OccupyTiles(*map);
    EXPECT_EQ(map->GetTileType(0), TILE_DESTROYABLE_OBJECT);
    EXPECT_EQ(map->GetTile(0)->myBaseType, TILE_NW_CORNER);
    EXPECT_EQ(map->GetTileType(2), TILE_DESTROYABLE_OBJECT);
    EXPECT_EQ(map->GetTile(2)->myBaseType, TILE_NOT_WALKABLE);

    crate->ApplyDamage(-30.0f);
    EXPECT_EQ(map->GetTileType(0), TILE_DESTROYABLE_OBJECT) << "a wreck keeps blocking until it is removed";

    // Set by hand because a plain crate starts with it off. RemoveFromMap clears it once the tiles
    // are given back, so it works as a one-time request.
    crate->myFreesTilesWhenDestroyed = true;
    crate->RemoveFromMap(*map);
    EXPECT_FALSE(crate->myFreesTilesWhenDestroyed);
    EXPECT_EQ(map->GetTileType(0), TILE_NW_CORNER);
    EXPECT_EQ(map->GetTileType(2), TILE_NOT_WALKABLE);
    EXPECT_EQ(map->GetTileType(1), TILE_WALKABLE);
}
} // namespace
