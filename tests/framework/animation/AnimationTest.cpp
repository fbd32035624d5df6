// Frame animations: loading a numbered frame series (the numbering, the stop at the first gap,
// an undecodable frame), stepping with the frame time, wrapping, holding the last frame, and the
// decal that draws one.
#include "animation/Animation.h"

#include "RecordingHge.h"
#include "TestDds.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "hgeSprite.h"
#include "messaging/PostMaster.h"
#include "render/Decal.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"

#include "RecordingContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Stepping never draws, so frames can be any distinct addresses.
hgeSprite* FakeFrame(int aIndex)
{
    // Static, so the same index gives the same address on each call and tests can compare frames
    // by pointer. Only indices 0 to 15 exist, and the pointers must never be dereferenced.
    static int storage[16];
    return reinterpret_cast<hgeSprite*>(&storage[aIndex]);
}

// Builds an animation without files or a sprite cache. The timer and current frame keep their
// starting values, so the first update counts from frame 0.
Animation MakeAnimation(int aFrames, int aFPS, bool aReplay, bool aReversed)
{
    Animation animation;
    for (int i = 0; i < aFrames; ++i)
    {
        animation.myFrames.Add(FakeFrame(i));
    }
    animation.myFPS = aFPS;
    animation.myReplay = aReplay;
    animation.myIsReversed = aReversed;
    return animation;
}

TEST(Animation, ANewAnimationIsEmpty)
{
    Animation animation;
    EXPECT_EQ(animation.myFrames.Count(), 0);
    EXPECT_EQ(animation.myFPS, 0);
    EXPECT_EQ(animation.myTimer, 0.0f);
    EXPECT_EQ(animation.myCurrentFrame, 0);
    EXPECT_TRUE(animation.myPath.empty());
    EXPECT_FALSE(animation.myReplay);
    EXPECT_FALSE(animation.myIsReversed);
    // With no frames and no replay an animation could pass for one that has run out, but it must
    // not report itself finished.
    EXPECT_FALSE(animation.IsFinished());
}

TEST(Animation, StepsWrapAndHold)
{
    // The timer counts in frames, not seconds: each update adds the time multiplied by the speed,
    // and a step is due at 1. The cases run at 10 frames a second, so 0.05 s adds 0.5 and steps on
    // every second update, and 0.25 s adds 2.5 but still moves one frame only. A one-shot answers
    // true on the update that reaches its last frame and false from the next due step on. A single
    // frame or none keeps answering true, even without replay.
    struct Case
    {
        const char* myName;
        int myFrames;
        bool myReplay;
        bool myReversed;
        float myDeltaTime;
        std::vector<int> myShown;    // the frame after each update
        std::vector<bool> myResults; // what each update answers
    };
    const std::vector<Case> cases = {
        {"a step is due every second update",
         3,
         true,
         false,
         0.05f,
         {0, 1, 1, 2, 2, 0, 0, 1},
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"a long frame still steps once", 4, true, false, 0.25f, {1, 2, 3, 0, 1}, {1, 1, 1, 1, 1}},
        {"one frame never changes", 1, false, false, 0.1f, {0, 0, 0}, {1, 1, 1}},
        {"one replaying frame never changes", 1, true, false, 0.1f, {0, 0, 0}, {1, 1, 1}},
        {"two frames alternate", 2, true, false, 0.1f, {1, 0, 1, 0, 1}, {1, 1, 1, 1, 1}},
        {"three replaying frames loop", 3, true, false, 0.1f, {1, 2, 0, 1, 2, 0}, {1, 1, 1, 1, 1, 1}},
        {"reversed stays on its last frame", 3, true, true, 0.1f, {1, 2, 2, 2, 2}, {1, 1, 1, 1, 1}},
        {"a one-shot finishes on its last frame", 3, false, false, 0.1f, {1, 2, 2, 2}, {1, 1, 0, 0}},
        {"no frames", 0, true, false, 0.1f, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myName);
        // A fresh animation for each row, since the steps within a row build on each other.
        Animation animation = MakeAnimation(c.myFrames, 10, c.myReplay, c.myReversed);
        for (size_t step = 0; step < c.myShown.size(); ++step)
        {
            SCOPED_TRACE(step);
            EXPECT_EQ(animation.Update(c.myDeltaTime), c.myResults[step]);
            EXPECT_EQ(animation.myCurrentFrame, c.myShown[step]);
        }
    }
}

TEST(Animation, TheExcessOfALongFrameIsDropped)
{
    Animation animation = MakeAnimation(5, 10, true, false);
    // 0.35 s is worth 3.5 frames, yet one frame is taken and the remaining 2.5 are thrown away. If
    // they were kept, the 0.05 s that follows would step again instead of only bringing the timer
    // to 0.5.
    animation.Update(0.35f);
    EXPECT_EQ(animation.myTimer, 0.0f);
    animation.Update(0.05f);
    EXPECT_EQ(animation.myCurrentFrame, 1);
    EXPECT_FLOAT_EQ(animation.myTimer, 0.5f);
}

TEST(Animation, ResetGoesBackToTheFirstFrameEvenWhenReversed)
{
    for (bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed);
        Animation animation = MakeAnimation(3, 10, true, reversed);
        animation.Update(0.1f);
        animation.Update(0.1f);
        // Two full steps reach the last frame, and this half step leaves the looping animation
        // with a part-filled timer, so Reset has both a frame and a timer to clear. The reversed
        // flag only makes an animation hold its end, so it too starts over from frame 0.
        animation.Update(0.05f);
        animation.Reset();
        EXPECT_EQ(animation.myCurrentFrame, 0);
        EXPECT_EQ(animation.myTimer, 0.0f);
        EXPECT_EQ(animation.GetCurrentFrame(), FakeFrame(0));
    }
}

TEST(Animation, OneShotPlaysAgainAfterReset)
{
    Animation animation = MakeAnimation(2, 10, false, false);
    // The first update already reaches the last of the two frames, so the second has nowhere to go
    // and answers false. After Reset the same update must succeed again.
    animation.Update(0.1f);
    EXPECT_FALSE(animation.Update(0.1f));
    animation.Reset();
    EXPECT_TRUE(animation.Update(0.1f));
    EXPECT_EQ(animation.GetCurrentFrame(), FakeFrame(1));
}

TEST(AnimationDeathTest, AnAnimationWithoutFramesCannotBeDrawn)
{
    Animation animation;
    // Updating an animation without frames is allowed, but asking for its frame ends the program
    // on the array's bounds check rather than returning null.
    EXPECT_DEATH(animation.GetCurrentFrame(), "OUT OF BOUNDS ERROR");
}

class LoadAnimationTest : public ::testing::Test, public testsupport::RecordingContext
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // A loader that reads until the first missing number would take leftovers of an earlier
        // test as part of the series, so each test starts without the folder.
        std::filesystem::remove_all("frames");
    }

    static std::string FrameName(const std::string& aPrefix, int aNumber)
    {
        // Pads to two digits and no further: 9 gives 09, 12 stays 12 and 100 has three digits.
        return aPrefix + (aNumber < 10 ? "0" : "") + std::to_string(aNumber) + ".dds";
    }

    // Frames 1 to aLast except aSkipped, each 1 x 1 in a colour of its own.
    static void WriteFrames(const std::string& aPrefix, int aLast, int aSkipped = -1)
    {
        for (int n = 1; n <= aLast; ++n)
        {
            if (n != aSkipped)
            {
                // The frame number goes into the low 24 bits of an opaque pixel, so frame 12 is
                // 0xFF00000C. FrameNumbers masks the alpha off and gets 12 back, which shows which
                // file was really loaded and in what order.
                testsupport::WriteSolidDds(FrameName(aPrefix, n), 1, 1, 0xFF000000u + DWORD(n));
            }
        }
    }

    // What the animation's frames show: each texture's one pixel, which names its frame file.
    std::vector<int> FrameNumbers(Animation& aAnimation)
    {
        std::vector<int> numbers;
        for (int i = 0; i < aAnimation.myFrames.Count(); ++i)
        {
            const HTEXTURE texture = aAnimation.myFrames[i]->GetTexture();
            const DWORD* pixels = myHge->Texture_Lock(texture);
            // The pixel is copied out before the unlock, because the pointer is good only while
            // the texture is locked.
            numbers.push_back(int(pixels[0] & 0xFFFFFF));
            myHge->Texture_Unlock(texture);
        }
        return numbers;
    }
};

using LoadAnimationDeathTest = LoadAnimationTest;

TEST_F(LoadAnimationTest, LoadsTheNumberedFramesInOrder)
{
    // Twelve frames take the series across the change from padded to unpadded numbers, 09 to 10.
    WriteFrames("frames/walk/walk_", 12);
    std::unique_ptr<Animation> animation(LoadAnimation("frames\\walk\\walk_", 24, myContext.get()));
    EXPECT_EQ(FrameNumbers(*animation), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(animation->myFPS, 24);
    EXPECT_EQ(animation->myPath, "frames\\walk\\walk_");
    EXPECT_TRUE(animation->myReplay);
    EXPECT_FALSE(animation->myIsReversed);
    EXPECT_EQ(animation->myCurrentFrame, 0);
    // Frames are the cache's sprites, with their hot spot on the top-left corner.
    EXPECT_EQ(mySprites->GetPathOfSprite(animation->myFrames[0]), "frames\\walk\\walk_01.dds");
    float hotX, hotY;
    animation->myFrames[0]->GetHotSpot(&hotX, &hotY);
    EXPECT_EQ(hotX, 0.0f);
    EXPECT_EQ(hotY, 0.0f);
}

TEST_F(LoadAnimationTest, NumberingPastNinetyNineAndAtGaps)
{
    WriteFrames("frames/long_", 101);
    std::unique_ptr<Animation> longOne(LoadAnimation("frames/long_", 10, myContext.get()));
    EXPECT_EQ(longOne->myFrames.Count(), 101);
    EXPECT_EQ(FrameNumbers(*longOne).back(), 101);
    // Index 99 holds frame 100, as the files count from 1.
    EXPECT_EQ(mySprites->GetPathOfSprite(longOne->myFrames[99]), "frames/long_100.dds");

    // Frame 4 is left out, so the series ends at 3 and the existing frames 5 and 6 are never
    // reached.
    WriteFrames("frames/gap_", 6, 4);
    std::unique_ptr<Animation> gap(LoadAnimation("frames/gap_", 10, myContext.get()));
    EXPECT_EQ(FrameNumbers(*gap), (std::vector<int>{1, 2, 3}));

    // Only two-digit numbers below ten are looked for.
    testsupport::WriteSolidDds("frames/short_1.dds", 1, 1, 0xFFFFFFFF);
    std::unique_ptr<Animation> none(LoadAnimation("frames/short_", 10, myContext.get()));
    EXPECT_EQ(none->myFrames.Count(), 0);
    EXPECT_EQ(none->myPath, "frames/short_");
}

TEST_F(LoadAnimationTest, FramesAreFoundWithoutRegardToLetterCase)
{
    WriteFrames("frames/Walk/N/Frame", 2);
    testsupport::WriteSolidDds("frames/Walk/N/FRAME03.DDS", 1, 1, 0xFF000003u);
    std::unique_ptr<Animation> animation(LoadAnimation("frames\\walk\\n\\frame", 10, myContext.get()));
    EXPECT_EQ(FrameNumbers(*animation), (std::vector<int>{1, 2, 3}));
    // The cache names the sprite by the path that was asked for, not by the file's spelling on
    // disk, so differently cased files do not lead to differently cased keys.
    EXPECT_EQ(mySprites->GetPathOfSprite(animation->myFrames[2]), "frames\\walk\\n\\frame03.dds");
}

TEST_F(LoadAnimationTest, ASeriesLoadedOnceIsNotLookedForOnDiskAgain)
{
    WriteFrames("frames/again/walk_", 3);
    std::unique_ptr<Animation> first(LoadAnimation("frames/again/walk_", 10, myContext.get()));
    // Preloading a series that has no files must be remembered too: none_ is looked for here,
    // found empty, and stays empty below although its first frame is written in between.
    PreloadAnimations({"frames/again/walk_", "frames/again/none_"}, myContext.get());
    // What the cache holds is what the game loads: a restart of the level finds every frame
    // there, however the folder has changed since.
    std::filesystem::remove_all("frames/again");
    WriteFrames("frames/again/none_", 1);
    PreloadAnimations({"frames/again/walk_", "frames/again/none_"}, myContext.get());
    std::unique_ptr<Animation> second(LoadAnimation("frames/again/walk_", 10, myContext.get()));
    ASSERT_EQ(second->myFrames.Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // Equal pointers, not just equal pictures: the second load hands out the cached sprites,
        // as the files are gone by now.
        EXPECT_EQ(second->myFrames[i], first->myFrames[i]);
    }
    std::unique_ptr<Animation> none(LoadAnimation("frames/again/none_", 10, myContext.get()));
    EXPECT_EQ(none->myFrames.Count(), 0);

    // Once the cache lets its pictures go, the series are looked for again.
    first.reset();
    // The animations hold pointers to the cache's sprites, so both are dropped before ReleaseAll
    // frees what they point to.
    second.reset();
    mySprites->myReleaseAllowed = true;
    mySprites->ReleaseAll();
    // Both remembered answers are now out of date and must turn round: the removed series comes
    // back empty, and the one written later is found.
    std::unique_ptr<Animation> gone(LoadAnimation("frames/again/walk_", 10, myContext.get()));
    EXPECT_EQ(gone->myFrames.Count(), 0);
    std::unique_ptr<Animation> found(LoadAnimation("frames/again/none_", 10, myContext.get()));
    EXPECT_EQ(found->myFrames.Count(), 1);
}

TEST_F(LoadAnimationDeathTest, AnUndecodableFrameIsFatal)
{
    WriteFrames("frames/bad_", 3);
    testsupport::WriteBrokenDds(FrameName("frames/bad_", 4));
    // Adds frame 5 and leaves the broken frame 4 alone, so the series has no gap. A missing frame
    // would quietly end the loading at 3; one that exists but cannot be decoded must stop the
    // program instead.
    WriteFrames("frames/bad_", 5, 4);
    EXPECT_DEATH(LoadAnimation("frames/bad_", 10, myContext.get()),
                 "Could not load animation frame \\[frames/bad_04.dds\\]");
}

TEST_F(LoadAnimationTest, DecalDrawsTheCurrentFrameAtItsPlace)
{
    WriteFrames("frames/decal_", 2);
    std::unique_ptr<Animation> animation(LoadAnimation("frames/decal_", 10, myContext.get()));
    FrameSync sync;
    RenderList list(myHge, &sync);
    myContext->myRenderList = &list;

    struct Case
    {
        float myDepth;
        int myItemDepth;
    };
    // The depth is cut towards zero, not rounded down: -3.7 becomes -3, where rounding down would
    // give -4, and 2.9 becomes 2.
    for (const Case c : {Case{-3.7f, -3}, Case{2.9f, 2}, Case{0.5f, 0}})
    {
        SCOPED_TRACE(c.myDepth);
        Decal decal;
        // The decal only borrows the animation. The same one passes through three decals in turn,
        // so its current frame carries over from one to the next.
        decal.myAnimation = animation.get();
        decal.myPosition = Vector2<float>(100, 50);
        decal.myOffset = Vector2<float>(-10, 5);
        decal.myDepth = c.myDepth;
        decal.myContext = myContext.get();
        decal.Update(0.1f);
        decal.Render();

        GrowingArray<RenderObject>& fill = list.myBuffers[list.myFillIndex];
        ASSERT_EQ(fill.Count(), 1);
        const RenderObject& item = fill[0];
        EXPECT_EQ(item.mySprite, animation->GetCurrentFrame());
        // Position plus offset: 100 - 10 and 50 + 5.
        EXPECT_EQ(item.myPosition, Vector2<float>(90, 55));
        EXPECT_EQ(item.myDepth, c.myItemDepth);
        EXPECT_EQ(item.myColour, 0xFFFFFFFFu);
        EXPECT_EQ(item.myScale, 1.0f);
        EXPECT_EQ(item.myRotation, 0.0f);
        EXPECT_EQ(item.myStretchEnd.x, -1.0f);
        // Empties the buffer so that the next pass again finds exactly one item at index 0.
        fill.RemoveAll();
    }
    // Three updates of a replaying two-frame animation.
    EXPECT_EQ(animation->myCurrentFrame, 1);
    list.Stop();
}
} // namespace
