#pragma once
// The real engine back end: an SDL2 window and an OpenGL 3.3 core context, made on the main
// thread in System_Initiate; the context is made current on the drawing thread for each scene
// (Gfx_BeginScene to Gfx_EndScene) and released at its end, so that GL is never current on two
// threads and shutdown can delete it from the main thread. Quads are batched by texture and
// blend mode (GlBatcher) and drawn alpha-blended without face culling; textures live in atlas
// pages (GlTextureAtlas). Textures are read on the loading
// thread (TextureStore) and uploaded by the drawing thread when its next scene begins, DXT ones
// compressed where the driver has S3TC.
// Works on a desktop, under Xvfb and with SDL_VIDEODRIVER=offscreen (EGL, no X server).
// Made by hgeCreate; see HGE.h for the threading rules.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "EngineStates.h"
#include "HGE.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TextureStore;
struct GlRenderState;

class GlHge : public HGE
{
public:
    GlHge();

    void Release() override;
    bool System_Initiate() override;
    void System_Shutdown() override;
    const char* System_GetErrorMessage() override;
    void System_SetState(hgeBoolState aState, bool aValue) override;
    void System_SetState(hgeIntState aState, int aValue) override;
    void System_SetState(hgeStringState aState, const char* aValue) override;
    bool System_GetState(hgeBoolState aState) override;
    int System_GetState(hgeIntState aState) override;
    const char* System_GetState(hgeStringState aState) override;
    HWND System_GetState(hgeHwndState aState) override;
    bool Gfx_BeginScene(HTEXTURE aTarget = 0) override;
    void Gfx_Clear(DWORD aColour) override;
    void Gfx_RenderQuad(const hgeQuad* aQuad) override;
    void Gfx_EndScene() override;
    bool Gfx_ReadPixels(std::vector<DWORD>& aPixels) override;
    void Gfx_RequestCapture() override;
    bool Gfx_TakeCapture(std::vector<DWORD>& aPixels) override;
    uint64_t Gfx_GetFrameCount() override;
    HTEXTURE Texture_Load(const char* aFileName, DWORD aSize = 0, bool aMipmap = false,
                          const platform::DataOrigin& aOrigin = platform::DataOrigin()) override;
    HTEXTURE Texture_Create(const DWORD* aPixels, int aWidth, int aHeight) override;
    void Texture_Free(HTEXTURE aTexture) override;
    int Texture_GetWidth(HTEXTURE aTexture, bool aOriginal = false) override;
    int Texture_GetHeight(HTEXTURE aTexture, bool aOriginal = false) override;
    const DWORD* Texture_Lock(HTEXTURE aTexture, bool aReadOnly = true, int aLeft = 0, int aTop = 0,
                              int aWidth = 0, int aHeight = 0) override;
    void Texture_Unlock(HTEXTURE aTexture) override;

private:
    ~GlHge() override;
    bool Fail(const std::string& aWhat);
    void ReadFrame(std::vector<DWORD>& aPixels);

    EngineStates myStates;
    // Written by whichever thread fails (the drawing thread when it cannot bind the context), read
    // by any: always under the mutex.
    std::string myError;
    mutable std::mutex myErrorMutex;
    // Fixed from System_Initiate on.
    int myScreenWidth;
    int myScreenHeight;
    std::atomic<bool> myIsInitiated;
    std::atomic<bool> myCaptureRequested;
    std::atomic<uint64_t> myFrameCount;

    SDL_Window* myWindow;
    void* myContext;
    int myDrawableWidth;
    int myDrawableHeight;
    std::unique_ptr<TextureStore> myTextures;
    // Drawing-thread state: GL objects, the GL name of each texture, the batch.
    std::unique_ptr<GlRenderState> myRender;

    std::mutex myCaptureMutex;
    std::vector<DWORD> myCapture;
    bool myHasCapture;
};
