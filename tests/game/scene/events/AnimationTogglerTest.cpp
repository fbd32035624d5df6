/*
 * Checks an event that loops one animation until a message with its id arrives, then plays a
 * second one once, raises its own event and leaves. The fixture gives the toggler to the scene
 * handler, whose UpdateEvents both advances it and deletes it when it is done. Frame couples that
 * update with a drawing, so the tests read the toggler's state from the queued sprites. Because
 * each update moves an animation on by one frame, the expected pictures can be listed one by one.
 */
#include "WorldEventWorld.h"

#include "camera/Camera.h"
#include "events/AnimationToggler.h"

namespace
{
using worldevents::WorldEventTest;

// Fast enough for one animation step in every update (a step is at most one frame).
const int FPS = 1000;

class AnimationTogglerTest : public WorldEventTest
{
protected:
    // The handler's event list takes over the toggler, so the returned pointer is good only until
    // the update that ends it. The two animations are kept in the fixture so that drawn sprites
    // can be compared with their frames, and the two offsets differ so that a position tells which
    // one is playing.
    AnimationToggler* Add(const std::string& aEventToSend)
    {
        AnimationToggler* toggler = new AnimationToggler(myWorld.myContext.get(), myWorld.Handler(), "valve");
        myIdle = myWorld.MakeAnimation("Data\\Test\\idle_", 2, FPS, true);
        // Made as a replaying animation on purpose: SetAnimations has to switch the replay off, or
        // the burst would never end.
        myBurst = myWorld.MakeAnimation("Data\\Test\\burst_", 3, FPS, true);
        toggler->SetAnimations(myIdle, myBurst);
        toggler->myPosition = Vector2<float>(200.0f, 100.0f);
        toggler->myInactiveOffset = Vector2<float>(5.0f, 7.0f);
        toggler->myActiveOffset = Vector2<float>(1.0f, 2.0f);
        toggler->myZ = 3;
        toggler->myEventIdToSend = aEventToSend;
        toggler->myEventAction = "open";
        myWorld.Handler()->myEvents.Add(toggler);
        return toggler;
    }

    // The scene handler's update of the events, then the toggler's drawing when it is still there.
    std::vector<RenderObject> Frame(AnimationToggler* aToggler)
    {
        myWorld.Handler()->UpdateEvents(scenetest::SceneWorld::FRAME);
        // Drops sprites queued earlier, so the result holds this one drawing.
        myWorld.ClearQueued();
        // The update may have deleted the toggler. It is the sole event in these tests, so an
        // empty list means that the pointer must not be used.
        if (myWorld.Handler()->myEvents.Count() > 0)
        {
            aToggler->Render();
        }
        return myWorld.QueuedSprites();
    }

    Animation* myIdle = nullptr;
    Animation* myBurst = nullptr;
};

TEST_F(AnimationTogglerTest, LoopsTheIdleAnimationAtItsOffsetUntilTriggered)
{
    AnimationToggler* toggler = Add("done");
    EXPECT_FALSE(myBurst->myReplay) << "the active animation plays once";
    toggler->Render();
    EXPECT_TRUE(myWorld.QueuedSprites().empty()) << "nothing is drawn before the first update";

    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(toggler->myPosition);
    std::vector<hgeSprite*> frames;
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<RenderObject> sprites = Frame(toggler);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].myPosition.x, screen.x + 5.0f);
        EXPECT_EQ(sprites[0].myPosition.y, screen.y + 7.0f);
        // The depth uses the toggler's position and its z of 3; the offset of 7 moves the picture
        // alone.
        EXPECT_EQ(sprites[0].myDepth, static_cast<int>(100.0f - screen.y + 3.0f));
        frames.push_back(sprites[0].mySprite);
    }
    // Each frame updates before it draws, so the two-frame loop starts at frame 0 but is first
    // seen at 1, then 0, 1 and 0.
    EXPECT_EQ(frames, (std::vector<hgeSprite*>{myIdle->myFrames[1], myIdle->myFrames[0], myIdle->myFrames[1],
                                               myIdle->myFrames[0]}));
}

TEST_F(AnimationTogglerTest, PlaysTheOneShotAtTheActiveOffsetThenRaisesItsEventAndLeavesInThatUpdate)
{
    AnimationToggler* toggler = Add("done");
    Frame(toggler);
    myWorld.Raise("valve", "", SCRIPTED_EVENT);
    myWorld.Raise("valve", "toggle", SCRIPTED_EVENT); // further messages change nothing
    EXPECT_TRUE(toggler->myIsTriggered);

    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(toggler->myPosition);
    std::vector<hgeSprite*> frames;
    for (int i = 0; i < 2; ++i)
    {
        const std::vector<RenderObject> sprites = Frame(toggler);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].myPosition.x, screen.x + 1.0f);
        EXPECT_EQ(sprites[0].myPosition.y, screen.y + 2.0f);
        frames.push_back(sprites[0].mySprite);
    }
    // The burst starts at frame 0 and is also updated before it is drawn, so its three frames give
    // two pictures, 1 and 2.
    EXPECT_EQ(frames, (std::vector<hgeSprite*>{myBurst->myFrames[1], myBurst->myFrames[2]}));
    // No message is handed in, so anything returned would come from the toggler: while the burst
    // is still playing it has raised nothing.
    EXPECT_TRUE(myWorld.Deliver({}, SCRIPTED_EVENT).empty());

    // The step that finds the one-shot on its last frame ends it: raised, and deleted at once.
    myWorld.Handler()->UpdateEvents(scenetest::SceneWorld::FRAME);
    EXPECT_EQ(myWorld.Handler()->myEvents.Count(), 0);
    EXPECT_EQ(worldevents::WorldEventWorld::Describe(myWorld.Deliver({}, SCRIPTED_EVENT)),
              std::vector<std::string>{"done/open"});
}

TEST_F(AnimationTogglerTest, WithoutAnEventToSendItLeavesSilently)
{
    AnimationToggler* toggler = Add("");
    myWorld.Raise("valve", "toggle", SCRIPTED_EVENT);
    // Two updates reach the burst's last frame and the third ends it. The action "open" is still
    // set, but without an event id nothing is sent.
    for (int i = 0; i < 3; ++i)
    {
        Frame(toggler);
    }
    EXPECT_EQ(myWorld.Handler()->myEvents.Count(), 0);
    EXPECT_TRUE(myWorld.Deliver({}, SCRIPTED_EVENT).empty());
}
} // namespace
