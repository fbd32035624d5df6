/*
 * Checks how a sprite toggler answers scripted events and what it queues for drawing. Add builds a
 * toggler in its inactive state and puts it in the scene handler's event list; the tests then send
 * it messages in delivery passes and read its fields. The drawing test sets those fields directly
 * and reads the render queue instead. Ending takes two steps: a delete message only makes the
 * toggler inactive, and the handler's next update removes it from the list and from the post
 * office.
 */
#include "WorldEventWorld.h"

#include "camera/Camera.h"
#include "events/SpriteToggler.h"

#include <cmath>

namespace
{
using worldevents::WorldEventTest;

class SpriteTogglerTest : public WorldEventTest
{
protected:
    SpriteToggler* Add(bool aWithActive, const std::string& aId = "lever")
    {
        SpriteToggler* toggler = new SpriteToggler(myWorld.myContext.get(), myWorld.Handler(), aId);
        toggler->myInactiveSprite = myInactive;
        // Without an active sprite, the toggle alternates between the inactive sprite and null,
        // and null is the hidden state.
        toggler->myActiveSprite = aWithActive ? myActive : nullptr;
        toggler->myCurrentSprite = myInactive;
        // The handler's list holds the raw pointer from here on, so the tests remove togglers
        // through that list and never delete one directly.
        myWorld.Handler()->myEvents.Add(toggler);
        return toggler;
    }

    hgeSprite* myInactive = myWorld.MakeSprite("Data\\Test\\lever_up.dds", 0xFF00FF00);
    hgeSprite* myActive = myWorld.MakeSprite("Data\\Test\\lever_down.dds", 0xFFFF0000);
};

TEST_F(SpriteTogglerTest, ToggleSwapsBetweenTheSpritesOrShowsAndHidesALoneOne)
{
    struct Case
    {
        bool myWithActive;
        hgeSprite* myAfterFirst;
        hgeSprite* myAfterSecond;
    };
    const Case cases[] = {{true, myActive, myInactive}, {false, nullptr, myInactive}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myWithActive ? "both sprites" : "inactive sprite only");
        SpriteToggler* toggler = Add(c.myWithActive);
        myWorld.Raise("lever", "toggle", SCRIPTED_EVENT);
        EXPECT_EQ(toggler->myCurrentSprite, c.myAfterFirst);
        myWorld.Raise("lever", "toggle", SCRIPTED_EVENT);
        EXPECT_EQ(toggler->myCurrentSprite, c.myAfterSecond);
        // Other actions, other ids and letter case change nothing.
        myWorld.Deliver({myWorld.Scripted("lever", "open"), myWorld.Scripted("Lever", "toggle"),
                         myWorld.Scripted("lever")},
                        SCRIPTED_EVENT);
        EXPECT_EQ(toggler->myCurrentSprite, c.myAfterSecond);
        EXPECT_TRUE(toggler->IsActive());
        // Both cases use the id "lever", so the first toggler has to go before the second is
        // added, or it would receive the second case's messages too.
        myWorld.Handler()->myEvents.DeleteAll();
    }
}

TEST_F(SpriteTogglerTest, ColourTintsWithoutSwappingAndWhiteUndoesIt)
{
    SpriteToggler* toggler = Add(true);
    Message blue = myWorld.Scripted("lever");
    // The colour travels as a signed int: 0xFF0000FF becomes -16776961 and is read back as the
    // same 32 bits. The -1 further down is 0xFFFFFFFF, opaque white, in the same way.
    blue.Set("color", static_cast<int>(0xFF0000FFu));
    myWorld.Deliver({blue}, SCRIPTED_EVENT);
    EXPECT_EQ(toggler->myColour, 0xFF0000FFu);
    EXPECT_EQ(toggler->myCurrentSprite, myInactive);

    // A colour rides along with a toggle too.
    Message white = myWorld.Scripted("lever", "toggle");
    white.Set("color", -1);
    myWorld.Deliver({white}, SCRIPTED_EVENT);
    EXPECT_EQ(toggler->myColour, 0xFFFFFFFFu);
    EXPECT_EQ(toggler->myCurrentSprite, myActive);
}

TEST_F(SpriteTogglerTest, DrawsAtTheRoundedTileWithItsOffsetDepthAndTint)
{
    SpriteToggler* toggler = Add(true);
    toggler->myPosition = Vector2<float>(100.3f, 40.6f);
    toggler->mySpriteOffset = Vector2<float>(5.0f, -7.0f);
    toggler->myZ = 12;
    toggler->myColour = 0xFF112233;
    myWorld.myCamera->myPosition = Vector2<float>(0.5f, 0.0f);

    myWorld.ClearQueued();
    toggler->Render();
    const std::vector<RenderObject> sprites = myWorld.QueuedSprites();
    ASSERT_EQ(sprites.size(), 1u);
    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(toggler->myPosition);
    EXPECT_EQ(sprites[0].myPosition.x, std::ceil(screen.x) + 5.0f);
    EXPECT_EQ(sprites[0].myPosition.y, std::ceil(screen.y) - 7.0f);
    // Depth falls as the rounded screen y grows, and myZ is added on top: a rounded y of 41 would
    // give 100 - 41 + 12 = 71. The sprite offset of -7 moves the picture but stays out of the
    // depth.
    EXPECT_EQ(sprites[0].myDepth, static_cast<int>(100.0f - std::ceil(screen.y) + 12.0f));
    EXPECT_EQ(sprites[0].mySprite, myInactive);
    EXPECT_EQ(sprites[0].myColour, 0xFF112233u);

    toggler->myCurrentSprite = nullptr;
    myWorld.ClearQueued();
    toggler->Render();
    EXPECT_TRUE(myWorld.QueuedSprites().empty());
}

TEST_F(SpriteTogglerTest, DeleteEndsItAtTheNextSceneUpdate)
{
    SpriteToggler* toggler = Add(true);
    SpriteToggler* other = Add(false, "lamp");
    myWorld.Raise("lever", "delete", SCRIPTED_EVENT);
    EXPECT_FALSE(toggler->IsActive());
    EXPECT_TRUE(other->IsActive());
    myWorld.Handler()->UpdateEvents(scenetest::SceneWorld::FRAME);
    // Only "lamp" is left, which shows that the update removes inactive events and keeps active
    // ones.
    ASSERT_EQ(myWorld.Handler()->myEvents.Count(), 1);
    EXPECT_EQ(myWorld.Handler()->myEvents[0], other);
    // Gone from the post office's list too, so a later message with its id reaches no one.
    EXPECT_FALSE(myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT].IsSubscribed(toggler));
    EXPECT_TRUE(myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT].IsSubscribed(other));
}
} // namespace
