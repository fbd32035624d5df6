// The base of everything on the map: rounded positions, the hit box and its edges, the aim
// point, and what RenderSprite queues: the sprite at its rounded screen position and depth, the
// slanted shadow copy (and how many copies are kept), the debug outline of the hit box.
#include "TileMapWorld.h"

#include "FrameHandOver.h"

#include "camera/Camera.h"
#include "hgeSprite.h"
#include "objects/GameObject.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <gtest/gtest.h>

using namespace tilemaptest;

namespace
{
class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myRenderList = std::make_unique<RenderList>(myWorld.myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myWorld.myPostMaster, Vector2<float>(100.0f, 50.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        myWorld.myContext->myRenderList = myRenderList.get();
        myWorld.myContext->myCamera = myCamera.get();
        mySprite = myWorld.mySprites->GetSprite("Data\\Tiles\\Floor\\grass.dds", false);
        ASSERT_NE(mySprite, nullptr);
    }

    void TearDown() override
    {
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
    }

    // What has been queued for the frame being built.
    GrowingArray<RenderObject>& Queued() { return myRenderList->myBuffers[myRenderList->myFillIndex]; }

    World myWorld;
    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    hgeSprite* mySprite = nullptr;
};

TEST_F(GameObjectTest, StartsActiveWithoutSpriteOrHitBoxAndRoundsPositionsUp)
{
    GameObject object(myWorld.myContext.get());
    EXPECT_TRUE(object.IsActive(0.016f));
    EXPECT_EQ(object.mySprite, nullptr);
    EXPECT_FALSE(object.myHasHitbox);
    EXPECT_EQ(object.myHitboxSize, Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(object.GetSpriteOffset(), Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(object.myShadowSprites.Count(), 0);

    object.SetPosition(10.2f, -3.7f, 0.5f);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    object.GetPositionWithZ(x, y, z);
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(y, -3.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(object.GetPosition(), Vector2<float>(11.0f, -3.0f));
    EXPECT_EQ(object.GetAimPoint(), Vector2<float>(75.0f, 29.0f));

    object.myIsActive = false;
    EXPECT_FALSE(object.IsActive(0.016f));
    object.ChangeHealth(-5.0f, true);
    object.SpendActionPoints(3.0f);
    EXPECT_FALSE(object.IsActive(0.0f));
}

TEST_F(GameObjectTest, TheHitBoxStandsOnTheLineBelowThePositionWithItsEdgesInside)
{
    GameObject object(myWorld.myContext.get());
    object.SetPosition(100.0f, 200.0f, 0.0f);
    object.myHasHitbox = true;
    object.myHitboxSize = Vector2<float>(40.0f, 30.0f);
    // x from 144 to 184, y from 234 to 264.
    const struct
    {
        float myX;
        float myY;
        bool myInside;
    } cases[] = {{164, 250, true},     {144, 234, true},     {184, 264, true},     {144, 264, true},
                 {184, 234, true},     {143.9f, 250, false}, {184.1f, 250, false}, {164, 233.9f, false},
                 {164, 264.1f, false}, {100, 200, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(object.IsPointInHitbox(Vector2<float>(c.myX, c.myY)), c.myInside) << c.myX << ", " << c.myY;
    }
}

TEST_F(GameObjectTest, AskingAnObjectWithoutAHitBoxIsACallersError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject object(myWorld.myContext.get());
    EXPECT_DEATH(object.IsPointInHitbox(Vector2<float>(0.0f, 0.0f)), "myHasHitbox");
}

TEST_F(GameObjectTest, TheSpriteIsQueuedAtItsRoundedScreenPositionAndDepth)
{
    myCamera->myPosition = Vector2<float>(100.5f, 50.25f);
    GameObject object(myWorld.myContext.get());
    object.mySprite = mySprite;
    object.SetPosition(200.0f, 150.0f, 5.0f);
    object.mySpriteOffset = Vector2<float>(3.0f, -4.5f);
    object.RenderSprite(0xFF112233, false);

    ASSERT_EQ(Queued().Count(), 1);
    const RenderObject& item = Queued()[0];
    EXPECT_EQ(item.mySprite, mySprite);
    EXPECT_EQ(item.myPosition, Vector2<float>(103.0f, 95.5f))
        << "screen (99.5, 99.75) rounded up, then offset";
    EXPECT_EQ(item.myDepth, 5) << "100 - 100 + 5";
    EXPECT_EQ(item.myColour, 0xFF112233u);
    EXPECT_EQ(item.myRotation, 0.0f);
    EXPECT_EQ(item.myScale, 1.0f);

    GameObject behind(myWorld.myContext.get());
    behind.mySprite = mySprite;
    behind.SetPosition(0.0f, 150.0f, 5.0f);
    behind.RenderSprite(0xFFFFFFFF, false);
    EXPECT_EQ(Queued()[1].myDepth, item.myDepth) << "the same y and z give the same depth";
}

// A depth past what an int holds has no int value: it is held at the end of the drawing order,
// in front or behind, rather than turned into whatever the cast gives.
TEST_F(GameObjectTest, DepthsPastAnIntsRangeStayAtTheEndOfTheOrder)
{
    GameObject object(myWorld.myContext.get());
    object.mySprite = mySprite;
    object.myZ = 1e10f;
    object.RenderSprite(0xFFFFFFFF, true);
    object.myZ = -1e10f;
    object.RenderSprite(0xFFFFFFFF, false);
    ASSERT_EQ(Queued().Count(), 3);
    EXPECT_EQ(Queued()[0].myDepth, 1000000000) << "the shadow";
    EXPECT_EQ(Queued()[1].myDepth, 1000000000);
    EXPECT_EQ(Queued()[2].myDepth, -1000000000);
}

TEST_F(GameObjectTest, TheShadowIsAFlippedCopySlantedSixtyFourPixelsLeftAtItsTop)
{
    GameObject object(myWorld.myContext.get());
    object.mySprite = mySprite;
    object.SetPosition(300.0f, 250.0f, 2.0f);
    object.mySpriteOffset = Vector2<float>(0.0f, -10.0f);
    object.RenderSprite(0xFFFFFFFF, true);

    ASSERT_EQ(Queued().Count(), 2);
    ASSERT_EQ(object.myShadowSprites.Count(), 1);
    const RenderObject& shadow = Queued()[0];
    hgeSprite* copy = object.myShadowSprites[0];
    EXPECT_EQ(shadow.mySprite, copy);
    EXPECT_NE(copy, mySprite);
    bool flipX = false;
    bool flipY = true;
    copy->GetFlip(&flipX, &flipY);
    EXPECT_TRUE(flipX);
    EXPECT_FALSE(flipY);
    EXPECT_TRUE(shadow.myUseCorners);
    EXPECT_EQ(shadow.myColour, 0x7A000032u);
    // Screen (200, 200); the sprite is 128 x 64.
    const float expectedX[4] = {264.0f, 136.0f, 200.0f, 328.0f};
    const float expectedY[4] = {190.0f, 190.0f, 254.0f, 254.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(shadow.myCornersX[i], expectedX[i]) << i;
        EXPECT_EQ(shadow.myCornersY[i], expectedY[i]) << i;
    }
    EXPECT_EQ(shadow.myDepth, 102 - 200 + 2);
    EXPECT_EQ(Queued()[1].myDepth, 100 - 200 + 2) << "the shadow lies under its sprite";
}

TEST_F(GameObjectTest, DrawingAShadowEveryFrameKeepsAtMostElevenCopies)
{
    GameObject object(myWorld.myContext.get());
    object.mySprite = mySprite;
    std::vector<int> counts;
    for (int frame = 0; frame < 20; ++frame)
    {
        object.RenderSprite(0xFFFFFFFF, true);
        counts.push_back(object.myShadowSprites.Count());
        EXPECT_LE(object.myShadowSprites.Count(), 11);
        // The newest copy is the one just queued, and it survives the trim.
        const RenderObject& shadow = Queued()[Queued().Count() - 2];
        bool found = false;
        for (int i = 0; i < object.myShadowSprites.Count(); ++i)
        {
            found |= object.myShadowSprites[i] == shadow.mySprite;
        }
        EXPECT_TRUE(found) << frame;
        Queued().RemoveAll();
    }
    EXPECT_EQ(counts[10], 11);
    EXPECT_EQ(counts[11], 8) << "eleven trimmed to seven, then the new copy";
    EXPECT_EQ(counts[15], 8);
}

// The frame loop builds the next frame while the render thread still draws the last one, and
// drawing rewrites the shared sprite's corners and colour; making the shadow must not read them
// (the ThreadSanitizer build reports it if it does).
TEST_F(GameObjectTest, ShadowsAreMadeWhileTheRenderThreadDrawsTheLastFrame)
{
    GameObject object(myWorld.myContext.get());
    object.mySprite = mySprite;
    object.SetPosition(300.0f, 250.0f, 2.0f);
    for (int frame = 0; frame < 200; ++frame)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] { return myFrameSync.myFrameTaken.load() == 1; }));
        myFrameSync.WaitUntilTaken();
        object.RenderSprite(0xFF808080u + static_cast<DWORD>(frame), true);
        myFrameSync.HandOver(); // no wait for the drawing: the next frame starts at once
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return myFrameSync.myFrameTaken.load() == 1; }));
    hgeSprite* shadow = object.myShadowSprites[object.myShadowSprites.Count() - 1];
    float x = -1.0f;
    float y = -1.0f;
    float width = 0.0f;
    float height = 0.0f;
    shadow->GetTextureRect(&x, &y, &width, &height);
    EXPECT_EQ(shadow->GetTexture(), mySprite->GetTexture());
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(width, mySprite->GetWidth());
    EXPECT_EQ(height, mySprite->GetHeight());
    EXPECT_LE(object.myShadowSprites.Count(), 11);
}

TEST_F(GameObjectTest, TheHitBoxOutlineIsDrawnInDebugModeEvenWithoutSprite)
{
    GameObject object(myWorld.myContext.get());
    object.SetPosition(100.0f, 50.0f, 0.0f);
    object.myHasHitbox = true;
    object.myHitboxSize = Vector2<float>(20.0f, 10.0f);
    object.RenderSprite(0xFFFFFFFF, true);
    EXPECT_EQ(Queued().Count(), 0) << "no sprite and no debug flag: nothing";

    myWorld.mySettings.myIsDebug = true;
    object.RenderSprite(0xFFFFFFFF, true);
    ASSERT_EQ(Queued().Count(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Queued()[i].myIsQuad);
        EXPECT_EQ(Queued()[i].myQuad.v[0].col, 0xFFFFFF00u);
    }
    EXPECT_EQ(object.myShadowSprites.Count(), 0);
    // The bottom edge first: from (54, 64) to (74, 64) on screen, a line of width 1.
    const hgeQuad& bottom = Queued()[0].myQuad;
    EXPECT_NEAR(bottom.v[0].x, 54.0f, 0.01f);
    EXPECT_NEAR(bottom.v[2].x, 74.0f, 0.01f);
    EXPECT_NEAR(bottom.v[0].y + bottom.v[1].y, 128.0f, 0.01f);
}
} // namespace
