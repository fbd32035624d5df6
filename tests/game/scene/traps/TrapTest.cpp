// One trap on its own: rigging gives way to idling, a trigger sets it off once with the camera,
// the sound and the explosion, and the fade takes 85 updates before the trap is done.
#include "CharacterWorld.h"

#include "animation/Animation.h"
#include "messaging/MessageType.h"
#include "render/SpriteManager.h"
#include "traps/Trap.h"

#include <gtest/gtest.h>

namespace
{
// The fixture gives the trap an animation for every stage, its sound and explosion paths and a
// fixed place, so that the tests can step it by hand with Update, Trigger and Render and compare
// exact numbers.
class TrapTest : public ::testing::Test
{
protected:
    TrapTest() : myTrap(myWorld.myContext.get())
    {
        for (int stage = 0; stage < Trap::NR_OF_STAGES; ++stage)
        {
            // At 60 frames a second, three rigging frames are over within the 4 updates the first
            // test allows.
            myTrap.SetAnimation(stage, Frames(stage == Trap::STAGE_RIGGING ? 3 : 2));
        }
        myTrap.SetSoundPath("Data\\Sounds\\trap.wav");
        myTrap.SetExplosionPath("Data\\Animations\\hitSplat\\frame");
        myTrap.myPosition = Vector2<float>(128.0f, 64.0f);
        myTrap.mySpriteOffset = Vector2<float>(0.0f, -200.0f);
    }

    Animation* Frames(int aCount)
    {
        Animation* animation = new Animation();
        animation->myFPS = 60;
        // All animations repeat, rigging included, so the trap itself has to notice that rigging
        // has ended.
        animation->myReplay = true;
        for (int i = 0; i < aCount; ++i)
        {
            animation->myFrames.Add(myWorld.myFrameSprite);
        }
        return animation;
    }

    // Must stay declared before myTrap: members are built in this order, and the trap's
    // constructor takes the world's context.
    charactertest::CharacterWorld myWorld;
    Trap myTrap;
};

TEST_F(TrapTest, RiggingEndsInIdlingAndATriggerFadesTheTrapOutIn85Updates)
{
    const float frame = 1.0f / 60.0f;
    int updates = 0;
    // The cap of 100 ends the loop if rigging never does; the stage check below then fails.
    while (myTrap.myStage == Trap::STAGE_RIGGING && updates < 100)
    {
        myTrap.Update(frame);
        ++updates;
    }
    EXPECT_EQ(myTrap.myStage, Trap::STAGE_IDLE);
    EXPECT_LE(updates, 4);
    for (int i = 0; i < 10; ++i)
    {
        myTrap.Update(frame);
    }
    EXPECT_EQ(myTrap.myStage, Trap::STAGE_IDLE);
    EXPECT_EQ(myTrap.myAlpha, 255);

    myTrap.Trigger();
    EXPECT_EQ(myTrap.myStage, Trap::STAGE_TRIGGERED);
    // The 85 updates are counted from the triggered animation's last frame, index 1, not from the
    // trigger itself.
    while (myTrap.myAnimations[Trap::STAGE_TRIGGERED]->myCurrentFrame != 1)
    {
        myTrap.Update(frame);
    }
    // Going from 255 to 0 in 85 updates is 3 a step. The trap is then invisible but not done; the
    // 86th update finishes it.
    for (int i = 0; i < 85; ++i)
    {
        EXPECT_FALSE(myTrap.myIsDone);
        myTrap.Update(frame);
    }
    EXPECT_EQ(myTrap.myAlpha, 0);
    EXPECT_FALSE(myTrap.myIsDone);
    myTrap.Update(frame);
    EXPECT_TRUE(myTrap.myIsDone);
}

TEST_F(TrapTest, OnlyTheFirstTriggerSendsTheCameraTheSoundAndTheExplosion)
{
    myWorld.Record({CAMERA_WAYPOINT, PLAY_SOUND, SCRIPTED_EVENT});
    myTrap.Trigger();
    myTrap.Trigger();
    std::vector<Message>& messages = myWorld.Deliver();
    // The exact list proves that the second trigger sent nothing, and fixes the order the indices
    // below rely on.
    ASSERT_EQ(myWorld.myRecorder.Types(), (std::vector<int>{CAMERA_WAYPOINT, PLAY_SOUND, SCRIPTED_EVENT}));
    Vector2<float> target;
    bool fast = false;
    float wait = 0.0f;
    EXPECT_TRUE(messages[0].TryGet("desired-pos", target));
    EXPECT_EQ(target.x, 128.0f);
    EXPECT_TRUE(messages[0].TryGet("fast-mode", fast) && fast);
    EXPECT_TRUE(messages[0].TryGet("wait-time", wait));
    EXPECT_EQ(wait, 4.0f);
    std::string path;
    EXPECT_TRUE(messages[1].TryGet("Path", path));
    EXPECT_EQ(path, "Data\\Sounds\\trap.wav");
    std::string id;
    // The starting values differ from the expected ones, so a field left unfilled would show.
    int tile = -1;
    int depth = 0;
    bool replay = true;
    Vector2<float> offset;
    EXPECT_TRUE(messages[2].TryGet("event-id", id));
    EXPECT_EQ(id, "animation-handler");
    EXPECT_TRUE(messages[2].TryGet("animation-path", path));
    EXPECT_EQ(path, "Data\\Animations\\hitSplat\\frame");
    EXPECT_TRUE(messages[2].TryGet("tile-index", tile));
    EXPECT_EQ(tile, 0);
    EXPECT_TRUE(messages[2].TryGet("replay-flag", replay));
    EXPECT_FALSE(replay);
    EXPECT_TRUE(messages[2].TryGet("z-value", depth));
    // Depth comes from the trap's own y, 100 - 64 = 36, without the sprite offset of -200.
    EXPECT_EQ(depth, 100 - 64);
    EXPECT_TRUE(messages[2].TryGet("sprite-offset", offset));
    EXPECT_EQ(offset.y, -200.0f);
}

TEST_F(TrapTest, TheTrapIsDrawnAtItsTileWithItsFadingAlpha)
{
    myTrap.myAlpha = 0x80;
    myTrap.Render();
    GrowingArray<RenderObject>& queued = myWorld.Queued();
    ASSERT_EQ(queued.Count(), 1);
    EXPECT_EQ(queued[0].myPosition.x, 128.0f);
    EXPECT_EQ(queued[0].myPosition.y, 64.0f - 200.0f);
    EXPECT_EQ(queued[0].myDepth, 100 - 64);
    // The alpha fills the top byte and the colour stays white, so fading changes only the opacity.
    EXPECT_EQ(queued[0].myColour, 0x80FFFFFFu);
}
} // namespace
