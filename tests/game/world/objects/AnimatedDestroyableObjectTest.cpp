// Animated destroyable objects: both animations at the factory's rate, the running one looping
// while intact, the death animation played once afterwards with the picture following it, the
// sinking behind its neighbours when it is played out, and the tile rules of the animated kind.
#include "ObjectWorld.h"

#include "animation/Animation.h"
#include "objects/AnimatedDestroyableObject.h"
#include "objects/ObjectType.h"

#include <gtest/gtest.h>

using namespace objecttest;

namespace
{
const float STEP = 0.05f; // more than one frame's time at 24 frames per second

// Writes numbered frame files, builds an object type that names them by prefix, and lets the tests
// step the object with IsActive, comparing the sprite it shows with the expected frame.
class AnimatedDestroyableObjectTest : public ::testing::Test
{
protected:
    // Frames prefix01.dds to prefixNN.dds, each a colour of its own.
    void WriteFrames(const std::string& aPrefix, int aCount, uint32_t aBase)
    {
        // The fixed "0" in front gives two-digit names only up to frame 9, so aCount must not go
        // beyond that.
        for (int n = 1; n <= aCount; ++n)
        {
            myWorld.MakeSprite(aPrefix + "0" + std::to_string(n) + ".dds", aBase + n);
        }
    }

    // aNumber counts from 1 like the file names, while myCurrentFrame counts from 0. The tests
    // compare pointers, which relies on mySprites returning the same sprite for a path the object
    // has already loaded.
    hgeSprite* Frame(const std::string& aPrefix, int aNumber)
    {
        return myWorld.mySprites->GetSprite(aPrefix + "0" + std::to_string(aNumber) + ".dds", false);
    }

    // Writes the files as well as filling in the type, so they exist before the object's
    // constructor looks for them. The death prefix carries its frame count, "burst3_" or
    // "burst1_", so files of one set can't be taken for frames of the other.
    ObjectType Type(int aDeathFrames)
    {
        WriteFrames(RUN, 3, 0xFF100000);
        WriteFrames(DEATH + std::to_string(aDeathFrames) + "_", aDeathFrames, 0xFF001000);
        ObjectType type;
        type.myName = "still";
        type.myAnimation = RUN;
        type.myDeathAnimation = DEATH + std::to_string(aDeathFrames) + "_";
        type.myHealth = 10.0f;
        return type;
    }

    const std::string RUN = "Data\\ObjectTest\\still_";
    const std::string DEATH = "Data\\ObjectTest\\burst";
    ObjectWorld myWorld;
};

TEST_F(AnimatedDestroyableObjectTest, LoadsBothAnimationsAtTheGivenRateAndFreesItsTiles)
{
    AnimatedDestroyableObject still(myWorld.myContext.get(), Type(3), 24);
    EXPECT_EQ(still.myAnimation->myFPS, 24);
    EXPECT_EQ(still.myAnimation->myFrames.Count(), 3);
    EXPECT_TRUE(still.myAnimation->myReplay);
    EXPECT_EQ(still.myDeathAnimation->myFPS, 24);
    EXPECT_EQ(still.myDeathAnimation->myFrames.Count(), 3);
    EXPECT_FALSE(still.myDeathAnimation->myReplay);
    // Both flags are the reverse of what a plain DestroyableObject starts with: this kind gives
    // its tiles back on removal and does not report its destruction.
    EXPECT_TRUE(still.myFreesTilesWhenDestroyed);
    EXPECT_FALSE(still.myReportsDestruction);
    EXPECT_EQ(still.myHealth, 10.0f);
}

TEST_F(AnimatedDestroyableObjectTest, WhileIntactTheRunningAnimationLoops)
{
    AnimatedDestroyableObject still(myWorld.myContext.get(), Type(3), 24);
    std::vector<hgeSprite*> shown;
    // A step of 0.05 s exceeds the 1/24 s of a frame, so each call moves on by one. The first call
    // already shows frame 2, and after frame 3 the loop returns to frame 1.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(still.IsActive(STEP));
        shown.push_back(still.mySprite);
    }
    EXPECT_EQ(shown, (std::vector<hgeSprite*>{Frame(RUN, 2), Frame(RUN, 3), Frame(RUN, 1), Frame(RUN, 2),
                                              Frame(RUN, 3)}));
}

TEST_F(AnimatedDestroyableObjectTest, OnceDestroyedTheDeathAnimationPlaysOnceAndTheWreckSinks)
{
    const std::string death = DEATH + "3_";
    AnimatedDestroyableObject still(myWorld.myContext.get(), Type(3), 24);
    // Takes the 10 hit points to exactly 0, which is enough to destroy.
    still.ApplyDamage(-10.0f);

    // From here IsActive returns false yet still advances the death animation, so it has to keep
    // being called after destruction.
    EXPECT_FALSE(still.IsActive(STEP));
    EXPECT_EQ(still.mySprite, Frame(death, 2));
    EXPECT_EQ(still.myZ, 0.0f);

    // This step reaches the last frame, index 2. That ends the animation: the picture stays at
    // frame 2, so frame 3 is not shown, and myZ goes from 0 to 16.
    EXPECT_FALSE(still.IsActive(STEP));
    EXPECT_EQ(still.mySprite, Frame(death, 2)) << "the frame shown before stays";
    EXPECT_EQ(still.myZ, 16.0f);

    // Further steps must neither wrap the index back to 0 nor change the picture.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(still.IsActive(STEP));
    }
    EXPECT_EQ(still.mySprite, Frame(death, 2));
    EXPECT_EQ(still.myDeathAnimation->myCurrentFrame, 2);
}

TEST_F(AnimatedDestroyableObjectTest, ASingleFrameDeathAnimationNeverChangesThePicture)
{
    AnimatedDestroyableObject still(myWorld.myContext.get(), Type(1), 24);
    EXPECT_TRUE(still.IsActive(STEP));
    still.ApplyDamage(-50.0f);
    // Taken after the hit, so the loop checks only that later steps leave the picture alone, not
    // which one destruction chose.
    hgeSprite* afterDestruction = still.mySprite;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(still.IsActive(STEP));
        EXPECT_EQ(still.mySprite, afterDestruction);
    }
    // With a single frame there is no step onto a last frame, so the sinking seen with three
    // frames does not happen.
    EXPECT_EQ(still.myZ, 0.0f);
}

TEST_F(AnimatedDestroyableObjectTest, ItsTilesReturnToTheirBaseTypesWhenRemoved)
{
    std::unique_ptr<TileMap> map = myWorld.LoadAscii({"..", ".."});
    AnimatedDestroyableObject still(myWorld.myContext.get(), Type(3), 24);
    // The size must be set before FillFootprint, which works out the covered tiles that
    // OccupyTiles then marks. Two by two covers the whole map, so tile 3 is the far corner.
    still.myTileSize = Vector2<int>(2, 2);
    still.FillFootprint(*map, 0, 0);
    still.OccupyTiles(*map);
    EXPECT_EQ(map->GetTileType(3), TILE_DESTROYABLE_OBJECT);
    // No damage was dealt: removal alone gives the tiles back, because myFreesTilesWhenDestroyed
    // is set from construction.
    still.RemoveFromMap(*map);
    for (int tile = 0; tile < 4; ++tile)
    {
        EXPECT_EQ(map->GetTileType(tile), TILE_WALKABLE);
    }
}
} // namespace
