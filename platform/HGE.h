#pragma once
// The game's 2D engine interface: window, scenes of textured quads, textures. The game was
// written against this set of calls and still uses them by name; behind them stand two back
// ends of our own: an SDL2 window with an OpenGL 3.3 core context (hgeCreate), and a recording
// one for tests that draws nothing and keeps every call (hgeCreateRecording, RecordingHge.h).
//
// One engine exists per process. hgeCreate hands out that engine (creating the real one when
// none exists) and counts a reference; Release drops one and the last one deletes it. A test
// that wants the recording engine creates it first: every later hgeCreate, including the ones
// that sprites, fonts and the game's start-up make, then hands out the recording engine.
//
// Threads. The window is made on the main thread in System_Initiate. GL is used only between
// Gfx_BeginScene and Gfx_EndScene, on the one thread that draws (the render thread); the GL
// context is made current there for the scene and released again at its end. Texture_Load may
// run on any thread (main, loading threads): it reads the file at once and queues the upload,
// which the drawing thread performs at the start of its next scene; block-compressed (DXT)
// textures stay compressed on the device where the driver has S3TC, and once uploaded no copy
// of a texture stays on the CPU except for one locked for reading (Texture_Lock). Texture_Free may also run
// on any thread; the GL texture is deleted at the next scene or at System_Shutdown.
//
// Coordinates are screen pixels, origin top-left, y down. Colours are 0xAARRGGBB.
#include "DataOrigin.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

typedef uint32_t DWORD;
// A texture handle; 0 is "no texture" (an untextured quad, or a failed load).
typedef DWORD HTEXTURE;
// The window handle as the input layer and the message pump take it; null with no window.
typedef SDL_Window* HWND;

#define HGE_VERSION 0x180

#define ARGB(a, r, g, b) ((DWORD(a) << 24) + (DWORD(r) << 16) + (DWORD(g) << 8) + DWORD(b))
#define GETA(col) (((col) >> 24) & 0xFF)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col)&0xFF)
#define SETA(col, a) (((col)&0x00FFFFFF) + (DWORD(a) << 24))
#define SETR(col, r) (((col)&0xFF00FFFF) + (DWORD(r) << 16))
#define SETG(col, g) (((col)&0xFFFF00FF) + (DWORD(g) << 8))
#define SETB(col, b) (((col)&0xFFFFFF00) + DWORD(b))

// Blend modes of a quad, or-ed together: colour (vertex colour times or plus the texel),
// alpha (blended over or added), z-write. The depth buffer is not used by this game, so the
// z-write bit is kept but has no effect.
#define BLEND_COLORMUL 0
#define BLEND_COLORADD 1
#define BLEND_ALPHAADD 0
#define BLEND_ALPHABLEND 2
#define BLEND_NOZWRITE 0
#define BLEND_ZWRITE 4
#define BLEND_DEFAULT (BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE)
#define BLEND_DEFAULT_Z (BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE)

enum hgeBoolState
{
    HGE_WINDOWED,           // windowed (true) or full screen (false); default true
    HGE_HIDEMOUSE,          // hide the system cursor over the window; default true
    HGE_SHOWSPLASH,         // the engine's own splash screen; we have none, kept for the call
    HGE_USESOUND,           // the engine's own sound; we have none (sound is its own system)
    HGE_TEXTUREFILTER,      // bilinear texture filtering (true, default) or nearest texel
    HGE_TEXTURECOMPRESSION, // keep block-compressed (DXT) textures compressed on the device where
                            // the driver can; false decodes them when they are uploaded; default true
    HGE_VSYNC,              // present at the display's refresh rate on Gfx_EndScene: the driver's vsync,
                            // or a limiter at the refresh rate where the driver has none; default true
    HGE_DRAWCHANGES         // draw a frame only where it differs from the last one, the last picture kept
                            // off screen; false draws every frame whole on the window; default true
};

enum hgeIntState
{
    HGE_SCREENWIDTH,  // default 800
    HGE_SCREENHEIGHT, // default 600
    HGE_SCREENBPP     // 32 (16 is taken and treated as 32)
};

enum hgeStringState
{
    HGE_TITLE // window title; default "HGE"
};

enum hgeHwndState
{
    HGE_HWND // the SDL window, null before System_Initiate and on the recording back end
};

struct hgeVertex
{
    float x, y;   // screen position
    float z;      // 0..1; kept, unused (no depth buffer)
    DWORD col;    // 0xAARRGGBB
    float tx, ty; // texture coordinates, 0..1 over the texture; values outside 0..1 are not
                  // supported (small textures share atlas pages, so they would read a neighbour)
};

// Four corners in drawing order: top-left, top-right, bottom-right, bottom-left of the texture
// rectangle. Any winding is drawn (no face culling).
struct hgeQuad
{
    hgeVertex v[4];
    HTEXTURE tex;
    int blend;
};

class HGE
{
public:
    // Drops one reference; the last one shuts the engine down (if needed) and deletes it.
    virtual void Release() = 0;

    // Main thread. Opens the window (and, on the real back end, the GL context) with the
    // states set so far. False, with System_GetErrorMessage set, when that fails.
    virtual bool System_Initiate() = 0;
    // Main thread, after the drawing thread has stopped. Frees every texture and closes the window.
    virtual void System_Shutdown() = 0;
    virtual const char* System_GetErrorMessage() = 0;

    // States are set before System_Initiate; later changes of the window states are ignored
    // except HGE_TITLE, HGE_HIDEMOUSE, HGE_TEXTUREFILTER, HGE_VSYNC and HGE_DRAWCHANGES.
    virtual void System_SetState(hgeBoolState aState, bool aValue) = 0;
    virtual void System_SetState(hgeIntState aState, int aValue) = 0;
    virtual void System_SetState(hgeStringState aState, const char* aValue) = 0;
    virtual bool System_GetState(hgeBoolState aState) = 0;
    virtual int System_GetState(hgeIntState aState) = 0;
    virtual const char* System_GetState(hgeStringState aState) = 0;
    virtual HWND System_GetState(hgeHwndState aState) = 0;

    // Drawing thread only. aTarget must be 0 (the screen): render targets are not supported.
    virtual bool Gfx_BeginScene(HTEXTURE aTarget = 0) = 0;
    virtual void Gfx_Clear(DWORD aColour) = 0;
    virtual void Gfx_RenderQuad(const hgeQuad* aQuad) = 0;
    // Shows the frame. When a capture was asked for, the frame is read back first.
    virtual void Gfx_EndScene() = 0;

    // Reads back what the current scene has drawn so far, row by row from the top, as
    // 0xAARRGGBB; width x height of the screen. Drawing thread, between BeginScene and
    // EndScene. False on the recording back end (it draws nothing).
    virtual bool Gfx_ReadPixels(std::vector<DWORD>& aPixels) = 0;
    // Any thread: the next Gfx_EndScene copies its frame (as Gfx_ReadPixels) before showing it.
    virtual void Gfx_RequestCapture() = 0;
    // Any thread: hands over the last captured frame and returns true, or false when no frame
    // has been captured since the last request. Poll it after Gfx_RequestCapture.
    virtual bool Gfx_TakeCapture(std::vector<DWORD>& aPixels) = 0;
    // Any thread: the number of scenes ended so far.
    virtual uint64_t Gfx_GetFrameCount() = 0;

    // Any thread. Decodes a DDS file (aSize 0: aFileName is a game path, resolved as the
    // game's data paths are; aSize > 0: aFileName points at aSize bytes of a DDS file in
    // memory). 0 when the file is missing or cannot be decoded, with one warning that names the
    // path as given and, when the caller knows it, aOrigin: where the data named the file (read
    // during the call only). Mipmaps are not made.
    virtual HTEXTURE Texture_Load(const char* aFileName, DWORD aSize = 0, bool aMipmap = false,
                                  const platform::DataOrigin& aOrigin = platform::DataOrigin()) = 0;
    // Any thread. A texture made from aWidth x aHeight pixels (0xAARRGGBB, rows from the top).
    virtual HTEXTURE Texture_Create(const DWORD* aPixels, int aWidth, int aHeight) = 0;
    // Any thread. 0 is ignored; a texture still locked is freed all the same.
    virtual void Texture_Free(HTEXTURE aTexture) = 0;
    // The size as the device holds it; textures keep their own size (no power-of-two border),
    // so aOriginal changes nothing. 0 for an unknown handle.
    virtual int Texture_GetWidth(HTEXTURE aTexture, bool aOriginal = false) = 0;
    virtual int Texture_GetHeight(HTEXTURE aTexture, bool aOriginal = false) = 0;
    // A read-only view of the decoded pixels, 0xAARRGGBB, width x height, row stride = width,
    // valid until Texture_Free (the texture keeps a CPU copy for it from the first lock on). Only the whole
    // texture can be locked (aWidth and aHeight 0, aLeft and aTop 0) and only for reading. Null for an
    // unknown handle.
    virtual const DWORD* Texture_Lock(HTEXTURE aTexture, bool aReadOnly = true, int aLeft = 0, int aTop = 0,
                                      int aWidth = 0, int aHeight = 0) = 0;
    virtual void Texture_Unlock(HTEXTURE aTexture) = 0;

protected:
    virtual ~HGE() = default;
};

// Every user of the interface makes or shares the engine through hgeCreate.
#include "HgeCreate.h"
