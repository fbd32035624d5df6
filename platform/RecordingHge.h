#pragma once
// The engine back end for tests: no window, no GL. It keeps every call that draws or loads, in
// order, so that a test can check what the game drew (which texture, the four corners, the
// colours, the blend) without reading pixels. Textures are decoded for real, so their sizes and
// locked pixels are those of the files. Safe to use from the drawing thread and the test's
// thread at once (one lock around the record).
//
// Create it before anything calls hgeCreate: from then on hgeCreate hands out this engine.
#include "HGE.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class EngineStates;
class TextureStore;

struct RecordedCall
{
    enum Kind
    {
        BEGIN_SCENE,
        CLEAR, // myColour
        QUAD,  // myQuad
        END_SCENE,
        TEXTURE_LOAD,   // myPath as given, myTexture the result (0 when it failed)
        TEXTURE_CREATE, // myTexture
        TEXTURE_FREE    // myTexture
    };
    Kind myKind;
    hgeQuad myQuad;
    DWORD myColour;
    HTEXTURE myTexture;
    std::string myPath;
};

class RecordingHge : public HGE
{
public:
    RecordingHge();

    // A copy of the record so far.
    std::vector<RecordedCall> GetCalls() const;
    // Only the quads, in drawing order, of the record so far.
    std::vector<hgeQuad> GetQuads() const;
    // The quads of the last completed scene (between its BEGIN_SCENE and END_SCENE).
    std::vector<hgeQuad> GetQuadsOfLastScene() const;
    void ClearCalls();
    int GetLiveTextureCount() const;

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
    ~RecordingHge() override;
    void Record(RecordedCall aCall);

    mutable std::mutex myMutex;
    std::vector<RecordedCall> myCalls;
    std::unique_ptr<TextureStore> myTextures;
    std::unique_ptr<EngineStates> myStates;
    uint64_t myFrameCount;
};

// Makes the recording engine the process's engine (none may exist yet) with one reference.
RecordingHge* hgeCreateRecording();
