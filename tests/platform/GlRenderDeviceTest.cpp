// The real engine back end drawing through OpenGL with SDL's offscreen driver (EGL, no X
// server): the window is made on the test's thread, every frame is drawn on a thread of its own,
// as the render thread does, and read back. Sprites with tint and alpha, rotation, scale,
// stretch, free corners and backward winding, untextured quads, blend modes, fonts and textures
// loaded while frames are drawn are checked at their pixels. A machine without offscreen GL fails
// here on purpose: the game cannot draw there either.
#include "HGE.h"
#include "hgeFont.h"
#include "hgeSprite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
const std::string FONT = std::string(GAME_DIR) + "/Data/Gui/Font/pixelFont.fnt";

int Channel(DWORD aColour, int aShift)
{
    return int((aColour >> aShift) & 0xFF);
}

// Colours equal within aTolerance on each of red, green and blue.
::testing::AssertionResult Near(DWORD aActual, DWORD aExpected, int aTolerance = 1)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        if (std::abs(Channel(aActual, shift) - Channel(aExpected, shift)) > aTolerance)
        {
            return ::testing::AssertionFailure() << std::hex << aActual << " is not " << aExpected;
        }
    }
    return ::testing::AssertionSuccess();
}

struct Box
{
    int myLeft = WIDTH, myTop = HEIGHT, myRight = -1, myBottom = -1; // inclusive; empty when right < left
};

class GlRenderDevice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ourHge = hgeCreate(HGE_VERSION);
        ourHge->System_SetState(HGE_TITLE, "GlRenderDevice");
        ourHge->System_SetState(HGE_WINDOWED, true);
        ourHge->System_SetState(HGE_SCREENWIDTH, WIDTH);
        ourHge->System_SetState(HGE_SCREENHEIGHT, HEIGHT);
        ourHge->System_SetState(HGE_SCREENBPP, 32);
        ourHge->System_SetState(HGE_HIDEMOUSE, true);
        ourIsUp = ourHge->System_Initiate();
        if (!ourIsUp)
        {
            std::fprintf(stderr, "No offscreen OpenGL 3.3: %s\n", ourHge->System_GetErrorMessage());
        }
    }

    static void TearDownTestSuite()
    {
        ourHge->System_Shutdown();
        ourHge->Release();
        ourHge = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(ourIsUp) << "offscreen OpenGL is needed to draw: " << ourHge->System_GetErrorMessage();
    }

    // One frame drawn on its own thread, cleared to opaque black first, read back before it is shown.
    static std::vector<DWORD> DrawFrame(const std::function<void()>& aDraw)
    {
        std::vector<DWORD> pixels;
        std::thread renderThread(
            [&]
            {
                ASSERT_TRUE(ourHge->Gfx_BeginScene());
                ourHge->Gfx_Clear(0xFF000000);
                aDraw();
                EXPECT_TRUE(ourHge->Gfx_ReadPixels(pixels));
                ourHge->Gfx_EndScene();
            });
        renderThread.join();
        EXPECT_EQ(pixels.size(), size_t(WIDTH * HEIGHT));
        if (pixels.size() != size_t(WIDTH * HEIGHT))
        {
            pixels.assign(size_t(WIDTH * HEIGHT), 0);
        }
        return pixels;
    }

    static DWORD At(const std::vector<DWORD>& aPixels, int aX, int aY)
    {
        return aPixels[size_t(aY) * WIDTH + size_t(aX)];
    }

    // The pixels brighter than aThreshold on any channel.
    static Box Lit(const std::vector<DWORD>& aPixels, int aThreshold = 0x40)
    {
        Box box;
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                const DWORD p = At(aPixels, x, y);
                if (Channel(p, 16) > aThreshold || Channel(p, 8) > aThreshold || Channel(p, 0) > aThreshold)
                {
                    box.myLeft = std::min(box.myLeft, x);
                    box.myRight = std::max(box.myRight, x);
                    box.myTop = std::min(box.myTop, y);
                    box.myBottom = std::max(box.myBottom, y);
                }
            }
        }
        return box;
    }

    static HTEXTURE Solid(DWORD aColour, int aWidth, int aHeight)
    {
        const std::vector<DWORD> pixels(size_t(aWidth * aHeight), aColour);
        return ourHge->Texture_Create(pixels.data(), aWidth, aHeight);
    }

    static HGE* ourHge;
    static bool ourIsUp;
};

HGE* GlRenderDevice::ourHge = nullptr;
bool GlRenderDevice::ourIsUp = false;

void ExpectBox(const Box& aBox, int aLeft, int aTop, int aRight, int aBottom, int aSlack = 0)
{
    EXPECT_NEAR(aBox.myLeft, aLeft, aSlack);
    EXPECT_NEAR(aBox.myTop, aTop, aSlack);
    EXPECT_NEAR(aBox.myRight, aRight, aSlack);
    EXPECT_NEAR(aBox.myBottom, aBottom, aSlack);
}
} // namespace

TEST_F(GlRenderDevice, ClearFillsTheScreenAndTheWindowIsExposed)
{
    EXPECT_NE(ourHge->System_GetState(HGE_HWND), nullptr);
    std::vector<DWORD> pixels;
    std::thread renderThread(
        [&]
        {
            ASSERT_TRUE(ourHge->Gfx_BeginScene());
            ourHge->Gfx_Clear(0xFF336699);
            ourHge->Gfx_ReadPixels(pixels);
            ourHge->Gfx_EndScene();
        });
    renderThread.join();
    ASSERT_EQ(pixels.size(), size_t(WIDTH * HEIGHT));
    for (DWORD p : pixels)
    {
        ASSERT_EQ(p, 0xFF336699u);
    }
}

TEST_F(GlRenderDevice, SpriteLandsOnItsPixelsWithTintAndAlpha)
{
    const HTEXTURE white = Solid(0xFFFFFFFF, 8, 8);
    hgeSprite sprite(white, 0, 0, 8, 8);
    const auto pixels = DrawFrame(
        [&]
        {
            sprite.SetColor(0xFFFF8000);
            sprite.Render(10, 20);
            sprite.SetColor(0x80FFFFFF); // half-transparent white over black
            sprite.Render(40, 20);
            sprite.SetHotSpot(4, 4); // the hot spot lands on the position
            sprite.SetColor(0xFF00FF00);
            sprite.Render(84, 24);
        });
    EXPECT_EQ(At(pixels, 10, 20), 0xFFFF8000u);
    EXPECT_EQ(At(pixels, 17, 27), 0xFFFF8000u);
    EXPECT_EQ(At(pixels, 9, 20), 0xFF000000u);
    EXPECT_EQ(At(pixels, 18, 27), 0xFF000000u);
    EXPECT_EQ(At(pixels, 17, 28), 0xFF000000u);
    EXPECT_TRUE(Near(At(pixels, 44, 24), 0xFF808080));
    EXPECT_EQ(At(pixels, 80, 20), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 87, 27), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 79, 20), 0xFF000000u);
    ourHge->Texture_Free(white);
}

TEST_F(GlRenderDevice, TexturePixelsArriveUnchanged)
{
    // Quadrants red, green, blue, yellow; drawn unscaled every texel lands on one pixel.
    std::vector<DWORD> texels(16 * 16);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const DWORD colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
            texels[size_t(y * 16 + x)] = colours[(y / 8) * 2 + x / 8];
        }
    }
    const HTEXTURE texture = ourHge->Texture_Create(texels.data(), 16, 16);
    hgeSprite sprite(texture, 0, 0, 16, 16);
    hgeSprite corner(texture, 8, 8, 8, 8); // a region: the yellow quadrant alone
    const auto pixels = DrawFrame(
        [&]
        {
            sprite.Render(100, 100);
            corner.Render(200, 100);
        });
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            ASSERT_EQ(At(pixels, 100 + x, 100 + y), texels[size_t(y * 16 + x)]) << x << "," << y;
        }
    }
    ExpectBox(Lit(pixels), 100, 100, 207, 115);
    EXPECT_EQ(At(pixels, 200, 100), 0xFFFFFF00u);
    EXPECT_EQ(At(pixels, 207, 107), 0xFFFFFF00u);
    EXPECT_EQ(At(pixels, 208, 100), 0xFF000000u);
    ourHge->Texture_Free(texture);
}

TEST_F(GlRenderDevice, RotationScaleStretchAndFreeCorners)
{
    const HTEXTURE white = Solid(0xFFFFFFFF, 20, 10);
    hgeSprite sprite(white, 0, 0, 20, 10);
    sprite.SetHotSpot(10, 5);
    struct Case
    {
        const char* myName;
        std::function<void()> myDraw;
        Box myExpected;
    };
    const Case cases[] = {
        // A quarter turn about the hot spot: 20 x 10 becomes 10 x 20 around (60, 60).
        {"rotated", [&] { sprite.RenderEx(60, 60, 3.14159265f / 2.0f); }, {55, 50, 64, 69}},
        // Twice the size about the hot spot.
        {"scaled", [&] { sprite.RenderEx(60, 60, 0.0f, 2.0f); }, {40, 50, 79, 69}},
        // Different horizontal and vertical scale.
        {"scaled apart", [&] { sprite.RenderEx(60, 60, 0.0f, 1.0f, 3.0f); }, {50, 45, 69, 74}},
        // Stretched between two corners: the hot spot does not count.
        {"stretched", [&] { sprite.RenderStretch(30, 40, 90, 50); }, {30, 40, 89, 49}},
        {"four corners", [&] { sprite.Render4V(10, 10, 50, 10, 50, 30, 10, 30); }, {10, 10, 49, 29}},
        // Corners given in the mirrored order wind backwards; they are drawn all the same.
        {"backwards", [&] { sprite.Render4V(50, 10, 10, 10, 10, 30, 50, 30); }, {10, 10, 49, 29}},
        // A slanted shadow-like quad whose top edge is 20 pixels left of its bottom edge.
        {"slanted", [&] { sprite.Render4V(120, 100, 80, 100, 100, 120, 140, 120); }, {80, 100, 139, 119}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        const auto pixels = DrawFrame(test.myDraw);
        ExpectBox(Lit(pixels, 0x80), test.myExpected.myLeft, test.myExpected.myTop, test.myExpected.myRight,
                  test.myExpected.myBottom, 1);
    }
    ourHge->Texture_Free(white);
}

TEST_F(GlRenderDevice, UntexturedQuadsBlendPerVertexColours)
{
    hgeQuad quad{};
    const float corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const DWORD colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int i = 0; i < 4; ++i)
    {
        quad.v[i] = {corners[i][0], corners[i][1], 0.5f, colours[i], 0.0f, 0.0f};
    }
    quad.tex = 0;
    quad.blend = BLEND_DEFAULT;
    const auto pixels = DrawFrame([&] { ourHge->Gfx_RenderQuad(&quad); });
    EXPECT_TRUE(Near(At(pixels, 0, 0), 0xFFFF0000, 8));
    EXPECT_TRUE(Near(At(pixels, 99, 0), 0xFF00FF00, 8));
    EXPECT_TRUE(Near(At(pixels, 99, 99), 0xFF0000FF, 8));
    EXPECT_EQ(At(pixels, 100, 50), 0xFF000000u);
    EXPECT_EQ(At(pixels, 50, 100), 0xFF000000u);
}

TEST_F(GlRenderDevice, BlendModes)
{
    const HTEXTURE grey = Solid(0xFF404040, 8, 8);
    const HTEXTURE halfRed = Solid(0x80FF0000, 8, 8);
    hgeSprite under(grey, 0, 0, 8, 8);
    hgeSprite over(halfRed, 0, 0, 8, 8);
    struct Case
    {
        int myBlend;
        DWORD myColour;
        DWORD myExpected;
    };
    const Case cases[] = {
        // Alpha blended over the grey: half red, half grey.
        {BLEND_DEFAULT, 0xFFFFFFFF, 0xFF9F2020},
        // Added by alpha: grey plus half red.
        {BLEND_COLORMUL | BLEND_ALPHAADD, 0xFFFFFFFF, 0xFFBF4040},
        // Vertex colour added to the texel (red + blue = magenta), then blended at half.
        {BLEND_COLORADD | BLEND_ALPHABLEND, 0xFF0000FF, 0xFF9F209F},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myBlend);
        const auto pixels = DrawFrame(
            [&]
            {
                under.Render(10, 10);
                over.SetBlendMode(test.myBlend);
                over.SetColor(test.myColour);
                over.Render(10, 10);
            });
        EXPECT_TRUE(Near(At(pixels, 13, 13), test.myExpected, 2));
    }
    ourHge->Texture_Free(grey);
    ourHge->Texture_Free(halfRed);
}

TEST_F(GlRenderDevice, FontTextLeftAndCentred)
{
    hgeFont font(FONT.c_str());
    ASSERT_TRUE(font.IsLoaded()) << FONT;
    const char* text = "Hej %d Åsa";
    const float width = font.GetStringWidth(text);
    ASSERT_GT(width, 40.0f);

    const auto left = DrawFrame(
        [&]
        {
            font.SetColor(0xFF00FF00);
            font.Render(20, 30, HGETEXT_LEFT, text);
        });
    const Box leftBox = Lit(left);
    // The ink starts at the pen (within a glyph's side bearing) and stays within the line.
    EXPECT_NEAR(leftBox.myLeft, 20, 2);
    EXPECT_NEAR(leftBox.myRight, 20 + width, 3);
    EXPECT_GE(leftBox.myTop, 30);
    EXPECT_LE(leftBox.myBottom, 30 + int(font.GetHeight()));
    // Only the font's colour is drawn.
    for (int y = leftBox.myTop; y <= leftBox.myBottom; ++y)
    {
        for (int x = leftBox.myLeft; x <= leftBox.myRight; ++x)
        {
            ASSERT_EQ(Channel(At(left, x, y), 16), 0);
            ASSERT_EQ(Channel(At(left, x, y), 0), 0);
        }
    }

    const auto centred = DrawFrame(
        [&]
        {
            font.SetColor(0xFFFFFFFF);
            font.Render(160, 100, HGETEXT_CENTER, text);
        });
    const Box centredBox = Lit(centred);
    EXPECT_NEAR((centredBox.myLeft + centredBox.myRight) / 2.0, 160.0, 2.0);
    EXPECT_EQ(centredBox.myRight - centredBox.myLeft, leftBox.myRight - leftBox.myLeft);

    // Twice the scale: twice the width.
    const auto scaled = DrawFrame(
        [&]
        {
            font.SetScale(2.0f);
            font.Render(10, 150, HGETEXT_LEFT, text);
            font.SetScale(1.0f);
        });
    const Box scaledBox = Lit(scaled);
    EXPECT_NEAR(scaledBox.myRight - scaledBox.myLeft, 2 * (leftBox.myRight - leftBox.myLeft), 4);
}

TEST_F(GlRenderDevice, BoxedTextWrapsInsideTheBox)
{
    hgeFont font(FONT.c_str());
    ASSERT_TRUE(font.IsLoaded());
    const char* text = "one two three four five six seven eight";
    const auto pixels =
        DrawFrame([&] { font.printfb(40, 40, 100, 200, HGETEXT_CENTER | HGETEXT_TOP, text); });
    const Box box = Lit(pixels);
    EXPECT_GE(box.myLeft, 40);
    EXPECT_LE(box.myRight, 140);
    EXPECT_GE(box.myTop, 40);
    // More than one line, as many as the wrap says.
    const size_t lines = font.WrapText(text, 100).size();
    EXPECT_GT(lines, 2u);
    EXPECT_GT(box.myBottom - box.myTop, int(font.GetHeight() * float(lines - 1)));
}

TEST_F(GlRenderDevice, TextureLoadedWhileFramesAreDrawnIsUploadedBeforeItIsUsed)
{
    // Load on this (loading) thread between frames, then draw from the file on the render thread.
    const std::string path = std::string(TEST_FIXTURES_DIR) + "/dds/pure.dxt1.dds";
    DrawFrame([] {});
    const HTEXTURE texture = ourHge->Texture_Load(path.c_str());
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(ourHge->Texture_GetWidth(texture), 16);
    hgeSprite sprite(texture, 0, 0, 16, 16);
    const auto pixels = DrawFrame([&] { sprite.Render(0, 0); });
    EXPECT_EQ(At(pixels, 0, 0), 0xFFFF0000u); // the file's first block is red
    EXPECT_EQ(At(pixels, 4, 0), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 15, 15), 0xFF00FFFFu);
    const DWORD* locked = ourHge->Texture_Lock(texture);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked[0], 0xFFFF0000u);
    ourHge->Texture_Unlock(texture);

    // Freed: later frames draw without it.
    ourHge->Texture_Free(texture);
    const auto after = DrawFrame([&] { sprite.Render(0, 0); });
    EXPECT_EQ(At(after, 0, 0), 0xFF000000u);
}

TEST_F(GlRenderDevice, CaptureHandsOverTheNextFrame)
{
    std::vector<DWORD> pixels;
    EXPECT_FALSE(ourHge->Gfx_TakeCapture(pixels));
    ourHge->Gfx_RequestCapture();
    const uint64_t frames = ourHge->Gfx_GetFrameCount();
    std::thread renderThread(
        []
        {
            ourHge->Gfx_BeginScene();
            ourHge->Gfx_Clear(0xFF102030);
            ourHge->Gfx_EndScene();
        });
    renderThread.join();
    EXPECT_EQ(ourHge->Gfx_GetFrameCount(), frames + 1);
    ASSERT_TRUE(ourHge->Gfx_TakeCapture(pixels));
    ASSERT_EQ(pixels.size(), size_t(WIDTH * HEIGHT));
    EXPECT_EQ(pixels[0], 0xFF102030u);
    EXPECT_EQ(pixels.back(), 0xFF102030u);
    EXPECT_FALSE(ourHge->Gfx_TakeCapture(pixels));
}

TEST_F(GlRenderDevice, ManyQuadsInOneFrameAreAllDrawn)
{
    // More quads than one batch holds, alternating textures: every one must land.
    const HTEXTURE red = Solid(0xFFFF0000, 1, 1);
    const HTEXTURE green = Solid(0xFF00FF00, 1, 1);
    hgeSprite redSprite(red, 0, 0, 1, 1);
    hgeSprite greenSprite(green, 0, 0, 1, 1);
    const auto pixels = DrawFrame(
        [&]
        {
            for (int i = 0; i < 10000; ++i)
            {
                hgeSprite& sprite = (i / 64) % 2 == 0 ? redSprite : greenSprite;
                sprite.Render(float(i % WIDTH), float(i / WIDTH));
            }
        });
    for (int i = 0; i < 10000; ++i)
    {
        const DWORD expected = (i / 64) % 2 == 0 ? 0xFFFF0000u : 0xFF00FF00u;
        ASSERT_EQ(At(pixels, i % WIDTH, i / WIDTH), expected) << i;
    }
    ourHge->Texture_Free(red);
    ourHge->Texture_Free(green);
}

TEST_F(GlRenderDevice, SmallAndLargeTexturesKeepTheirOwnTexelsWhenScaled)
{
    // Small textures share pages; scaled up with filtering, their edges must show their own
    // edge texels only, as if each were a texture of its own. A large one stands alone.
    const HTEXTURE red = Solid(0xFFFF0000, 3, 3);
    const HTEXTURE green = Solid(0xFF00FF00, 3, 3);
    const HTEXTURE blue = Solid(0xFF0000FF, 3, 3);
    const HTEXTURE large = Solid(0xFFFFFF00, 300, 4);
    hgeSprite redSprite(red, 0, 0, 3, 3);
    hgeSprite greenSprite(green, 0, 0, 3, 3);
    hgeSprite blueSprite(blue, 0, 0, 3, 3);
    hgeSprite largeSprite(large, 0, 0, 300, 4);
    const auto pixels = DrawFrame(
        [&]
        {
            greenSprite.RenderEx(10, 10, 0.0f, 10.0f);
            redSprite.RenderEx(50, 10, 0.0f, 10.0f);
            blueSprite.RenderEx(90, 10, 0.0f, 10.0f);
            largeSprite.RenderStretch(10, 100, 310, 120);
        });
    for (int y = 10; y < 40; ++y)
    {
        for (int x = 0; x < 30; ++x)
        {
            ASSERT_EQ(At(pixels, 10 + x, y), 0xFF00FF00u) << x << "," << y;
            ASSERT_EQ(At(pixels, 50 + x, y), 0xFFFF0000u) << x << "," << y;
            ASSERT_EQ(At(pixels, 90 + x, y), 0xFF0000FFu) << x << "," << y;
        }
    }
    ExpectBox(Lit(pixels), 10, 10, 309, 119);
    EXPECT_EQ(At(pixels, 10, 100), 0xFFFFFF00u);
    EXPECT_EQ(At(pixels, 309, 119), 0xFFFFFF00u);
    for (HTEXTURE texture : {red, green, blue, large})
    {
        ourHge->Texture_Free(texture);
    }
}

TEST_F(GlRenderDevice, TexturesLoadOnALoadingThreadWhileFramesAreDrawn)
{
    // A loading thread makes and frees textures while the render thread draws whatever has
    // arrived; afterwards every texture still held draws its own colour.
    constexpr int COUNT = 40;
    std::vector<HTEXTURE> textures(COUNT, 0);
    std::atomic<int> loaded{0};
    std::thread loader(
        [&]
        {
            for (int i = 0; i < COUNT; ++i)
            {
                const DWORD colour = 0xFF000000 | DWORD(i * 6) << 16 | 0x00FF;
                const std::vector<DWORD> pixels(size_t(4 + i % 3) * 4, colour);
                textures[size_t(i)] = ourHge->Texture_Create(pixels.data(), 4 + i % 3, 4);
                const HTEXTURE scratch =
                    ourHge->Texture_Load((std::string(TEST_FIXTURES_DIR) + "/dds/odd.dxt5.dds").c_str());
                ourHge->Texture_Free(scratch);
                loaded.store(i + 1, std::memory_order_release);
            }
        });
    std::thread renderThread(
        [&]
        {
            int frames = 0;
            while (loaded.load(std::memory_order_acquire) < COUNT || frames < 3)
            {
                const int ready = loaded.load(std::memory_order_acquire);
                ourHge->Gfx_BeginScene();
                ourHge->Gfx_Clear(0xFF000000);
                for (int i = 0; i < ready; ++i)
                {
                    hgeQuad quad{};
                    for (int v = 0; v < 4; ++v)
                    {
                        quad.v[v] = {float(i * 6 + (v == 1 || v == 2 ? 4 : 0)),
                                     float(v >= 2 ? 4 : 0),
                                     0.5f,
                                     0xFFFFFFFF,
                                     v == 1 || v == 2 ? 1.0f : 0.0f,
                                     v >= 2 ? 1.0f : 0.0f};
                    }
                    quad.tex = textures[size_t(i)];
                    quad.blend = BLEND_DEFAULT;
                    ourHge->Gfx_RenderQuad(&quad);
                }
                ourHge->Gfx_EndScene();
                ++frames;
            }
        });
    loader.join();
    renderThread.join();
    std::vector<hgeSprite> sprites;
    for (HTEXTURE texture : textures)
    {
        sprites.emplace_back(texture, 0.0f, 0.0f, 4.0f, 4.0f);
    }
    const auto pixels = DrawFrame(
        [&]
        {
            for (int i = 0; i < COUNT; ++i)
            {
                sprites[size_t(i)].Render(float(i * 6), 10.0f);
            }
        });
    for (int i = 0; i < COUNT; ++i)
    {
        EXPECT_EQ(At(pixels, i * 6 + 1, 11), 0xFF000000 | DWORD(i * 6) << 16 | 0x00FF) << i;
    }
    sprites.clear();
    for (HTEXTURE texture : textures)
    {
        ourHge->Texture_Free(texture);
    }
}

namespace
{
// A DXT1 file of aWidth x aHeight: pure red blocks on the left half, pure blue on the right, so
// that the pixels it decodes to are exact whoever decodes it.
std::vector<uint8_t> SplitDxt1(int aWidth, int aHeight)
{
    std::vector<uint8_t> bytes(128, 0);
    auto put = [&](size_t aAt, uint32_t aValue)
    {
        for (int i = 0; i < 4; ++i)
        {
            bytes[aAt + size_t(i)] = uint8_t(aValue >> (8 * i));
        }
    };
    put(0, 0x20534444);
    put(4, 124);
    put(8, 0x1007);
    put(12, uint32_t(aHeight));
    put(16, uint32_t(aWidth));
    put(76, 32);
    put(80, 0x4);
    put(84, 0x31545844); // "DXT1"
    const int blocksX = (aWidth + 3) / 4;
    for (int by = 0; by < (aHeight + 3) / 4; ++by)
    {
        for (int bx = 0; bx < blocksX; ++bx)
        {
            const uint16_t colour = bx < blocksX / 2 ? 0xF800 : 0x001F;
            const uint8_t block[8] = {uint8_t(colour), uint8_t(colour >> 8), 0, 0, 0, 0, 0, 0};
            bytes.insert(bytes.end(), block, block + 8);
        }
    }
    return bytes;
}
} // namespace

TEST_F(GlRenderDevice, LargeBlockCompressedTexturesDrawTheSameCompressedOrDecoded)
{
    // Large enough for a texture of its own, which is kept compressed where the driver can.
    const std::vector<uint8_t> file = SplitDxt1(320, 64);
    for (bool compressed : {true, false})
    {
        ourHge->System_SetState(HGE_TEXTURECOMPRESSION, compressed);
        const HTEXTURE texture =
            ourHge->Texture_Load(reinterpret_cast<const char*>(file.data()), DWORD(file.size()));
        ASSERT_NE(texture, 0u);
        hgeSprite sprite(texture, 0, 0, 320, 64);
        const auto pixels = DrawFrame([&] { sprite.Render(0, 0); });
        EXPECT_EQ(At(pixels, 0, 0), 0xFFFF0000u) << compressed;
        EXPECT_EQ(At(pixels, 150, 63), 0xFFFF0000u) << compressed;
        EXPECT_EQ(At(pixels, 170, 0), 0xFF0000FFu) << compressed;
        EXPECT_EQ(At(pixels, 319, 63), 0xFF0000FFu) << compressed;
        // Its pixels can still be read, decoded.
        const DWORD* locked = ourHge->Texture_Lock(texture);
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked[0], 0xFFFF0000u);
        EXPECT_EQ(locked[63 * 320 + 319], 0xFF0000FFu);
        ourHge->Texture_Free(texture);
    }
    ourHge->System_SetState(HGE_TEXTURECOMPRESSION, true);
}

TEST_F(GlRenderDevice, FramesDrawnWhereTheyChangeShowWhatWholeFramesShow)
{
    // A frame is drawn only where it differs from the last one: through moves, turns, colours,
    // blend modes, sprites coming and going, a clear of another colour and a spell of frames
    // drawn whole on the window, every frame shown must be the same picture as that frame drawn
    // whole (read back before it is shown).
    std::vector<DWORD> ramp(size_t(16 * 16));
    for (size_t i = 0; i < ramp.size(); ++i)
    {
        ramp[i] = 0x80000000u | DWORD((i * 37) & 0xFF) << 16 | DWORD((i * 11) & 0xFF) << 8 | DWORD(i & 0xFF);
    }
    const HTEXTURE textures[] = {ourHge->Texture_Create(ramp.data(), 16, 16), Solid(0xFFFF8000, 4, 4),
                                 Solid(0x6000FF80, 8, 8)};
    struct Item
    {
        int myTexture;
        float myX, myY, myRotation, myScale;
        DWORD myColour;
        int myBlend;
    };
    std::mt19937 random(20261224);
    const auto anyItem = [&]
    {
        std::uniform_real_distribution<float> x(-10.0f, float(WIDTH)), y(-10.0f, float(HEIGHT));
        const int blends[] = {BLEND_DEFAULT, BLEND_COLORMUL | BLEND_ALPHAADD,
                              BLEND_COLORADD | BLEND_ALPHABLEND};
        return Item{int(random() % 3),
                    x(random),
                    y(random),
                    float(random() % 4) * 0.4f,
                    1.0f + float(random() % 3),
                    0xFF000000u | DWORD(random() & 0xFFFFFF),
                    blends[random() % 3]};
    };
    std::vector<Item> items;
    for (int i = 0; i < 24; ++i)
    {
        items.push_back(anyItem());
    }
    DWORD clear = 0xFF000000;
    const auto draw = [&]
    {
        ourHge->Gfx_Clear(clear);
        for (const Item& item : items)
        {
            hgeSprite sprite(textures[item.myTexture], 0, 0, 16, 16);
            sprite.SetColor(item.myColour);
            sprite.SetBlendMode(item.myBlend);
            sprite.RenderEx(item.myX, item.myY, item.myRotation, item.myScale);
        }
    };
    for (int frame = 0; frame < 40; ++frame)
    {
        SCOPED_TRACE(frame);
        switch (frame % 8)
        {
        case 0: // the same frame again
            break;
        case 1:
            items[random() % items.size()].myX += 3.5f;
            break;
        case 2:
            items[random() % items.size()].myColour ^= 0x00FF00FF;
            break;
        case 3:
            items.insert(items.begin() + std::ptrdiff_t(random() % items.size()), anyItem());
            break;
        case 4:
            items.erase(items.begin() + std::ptrdiff_t(random() % items.size()));
            break;
        case 5:
            std::swap(items[random() % items.size()], items[random() % items.size()]);
            break;
        case 6:
            items[random() % items.size()].myRotation += 0.3f;
            items[random() % items.size()].myBlend = BLEND_DEFAULT;
            break;
        default:
            clear = frame % 16 == 7 ? 0xFF203040 : 0xFF000000;
            break;
        }
        // A few frames drawn whole on the window: the picture kept is stale after them.
        ourHge->System_SetState(HGE_DRAWCHANGES, frame < 17 || frame > 19);
        std::vector<DWORD> shown;
        ourHge->Gfx_RequestCapture();
        std::thread(
            [&]
            {
                // As DrawFrame draws it, so that only the change differs from the frame before.
                ourHge->Gfx_BeginScene();
                ourHge->Gfx_Clear(0xFF000000);
                draw();
                ourHge->Gfx_EndScene();
            })
            .join();
        ASSERT_TRUE(ourHge->Gfx_TakeCapture(shown));
        const std::vector<DWORD> whole = DrawFrame(draw);
        ASSERT_EQ(shown.size(), whole.size());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            ASSERT_EQ(shown[i], whole[i]) << "pixel " << i % WIDTH << ", " << i / WIDTH;
        }
    }
    for (HTEXTURE texture : textures)
    {
        ourHge->Texture_Free(texture);
    }
}
