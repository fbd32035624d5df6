/*
 * Collects a scene's quads and clears as vertices and draw commands and replays them in order
 * through one shader. CreateObjects must come first, BeginScene sets up the GL state, and
 * FinishFrame draws. AddQuad finds the texture in the atlas, extends the last command or opens a
 * new one, and records the quad in FrameDamage, which tells FinishFrame to redraw everything, some
 * rectangles or nothing. The bound sampler, the applied blend and the batch's texture are cached
 * to spare calls, so the caches must be reset wherever the real state may have changed.
 */
#include "GlBatcher.h"

#include "Assert.h"
#include "GlTextureAtlas.h"
#include "Warning.h"

#include <cmath>
#include <cstring>

namespace
{
// Quads of one draw call at most (the size of the shared index buffer), and quads kept before
// the frame's vertices are sent even though nothing asked for it.
constexpr int BATCH_QUADS = 4096;
// At this count, 262144 vertices, AddQuad draws what is pending, which bounds the memory a frame
// can take.
constexpr size_t MAX_PENDING_QUADS = 65536;

// Maps screen pixels to clip space with y turned over: on an 800 x 600 screen (0, 0) goes to (-1,
// 1) and (800, 600) to (1, -1).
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

// uColourAdd changes only how the colours combine, alpha being multiplied either way: a texel of
// 0.6 with a vertex colour of 0.5 gives 1.0 when added, held at the limit, and 0.3 when
// multiplied.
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
} // namespace

GlBatcher::GlBatcher(GlFunctions& aGl, GlTextureAtlas& aAtlas) : myGl(aGl), myAtlas(aAtlas) {}

GLuint GlBatcher::Compile(GLenum aKind, const char* aSource)
{
    const GLuint shader = myGl.glCreateShader(aKind);
    myGl.glShaderSource(shader, 1, &aSource, nullptr);
    myGl.glCompileShader(shader);
    GLint ok = 0;
    myGl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        myGl.glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        // The driver's log goes out before the assertion, whose own text is fixed.
        platform::Warning("graphics", std::string("GL shader does not compile: ") + log);
    }
    ASSERT(ok && "The quad shader does not compile");
    return shader;
}

void GlBatcher::CreateObjects()
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    myProgram = myGl.glCreateProgram();
    myGl.glAttachShader(myProgram, vertex);
    myGl.glAttachShader(myProgram, fragment);
    myGl.glLinkProgram(myProgram);
    GLint ok = 0;
    myGl.glGetProgramiv(myProgram, GL_LINK_STATUS, &ok);
    ASSERT(ok && "The quad shader does not link");
    // The linked program keeps what it needs; a shader still attached is only marked and goes when
    // the program does.
    myGl.glDeleteShader(vertex);
    myGl.glDeleteShader(fragment);
    myScreenUniform = myGl.glGetUniformLocation(myProgram, "uScreen");
    myColourAddUniform = myGl.glGetUniformLocation(myProgram, "uColourAdd");
    myGl.glUseProgram(myProgram);
    // glUniform1i writes to the program in use, so this must follow glUseProgram. Unit 0 is also
    // where the samplers are bound.
    myGl.glUniform1i(myGl.glGetUniformLocation(myProgram, "uTexture"), 0);

    myGl.glGenVertexArrays(1, &myVertexArray);
    myGl.glBindVertexArray(myVertexArray);
    myGl.glGenBuffers(1, &myVertexBuffer);
    myGl.glBindBuffer(GL_ARRAY_BUFFER, myVertexBuffer);
    // The offsets 0, 8 and 16 are the bytes of Vertex: two floats of position, two of texture
    // coordinates, then the colour. A change to that struct must be repeated here. Each call also
    // ties its attribute to the buffer bound to GL_ARRAY_BUFFER at that moment.
    myGl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    myGl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    // GL_BGRA as the size reads the ARGB word's bytes (B, G, R, A in memory) as RGBA.
    myGl.glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                               reinterpret_cast<void*>(16));
    myGl.glEnableVertexAttribArray(0);
    myGl.glEnableVertexAttribArray(1);
    myGl.glEnableVertexAttribArray(2);

    std::vector<GLuint> indices(size_t(BATCH_QUADS) * 6);
    // Two triangles for each quad, sharing the diagonal from corner 0 to corner 2: quad 1 gets 4,
    // 5, 6 and 4, 6, 7.
    for (GLuint q = 0; q < GLuint(BATCH_QUADS); ++q)
    {
        const GLuint base = q * 4;
        const GLuint quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::memcpy(&indices[q * 6], quad, sizeof(quad));
    }
    myGl.glGenBuffers(1, &myIndexBuffer);
    // The index buffer's binding belongs to the vertex array bound above, so BeginScene gets it
    // back by binding the vertex array alone.
    myGl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, myIndexBuffer);
    myGl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                      GL_STATIC_DRAW);

    myGl.glGenSamplers(1, &mySampler);
    myGl.glSamplerParameteri(mySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    myGl.glSamplerParameteri(mySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilter(true);
    // This sampler stays on nearest, while mySampler follows SetFilter.
    myGl.glGenSamplers(1, &myNearestSampler);
    myGl.glSamplerParameteri(myNearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    myGl.glSamplerParameteri(myNearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    myGl.glSamplerParameteri(myNearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    myGl.glSamplerParameteri(myNearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    myGl.glBindSampler(0, mySampler);
    myBoundSampler = mySampler;

    myAtlas.CreateObjects();
    myVertices.reserve(MAX_PENDING_QUADS * 4);
    myHasObjects = true;
}

void GlBatcher::SetFilter(bool aLinear)
{
    mySamplerLinear = aLinear;
    myDamage.Forget();
    const GLint filter = aLinear ? GL_LINEAR : GL_NEAREST;
    myGl.glSamplerParameteri(mySampler, GL_TEXTURE_MIN_FILTER, filter);
    myGl.glSamplerParameteri(mySampler, GL_TEXTURE_MAG_FILTER, filter);
}

void GlBatcher::ApplyTextureChanges(TextureStore& aStore)
{
    // A new texture may take the atlas place of a freed one: quads that read the same place are
    // no longer the same picture.
    if (myAtlas.ApplyChanges(aStore, myCompressTextures))
    {
        myDamage.Forget();
    }
    // Makes the next AddQuad look its texture up again, since myBatchPlace may no longer be where
    // the texture lies.
    myBatchTexture = ~0u;
}

void GlBatcher::BeginScene(int aScreenWidth, int aScreenHeight, int aDrawableWidth, int aDrawableHeight)
{
    // The state that the draws rely on is set again for each scene and the caches are reset with
    // it, so GL calls made elsewhere between scenes do no harm.
    myGl.glUseProgram(myProgram);
    myGl.glUniform2f(myScreenUniform, float(aScreenWidth), float(aScreenHeight));
    myGl.glBindVertexArray(myVertexArray);
    myGl.glBindBuffer(GL_ARRAY_BUFFER, myVertexBuffer);
    myGl.glActiveTexture(GL_TEXTURE0);
    myBatchTexture = ~0u;
    myBatchBlend = -1;
    myAtlas.ForgetBinding();
    // A negative value means that the blend state is unknown, so ApplyBlend sends both parts of
    // it.
    myAppliedBlend = -1;
    myGl.glBindSampler(0, mySampler);
    myBoundSampler = mySampler;
    myScreenWidth = aScreenWidth;
    myScreenHeight = aScreenHeight;
    myDrawableWidth = aDrawableWidth;
    myDrawableHeight = aDrawableHeight;
}

bool GlBatcher::IsTexelExact(const hgeQuad& aQuad, const GlTexture& aPlace)
{
    const hgeVertex* v = aQuad.v;
    // Passes only an upright rectangle whose texture coordinates run along its sides, so a turned
    // or skewed quad fails. A mirrored one can pass, as the sizes below are compared without their
    // sign.
    if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[3].y || v[3].x != v[0].x || v[0].tx != v[3].tx ||
        v[1].tx != v[2].tx || v[0].ty != v[1].ty || v[2].ty != v[3].ty)
    {
        return false;
    }
    if (v[0].x != std::floor(v[0].x) || v[0].y != std::floor(v[0].y))
    {
        return false;
    }
    // A texel a pixel, and the quad's edges on texel edges.
    const float width = float(aPlace.myWidth);
    const float height = float(aPlace.myHeight);
    const auto whole = [](float aValue) { return std::fabs(aValue - std::round(aValue)) < 1e-3f; };
    // For a texture 64 texels wide, a quad 32 pixels wide with tx from 0.25 to 0.75 covers 0.5 *
    // 64 = 32 texels and starts on texel 16, so it passes; at 33 pixels wide it fails.
    return std::fabs(std::fabs(v[1].x - v[0].x) - std::fabs(v[1].tx - v[0].tx) * width) < 1e-3f &&
           std::fabs(std::fabs(v[3].y - v[0].y) - std::fabs(v[3].ty - v[0].ty) * height) < 1e-3f &&
           whole(v[0].tx * width) && whole(v[0].ty * height);
}

void GlBatcher::ApplyBlend(int aBlend)
{
    // Only a bit that changed costs a call. The test for a negative value is needed because -1 has
    // all its bits set, so a first blend with this bit would look as if it were already applied.
    if ((aBlend & BLEND_ALPHABLEND) != (myAppliedBlend & BLEND_ALPHABLEND) || myAppliedBlend < 0)
    {
        // Alpha has factors of its own, so that it builds up as coverage whatever the colours do:
        // 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        myGl.glBlendFuncSeparate(GL_SRC_ALPHA, (aBlend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE,
                                 GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if ((aBlend & BLEND_COLORADD) != (myAppliedBlend & BLEND_COLORADD) || myAppliedBlend < 0)
    {
        myGl.glUniform1i(myColourAddUniform, (aBlend & BLEND_COLORADD) ? 1 : 0);
    }
    myAppliedBlend = aBlend;
}

void GlBatcher::Upload()
{
    if (!myVertices.empty())
    {
        // Replaces the buffer's whole store, so the driver can leave the old one to draws still in
        // progress. It relies on BeginScene having bound myVertexBuffer.
        myGl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(myVertices.size() * sizeof(Vertex)), myVertices.data(),
                          GL_STREAM_DRAW);
    }
}

void GlBatcher::RunCommands()
{
    // The commands are left in place, so FinishFrame can run the same list once for each
    // rectangle.
    for (const DrawCommand& command : myCommands)
    {
        if (command.myIsClear)
        {
            const DWORD colour = command.myClearColour;
            myGl.glClearColor(GETR(colour) / 255.0f, GETG(colour) / 255.0f, GETB(colour) / 255.0f,
                              GETA(colour) / 255.0f);
            // glClear obeys the scissor test, so in a pass over one rectangle it clears that
            // rectangle alone.
            myGl.glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        myAtlas.Bind(command.myTexture);
        // With filtering off, mySampler is itself on nearest and no switch is needed.
        const GLuint sampler = command.myNearest && mySamplerLinear ? myNearestSampler : mySampler;
        if (sampler != myBoundSampler)
        {
            myGl.glBindSampler(0, sampler);
            myBoundSampler = sampler;
        }
        if (command.myBlend != myAppliedBlend)
        {
            ApplyBlend(command.myBlend);
        }
        // The shared indices start at 0 and the base vertex shifts them: a run whose first vertex
        // is 40 reads indices 0, 1, 2 as vertices 40, 41, 42. One index buffer of BATCH_QUADS thus
        // serves runs anywhere in the vertex buffer.
        myGl.glDrawElementsBaseVertex(GL_TRIANGLES, command.myQuads * 6, GL_UNSIGNED_INT, nullptr,
                                      command.myFirstVertex);
    }
}

void GlBatcher::ClearPending()
{
    myVertices.clear();
    myCommands.clear();
    myBatchTexture = ~0u;
}

void GlBatcher::DrawWhole()
{
    if (myCommands.empty())
    {
        return;
    }
    Upload();
    RunCommands();
    ClearPending();
}

void GlBatcher::DrawNow()
{
    // Once some of the frame has been drawn without a scissor, the rest cannot be limited to
    // rectangles.
    myDamage.MarkWhole();
    DrawWhole();
}

void GlBatcher::FinishFrame()
{
    // Called even for a frame without commands, since this is also where the damage record moves
    // on to the next frame.
    const bool whole =
        myDamage.Finish(myScreenWidth, myScreenHeight, myDrawableWidth, myDrawableHeight, myRects);
    if (whole)
    {
        DrawWhole();
    }
    else if (!myRects.empty())
    {
        // The vertices are sent once and drawn again for each rectangle. With no rectangles
        // nothing is sent or drawn, and the kept picture stands.
        Upload();
        myGl.glEnable(GL_SCISSOR_TEST);
        // On a drawable 600 pixels high, a rectangle from 100 to 150 gets a scissor box that
        // starts at 600 - 150 = 450 and is 50 high.
        for (const FrameDamage::Rect& rect : myRects)
        {
            // GL's window origin is the bottom-left corner.
            myGl.glScissor(rect.myLeft, myDrawableHeight - rect.myBottom, rect.myRight - rect.myLeft,
                           rect.myBottom - rect.myTop);
            RunCommands();
        }
        // Left on, the last rectangle would also cut off later drawing and clears.
        myGl.glDisable(GL_SCISSOR_TEST);
    }
    ClearPending();
}

void GlBatcher::AddClear(DWORD aColour)
{
    DrawCommand command{};
    command.myIsClear = true;
    command.myClearColour = aColour;
    // Queued rather than done at once, so that the clear keeps its place among the quads around
    // it.
    myCommands.push_back(command);
    myDamage.AddClear(aColour);
}

void GlBatcher::AddQuad(const hgeQuad& aQuad, TextureStore& aStore)
{
    // Quads in a row with the same texture and blend reuse myBatchPlace and skip the atlas search.
    if (aQuad.tex != myBatchTexture || aQuad.blend != myBatchBlend)
    {
        const GlTexture* place = myAtlas.Find(aQuad.tex);
        if (place == nullptr)
        {
            // Loaded after this scene began: upload it now rather than drop the quad. The pending
            // runs go first, since a texture they use may be deleted here.
            DrawNow();
            ApplyTextureChanges(aStore);
            place = myAtlas.Find(aQuad.tex);
            if (place == nullptr)
            {
                // A texture that is still unknown after the upload drops the quad, which then
                // enters neither the commands nor the damage record.
                return;
            }
        }
        myBatchPlace = *place;
        myBatchTexture = aQuad.tex;
        myBatchBlend = aQuad.blend;
    }
    const bool nearest = mySamplerLinear && IsTexelExact(aQuad, myBatchPlace);
    // Only the last command can be extended, since blending depends on the order of drawing. The
    // GL texture's name is compared, not aQuad.tex, so different textures that share one GL
    // texture can go out in one call.
    if (myCommands.empty() || myCommands.back().myIsClear ||
        myCommands.back().myTexture != myBatchPlace.myName || myCommands.back().myBlend != aQuad.blend ||
        myCommands.back().myNearest != nearest || myCommands.back().myQuads >= BATCH_QUADS)
    {
        myCommands.push_back(
            {myBatchPlace.myName, aQuad.blend, nearest, GLint(myVertices.size()), 0, false, 0});
    }
    for (const hgeVertex& v : aQuad.v)
    {
        // Texture coordinates from 0 to 1 are moved into the texture's place in the atlas: with
        // myU0 0.5 and myUScale 0.25, a tx of 1 becomes 0.75.
        myVertices.push_back({v.x, v.y, myBatchPlace.myU0 + v.tx * myBatchPlace.myUScale,
                              myBatchPlace.myV0 + v.ty * myBatchPlace.myVScale, v.col});
    }
    ++myCommands.back().myQuads;
    myDamage.AddQuad(aQuad);
    // Tested after the quad is complete, so a draw from here never splits one.
    if (myVertices.size() >= MAX_PENDING_QUADS * 4)
    {
        DrawNow();
    }
}
