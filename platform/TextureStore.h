#pragma once
// The textures of an engine: handle -> size and what the device is given. Both back ends keep
// their textures here. Any thread may load, free or look up at any time (one lock).
//
// A texture is kept the way its file holds it: A8R8G8B8 pixels are the file's own bytes (no
// decoding at all), DXT blocks stay compressed, any other layout is decoded to 0xAARRGGBB once.
// On the recording back end the store is the device, so it keeps every image. The GL back end
// queues each new image for the drawing thread, which uploads it and lets it go: no CPU copy is
// kept of a texture loaded from a file. A texture that is locked for reading (the tile mouse
// map) gets decoded pixels of its own, read again from its file when its image has gone, and
// keeps them until it is freed, so a pointer to them stays valid for as long as the handle.
#include "DataOrigin.h"
#include "Dds.h"
#include "HGE.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class TextureStore
{
public:
    // A file's bytes, in storage that is not cleared first (the read fills it).
    using Bytes = std::unique_ptr<uint8_t[]>;
    // Null when the system has no memory for it.
    static Bytes AllocateBytes(size_t aSize);

    // What the device is given of one texture.
    struct Image
    {
        int myWidth = 0;
        int myHeight = 0;
        // ARGB (0xAARRGGBB words, rows packed from the top) or DXT1/3/5 blocks.
        platform::DdsLayout myLayout = platform::DdsLayout::ARGB;
        // The data: a file's bytes from myOffset on, or decoded pixels.
        Bytes myBytes;
        size_t myByteCount = 0;
        std::vector<DWORD> myPixels;
        size_t myOffset = 0;

        const uint8_t* GetData() const;
        size_t GetDataSize() const;
        bool IsCompressed() const { return myLayout != platform::DdsLayout::ARGB; }
        // The pixels as 0xAARRGGBB, decoded when the image is compressed.
        std::shared_ptr<const Image> Decoded(const std::shared_ptr<const Image>& aSelf) const;
    };

    // What the drawing thread has to do with its GL textures, in the order it happened.
    struct Change
    {
        HTEXTURE myHandle;
        std::shared_ptr<const Image> myImage; // null: the handle was freed
    };

    // The file a game path names ("Data\\Tiles\\x.dds", resolved as Paths.h says), or "" when
    // no such file exists.
    static std::string ResolvePath(const std::string& aGamePath);
    // Reads a whole file; false when it cannot be read.
    static bool ReadFile(const std::string& aPath, std::vector<uint8_t>& aBytes);
    // The image of aSize bytes of a DDS file (which it takes over); null, with aError, when it is
    // not a DDS image we can read.
    static std::shared_ptr<const Image> MakeImage(Bytes aBytes, size_t aSize, std::string& aError);
    // Reads a whole regular file.
    static bool ReadFile(const std::string& aPath, Bytes& aBytes, size_t& aSize);

    // What both back ends' Texture_Load does: a file (aSize 0) or aSize bytes in memory; 0, with
    // one warning naming the path as given and aOrigin (which may be null), when it does not load.
    HTEXTURE Load(const char* aFileName, DWORD aSize, const platform::DataOrigin& aOrigin);
    // 0 when the file is missing or not a DDS image we can read; aError then says why.
    HTEXTURE LoadFile(const std::string& aGamePath, std::string& aError);
    HTEXTURE LoadMemory(const uint8_t* aData, size_t aSize, std::string& aError);
    HTEXTURE Create(const DWORD* aPixels, int aWidth, int aHeight);
    // False for 0 or an unknown handle.
    bool Free(HTEXTURE aHandle);
    // 0 / null for an unknown handle.
    int GetWidth(HTEXTURE aHandle) const;
    int GetHeight(HTEXTURE aHandle) const;
    // The texture's pixels as 0xAARRGGBB, kept from now on until it is freed (see above).
    const DWORD* GetPixels(HTEXTURE aHandle);
    // Textures whose image the store still holds besides the locked ones (all of them on the
    // recording back end; on the GL back end only those not uploaded yet and those made from
    // memory or pixels, which have no file to be read again from).
    int CountHeldImages() const;
    int Count() const;
    // Forgets every texture (the caller drops its GL textures itself).
    void Clear();

    // Only the GL back end queues changes; the recording one has no use for them.
    void SetQueueChanges(bool aQueue);
    void TakeChanges(std::vector<Change>& aChanges);

private:
    struct Entry
    {
        int myWidth = 0;
        int myHeight = 0;
        // The resolved file; "" when made from memory or pixels.
        std::string myPath;
        // Held while the store is the device, or when there is no file to read it again from.
        std::shared_ptr<const Image> myImage;
        // Decoded pixels once the texture was locked.
        std::shared_ptr<const Image> myLocked;
    };

    HTEXTURE Add(std::shared_ptr<const Image> aImage, const std::string& aPath);

    mutable std::mutex myMutex;
    std::unordered_map<HTEXTURE, Entry> myTextures;
    std::vector<Change> myChanges;
    HTEXTURE myNextHandle = 1;
    bool myQueueChanges = false;
};
