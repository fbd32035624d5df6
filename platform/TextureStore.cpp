/*
 * Keeps textures under number handles, from the bytes of a file or memory block to the image that
 * the device is given. Load picks LoadFile or LoadMemory, both of which pass through MakeImage and
 * end in Add, as Create does with raw pixels. One mutex guards the handle map, the change list and
 * the handle counter, while file reading and decoding run outside it. With queueing on, Add and
 * Free leave changes that TakeChanges hands over in order. GetPixels rebuilds pixels from the held
 * image, the queued one or the file, in that order.
 */
#include "TextureStore.h"

#include "Paths.h"
#include "Warning.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const uint8_t* TextureStore::Image::GetData() const
{
    // Filled myPixels mark a decoded or created image; otherwise the pixels start myOffset bytes
    // into the file's own bytes, past the header.
    return myPixels.empty() ? myBytes.get() + myOffset : reinterpret_cast<const uint8_t*>(myPixels.data());
}

size_t TextureStore::Image::GetDataSize() const
{
    // Worked out from layout and size, not from myByteCount, which also counts the header. An
    // uncompressed 256 x 128 image gives 32768 pixels of 4 bytes, 131072 bytes.
    return IsCompressed() ? platform::DdsBlockBytes(myLayout, myWidth, myHeight)
                          : size_t(myWidth) * size_t(myHeight) * sizeof(DWORD);
}

std::shared_ptr<const TextureStore::Image>
TextureStore::Image::Decoded(const std::shared_ptr<const Image>& aSelf) const
{
    if (!IsCompressed())
    {
        // Uncompressed data is shared, not copied, so aSelf must be the pointer that owns this
        // very image.
        return aSelf;
    }
    auto decoded = std::make_shared<Image>();
    decoded->myWidth = myWidth;
    decoded->myHeight = myHeight;
    // The decoder writes every pixel; the clearing that resize does costs little beside it here,
    // since only locked textures and drivers without compressed textures come this way.
    decoded->myPixels.resize(size_t(myWidth) * size_t(myHeight));
    platform::DecodeDdsBlocks(GetData(), myLayout, myWidth, myHeight, decoded->myPixels.data());
    return decoded;
}

std::string TextureStore::ResolvePath(const std::string& aGamePath)
{
    const std::string path = platform::ResolvePath(aGamePath);
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // file and a folder both give an empty string.
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

bool TextureStore::ReadFile(const std::string& aPath, std::vector<uint8_t>& aBytes)
{
    // Opened at its end so that tellg gives the size; the seek back to the start must come before
    // the read.
    std::ifstream in(aPath, std::ios::binary | std::ios::ate);
    if (!in)
    {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
    {
        return false;
    }
    // One block read: a character at a time costs a call per byte, and in a sanitizer build an
    // instrumented one, which made the bundled scene's hundreds of frames take minutes to load.
    aBytes.resize(static_cast<size_t>(size));
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(aBytes.data()), size));
}

TextureStore::Bytes TextureStore::AllocateBytes(size_t aSize)
{
    // The nothrow form turns lack of memory into null, which callers test for. The contents are
    // undefined until the caller fills them.
    return Bytes(new (std::nothrow) uint8_t[aSize > 0 ? aSize : 1]);
}

bool TextureStore::ReadFile(const std::string& aPath, Bytes& aBytes, size_t& aSize)
{
    const int file = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        return false;
    }
    struct stat info;
    // Opening a folder read-only can succeed, so the type is checked here before its size is used.
    bool ok = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    if (ok)
    {
        // Read rather than mapped: a file rewritten on disk while its image is held must not pull
        // the pages from under it.
        aSize = size_t(info.st_size);
        aBytes = AllocateBytes(aSize);
        ok = aBytes != nullptr;
        size_t done = 0;
        while (ok && done < aSize)
        {
            const ssize_t got = ::read(file, aBytes.get() + done, aSize - done);
            // A read may return less than asked: for 100 bytes, 60 and then 40 is fine. An
            // interrupted call is tried again with done unchanged, while 0 before aSize is reached
            // means the file has shrunk and fails the load.
            ok = got > 0 || (got < 0 && errno == EINTR);
            done += got > 0 ? size_t(got) : 0;
        }
    }
    ::close(file);
    return ok;
}

std::shared_ptr<const TextureStore::Image> TextureStore::MakeImage(Bytes aBytes, size_t aSize,
                                                                   std::string& aError)
{
    platform::DdsHeader header;
    platform::DdsResult result = platform::ReadDdsHeader(aBytes.get(), aSize, header);
    auto image = std::make_shared<Image>();
    // Only layouts the device takes as they are go this way; OTHER falls through to the decoder
    // below.
    if (result == platform::DdsResult::OK && header.myLayout != platform::DdsLayout::OTHER)
    {
        // The file's own bytes are the image: nothing is decoded or copied.
        image->myWidth = header.myWidth;
        image->myHeight = header.myHeight;
        image->myLayout = header.myLayout;
        image->myOffset = header.myDataOffset;
        // Ownership moves only on this path, since the decoder below still needs aBytes.
        image->myBytes = std::move(aBytes);
        image->myByteCount = aSize;
        return image;
    }
    if (result == platform::DdsResult::OK)
    {
        platform::DdsImage decoded;
        result = platform::DecodeDds(aBytes.get(), aSize, decoded);
        if (result == platform::DdsResult::OK)
        {
            image->myWidth = decoded.myWidth;
            image->myHeight = decoded.myHeight;
            image->myPixels = std::move(decoded.myPixels);
            return image;
        }
    }
    // Holds the header's failure or the decoder's, whichever stopped the load.
    aError = std::string("Can't decode texture: ") + platform::DdsResultText(result);
    return nullptr;
}

HTEXTURE TextureStore::LoadFile(const std::string& aGamePath, std::string& aError)
{
    // Opened straight away: whether it is there and a file is what the open and the read say. A
    // path the cache has resolved already opens as it is.
    std::string path = aGamePath;
    Bytes bytes;
    size_t size = 0;
    // A backslash marks a game path that still needs resolving, so the direct open is skipped for
    // it.
    const bool opened = aGamePath.find('\\') == std::string::npos && ReadFile(path, bytes, size);
    // The assignment inside the condition replaces path, so from here on it is the resolved name,
    // or empty when nothing matched.
    if (!opened && ((path = platform::ResolvePath(aGamePath)).empty() || !ReadFile(path, bytes, size)))
    {
        std::error_code ignored;
        aError = !path.empty() && std::filesystem::is_directory(path, ignored)
                     ? "Can't read texture file: it is a folder, not a file"
                     : "Can't read texture file";
        return 0;
    }
    std::shared_ptr<const Image> image = MakeImage(std::move(bytes), size, aError);
    if (!image)
    {
        return 0;
    }
    // The path that really opened is stored, because GetPixels may read the file again by it.
    return Add(std::move(image), path);
}

HTEXTURE TextureStore::Load(const char* aFileName, DWORD aSize, const platform::DataOrigin& aOrigin)
{
    std::string error;
    HTEXTURE texture = 0;
    std::string named;
    if (aFileName == nullptr)
    {
        error = "Can't load a texture without a file name";
    }
    else if (aSize > 0)
    {
        named = "in memory";
        // With a size given, aFileName is no string but the address of the data, so it must not be
        // put into the message.
        texture = LoadMemory(reinterpret_cast<const uint8_t*>(aFileName), aSize, error);
    }
    else
    {
        // The path as the caller gave it: a designer looks for what the data wrote.
        named = "[" + std::string(aFileName) + "]";
        texture = LoadFile(aFileName, error);
    }
    if (texture == 0)
    {
        platform::Warning("picture", "Could not load the picture " + named + ": " + error +
                                         "; it is not drawn" + aOrigin.NamedBy());
    }
    return texture;
}

HTEXTURE TextureStore::LoadMemory(const uint8_t* aData, size_t aSize, std::string& aError)
{
    std::shared_ptr<const Image> image;
    if (aData != nullptr)
    {
        Bytes bytes = AllocateBytes(aSize);
        if (bytes == nullptr)
        {
            aError = "Can't decode texture: out of memory";
            return 0;
        }
        // MakeImage takes over the buffer it is given, so it gets a copy and the caller keeps its
        // own data.
        std::copy(aData, aData + aSize, bytes.get());
        image = MakeImage(std::move(bytes), aSize, aError);
    }
    if (!image)
    {
        if (aData == nullptr)
        {
            aError = std::string("Can't decode texture: ") +
                     platform::DdsResultText(platform::DdsResult::TOO_SHORT);
        }
        return 0;
    }
    return Add(std::move(image), "");
}

HTEXTURE TextureStore::Create(const DWORD* aPixels, int aWidth, int aHeight)
{
    // The limits come before the multiplication below, which is done in size_t so that it cannot
    // overflow an int.
    if (aPixels == nullptr || aWidth <= 0 || aHeight <= 0 || aWidth > platform::DDS_MAX_DIMENSION ||
        aHeight > platform::DDS_MAX_DIMENSION)
    {
        return 0;
    }
    auto image = std::make_shared<Image>();
    image->myWidth = aWidth;
    image->myHeight = aHeight;
    image->myPixels.assign(aPixels, aPixels + size_t(aWidth) * size_t(aHeight));
    return Add(std::move(image), "");
}

HTEXTURE TextureStore::Add(std::shared_ptr<const Image> aImage, const std::string& aPath)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // Counting starts at 1, which leaves 0 to mean failure. Clear does not reset the counter, so
    // an old handle does not come to name a new texture.
    const HTEXTURE handle = myNextHandle++;
    Entry& entry = myTextures[handle];
    entry.myWidth = aImage->myWidth;
    entry.myHeight = aImage->myHeight;
    entry.myPath = aPath;
    // Once the drawing thread has uploaded it, a texture that can be read again from its file
    // lives on the device alone.
    if (!myQueueChanges || aPath.empty())
    {
        entry.myImage = aImage;
    }
    if (myQueueChanges)
    {
        // The move comes last, since the entry above is filled from aImage.
        myChanges.push_back({handle, std::move(aImage)});
    }
    return handle;
}

bool TextureStore::Free(HTEXTURE aHandle)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // Erasing first means a second Free of the same handle stops here and queues nothing.
    if (myTextures.erase(aHandle) == 0)
    {
        return false;
    }
    if (myQueueChanges)
    {
        // Not uploaded yet: the drawing thread need never hear of it (and the image goes now).
        auto pending = std::find_if(myChanges.begin(), myChanges.end(),
                                    [aHandle](const Change& aChange) { return aChange.myHandle == aHandle; });
        // A match can only be an upload, as a handle whose free is queued has already left the
        // map. Handle 7 added and freed between two TakeChanges calls thus leaves no trace; if its
        // upload was taken before, a null image is queued.
        if (pending != myChanges.end())
        {
            myChanges.erase(pending);
        }
        else
        {
            myChanges.push_back({aHandle, nullptr});
        }
    }
    return true;
}

int TextureStore::GetWidth(HTEXTURE aHandle) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    auto found = myTextures.find(aHandle);
    // The size is kept in the entry itself, so it is known even after the image has been let go.
    return found == myTextures.end() ? 0 : found->second.myWidth;
}

int TextureStore::GetHeight(HTEXTURE aHandle) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    auto found = myTextures.find(aHandle);
    return found == myTextures.end() ? 0 : found->second.myHeight;
}

const DWORD* TextureStore::GetPixels(HTEXTURE aHandle)
{
    std::shared_ptr<const Image> source;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(myMutex);
        auto found = myTextures.find(aHandle);
        if (found == myTextures.end())
        {
            return nullptr;
        }
        // Repeated calls return the same pointer without decoding again.
        if (found->second.myLocked)
        {
            return reinterpret_cast<const DWORD*>(found->second.myLocked->GetData());
        }
        source = found->second.myImage;
        if (!source)
        {
            // An image not yet taken by the drawing thread is still in the queue, which saves
            // reading the file.
            auto pending =
                std::find_if(myChanges.begin(), myChanges.end(),
                             [aHandle](const Change& aChange) { return aChange.myHandle == aHandle; });
            if (pending != myChanges.end())
            {
                source = pending->myImage;
            }
        }
        path = found->second.myPath;
    }
    // Decoded (or read again) outside the lock: the loading threads go on meanwhile.
    if (!source)
    {
        Bytes bytes;
        size_t size = 0;
        std::string error;
        if (path.empty() || !ReadFile(path, bytes, size) ||
            !(source = MakeImage(std::move(bytes), size, error)))
        {
            return nullptr;
        }
    }
    std::shared_ptr<const Image> decoded = source->Decoded(source);
    std::lock_guard<std::mutex> lock(myMutex);
    // Looked up again because the lock was released: the earlier iterator may no longer be valid.
    auto found = myTextures.find(aHandle);
    if (found == myTextures.end() || found->second.myWidth != decoded->myWidth ||
        found->second.myHeight != decoded->myHeight)
    {
        // Freed meanwhile, or its file changed under it.
        return nullptr;
    }
    // Two threads may decode the same texture at once. The first result stays and the second is
    // dropped, so a pointer already handed out is not invalidated.
    if (!found->second.myLocked)
    {
        found->second.myLocked = std::move(decoded);
    }
    return reinterpret_cast<const DWORD*>(found->second.myLocked->GetData());
}

int TextureStore::CountHeldImages() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    int count = 0;
    for (const auto& entry : myTextures)
    {
        count += entry.second.myImage ? 1 : 0;
    }
    for (const Change& change : myChanges)
    {
        // The image test must come first: a freed handle has a null image here and is gone from
        // the map, where at would throw. The comparison avoids counting twice: a queued texture
        // made from memory is held by both entry and change, yet counts once.
        count += change.myImage && myTextures.at(change.myHandle).myImage != change.myImage ? 1 : 0;
    }
    return count;
}

int TextureStore::Count() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return int(myTextures.size());
}

void TextureStore::Clear()
{
    std::lock_guard<std::mutex> lock(myMutex);
    // Drops the locked pixels too, so pointers from GetPixels end here. No frees are queued for
    // the handles.
    myTextures.clear();
    myChanges.clear();
}

void TextureStore::SetQueueChanges(bool aQueue)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // Affects later calls only: textures added before are not queued afterwards, and changes
    // already waiting stay.
    myQueueChanges = aQueue;
}

void TextureStore::TakeChanges(std::vector<Change>& aChanges)
{
    // Emptied before locking, so images released with the caller's old batch do not hold up other
    // threads. The swap then leaves the store an empty list.
    aChanges.clear();
    std::lock_guard<std::mutex> lock(myMutex);
    aChanges.swap(myChanges);
}
