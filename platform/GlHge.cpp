#include "GlHge.h"

#include "Assert.h"
#include "EngineInstance.h"
#include "TextureStore.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

// GL entry points, fetched through SDL once the context exists (core profile: nothing may be
// taken from the system library directly).
#define GL_FUNCTIONS(X)                                                                            \
    X(PFNGLGETSTRINGPROC, glGetString)                                                             \
    X(PFNGLGETERRORPROC, glGetError)                                                               \
    X(PFNGLVIEWPORTPROC, glViewport)                                                               \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                           \
    X(PFNGLCLEARPROC, glClear)                                                                     \
    X(PFNGLENABLEPROC, glEnable)                                                                   \
    X(PFNGLDISABLEPROC, glDisable)                                                                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                             \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                         \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                     \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                           \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                                         \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                                         \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                                             \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                       \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                     \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                         \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                               \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                       \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                       \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                         \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                             \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                           \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                             \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                 \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                           \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                           \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                           \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                 \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)

namespace
{
constexpr int BATCH_QUADS = 4096;

const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vTexCoord;
out vec4 vColour;
void main()
{
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColour = aColour;
}
)";

const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vTexCoord;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uColourAdd;
out vec4 oColour;
void main()
{
    vec4 texel = texture(uTexture, vTexCoord);
    if (uColourAdd != 0)
        oColour = vec4(min(texel.rgb + vColour.rgb, vec3(1.0)), texel.a * vColour.a);
    else
        oColour = texel * vColour;
}
)";

struct GlVertex
{
    float myX, myY, myU, myV;
    DWORD myColour;
};
} // namespace

struct GlRenderState
{
#define DECLARE_GL(type, name) type name = nullptr;
    GL_FUNCTIONS(DECLARE_GL)
#undef DECLARE_GL

    bool myHasObjects = false;
    bool myInScene = false;
    GLuint myProgram = 0;
    GLint myScreenUniform = -1;
    GLint myColourAddUniform = -1;
    GLuint myVertexArray = 0;
    GLuint myVertexBuffer = 0;
    GLuint myIndexBuffer = 0;
    GLuint mySampler = 0;
    GLuint myWhiteTexture = 0;
    bool mySamplerLinear = true;
    int mySwapInterval = -1;
    std::unordered_map<HTEXTURE, GLuint> myGlTextures;
    std::vector<TextureStore::Change> myChanges;
    std::vector<GlVertex> myBatch;
    HTEXTURE myBatchTexture = 0;
    int myBatchBlend = BLEND_DEFAULT;

    bool LoadFunctions()
    {
#define LOAD_GL(type, name)                                                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                   \
    if (name == nullptr)                                                                           \
    {                                                                                              \
        return false;                                                                              \
    }
        GL_FUNCTIONS(LOAD_GL)
#undef LOAD_GL
        return true;
    }

    GLuint Compile(GLenum aKind, const char* aSource)
    {
        const GLuint shader = glCreateShader(aKind);
        glShaderSource(shader, 1, &aSource, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            char log[1024] = {};
            glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
            std::fprintf(stderr, "GL shader does not compile: %s\n", log);
        }
        ASSERT(ok && "The quad shader does not compile");
        return shader;
    }

    void CreateObjects()
    {
        const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
        myProgram = glCreateProgram();
        glAttachShader(myProgram, vertex);
        glAttachShader(myProgram, fragment);
        glLinkProgram(myProgram);
        GLint ok = 0;
        glGetProgramiv(myProgram, GL_LINK_STATUS, &ok);
        ASSERT(ok && "The quad shader does not link");
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        myScreenUniform = glGetUniformLocation(myProgram, "uScreen");
        myColourAddUniform = glGetUniformLocation(myProgram, "uColourAdd");
        glUseProgram(myProgram);
        glUniform1i(glGetUniformLocation(myProgram, "uTexture"), 0);

        glGenVertexArrays(1, &myVertexArray);
        glBindVertexArray(myVertexArray);
        glGenBuffers(1, &myVertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, myVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(GlVertex) * 4 * BATCH_QUADS, nullptr, GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(8));
        // GL_BGRA as the size reads the ARGB word's bytes (B, G, R, A in memory) as RGBA.
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(16));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);

        std::vector<GLuint> indices(size_t(BATCH_QUADS) * 6);
        for (GLuint q = 0; q < GLuint(BATCH_QUADS); ++q)
        {
            const GLuint base = q * 4;
            const GLuint quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(&indices[q * 6], quad, sizeof(quad));
        }
        glGenBuffers(1, &myIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, myIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);

        glGenSamplers(1, &mySampler);
        glSamplerParameteri(mySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(mySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        SetFilter(true);
        glBindSampler(0, mySampler);

        const DWORD white = 0xFFFFFFFF;
        myWhiteTexture = Upload(&white, 1, 1);
        myBatch.reserve(size_t(BATCH_QUADS) * 4);
        myHasObjects = true;
    }

    void SetFilter(bool aLinear)
    {
        mySamplerLinear = aLinear;
        const GLint filter = aLinear ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(mySampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(mySampler, GL_TEXTURE_MAG_FILTER, filter);
    }

    GLuint Upload(const DWORD* aPixels, int aWidth, int aHeight)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, aPixels);
        myBatchTexture = ~0u; // the binding changed under the batch
        return name;
    }

    void ApplyTextureChanges(TextureStore& aStore)
    {
        aStore.TakeChanges(myChanges);
        for (const TextureStore::Change& change : myChanges)
        {
            auto found = myGlTextures.find(change.myHandle);
            if (found != myGlTextures.end())
            {
                glDeleteTextures(1, &found->second);
                myGlTextures.erase(found);
            }
            if (change.myTexture)
            {
                myGlTextures[change.myHandle] =
                    Upload(change.myTexture->myPixels.data(), change.myTexture->myWidth, change.myTexture->myHeight);
            }
        }
        myChanges.clear();
    }

    void Flush()
    {
        if (myBatch.empty())
        {
            return;
        }
        glBufferData(GL_ARRAY_BUFFER, sizeof(GlVertex) * 4 * BATCH_QUADS, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(myBatch.size() * sizeof(GlVertex)), myBatch.data());
        glDrawElements(GL_TRIANGLES, GLsizei(myBatch.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
        myBatch.clear();
    }

    // Binds what aQuad needs, flushing the batch when that differs from the batch's. False
    // when its texture is unknown (never loaded, or freed).
    bool Prepare(HTEXTURE aTexture, int aBlend, TextureStore& aStore)
    {
        if (aTexture == myBatchTexture && aBlend == myBatchBlend)
        {
            return true;
        }
        GLuint name = myWhiteTexture;
        if (aTexture != 0)
        {
            auto found = myGlTextures.find(aTexture);
            if (found == myGlTextures.end())
            {
                // Loaded after this scene began: upload it now rather than drop the quad.
                Flush();
                ApplyTextureChanges(aStore);
                found = myGlTextures.find(aTexture);
                if (found == myGlTextures.end())
                {
                    return false;
                }
            }
            name = found->second;
        }
        Flush();
        glBindTexture(GL_TEXTURE_2D, name);
        if ((aBlend & BLEND_ALPHABLEND) != (myBatchBlend & BLEND_ALPHABLEND) || myBatchTexture == ~0u)
        {
            glBlendFuncSeparate(GL_SRC_ALPHA, (aBlend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniform1i(myColourAddUniform, (aBlend & BLEND_COLORADD) ? 1 : 0);
        myBatchTexture = aTexture;
        myBatchBlend = aBlend;
        return true;
    }
};

GlHge::GlHge()
    : myScreenWidth(0)
    , myScreenHeight(0)
    , myIsInitiated(false)
    , myCaptureRequested(false)
    , myFrameCount(0)
    , myWindow(nullptr)
    , myContext(nullptr)
    , myDrawableWidth(0)
    , myDrawableHeight(0)
    , myTextures(std::make_unique<TextureStore>())
    , myHasCapture(false)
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
    myError = aWhat + ": " + SDL_GetError();
    std::fprintf(stderr, "%s\n", myError.c_str());
    return false;
}

bool GlHge::System_Initiate()
{
    if (myIsInitiated.load())
    {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return Fail("Can't initialise SDL video");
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
        myWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, myScreenWidth,
                                    myScreenHeight, flags);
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
    myRender = std::make_unique<GlRenderState>();
    if (!myRender->LoadFunctions())
    {
        Fail("OpenGL functions missing");
        System_Shutdown();
        myIsInitiated.store(false);
        return false;
    }
    SDL_GL_GetDrawableSize(myWindow, &myDrawableWidth, &myDrawableHeight);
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
        SDL_DestroyWindow(myWindow);
        myWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    myIsInitiated.store(false);
}

const char* GlHge::System_GetErrorMessage()
{
    return myError.c_str();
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
    GlRenderState& gl = *myRender;
    if (SDL_GL_MakeCurrent(myWindow, static_cast<SDL_GLContext>(myContext)) != 0)
    {
        Fail("Can't bind the OpenGL context to the drawing thread");
        return false;
    }
    if (!gl.myHasObjects)
    {
        gl.CreateObjects();
    }
    const int interval = myStates.Get(HGE_VSYNC) ? 1 : 0;
    if (interval != gl.mySwapInterval)
    {
        SDL_GL_SetSwapInterval(interval);
        gl.mySwapInterval = interval;
    }
    if (myStates.Get(HGE_TEXTUREFILTER) != gl.mySamplerLinear)
    {
        gl.SetFilter(!gl.mySamplerLinear);
    }
    gl.myInScene = true;
    gl.ApplyTextureChanges(*myTextures);
    gl.glViewport(0, 0, myDrawableWidth, myDrawableHeight);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glEnable(GL_BLEND);
    gl.glUseProgram(gl.myProgram);
    gl.glUniform2f(gl.myScreenUniform, float(myScreenWidth), float(myScreenHeight));
    gl.glBindVertexArray(gl.myVertexArray);
    gl.glBindBuffer(GL_ARRAY_BUFFER, gl.myVertexBuffer);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.myBatchTexture = ~0u;
    gl.myBatchBlend = -1;
    return true;
}

void GlHge::Gfx_Clear(DWORD aColour)
{
    GlRenderState& gl = *myRender;
    ASSERT(gl.myInScene && "Gfx_Clear outside a scene");
    gl.Flush();
    gl.glClearColor(GETR(aColour) / 255.0f, GETG(aColour) / 255.0f, GETB(aColour) / 255.0f, GETA(aColour) / 255.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

void GlHge::Gfx_RenderQuad(const hgeQuad* aQuad)
{
    GlRenderState& gl = *myRender;
    ASSERT(gl.myInScene && "Gfx_RenderQuad outside a scene");
    if (aQuad == nullptr || !gl.Prepare(aQuad->tex, aQuad->blend, *myTextures))
    {
        return;
    }
    if (gl.myBatch.size() >= size_t(BATCH_QUADS) * 4)
    {
        gl.Flush();
    }
    for (const hgeVertex& v : aQuad->v)
    {
        gl.myBatch.push_back({v.x, v.y, v.tx, v.ty, v.col});
    }
}

void GlHge::ReadFrame(std::vector<DWORD>& aPixels)
{
    GlRenderState& gl = *myRender;
    gl.Flush();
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
    ReadFrame(aPixels);
    return true;
}

void GlHge::Gfx_EndScene()
{
    GlRenderState& gl = *myRender;
    ASSERT(gl.myInScene && "Gfx_EndScene without Gfx_BeginScene");
    gl.Flush();
    if (myCaptureRequested.exchange(false))
    {
        std::vector<DWORD> frame;
        ReadFrame(frame);
        std::lock_guard<std::mutex> lock(myCaptureMutex);
        myCapture.swap(frame);
        myHasCapture = true;
    }
    SDL_GL_SwapWindow(myWindow);
    gl.myInScene = false;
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

HTEXTURE GlHge::Texture_Load(const char* aFileName, DWORD aSize, bool)
{
    std::string error;
    HTEXTURE texture = 0;
    if (aFileName == nullptr)
    {
        error = "Can't load a texture without a file name";
    }
    else if (aSize > 0)
    {
        texture = myTextures->LoadMemory(reinterpret_cast<const uint8_t*>(aFileName), aSize, error);
    }
    else
    {
        texture = myTextures->LoadFile(aFileName, error);
    }
    if (texture == 0)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return texture;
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

const DWORD* GlHge::Texture_Lock(HTEXTURE aTexture, bool aReadOnly, int aLeft, int aTop, int aWidth, int aHeight)
{
    ASSERT(aReadOnly && aLeft == 0 && aTop == 0 && aWidth == 0 && aHeight == 0 &&
           "Only whole textures can be locked, and only for reading");
    return myTextures->GetPixels(aTexture);
}

void GlHge::Texture_Unlock(HTEXTURE)
{
}
