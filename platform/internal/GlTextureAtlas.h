#pragma once
// Where the GL back end's textures live on the GPU. The game draws depth-sorted sprites whose
// pictures are each a texture of their own, so runs of one texture are short and every texture
// switch would cost a draw call. Small textures are therefore packed into shared atlas pages
// (each with a one-texel border that repeats its edge, so filtering at a sprite's edge sees what
// clamping would); only large ones get a GL texture of their own. Also keeps which GL texture is
// bound. Owned by the back end's drawing state; drawing thread only, with the context current.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "GlFunctions.h"
#include "HGE.h"
#include "TextureStore.h"

#include <unordered_map>
#include <vector>

// A texture's place: its own GL texture (page -1) or a rectangle of an atlas page; texture
// coordinates 0..1 of the texture map to myU0 + u * myUScale.
struct GlTexture
{
    GLuint myName;
    int myPage;
    float myU0, myV0, myUScale, myVScale;
    // The texture's own size in texels (0 for the white texel, which every sample hits alike).
    int myWidth = 0;
    int myHeight = 0;
};

class GlTextureAtlas
{
public:
    explicit GlTextureAtlas(GlFunctions& aGl);

    // Makes the one white texel that untextured quads sample (so they join the atlas's runs).
    void CreateObjects();
    // Uploads what the store loaded or freed since the last call. Block-compressed images that
    // get a texture of their own stay compressed where the driver has S3TC and aCompress is set;
    // otherwise (and on the atlas pages) they are decoded for the upload. Nothing of an image is
    // kept once it is uploaded.
    // True when a texture was uploaded or freed.
    bool ApplyChanges(TextureStore& aStore, bool aCompress);
    bool HasCompression() const { return myHasS3tc; }
    // The place of aTexture (0: the white texel); null when it was never uploaded or is freed.
    const GlTexture* Find(HTEXTURE aTexture) const;
    void Bind(GLuint aName);
    // A new scene: GL's binding is no longer known.
    void ForgetBinding();

private:
    GLuint NewTexture(int aWidth, int aHeight, const DWORD* aPixels);
    // A free spot of aWidth x aHeight texels on some page (a new page when none has room).
    int Place(int aWidth, int aHeight, int& aX, int& aY);
    GlTexture Upload(const DWORD* aPixels, int aWidth, int aHeight);
    GlTexture Upload(const TextureStore::Image& aImage, bool aCompress);
    void Forget(const GlTexture& aTexture);

    // A page filled shelf by shelf; emptied (and refilled from the top) once the last texture on
    // it is freed.
    struct Page
    {
        GLuint myName;
        int myShelfX, myShelfY, myShelfHeight;
        int myLiveTextures;
    };

    GlFunctions& myGl;
    std::unordered_map<HTEXTURE, GlTexture> myTextures;
    std::vector<Page> myPages;
    GlTexture myWhite{};
    std::vector<TextureStore::Change> myChanges;
    GLuint myBoundTexture = 0;
    bool myHasS3tc = false;
};
