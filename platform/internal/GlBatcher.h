#pragma once
// Collects a scene's quads into runs of one GL texture and blend mode and draws each run with one
// call: the vertices of all pending quads go up in one upload, indexed by a shared quad index
// buffer. A frame is drawn when it ends, and only where it differs from the last one (see
// FrameDamage): the target must keep the last frame's picture. Owns the quad shader, the vertex array, the
// buffers and the sampler. Owned by the GL back end's drawing state; drawing thread only, with the context
// current.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "FrameDamage.h"
#include "GlFunctions.h"
#include "GlTextureAtlas.h"
#include "HGE.h"

#include <vector>

class TextureStore;

class GlBatcher
{
public:
    GlBatcher(GlFunctions& aGl, GlTextureAtlas& aAtlas);

    bool HasObjects() const { return myHasObjects; }
    // Compiles the shader and makes the buffers; the first scene does it, the context current.
    void CreateObjects();
    bool IsFilterLinear() const { return mySamplerLinear; }
    void SetFilter(bool aLinear);
    // Uploads the textures loaded or freed since the last call; block-compressed ones stay
    // compressed while aCompress (the engine's state) is set and the driver can.
    void SetTextureCompression(bool aCompress) { myCompressTextures = aCompress; }
    void ApplyTextureChanges(TextureStore& aStore);
    // Binds the batcher's GL objects for a scene drawn on a aScreenWidth x aScreenHeight screen
    // that fills a drawable of aDrawableWidth x aDrawableHeight pixels.
    void BeginScene(int aScreenWidth, int aScreenHeight, int aDrawableWidth, int aDrawableHeight);
    // Appends aQuad to the open run, or opens a run when its GL texture or blend differs or the
    // run is as long as a draw call may be. Quads whose texture is unknown (never loaded, or
    // freed) are dropped.
    void AddQuad(const hgeQuad& aQuad, TextureStore& aStore);
    // Clears the screen to aColour, in its place among the quads.
    void AddClear(DWORD aColour);
    // Draws what is pending now, whole; the frame is then drawn whole to its end.
    void DrawNow();
    // Ends the frame: draws what is pending where the frame differs from the last one.
    void FinishFrame();
    // The target no longer holds the last frame's picture: the next frame is drawn whole.
    void ForgetPicture() { myDamage.Forget(); }

private:
    struct Vertex
    {
        float myX, myY, myU, myV;
        DWORD myColour;
    };

    // A run of quads with one GL texture and blend mode: one draw call.
    struct DrawCommand
    {
        GLuint myTexture;
        int myBlend;
        // Every pixel of the run samples a texel's centre, so nearest sampling gives what
        // filtering would, at a fraction of a software rasteriser's cost.
        bool myNearest;
        GLint myFirstVertex;
        GLsizei myQuads;
        // A clear of the colour, no quads.
        bool myIsClear = false;
        DWORD myClearColour = 0;
    };

    GLuint Compile(GLenum aKind, const char* aSource);
    // Whether aQuad, drawn with aPlace, lands texel for texel on the pixel grid: axis-aligned,
    // unscaled, at whole pixels.
    static bool IsTexelExact(const hgeQuad& aQuad, const GlTexture& aPlace);
    void ApplyBlend(int aBlend);
    // Sends the pending vertices and runs the commands once, within the scissor set.
    void Upload();
    void RunCommands();
    void ClearPending();
    void DrawWhole();

    GlFunctions& myGl;
    GlTextureAtlas& myAtlas;
    bool myHasObjects = false;
    GLuint myProgram = 0;
    GLint myScreenUniform = -1;
    GLint myColourAddUniform = -1;
    GLuint myVertexArray = 0;
    GLuint myVertexBuffer = 0;
    GLuint myIndexBuffer = 0;
    GLuint mySampler = 0;
    GLuint myNearestSampler = 0;
    GLuint myBoundSampler = 0;
    bool mySamplerLinear = true;
    bool myCompressTextures = true;
    // The quads of the scene not yet sent, and the runs they fall into.
    std::vector<Vertex> myVertices;
    std::vector<DrawCommand> myCommands;
    // The last quad's texture and blend: the next quad like it skips the look-ups.
    HTEXTURE myBatchTexture = ~0u;
    int myBatchBlend = -1;
    GlTexture myBatchPlace{};
    int myAppliedBlend = -1;
    FrameDamage myDamage;
    std::vector<FrameDamage::Rect> myRects;
    int myScreenWidth = 0, myScreenHeight = 0;
    int myDrawableWidth = 0, myDrawableHeight = 0;
};
