// The health and action-point bars: the rows they build, which images light for which values,
// whose values they follow, and where they are drawn.
#include "hud/HealthPanel.h"
#include "../GuiWorld.h"
#include "hud/APImage.h"
#include "hud/APPanel.h"
#include "hud/HealthImage.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

namespace
{
// Each test builds a panel over a GuiWorld, calls Init to create its row of images, then posts
// values through the world's post office and reads back how many images are lit. Nothing is handed
// to the panel directly, so the row changes only when the queued messages are delivered. Rendering
// is checked separately: the item list is cleared first, then the drawn items are counted and
// their depths compared.
int LitCount(Panel& aPanel)
{
    int lit = 0;
    for (int i = 0; i < aPanel.myChildren.Count(); ++i)
    {
        HealthImage* heart = dynamic_cast<HealthImage*>(aPanel.myChildren[i]);
        APImage* drop = dynamic_cast<APImage*>(aPanel.myChildren[i]);
        // The conditional takes the whole "or" as its test, so a child adds 1 at most, and one
        // that is neither kind of image adds 0.
        lit += (heart != nullptr && heart->myIsLit) || (drop != nullptr && drop->myIsLit) ? 1 : 0;
    }
    return lit;
}

void Deliver(guitest::GuiWorld& aWorld, Message aMessage)
{
    // Posting only queues the message; delivering at once means the panel has reacted by the time
    // this returns.
    aWorld.Post().Post(aMessage);
    aWorld.Post().DeliverMessages();
}

Message Health(int aCharacter, float aHealth)
{
    Message message(CURRENT_HEALTH_POINTS);
    message.Set("character-index", aCharacter);
    message.Set("current-health-points", aHealth);
    return message;
}

Message Active(int aCharacter)
{
    Message message(ACTIVE_CHARACTER_CHANGED);
    message.Set("new-active-character", aCharacter);
    return message;
}

// The active character must not matter to the hearts, so no ACTIVE_CHARACTER_CHANGED is sent
// before the first cases.
TEST(HealthPanelTest, HeartsFollowTheirOwnCharacterWhoeverIsActive)
{
    guitest::GuiWorld world;
    HealthPanel panel(world.Context());
    panel.myCharacterId = 1;
    panel.myImageCount = 5;
    // A width of 50 shared by five images gives steps of 10. The first image stands one step in
    // from the minimum, at 10, and the last exactly on the maximum, at 50.
    panel.myMinPosition = Vector2<float>(0.0f, 40.0f);
    panel.myMaxPosition = Vector2<float>(50.0f, 40.0f);
    panel.myImagePath = "Data\\Gui\\Img\\heart.dds";
    panel.myZValue = 30000;
    panel.Init();
    ASSERT_EQ(panel.myChildren.Count(), 5);
    EXPECT_EQ(panel.myChildren[0]->myPosition.x, 10.0f);
    EXPECT_EQ(panel.myChildren[4]->myPosition.x, 50.0f);

    // Pairs of health and lit hearts. Only whole points count, so 2.5 lights two and 0.99 none,
    // and 100 is held at the five hearts there are.
    const float cases[][2] = {{2.5f, 2}, {0.0f, 0}, {5.0f, 5}, {100.0f, 5}, {0.99f, 0}};
    for (const auto& entry : cases)
    {
        Deliver(world, Health(1, entry[0]));
        EXPECT_EQ(LitCount(panel), static_cast<int>(entry[1])) << entry[0];
    }
    Deliver(world, Active(2));
    Deliver(world, Health(1, 3.0f));
    Deliver(world, Health(0, 0.0f));
    EXPECT_EQ(LitCount(panel), 3) << "another character active, and another's health";
    world.ClearItems();
    panel.Render();
    // Unlit hearts draw nothing: three of the five are lit, so there are three items.
    ASSERT_EQ(world.Items().Count(), 3);
    EXPECT_EQ(world.Items()[0].myDepth, -30000);

    HealthPanel empty(world.Context());
    empty.myImageCount = 0;
    empty.Init();
    EXPECT_EQ(empty.myChildren.Count(), 0);
}

TEST(HealthPanelTest, ActionPointDropsLightOnlyForTheActiveCharacterAndDrawAtTheirDepth)
{
    guitest::GuiWorld world;
    APPanel panel(world.Context());
    // The same spacing rule as the hearts: 100 pixels over ten drops puts the first at 110 and the
    // last at 200.
    panel.myCharacterId = 0;
    panel.myMinPosition = Vector2<float>(100.0f, 20.0f);
    panel.myMaxPosition = Vector2<float>(200.0f, 20.0f);
    panel.SetSprite("Data\\Gui\\Img\\ap.dds");
    panel.myUnlitIconPath = "Data\\Gui\\Img\\frame.dds";
    panel.myZValue = 30000;
    panel.Init();
    ASSERT_EQ(panel.myChildren.Count(), 10);
    EXPECT_EQ(panel.myChildren[0]->myPosition.x, 110.0f);
    EXPECT_EQ(panel.myChildren[9]->myPosition.x, 200.0f);

    // The points message names no character, so the panel's own must be made the active one before
    // the cases can light anything.
    Deliver(world, Active(0));
    const float cases[][2] = {{0.0f, 0}, {0.99f, 0}, {1.0f, 1}, {4.5f, 4}, {10.0f, 10}};
    for (const auto& entry : cases)
    {
        Message points(CURRENT_ACTION_POINTS);
        points.Set("current-ap-points", entry[0]);
        Deliver(world, points);
        EXPECT_EQ(LitCount(panel), static_cast<int>(entry[1])) << entry[0];
    }
    world.ClearItems();
    panel.Render();
    ASSERT_EQ(world.Items().Count(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(world.Items()[i].myDepth, APImage::DEPTH);
    }

    // Without the key every drop goes inactive and keeps what it shows.
    Deliver(world, Message(ACTIVE_CHARACTER_CHANGED));
    // Two points would leave two drops lit if the panel still listened; the ten from the last case
    // stay.
    Message points(CURRENT_ACTION_POINTS);
    points.Set("current-ap-points", 2.0f);
    Deliver(world, points);
    EXPECT_EQ(LitCount(panel), 10);
    // The drops are still lit here, so the empty item list comes from the panel being inactive.
    panel.SetActive(false);
    world.ClearItems();
    panel.Render();
    EXPECT_EQ(world.Items().Count(), 0);
}
} // namespace
