/*
 * Turns queued texture changes into GL textures and finds them again by handle. ApplyChanges takes
 * the changes from the store, drops what each handle held and uploads its new image, if any.
 * Images up to 256 texels a side share large pages, where Place packs them in rows; larger ones
 * get a texture of their own, marked by page -1. Uploads and deletions share myBoundTexture, a
 * record of the current binding that spares repeated bind calls and has to match GL's real state.
 */
#include "GlTextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace
{
constexpr int ATLAS_SIZE = 2048;
constexpr int ATLAS_MAX_TEXTURE = 256;

// The S3TC formats, as GL_EXT_texture_compression_s3tc names them; DXT1 with its 1-bit alpha.
constexpr GLenum COMPRESSED_RGBA_S3TC_DXT1 = 0x83F1;
constexpr GLenum COMPRESSED_RGBA_S3TC_DXT3 = 0x83F2;
constexpr GLenum COMPRESSED_RGBA_S3TC_DXT5 = 0x83F3;

GLenum CompressedFormat(platform::DdsLayout aLayout)
{
    switch (aLayout)
    {
    case platform::DdsLayout::DXT1:
        return COMPRESSED_RGBA_S3TC_DXT1;
    case platform::DdsLayout::DXT3:
        return COMPRESSED_RGBA_S3TC_DXT3;
    // Uncompressed images never get here: Upload sends them down the plain pixel path first.
    default:
        return COMPRESSED_RGBA_S3TC_DXT5;
    }
}
} // namespace

GlTextureAtlas::GlTextureAtlas(GlFunctions& aGl) : myGl(aGl) {}

void GlTextureAtlas::CreateObjects()
{
    GLint extensions = 0;
    myGl.glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions && !myHasS3tc; ++i)
    {
        const GLubyte* name = myGl.glGetStringi(GL_EXTENSIONS, GLuint(i));
        myHasS3tc = name != nullptr &&
                    std::strcmp(reinterpret_cast<const char*>(name), "GL_EXT_texture_compression_s3tc") == 0;
    }
    const DWORD white = 0xFFFFFFFF;
    myWhite = Upload(&white, 1, 1);
    // Moves to the centre of the single white texel and drops the scale to zero, so every texture
    // coordinate lands there. Placed at the corner of the first page, that is 1/2048 + 0.5/2048 =
    // 1.5/2048.
    myWhite.myU0 += myWhite.myUScale * 0.5f;
    myWhite.myV0 += myWhite.myVScale * 0.5f;
    myWhite.myUScale = 0.0f;
    myWhite.myVScale = 0.0f;
    myWhite.myWidth = 0;
    myWhite.myHeight = 0;
}

void GlTextureAtlas::Bind(GLuint aName)
{
    if (aName != myBoundTexture)
    {
        myGl.glBindTexture(GL_TEXTURE_2D, aName);
        myBoundTexture = aName;
    }
}

void GlTextureAtlas::ForgetBinding()
{
    // glGenTextures never hands out 0, so the next Bind of a real texture goes through to GL.
    // Needed whenever other code has bound a texture behind this class's back.
    myBoundTexture = 0;
}

GLuint GlTextureAtlas::NewTexture(int aWidth, int aHeight, const DWORD* aPixels)
{
    GLuint name = 0;
    myGl.glGenTextures(1, &name);
    Bind(name);
    // Only level 0 exists; without this limit a mipmapping filter, GL's default, would find the
    // texture incomplete.
    myGl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    myGl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    myGl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      aPixels);
    return name;
}

int GlTextureAtlas::Place(int aWidth, int aHeight, int& aX, int& aY)
{
    for (size_t i = 0;; ++i)
    {
        if (i == myPages.size())
        {
            myPages.push_back({NewTexture(ATLAS_SIZE, ATLAS_SIZE, nullptr), 0, 0, 0, 0});
        }
        Page& page = myPages[i];
        // A full row closes and the next starts below its tallest entry. At 258 texels with the
        // border, seven of the largest images fit in a row (1806); an eighth would reach 2064. A
        // page without room is passed over, and a new page always has room, so the loop ends.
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

GlTexture GlTextureAtlas::Upload(const DWORD* aPixels, int aWidth, int aHeight)
{
    if (aWidth > ATLAS_MAX_TEXTURE || aHeight > ATLAS_MAX_TEXTURE)
    {
        return {NewTexture(aWidth, aHeight, aPixels), -1, 0.0f, 0.0f, 1.0f, 1.0f, aWidth, aHeight};
    }
    const int paddedWidth = aWidth + 2;
    const int paddedHeight = aHeight + 2;
    std::vector<DWORD> padded(size_t(paddedWidth) * size_t(paddedHeight));
    for (int y = 0; y < paddedHeight; ++y)
    {
        // Clamping repeats the edge texels in a one-texel border, so bilinear filtering at an edge
        // doesn't blend in a neighbour on the page. For a width of 4, columns 0 to 5 read 0, 0, 1,
        // 2, 3, 3.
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
    const int page = Place(paddedWidth, paddedHeight, x, y);
    Bind(myPages[size_t(page)].myName);
    myGl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    myGl.glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, paddedWidth, paddedHeight, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, padded.data());
    const float size = float(ATLAS_SIZE);
    return {myPages[size_t(page)].myName,
            page,
            (x + 1) / size,
            (y + 1) / size,
            aWidth / size,
            aHeight / size,
            aWidth,
            aHeight};
}

void GlTextureAtlas::Forget(const GlTexture& aTexture)
{
    if (aTexture.myPage < 0)
    {
        myGl.glDeleteTextures(1, &aTexture.myName);
        // GL unbinds a deleted texture and may reuse its name; a stale record would make Bind skip
        // the new texture.
        myBoundTexture = myBoundTexture == aTexture.myName ? 0 : myBoundTexture;
        return;
    }
    Page& page = myPages[size_t(aTexture.myPage)];
    if (--page.myLiveTextures == 0)
    {
        // Space is won back only when the whole page is empty. The page stays in myPages, so the
        // indices held by other textures remain right.
        page.myShelfX = page.myShelfY = page.myShelfHeight = 0;
    }
}

GlTexture GlTextureAtlas::Upload(const TextureStore::Image& aImage, bool aCompress)
{
    const int width = aImage.myWidth;
    const int height = aImage.myHeight;
    if (!aImage.IsCompressed())
    {
        return Upload(reinterpret_cast<const DWORD*>(aImage.GetData()), width, height);
    }
    // Small images are decoded even when compression is on, since the shared pages are RGBA8.
    if (aCompress && myHasS3tc && (width > ATLAS_MAX_TEXTURE || height > ATLAS_MAX_TEXTURE))
    {
        GLuint name = 0;
        myGl.glGenTextures(1, &name);
        Bind(name);
        myGl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        myGl.glCompressedTexImage2D(GL_TEXTURE_2D, 0, CompressedFormat(aImage.myLayout), width, height, 0,
                                    GLsizei(aImage.GetDataSize()), aImage.GetData());
        return {name, -1, 0.0f, 0.0f, 1.0f, 1.0f, width, height};
    }
    // Decoded for the upload only: the pixels go again at once.
    std::unique_ptr<DWORD[]> pixels(new DWORD[size_t(width) * size_t(height)]);
    platform::DecodeDdsBlocks(aImage.GetData(), aImage.myLayout, width, height, pixels.get());
    return Upload(pixels.get(), width, height);
}

bool GlTextureAtlas::ApplyChanges(TextureStore& aStore, bool aCompress)
{
    aStore.TakeChanges(myChanges);
    const bool changed = !myChanges.empty();
    bool uploaded = false;
    for (const TextureStore::Change& change : myChanges)
    {
        auto found = myTextures.find(change.myHandle);
        if (found != myTextures.end())
        {
            // Dropping the old texture first covers both a replaced image and a freed handle,
            // which comes with no image.
            Forget(found->second);
            myTextures.erase(found);
        }
        if (change.myImage)
        {
            myTextures[change.myHandle] = Upload(*change.myImage, aCompress);
            uploaded = true;
        }
    }
    myChanges.clear();
    if (uploaded)
    {
        // The images just let go are freed by the hundred while a scene loads, between the
        // allocations of the next ones; the heap would keep their pages for itself.
        malloc_trim(0);
    }
    return changed;
}

const GlTexture* GlTextureAtlas::Find(HTEXTURE aTexture) const
{
    if (aTexture == 0)
    {
        return &myWhite;
    }
    auto found = myTextures.find(aTexture);
    // Null means that no upload has been applied for this handle, or that it has been freed since.
    return found == myTextures.end() ? nullptr : &found->second;
}
