/*
 * Stands in for a drawing engine by appending a record of each scene, clear, quad and texture call
 * that counts to one list under a mutex, from which the queries are answered by copy. Texture and
 * state calls are passed on to two owned helpers, which that mutex does not cover. Requests for a
 * window or for screen pixels get null or false. The factory function makes the object on the heap
 * and installs it, and Release ends it.
 */
#include "RecordingHge.h"

#include "Assert.h"
#include "EngineInstance.h"
#include "EngineStates.h"
#include "TextureStore.h"

RecordingHge* hgeCreateRecording()
{
    RecordingHge* engine = new RecordingHge();
    platform::InstallEngine(engine);
    return engine;
}

RecordingHge::RecordingHge()
    : myTextures(std::make_unique<TextureStore>()), myStates(std::make_unique<EngineStates>()),
      myFrameCount(0)
{
}

// Defined here because the two helper types are complete only in this file, and unique_ptr needs
// the full type to delete them.
RecordingHge::~RecordingHge() = default;

// Takes the lock itself, so a caller must not hold myMutex already: std::mutex cannot be locked
// twice by one thread.
void RecordingHge::Record(RecordedCall aCall)
{
    std::lock_guard<std::mutex> lock(myMutex);
    myCalls.push_back(std::move(aCall));
}

std::vector<RecordedCall> RecordingHge::GetCalls() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myCalls;
}

std::vector<hgeQuad> RecordingHge::GetQuads() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<hgeQuad> quads;
    for (const RecordedCall& call : myCalls)
    {
        if (call.myKind == RecordedCall::QUAD)
        {
            quads.push_back(call.myQuad);
        }
    }
    return quads;
}

// Searches backwards for the last END_SCENE and from there for its BEGIN_SCENE, so a scene still
// being drawn is skipped. With BEGIN, QUAD, END, BEGIN, QUAD recorded, end stops at 3 and begin at
// 0, and only the quad at index 1 is returned.
std::vector<hgeQuad> RecordingHge::GetQuadsOfLastScene() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<hgeQuad> quads;
    size_t end = myCalls.size();
    while (end > 0 && myCalls[end - 1].myKind != RecordedCall::END_SCENE)
    {
        --end;
    }
    if (end == 0)
    {
        return quads;
    }
    // If ClearCalls ran in the middle of the scene, its BEGIN_SCENE is gone and the search stops
    // at index 0, taking what is left of the scene.
    size_t begin = end - 1;
    while (begin > 0 && myCalls[begin].myKind != RecordedCall::BEGIN_SCENE)
    {
        --begin;
    }
    for (size_t i = begin; i < end; ++i)
    {
        if (myCalls[i].myKind == RecordedCall::QUAD)
        {
            quads.push_back(myCalls[i].myQuad);
        }
    }
    return quads;
}

void RecordingHge::ClearCalls()
{
    std::lock_guard<std::mutex> lock(myMutex);
    myCalls.clear();
}

int RecordingHge::GetLiveTextureCount() const
{
    return myTextures->Count();
}

// The destructor is private, so outside code ends the engine through here. No member may be
// touched after the delete.
void RecordingHge::Release()
{
    if (platform::DropEngineReference(this))
    {
        delete this;
    }
}

bool RecordingHge::System_Initiate()
{
    return true;
}

// The record and the frame count are left alone and can still be read after a shutdown.
void RecordingHge::System_Shutdown()
{
    myTextures->Clear();
}

const char* RecordingHge::System_GetErrorMessage()
{
    return "";
}

void RecordingHge::System_SetState(hgeBoolState aState, bool aValue)
{
    myStates->Set(aState, aValue);
}

void RecordingHge::System_SetState(hgeIntState aState, int aValue)
{
    myStates->Set(aState, aValue);
}

void RecordingHge::System_SetState(hgeStringState aState, const char* aValue)
{
    myStates->Set(aState, aValue);
}

bool RecordingHge::System_GetState(hgeBoolState aState)
{
    return myStates->Get(aState);
}

int RecordingHge::System_GetState(hgeIntState aState)
{
    return myStates->Get(aState);
}

const char* RecordingHge::System_GetState(hgeStringState aState)
{
    return myStates->Get(aState);
}

HWND RecordingHge::System_GetState(hgeHwndState)
{
    return nullptr;
}

bool RecordingHge::Gfx_BeginScene(HTEXTURE aTarget)
{
    ASSERT(aTarget == 0 && "Render targets are not supported");
    Record({RecordedCall::BEGIN_SCENE, {}, 0, 0, {}});
    return true;
}

void RecordingHge::Gfx_Clear(DWORD aColour)
{
    Record({RecordedCall::CLEAR, {}, aColour, 0, {}});
}

void RecordingHge::Gfx_RenderQuad(const hgeQuad* aQuad)
{
    // A null quad leaves no record.
    if (aQuad != nullptr)
    {
        Record({RecordedCall::QUAD, *aQuad, 0, aQuad->tex, {}});
    }
}

void RecordingHge::Gfx_EndScene()
{
    // Record must have let go of the lock before it is taken again for the count.
    Record({RecordedCall::END_SCENE, {}, 0, 0, {}});
    std::lock_guard<std::mutex> lock(myMutex);
    ++myFrameCount;
}

// Nothing is rasterised, so there are no pixels to give; the caller's vector is left untouched.
bool RecordingHge::Gfx_ReadPixels(std::vector<DWORD>&)
{
    return false;
}

void RecordingHge::Gfx_RequestCapture() {}

bool RecordingHge::Gfx_TakeCapture(std::vector<DWORD>&)
{
    return false;
}

uint64_t RecordingHge::Gfx_GetFrameCount()
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myFrameCount;
}

HTEXTURE RecordingHge::Texture_Load(const char* aFileName, DWORD aSize, bool,
                                    const platform::DataOrigin& aOrigin)
{
    // It warns as the GL back end does: the data check hears a picture that does not load here.
    const HTEXTURE texture = myTextures->Load(aFileName, aSize, aOrigin);
    // With a size above 0, aFileName points at the picture's bytes and not at a name, so it must
    // not be read as a string.
    const std::string path = aFileName == nullptr ? std::string() : aSize > 0 ? "<memory>" : aFileName;
    Record({RecordedCall::TEXTURE_LOAD, {}, 0, texture, path});
    return texture;
}

HTEXTURE RecordingHge::Texture_Create(const DWORD* aPixels, int aWidth, int aHeight)
{
    const HTEXTURE texture = myTextures->Create(aPixels, aWidth, aHeight);
    Record({RecordedCall::TEXTURE_CREATE, {}, 0, texture, {}});
    return texture;
}

void RecordingHge::Texture_Free(HTEXTURE aTexture)
{
    // A free that the store turns down is not recorded.
    if (myTextures->Free(aTexture))
    {
        Record({RecordedCall::TEXTURE_FREE, {}, 0, aTexture, {}});
    }
}

int RecordingHge::Texture_GetWidth(HTEXTURE aTexture, bool)
{
    return myTextures->GetWidth(aTexture);
}

int RecordingHge::Texture_GetHeight(HTEXTURE aTexture, bool)
{
    return myTextures->GetHeight(aTexture);
}

const DWORD* RecordingHge::Texture_Lock(HTEXTURE aTexture, bool aReadOnly, int aLeft, int aTop, int aWidth,
                                        int aHeight)
{
    // Zero width and height stand for the whole texture here.
    ASSERT(aReadOnly && aLeft == 0 && aTop == 0 && aWidth == 0 && aHeight == 0 &&
           "Only whole textures can be locked, and only for reading");
    return myTextures->GetPixels(aTexture);
}

// Locks are for reading only, so there is nothing to write back.
void RecordingHge::Texture_Unlock(HTEXTURE) {}
