// The render list and its render thread on the real engine under SDL's offscreen driver (GL
// through EGL, no X server): known lists of items are handed over as the frame loop does, drawn
// by the list's own thread and read back, and checked at their pixels: depth order (equal depths
// as added), tint and alpha, rotation and scale about a centred hot spot, stretched and
// four-corner sprites, lines, left and centred text and text word-wrapped in a box. The sprites
// come from small DDS files through the sprite cache. A machine without offscreen GL fails here
// on purpose: the game cannot draw there either.
#include "render/RenderList.h"

#include "FrameHandOver.h"
#include "HGE.h"
#include "Pixels.h"
#include "TestDds.h"
#include "TestGameData.h"
#include "hgeFont.h"
#include "hgeSprite.h"
#include "render/FrameSync.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
using testsupport::CapturedFrame;
using testsupport::ColourNear;
using testsupport::PixelBox;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr DWORD BLACK = 0xFF000000;
constexpr DWORD WHITE = 0xFFFFFFFF;

class RenderListPixels : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        testsupport::LinkGameData(GAME_DIR);
        testsupport::WriteSolidDds("pixels/white.dds", 16, 16, WHITE);
        testsupport::WriteSolidDds("pixels/bar.dds", 40, 8, WHITE);
        ourHge = hgeCreate(HGE_VERSION);
        ourHge->System_SetState(HGE_TITLE, "RenderListPixels");
        ourHge->System_SetState(HGE_WINDOWED, true);
        ourHge->System_SetState(HGE_SCREENWIDTH, WIDTH);
        ourHge->System_SetState(HGE_SCREENHEIGHT, HEIGHT);
        ourHge->System_SetState(HGE_SCREENBPP, 32);
        ourIsUp = ourHge->System_Initiate();
        ourSync = new FrameSync();
        ourList = new RenderList(ourHge, ourSync);
        ourSprites = new SpriteManager(ourHge);
    }

    static void TearDownTestSuite()
    {
        // The game's shutdown order: the render thread, its fonts, the sprites, the engine.
        ourList->Stop();
        ourList->ReleaseFonts();
        ourSprites->myReleaseAllowed = true;
        ourSprites->ReleaseAll();
        ourHge->System_Shutdown();
        delete ourSprites;
        delete ourList;
        delete ourSync;
        ourHge->Release();
    }

    void SetUp() override
    {
        ASSERT_TRUE(ourIsUp) << "offscreen OpenGL is needed to draw: " << ourHge->System_GetErrorMessage();
        ASSERT_TRUE(ourList->myFont->IsLoaded()) << "the default font is missing from the game folder";
    }

    // One frame built by aFill, drawn by the render thread and captured before it is shown.
    static CapturedFrame Draw(const std::function<void()>& aFill)
    {
        ourHge->Gfx_RequestCapture();
        EXPECT_TRUE(testsupport::HandOverFrame(*ourSync, *ourHge, aFill));
        std::vector<DWORD> pixels;
        EXPECT_TRUE(testsupport::WaitFor([&] { return ourHge->Gfx_TakeCapture(pixels); }));
        CapturedFrame frame(pixels, WIDTH, HEIGHT);
        EXPECT_TRUE(frame.IsComplete());
        return frame;
    }

    static hgeSprite* White() { return ourSprites->GetSprite("pixels\\white.dds", false); }

    static void AddSprite(hgeSprite* aSprite, float aX, float aY, int aDepth, DWORD aColour,
                          float aRotation = 0.0f, float aScale = 1.0f)
    {
        ourList->Add(RenderObject(Vector2<float>(aX, aY), aSprite, aDepth, aRotation, aColour, aScale));
    }

    static void AddStretched(float aLeft, float aTop, float aRight, float aBottom, int aDepth)
    {
        ourList->Add(RenderObject(White(), Vector2<float>(0, 0), aDepth, 0.0f, 1.0f,
                                  Vector2<float>(aLeft, aTop), Vector2<float>(aRight, aBottom)));
    }

    static void ExpectBox(const PixelBox& aBox, int aLeft, int aTop, int aRight, int aBottom, int aSlack = 1)
    {
        SCOPED_TRACE(::testing::PrintToString(aBox));
        EXPECT_NEAR(aBox.myLeft, aLeft, aSlack);
        EXPECT_NEAR(aBox.myTop, aTop, aSlack);
        EXPECT_NEAR(aBox.myRight, aRight, aSlack);
        EXPECT_NEAR(aBox.myBottom, aBottom, aSlack);
    }

    static HGE* ourHge;
    static bool ourIsUp;
    static FrameSync* ourSync;
    static RenderList* ourList;
    static SpriteManager* ourSprites;
};

HGE* RenderListPixels::ourHge = nullptr;
bool RenderListPixels::ourIsUp = false;
FrameSync* RenderListPixels::ourSync = nullptr;
RenderList* RenderListPixels::ourList = nullptr;
SpriteManager* RenderListPixels::ourSprites = nullptr;

TEST_F(RenderListPixels, EmptyFrameIsBlack)
{
    const CapturedFrame frame = Draw([] {});
    EXPECT_TRUE(frame.Lit(0, 0, WIDTH - 1, HEIGHT - 1, 0).IsEmpty());
    EXPECT_EQ(frame.At(WIDTH / 2, HEIGHT / 2), BLACK);
}

TEST_F(RenderListPixels, SmallerDepthsLieOnTopAndEqualDepthsAsAdded)
{
    const CapturedFrame frame = Draw(
        []
        {
            // Added top first: the sort puts the larger depth underneath.
            AddSprite(White(), 28, 28, 5, 0xFF00FF00);
            AddSprite(White(), 20, 20, 10, 0xFFFF0000);
            // Equal depths: the later one on top.
            AddSprite(White(), 100, 20, 3, 0xFF0000FF);
            AddSprite(White(), 108, 28, 3, 0xFFFFFF00);
        });
    EXPECT_EQ(frame.At(21, 21), 0xFFFF0000u);
    EXPECT_EQ(frame.At(30, 30), 0xFF00FF00u);
    EXPECT_EQ(frame.At(35, 35), 0xFF00FF00u);
    EXPECT_EQ(frame.At(43, 43), 0xFF00FF00u);
    EXPECT_EQ(frame.At(101, 21), 0xFF0000FFu);
    EXPECT_EQ(frame.At(110, 30), 0xFFFFFF00u);
    EXPECT_EQ(frame.At(115, 35), 0xFFFFFF00u);
    ExpectBox(frame.Lit(0, 0, 90, 90), 20, 20, 43, 43, 0);
    ExpectBox(frame.Lit(91, 0, 150, 90), 100, 20, 123, 43, 0);
}

TEST_F(RenderListPixels, TintAndAlphaBlendOverWhatLiesBeneath)
{
    const CapturedFrame frame = Draw(
        []
        {
            AddSprite(White(), 20, 100, 0, 0x80FF0000);
            AddStretched(60, 100, 76, 116, 10);
            AddSprite(White(), 60, 100, 1, 0x800000FF);
            AddSprite(White(), 100, 100, 0, 0x40FFFFFF);
        });
    EXPECT_TRUE(ColourNear(frame.At(28, 108), 0xFF800000));
    EXPECT_TRUE(ColourNear(frame.At(68, 108), 0xFF7F7FFF));
    EXPECT_TRUE(ColourNear(frame.At(108, 108), 0xFF404040));
}

TEST_F(RenderListPixels, RotationAndScaleTurnAboutTheCentredHotSpot)
{
    hgeSprite* bar = ourSprites->GetSprite("pixels\\bar.dds", true);
    const CapturedFrame frame = Draw(
        [&]
        {
            AddSprite(bar, 60, 60, 0, 0xFFFF00FF, float(M_PI / 2));
            AddSprite(bar, 160, 60, 0, 0xFF00FFFF, 0.0f, 0.5f);
            AddSprite(bar, 260, 60, 0, WHITE, 0.0f, 2.0f);
        });
    ExpectBox(frame.Lit(0, 0, 110, 120), 56, 40, 63, 79);
    ExpectBox(frame.Lit(111, 0, 210, 120), 150, 58, 169, 61);
    ExpectBox(frame.Lit(211, 0, WIDTH - 1, 120), 220, 52, 299, 67);
    EXPECT_EQ(frame.At(60, 45), 0xFFFF00FFu);
    EXPECT_EQ(frame.At(160, 60), 0xFF00FFFFu);
}

TEST_F(RenderListPixels, StretchedAndFourCornerSprites)
{
    const float cornersX[4] = {210, 250, 250, 210};
    const float cornersY[4] = {100, 100, 140, 140};
    const CapturedFrame frame = Draw(
        [&]
        {
            AddStretched(200, 20, 260, 30, 0);
            AddStretched(200, 90, 270, 150, 10);
            ourList->Add(RenderObject(White(), Vector2<float>(0, 0), 5, 0.0f, 1.0f, cornersX, cornersY));
        });
    ExpectBox(frame.Lit(190, 0, WIDTH - 1, 80), 200, 20, 259, 29);
    EXPECT_EQ(frame.At(230, 25), WHITE);
    // The four-corner copy darkens what lies beneath with its fixed translucent tint.
    const float alpha = float(0x7A) / 255.0f;
    const int grey = int(std::lround(255 * (1 - alpha)));
    const int blue = int(std::lround(255 * (1 - alpha) + 0x32 * alpha));
    EXPECT_TRUE(ColourNear(frame.At(230, 120), ARGB(255, grey, grey, blue), 3));
    EXPECT_TRUE(ColourNear(frame.At(212, 102), ARGB(255, grey, grey, blue), 3));
    EXPECT_EQ(frame.At(205, 120), WHITE);
    EXPECT_EQ(frame.At(230, 145), WHITE);
}

TEST_F(RenderListPixels, LinesLieAboveEverything)
{
    const CapturedFrame frame = Draw(
        []
        {
            AddStretched(50, 180, 90, 220, -1000);
            ourList->Add(RenderObject(Vector2<float>(20, 200), Vector2<float>(120, 200), 0xFFFFFF00, 4.0f));
        });
    EXPECT_EQ(frame.At(30, 199), 0xFFFFFF00u);
    EXPECT_EQ(frame.At(70, 200), 0xFFFFFF00u);
    EXPECT_EQ(frame.At(70, 196), WHITE);
    EXPECT_EQ(frame.At(30, 203), BLACK);
    ExpectBox(frame.Lit(0, 185, 49, 215), 20, 198, 49, 201);
}

TEST_F(RenderListPixels, LeftAndCentredText)
{
    const char* text = "HELLO";
    const float width = ourList->myFont->GetStringWidth(text);
    const CapturedFrame frame = Draw(
        [&]
        {
            ourList->AddText(HGETEXT_LEFT, RenderObject(Vector2<float>(20, 20), 0, "%s", text), 1);
            ourList->AddText(HGETEXT_CENTER, RenderObject(Vector2<float>(200, 20), 0, "%s", text), 2);
        });
    const PixelBox left = frame.Lit(0, 0, 139, 80);
    const PixelBox centred = frame.Lit(140, 0, WIDTH - 1, 80);
    ASSERT_FALSE(left.IsEmpty());
    ASSERT_FALSE(centred.IsEmpty());
    // The same glyphs, moved by where the centred line starts.
    const int shift = int(std::lround(200 - width / 2 - 20));
    ExpectBox(centred, left.myLeft + shift, left.myTop, left.myRight + shift, left.myBottom);
    EXPECT_NEAR(left.myLeft, 20, 2);
    EXPECT_NEAR(centred.CentreX(), 200, 2);
    EXPECT_GE(left.myTop, 20);
    EXPECT_LT(left.myBottom, 20 + 19);

    // Each in its table colour: the brightest pixel of the left text is red, the other green.
    DWORD red = 0, green = 0;
    for (int y = left.myTop; y <= left.myBottom; ++y)
    {
        for (int x = left.myLeft; x <= left.myRight; ++x)
        {
            red = std::max(red, GETR(frame.At(x, y)));
            EXPECT_LT(GETG(frame.At(x, y)), 8u);
            green = std::max(green, GETG(frame.At(x + shift, y)));
            EXPECT_LT(GETR(frame.At(x + shift, y)), 8u);
        }
    }
    EXPECT_GT(red, 0xF0u);
    EXPECT_GT(green, 0xF0u);
}

TEST_F(RenderListPixels, BoxedTextWrapsInsideItsBox)
{
    const CapturedFrame frame = Draw(
        []
        {
            ourList->AddTextInBox(RenderObject(Vector2<float>(100, 100), 0, "one two three four five six"),
                                  80.0f, 100.0f, 0);
        });
    const PixelBox text = frame.Lit(0, 0, WIDTH - 1, HEIGHT - 1);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GE(text.myLeft, 100);
    EXPECT_LE(text.myRight, 180);
    EXPECT_GE(text.myTop, 100);
    EXPECT_LE(text.myBottom, 200);
    // Several lines of about 19 pixels each, centred in the box.
    EXPECT_GT(text.Height(), 2 * 19);
    EXPECT_NEAR(text.CentreX(), 140, 4);
}
} // namespace
