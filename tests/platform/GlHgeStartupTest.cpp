// Starting and stopping the real engine back end: a video driver that cannot open, or no window
// system at all, fails System_Initiate with a message and leaves the engine able to try again;
// with SDL's offscreen driver the window opens windowed or full screen at the configured size,
// its size and depth then stay, and shutdown closes it.
#include "HGE.h"

#include <gtest/gtest.h>

#include <atomic>

#include <cstdlib>
#include <string>
#include <thread>

namespace
{
HGE* Configured(bool aWindowed)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_TITLE, "Startup");
    hge->System_SetState(HGE_WINDOWED, aWindowed);
    hge->System_SetState(HGE_SCREENWIDTH, 200);
    hge->System_SetState(HGE_SCREENHEIGHT, 100);
    hge->System_SetState(HGE_SCREENBPP, 32);
    hge->System_SetState(HGE_SHOWSPLASH, false);
    hge->System_SetState(HGE_USESOUND, false);
    hge->System_SetState(HGE_HIDEMOUSE, true);
    return hge;
}

// A frame cleared to aColour on a render thread of its own, read back.
std::vector<DWORD> ClearedFrame(HGE* aHge, DWORD aColour)
{
    std::vector<DWORD> pixels;
    std::thread renderThread(
        [&]
        {
            ASSERT_TRUE(aHge->Gfx_BeginScene());
            aHge->Gfx_Clear(aColour);
            aHge->Gfx_ReadPixels(pixels);
            aHge->Gfx_EndScene();
        });
    renderThread.join();
    return pixels;
}
} // namespace

TEST(GlHgeStartup, AVideoDriverThatCannotOpenFailsWithAMessage)
{
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    HGE* hge = Configured(true);
    EXPECT_FALSE(hge->System_Initiate());
    EXPECT_NE(std::string(hge->System_GetErrorMessage()), "");
    EXPECT_EQ(hge->System_GetState(HGE_HWND), nullptr);
    EXPECT_FALSE(hge->Gfx_BeginScene());
    hge->System_Shutdown();
    hge->Release();

    // The next engine starts cleanly once a driver is there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HGE* next = Configured(true);
    ASSERT_TRUE(next->System_Initiate()) << next->System_GetErrorMessage();
    const std::vector<DWORD> pixels = ClearedFrame(next, 0xFF00FF00);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 0xFF00FF00u);
    next->System_Shutdown();
    next->Release();
}

TEST(GlHgeStartup, NoWindowSystemFailsRatherThanRunningUnseen)
{
    // Nothing asked for, and neither an X server nor a Wayland compositor answers: SDL would go on
    // to its offscreen driver, where the game runs with no window at all.
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":4093", 1);
    setenv("WAYLAND_DISPLAY", "no-such-wayland-display", 1);
    HGE* hge = Configured(true);
    EXPECT_FALSE(hge->System_Initiate());
    const std::string error = hge->System_GetErrorMessage();
    EXPECT_NE(error.find("Can't open a window: no window system answered"), std::string::npos) << error;
    EXPECT_EQ(hge->System_GetState(HGE_HWND), nullptr);
    hge->System_Shutdown();
    hge->Release();

    // Asked for by name, the offscreen driver is taken.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HGE* asked = Configured(true);
    EXPECT_TRUE(asked->System_Initiate()) << asked->System_GetErrorMessage();
    asked->System_Shutdown();
    asked->Release();
}

TEST(GlHgeStartup, TheErrorTextIsReadWholeWhileAnotherThreadFails)
{
    // One thread keeps failing (as the drawing thread does when it cannot bind the context) while
    // this one reads the text; the thread sanitizer build sees any unguarded access.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    HGE* hge = Configured(true);
    std::atomic<bool> done(false);
    std::thread failing(
        [&]
        {
            for (int i = 0; i < 50; ++i)
            {
                EXPECT_FALSE(hge->System_Initiate());
            }
            done = true;
        });
    int reads = 0;
    while (!done || reads == 0)
    {
        const std::string text = hge->System_GetErrorMessage();
        EXPECT_TRUE(text.empty() || text.find(": ") != std::string::npos) << text;
        ++reads;
    }
    failing.join();
    EXPECT_NE(std::string(hge->System_GetErrorMessage()), "");
    hge->System_Shutdown();
    hge->Release();
}

TEST(GlHgeStartup, WindowedAndFullScreenAtTheConfiguredSize)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (bool windowed : {true, false})
    {
        SCOPED_TRACE(windowed ? "windowed" : "full screen");
        HGE* hge = Configured(windowed);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        EXPECT_NE(hge->System_GetState(HGE_HWND), nullptr);
        EXPECT_EQ(hge->System_GetState(HGE_WINDOWED), windowed);
        // The window keeps the size it was made with.
        hge->System_SetState(HGE_SCREENWIDTH, 640);
        EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), 200);
        EXPECT_EQ(hge->System_GetState(HGE_SCREENHEIGHT), 100);
        hge->System_SetState(HGE_TITLE, "Renamed");
        EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "Renamed");
        EXPECT_EQ(ClearedFrame(hge, 0xFF0000FF).size(), 200u * 100u);
        hge->System_Shutdown();
        EXPECT_EQ(hge->System_GetState(HGE_HWND), nullptr);
        hge->Release();
    }
}

TEST(GlHgeStartup, DrawingOutsideAScene)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HGE* hge = Configured(true);
    hgeQuad quad{};
    EXPECT_DEATH(hge->Gfx_Clear(0), "Gfx_Clear outside a scene");
    EXPECT_DEATH(hge->Gfx_RenderQuad(&quad), "Gfx_RenderQuad outside a scene");
    EXPECT_DEATH(hge->Gfx_EndScene(), "Gfx_EndScene without Gfx_BeginScene");
    ASSERT_TRUE(hge->System_Initiate());
    EXPECT_DEATH(hge->Gfx_RenderQuad(&quad), "Gfx_RenderQuad outside a scene");
    EXPECT_DEATH(hge->Gfx_BeginScene(1), "Render targets are not supported");
    hge->System_Shutdown();
    hge->Release();
}
