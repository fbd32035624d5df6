#include "GlHge.h"

#include "Assert.h"
#include "EngineInstance.h"
#include "TextureStore.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

// GL entry points, fetched through SDL once the context exists (core profile: nothing may be
// taken from the system library directly).
#define GL_FUNCTIONS(X)                                                                                      \
    X(PFNGLGETSTRINGPROC, glGetString)                                                                       \
    X(PFNGLGETERRORPROC, glGetError)                                                                         \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                         \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                     \
    X(PFNGLCLEARPROC, glClear)                                                                               \
    X(PFNGLENABLEPROC, glEnable)                                                                             \
    X(PFNGLDISABLEPROC, glDisable)                                                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                   \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                   \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                               \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                               \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                               \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                     \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                                                   \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                                                   \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                                                       \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                         \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                 \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                   \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                       \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                     \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                       \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                                       \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                     \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                           \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, glDrawElementsBaseVertex)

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

namespace
{
// Quads of one draw call at most (the size of the shared index buffer), and quads kept before
// the frame's vertices are sent even though nothing asked for it.
constexpr int BATCH_QUADS = 4096;
constexpr size_t MAX_PENDING_QUADS = 65536;
// The game draws depth-sorted sprites whose pictures are each a texture of their own, so runs of
// one texture are short and every texture switch would cost a draw call. Small textures are
// therefore packed into shared atlas pages (each with a one-texel border that repeats its edge,
// so filtering at a sprite's edge sees what clamping would); only large ones stay alone.
constexpr int ATLAS_SIZE = 2048;
constexpr int ATLAS_MAX_TEXTURE = 256;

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

// A run of quads with one GL texture and blend mode: one draw call.
struct DrawCommand
{
    GLuint myTexture;
    int myBlend;
    GLint myFirstVertex;
    GLsizei myQuads;
};

// Where a texture lives on the GPU: its own GL texture (page -1) or a rectangle of an atlas
// page; texture coordinates 0..1 of the texture map to myU0 + u * myUScale.
struct GlTexture
{
    GLuint myName;
    int myPage;
    float myU0, myV0, myUScale, myVScale;
};

// An atlas page filled shelf by shelf; emptied (and refilled from the top) once the last
// texture on it is freed.
struct AtlasPage
{
    GLuint myName;
    int myShelfX, myShelfY, myShelfHeight;
    int myLiveTextures;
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
    bool mySamplerLinear = true;
    int mySwapInterval = -1;
    std::unordered_map<HTEXTURE, GlTexture> myGlTextures;
    std::vector<AtlasPage> myPages;
    GlTexture myWhite{};
    std::vector<TextureStore::Change> myChanges;
    // The quads of the scene not yet sent, and the runs they fall into.
    std::vector<GlVertex> myVertices;
    std::vector<DrawCommand> myCommands;
    // The last quad's texture and blend: the next quad like it skips the look-ups.
    HTEXTURE myBatchTexture = ~0u;
    int myBatchBlend = -1;
    GlTexture myBatchPlace{};
    GLuint myBoundTexture = 0;
    int myAppliedBlend = -1;

    bool LoadFunctions()
    {
#define LOAD_GL(type, name)                                                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                             \
    if (name == nullptr)                                                                                     \
    {                                                                                                        \
        return false;                                                                                        \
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
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(8));
        // GL_BGRA as the size reads the ARGB word's bytes (B, G, R, A in memory) as RGBA.
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                              reinterpret_cast<void*>(16));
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

        // Untextured quads sample one white texel: they join the runs of the atlas.
        const DWORD white = 0xFFFFFFFF;
        myWhite = Upload(&white, 1, 1);
        myWhite.myU0 += myWhite.myUScale * 0.5f;
        myWhite.myV0 += myWhite.myVScale * 0.5f;
        myWhite.myUScale = 0.0f;
        myWhite.myVScale = 0.0f;
        myVertices.reserve(MAX_PENDING_QUADS * 4);
        myHasObjects = true;
    }

    void SetFilter(bool aLinear)
    {
        mySamplerLinear = aLinear;
        const GLint filter = aLinear ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(mySampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(mySampler, GL_TEXTURE_MAG_FILTER, filter);
    }

    void Bind(GLuint aName)
    {
        if (aName != myBoundTexture)
        {
            glBindTexture(GL_TEXTURE_2D, aName);
            myBoundTexture = aName;
        }
    }

    GLuint NewTexture(int aWidth, int aHeight, const DWORD* aPixels)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        Bind(name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     aPixels);
        return name;
    }

    // A free spot of aWidth x aHeight texels on some atlas page (a new page when none has room).
    int PlaceInAtlas(int aWidth, int aHeight, int& aX, int& aY)
    {
        for (size_t i = 0;; ++i)
        {
            if (i == myPages.size())
            {
                myPages.push_back({NewTexture(ATLAS_SIZE, ATLAS_SIZE, nullptr), 0, 0, 0, 0});
            }
            AtlasPage& page = myPages[i];
            if (page.myShelfX + aWidth > ATLAS_SIZE)
            {
                page.myShelfX = 0;
                page.myShelfY += page.myShelfHeight;
                page.myShelfHeight = 0;
            }
            if (page.myShelfY + aHeight <= ATLAS_SIZE)
            {
                aX = page.myShelfX;
                aY = page.myShelfY;
                page.myShelfX += aWidth;
                page.myShelfHeight = std::max(page.myShelfHeight, aHeight);
                ++page.myLiveTextures;
                return int(i);
            }
        }
    }

    GlTexture Upload(const DWORD* aPixels, int aWidth, int aHeight)
    {
        if (aWidth > ATLAS_MAX_TEXTURE || aHeight > ATLAS_MAX_TEXTURE)
        {
            return {NewTexture(aWidth, aHeight, aPixels), -1, 0.0f, 0.0f, 1.0f, 1.0f};
        }
        const int paddedWidth = aWidth + 2;
        const int paddedHeight = aHeight + 2;
        std::vector<DWORD> padded(size_t(paddedWidth) * size_t(paddedHeight));
        for (int y = 0; y < paddedHeight; ++y)
        {
            const int sourceY = std::min(std::max(y - 1, 0), aHeight - 1);
            for (int x = 0; x < paddedWidth; ++x)
            {
                const int sourceX = std::min(std::max(x - 1, 0), aWidth - 1);
                padded[size_t(y) * size_t(paddedWidth) + size_t(x)] =
                    aPixels[size_t(sourceY) * size_t(aWidth) + size_t(sourceX)];
            }
        }
        int x = 0;
        int y = 0;
        const int page = PlaceInAtlas(paddedWidth, paddedHeight, x, y);
        Bind(myPages[size_t(page)].myName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, paddedWidth, paddedHeight, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, padded.data());
        const float size = float(ATLAS_SIZE);
        return {myPages[size_t(page)].myName,
                page,
                (x + 1) / size,
                (y + 1) / size,
                aWidth / size,
                aHeight / size};
    }

    void Forget(const GlTexture& aTexture)
    {
        if (aTexture.myPage < 0)
        {
            glDeleteTextures(1, &aTexture.myName);
            myBoundTexture = myBoundTexture == aTexture.myName ? 0 : myBoundTexture;
            return;
        }
        AtlasPage& page = myPages[size_t(aTexture.myPage)];
        if (--page.myLiveTextures == 0)
        {
            page.myShelfX = page.myShelfY = page.myShelfHeight = 0;
        }
    }

    void ApplyTextureChanges(TextureStore& aStore)
    {
        aStore.TakeChanges(myChanges);
        for (const TextureStore::Change& change : myChanges)
        {
            auto found = myGlTextures.find(change.myHandle);
            if (found != myGlTextures.end())
            {
                Forget(found->second);
                myGlTextures.erase(found);
            }
            if (change.myTexture)
            {
                myGlTextures[change.myHandle] = Upload(change.myTexture->myPixels.data(),
                                                       change.myTexture->myWidth, change.myTexture->myHeight);
            }
        }
        myChanges.clear();
        myBatchTexture = ~0u;
    }

    void ApplyBlend(int aBlend)
    {
        if ((aBlend & BLEND_ALPHABLEND) != (myAppliedBlend & BLEND_ALPHABLEND) || myAppliedBlend < 0)
        {
            glBlendFuncSeparate(GL_SRC_ALPHA, (aBlend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE,
                                GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if ((aBlend & BLEND_COLORADD) != (myAppliedBlend & BLEND_COLORADD) || myAppliedBlend < 0)
        {
            glUniform1i(myColourAddUniform, (aBlend & BLEND_COLORADD) ? 1 : 0);
        }
        myAppliedBlend = aBlend;
    }

    // Sends the pending quads in one upload and draws their runs.
    void Flush()
    {
        if (myVertices.empty())
        {
            return;
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(myVertices.size() * sizeof(GlVertex)), myVertices.data(),
                     GL_STREAM_DRAW);
        for (const DrawCommand& command : myCommands)
        {
            Bind(command.myTexture);
            if (command.myBlend != myAppliedBlend)
            {
                ApplyBlend(command.myBlend);
            }
            glDrawElementsBaseVertex(GL_TRIANGLES, command.myQuads * 6, GL_UNSIGNED_INT, nullptr,
                                     command.myFirstVertex);
        }
        myVertices.clear();
        myCommands.clear();
        myBatchTexture = ~0u;
    }

    // Appends aQuad to the open run, or opens a run when its GL texture or blend differs or the
    // run is as long as a draw call may be. Quads whose texture is unknown (never loaded, or
    // freed) are dropped.
    void AddQuad(const hgeQuad& aQuad, TextureStore& aStore)
    {
        if (aQuad.tex != myBatchTexture || aQuad.blend != myBatchBlend)
        {
            if (aQuad.tex == 0)
            {
                myBatchPlace = myWhite;
            }
            else
            {
                auto found = myGlTextures.find(aQuad.tex);
                if (found == myGlTextures.end())
                {
                    // Loaded after this scene began: upload it now rather than drop the quad. The
                    // pending runs go first, since a texture they use may be deleted here.
                    Flush();
                    ApplyTextureChanges(aStore);
                    found = myGlTextures.find(aQuad.tex);
                    if (found == myGlTextures.end())
                    {
                        return;
                    }
                }
                myBatchPlace = found->second;
            }
            myBatchTexture = aQuad.tex;
            myBatchBlend = aQuad.blend;
        }
        if (myCommands.empty() || myCommands.back().myTexture != myBatchPlace.myName ||
            myCommands.back().myBlend != aQuad.blend || myCommands.back().myQuads >= BATCH_QUADS)
        {
            myCommands.push_back({myBatchPlace.myName, aQuad.blend, GLint(myVertices.size()), 0});
        }
        for (const hgeVertex& v : aQuad.v)
        {
            myVertices.push_back({v.x, v.y, myBatchPlace.myU0 + v.tx * myBatchPlace.myUScale,
                                  myBatchPlace.myV0 + v.ty * myBatchPlace.myVScale, v.col});
        }
        ++myCommands.back().myQuads;
        if (myVertices.size() >= MAX_PENDING_QUADS * 4)
        {
            Flush();
        }
    }
};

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
        // SDL's video stays up (the event pump may still run, and the GL library stays loaded).
        SDL_DestroyWindow(myWindow);
        myWindow = nullptr;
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
    gl.myBoundTexture = 0;
    gl.myAppliedBlend = -1;
    return true;
}

void GlHge::Gfx_Clear(DWORD aColour)
{
    ASSERT(myRender && myRender->myInScene && "Gfx_Clear outside a scene");
    GlRenderState& gl = *myRender;
    gl.Flush();
    gl.glClearColor(GETR(aColour) / 255.0f, GETG(aColour) / 255.0f, GETB(aColour) / 255.0f,
                    GETA(aColour) / 255.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

void GlHge::Gfx_RenderQuad(const hgeQuad* aQuad)
{
    ASSERT(myRender && myRender->myInScene && "Gfx_RenderQuad outside a scene");
    GlRenderState& gl = *myRender;
    if (aQuad != nullptr)
    {
        gl.AddQuad(*aQuad, *myTextures);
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
    ASSERT(myRender && myRender->myInScene && "Gfx_EndScene without Gfx_BeginScene");
    GlRenderState& gl = *myRender;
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

const DWORD* GlHge::Texture_Lock(HTEXTURE aTexture, bool aReadOnly, int aLeft, int aTop, int aWidth,
                                 int aHeight)
{
    ASSERT(aReadOnly && aLeft == 0 && aTop == 0 && aWidth == 0 && aHeight == 0 &&
           "Only whole textures can be locked, and only for reading");
    return myTextures->GetPixels(aTexture);
}

void GlHge::Texture_Unlock(HTEXTURE) {}
