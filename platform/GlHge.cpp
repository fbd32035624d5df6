#include "GlHge.h"

#include "Assert.h"
#include "EngineInstance.h"
#include "GlBatcher.h"
#include "GlFrameTarget.h"
#include "GlFunctions.h"
#include "GlTextureAtlas.h"
#include "PresentPacer.h"
#include "TextureStore.h"
#include "Warning.h"
#include "WindowSystemErrors.h"

#include <SDL.h>

#include <cstring>

// GL entry points, fetched through SDL once the context exists (core profile: nothing may be
// taken from the system library directly).
#if defined(__SANITIZE_THREAD__)
// Mesa's drivers (the software rasteriser of CI above all) synchronise their worker threads in
// ways ThreadSanitizer cannot follow, the driver not being instrumented; what it reports from
// inside them is about the driver, not about our threads.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:*_dri.so\nrace:libgallium*\n";
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// The GL drivers and SDL keep a few allocations for the life of the process (the drivers stay
// loaded, see System_Initiate), and so does D-Bus, which SDL opens under X11; they are not leaks
// of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2\nleak:*_dri.so\nleak:libgallium*\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libLLVM*"
           "\nleak:libdbus-1\n";
}
#endif

// The drawing thread's GL side: the entry points, where the textures live, the quad batcher, the
// picture the frames are drawn into.
struct GlRenderState
{
    GlFunctions myGl;
    GlTextureAtlas myAtlas{myGl};
    GlBatcher myBatcher{myGl, myAtlas};
    GlFrameTarget myTarget{myGl};
    PresentPacer myPacer;
    bool myInScene = false;
    // This frame is drawn into myTarget, not on the window.
    bool myDrawsOffScreen = false;
    int mySwapInterval = -1;

    explicit GlRenderState(int aRefreshRate) : myPacer(aRefreshRate) {}
};

namespace
{
// When no window system answers (a display that cannot be reached, or one that cuts the
// connection while the game starts), SDL goes on to a driver that shows nothing, and the game
// would run on where no one can see it. Such a driver is taken only when it is asked for
// (SDL_VIDEODRIVER, which SDL reads itself).
bool IsWindowlessDriverTakenUnasked()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool windowless =
        driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return windowless && (asked == nullptr || *asked == '\0');
}
} // namespace

GlHge::GlHge()
    : myScreenWidth(0), myScreenHeight(0), myIsInitiated(false), myCaptureRequested(false), myFrameCount(0),
      myWindow(nullptr), myContext(nullptr), myDrawableWidth(0), myDrawableHeight(0),
      myTextures(std::make_unique<TextureStore>()), myHasCapture(false)
{
    myTextures->SetQueueChanges(true);
}

GlHge::~GlHge()
{
    System_Shutdown();
}

void GlHge::Release()
{
    if (platform::DropEngineReference(this))
    {
        delete this;
    }
}

bool GlHge::Fail(const std::string& aWhat)
{
    const std::string error = aWhat + ": " + SDL_GetError();
    {
        std::lock_guard<std::mutex> lock(myErrorMutex);
        myError = error;
    }
    platform::Warning("window", error);
    return false;
}

bool GlHge::System_Initiate()
{
    if (myIsInitiated.load())
    {
        return true;
    }
    // SDL drops the click that brings a window to the front; a player who clicks a sign on a
    // window in the background means the sign, and would otherwise have to click it twice.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return Fail("Can't initialise SDL video");
    }
    if (IsWindowlessDriverTakenUnasked())
    {
        SDL_SetError("no window system answered, and SDL's '%s' video driver shows no window",
                     SDL_GetCurrentVideoDriver());
        Fail("Can't open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The GL library is loaded once and stays until the process ends: reloading the driver for
    // every window costs time, and a driver unloaded before exit hides what it allocated.
    static const bool ourLibraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!ourLibraryLoaded)
    {
        return Fail("Can't load OpenGL");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    myScreenWidth = myStates.Get(HGE_SCREENWIDTH);
    myScreenHeight = myStates.Get(HGE_SCREENHEIGHT);
    const bool windowed = myStates.Get(HGE_WINDOWED);
    const std::string title = myStates.Get(HGE_TITLE);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (!windowed)
    {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    myWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, myScreenWidth,
                                myScreenHeight, flags);
    if (myWindow == nullptr && !windowed)
    {
        // No mode of that size: cover the desktop instead, the picture scaled to it.
        flags = (flags & ~Uint32(SDL_WINDOW_FULLSCREEN)) | SDL_WINDOW_FULLSCREEN_DESKTOP;
        myWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    myScreenWidth, myScreenHeight, flags);
    }
    if (myWindow == nullptr)
    {
        Fail("Can't create the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    myContext = SDL_GL_CreateContext(myWindow);
    if (myContext == nullptr)
    {
        Fail("Can't create an OpenGL 3.3 core context");
        SDL_DestroyWindow(myWindow);
        myWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_DisplayMode mode{};
    const int refreshRate = SDL_GetWindowDisplayMode(myWindow, &mode) == 0 ? mode.refresh_rate : 0;
    myRender = std::make_unique<GlRenderState>(refreshRate);
    if (!myRender->myGl.Load())
    {
        Fail("OpenGL functions missing");
        System_Shutdown();
        myIsInitiated.store(false);
        return false;
    }
    SDL_GL_GetDrawableSize(myWindow, &myDrawableWidth, &myDrawableHeight);
    platform::WatchWindowSystemErrors(myWindow);
    // The context belongs to the drawing thread from here on.
    SDL_GL_MakeCurrent(myWindow, nullptr);
    SDL_ShowCursor(myStates.Get(HGE_HIDEMOUSE) ? SDL_DISABLE : SDL_ENABLE);
    myIsInitiated.store(true);
    return true;
}

void GlHge::System_Shutdown()
{
    if (myContext != nullptr)
    {
        // Deleting the context deletes its textures, buffers and shaders with it.
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(myContext));
        myContext = nullptr;
    }
    myRender.reset();
    myTextures->Clear();
    if (myWindow != nullptr)
    {
        // SDL's video stays up (the event pump may still run, and the GL library stays loaded).
        SDL_DestroyWindow(myWindow);
        myWindow = nullptr;
    }
    myIsInitiated.store(false);
}

const char* GlHge::System_GetErrorMessage()
{
    // Each reading thread gets a copy of its own, valid until its next call, so a failure on
    // another thread never rewrites the text under its reader.
    thread_local std::string copy;
    std::lock_guard<std::mutex> lock(myErrorMutex);
    copy = myError;
    return copy.c_str();
}

void GlHge::System_SetState(hgeBoolState aState, bool aValue)
{
    myStates.Set(aState, aValue);
    if (aState == HGE_HIDEMOUSE && myIsInitiated.load())
    {
        SDL_ShowCursor(aValue ? SDL_DISABLE : SDL_ENABLE);
    }
}

void GlHge::System_SetState(hgeIntState aState, int aValue)
{
    // The window keeps the size and depth it was made with.
    if (!myIsInitiated.load())
    {
        myStates.Set(aState, aValue);
    }
}

void GlHge::System_SetState(hgeStringState aState, const char* aValue)
{
    myStates.Set(aState, aValue);
    if (aState == HGE_TITLE && myWindow != nullptr)
    {
        SDL_SetWindowTitle(myWindow, myStates.Get(HGE_TITLE));
    }
}

bool GlHge::System_GetState(hgeBoolState aState)
{
    return myStates.Get(aState);
}

int GlHge::System_GetState(hgeIntState aState)
{
    return myStates.Get(aState);
}

const char* GlHge::System_GetState(hgeStringState aState)
{
    return myStates.Get(aState);
}

HWND GlHge::System_GetState(hgeHwndState aState)
{
    return aState == HGE_HWND ? myWindow : nullptr;
}

bool GlHge::Gfx_BeginScene(HTEXTURE aTarget)
{
    ASSERT(aTarget == 0 && "Render targets are not supported");
    if (!myIsInitiated.load() || myRender->myInScene)
    {
        return false;
    }
    GlRenderState& render = *myRender;
    if (SDL_GL_MakeCurrent(myWindow, static_cast<SDL_GLContext>(myContext)) != 0)
    {
        Fail("Can't bind the OpenGL context to the drawing thread");
        return false;
    }
    GlBatcher& batcher = render.myBatcher;
    if (!batcher.HasObjects())
    {
        batcher.CreateObjects();
    }
    const int interval = myStates.Get(HGE_VSYNC) ? 1 : 0;
    if (interval != render.mySwapInterval)
    {
        // A driver without vsync refuses the interval (a virtual X server's); one may take it and
        // not wait all the same (an offscreen surface's): the pacer finds that out and stands in.
        const bool taken = SDL_GL_SetSwapInterval(interval) == 0;
        render.mySwapInterval = interval;
        render.myPacer.SetDriverWaits(interval == 1 && taken);
        render.myPacer.Forget();
    }
    if (myStates.Get(HGE_TEXTUREFILTER) != batcher.IsFilterLinear())
    {
        batcher.SetFilter(!batcher.IsFilterLinear());
    }
    render.myInScene = true;
    bool isNewPicture = false;
    const bool drewOffScreen = render.myDrawsOffScreen;
    render.myDrawsOffScreen = myStates.Get(HGE_DRAWCHANGES) &&
                              render.myTarget.Bind(myDrawableWidth, myDrawableHeight, isNewPicture);
    if (!render.myDrawsOffScreen || !drewOffScreen || isNewPicture)
    {
        // The window's back buffer holds nothing sure after a swap.
        batcher.ForgetPicture();
    }
    render.myAtlas.ForgetBinding();
    batcher.SetTextureCompression(myStates.Get(HGE_TEXTURECOMPRESSION));
    batcher.ApplyTextureChanges(*myTextures);
    const GlFunctions& gl = render.myGl;
    gl.glViewport(0, 0, myDrawableWidth, myDrawableHeight);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glEnable(GL_BLEND);
    batcher.BeginScene(myScreenWidth, myScreenHeight, myDrawableWidth, myDrawableHeight);
    return true;
}

void GlHge::Gfx_Clear(DWORD aColour)
{
    ASSERT(myRender && myRender->myInScene && "Gfx_Clear outside a scene");
    myRender->myBatcher.AddClear(aColour);
}

void GlHge::Gfx_RenderQuad(const hgeQuad* aQuad)
{
    ASSERT(myRender && myRender->myInScene && "Gfx_RenderQuad outside a scene");
    if (aQuad != nullptr)
    {
        myRender->myBatcher.AddQuad(*aQuad, *myTextures);
    }
}

void GlHge::ReadFrame(std::vector<DWORD>& aPixels)
{
    const GlFunctions& gl = myRender->myGl;
    const int width = myDrawableWidth;
    const int height = myDrawableHeight;
    std::vector<DWORD> bottomUp(size_t(width) * size_t(height));
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
    aPixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
    {
        const DWORD* from = &bottomUp[size_t(height - 1 - y) * size_t(width)];
        DWORD* to = &aPixels[size_t(y) * size_t(width)];
        for (int x = 0; x < width; ++x)
        {
            // The screen is opaque whatever alpha the frame buffer kept.
            to[x] = from[x] | 0xFF000000;
        }
    }
}

bool GlHge::Gfx_ReadPixels(std::vector<DWORD>& aPixels)
{
    if (!myIsInitiated.load() || !myRender->myInScene)
    {
        return false;
    }
    myRender->myBatcher.DrawNow();
    ReadFrame(aPixels);
    return true;
}

void GlHge::Gfx_EndScene()
{
    ASSERT(myRender && myRender->myInScene && "Gfx_EndScene without Gfx_BeginScene");
    GlRenderState& render = *myRender;
    render.myBatcher.FinishFrame();
    if (myCaptureRequested.exchange(false))
    {
        std::vector<DWORD> frame;
        ReadFrame(frame);
        std::lock_guard<std::mutex> lock(myCaptureMutex);
        myCapture.swap(frame);
        myHasCapture = true;
    }
    if (render.myDrawsOffScreen)
    {
        render.myTarget.Present();
    }
    const bool paced = render.mySwapInterval == 1;
    if (paced)
    {
        render.myPacer.BeforeSwap();
    }
    SDL_GL_SwapWindow(myWindow);
    if (paced)
    {
        render.myPacer.AfterSwap();
    }
    render.myInScene = false;
    SDL_GL_MakeCurrent(myWindow, nullptr);
    myFrameCount.fetch_add(1);
}

void GlHge::Gfx_RequestCapture()
{
    {
        std::lock_guard<std::mutex> lock(myCaptureMutex);
        myHasCapture = false;
    }
    myCaptureRequested.store(true);
}

bool GlHge::Gfx_TakeCapture(std::vector<DWORD>& aPixels)
{
    std::lock_guard<std::mutex> lock(myCaptureMutex);
    if (!myHasCapture)
    {
        return false;
    }
    aPixels.swap(myCapture);
    myCapture.clear();
    myHasCapture = false;
    return true;
}

uint64_t GlHge::Gfx_GetFrameCount()
{
    return myFrameCount.load();
}

HTEXTURE GlHge::Texture_Load(const char* aFileName, DWORD aSize, bool, const platform::DataOrigin& aOrigin)
{
    return myTextures->Load(aFileName, aSize, aOrigin);
}

HTEXTURE GlHge::Texture_Create(const DWORD* aPixels, int aWidth, int aHeight)
{
    return myTextures->Create(aPixels, aWidth, aHeight);
}

void GlHge::Texture_Free(HTEXTURE aTexture)
{
    myTextures->Free(aTexture);
}

int GlHge::Texture_GetWidth(HTEXTURE aTexture, bool)
{
    return myTextures->GetWidth(aTexture);
}

int GlHge::Texture_GetHeight(HTEXTURE aTexture, bool)
{
    return myTextures->GetHeight(aTexture);
}

const DWORD* GlHge::Texture_Lock(HTEXTURE aTexture, bool aReadOnly, int aLeft, int aTop, int aWidth,
                                 int aHeight)
{
    ASSERT(aReadOnly && aLeft == 0 && aTop == 0 && aWidth == 0 && aHeight == 0 &&
           "Only whole textures can be locked, and only for reading");
    return myTextures->GetPixels(aTexture);
}

void GlHge::Texture_Unlock(HTEXTURE) {}
