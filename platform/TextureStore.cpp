#include "TextureStore.h"

#include "Dds.h"
#include "Paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

std::string TextureStore::ResolvePath(const std::string& aGamePath)
{
    const std::string path = platform::ResolvePath(aGamePath);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

bool TextureStore::ReadFile(const std::string& aPath, std::vector<uint8_t>& aBytes)
{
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

HTEXTURE TextureStore::LoadFile(const std::string& aGamePath, std::string& aError)
{
    const std::string path = ResolvePath(aGamePath);
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadFile(path, bytes))
    {
        aError = "Can't read texture file [" + aGamePath + "]";
        return 0;
    }
    const HTEXTURE texture = LoadMemory(bytes.data(), bytes.size(), aError);
    if (texture == 0)
    {
        aError += " [" + aGamePath + "]";
    }
    return texture;
}

HTEXTURE TextureStore::LoadMemory(const uint8_t* aData, size_t aSize, std::string& aError)
{
    platform::DdsImage image;
    const platform::DdsResult result = platform::DecodeDds(aData, aSize, image);
    if (result != platform::DdsResult::OK)
    {
        aError = std::string("Can't decode texture: ") + platform::DdsResultText(result);
        return 0;
    }
    auto texture = std::make_shared<Texture>();
    texture->myWidth = image.myWidth;
    texture->myHeight = image.myHeight;
    texture->myPixels = std::move(image.myPixels);
    return Add(std::move(texture));
}

HTEXTURE TextureStore::Create(const DWORD* aPixels, int aWidth, int aHeight)
{
    if (aPixels == nullptr || aWidth <= 0 || aHeight <= 0 || aWidth > platform::DDS_MAX_DIMENSION ||
        aHeight > platform::DDS_MAX_DIMENSION)
    {
        return 0;
    }
    auto texture = std::make_shared<Texture>();
    texture->myWidth = aWidth;
    texture->myHeight = aHeight;
    texture->myPixels.assign(aPixels, aPixels + size_t(aWidth) * size_t(aHeight));
    return Add(std::move(texture));
}

HTEXTURE TextureStore::Add(std::shared_ptr<Texture> aTexture)
{
    std::lock_guard<std::mutex> lock(myMutex);
    const HTEXTURE handle = myNextHandle++;
    myTextures[handle] = aTexture;
    if (myQueueChanges)
    {
        myChanges.push_back({handle, std::move(aTexture)});
    }
    return handle;
}

bool TextureStore::Free(HTEXTURE aHandle)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (myTextures.erase(aHandle) == 0)
    {
        return false;
    }
    if (myQueueChanges)
    {
        // Not uploaded yet: the drawing thread need never hear of it (and the pixels go now).
        auto pending = std::find_if(myChanges.begin(), myChanges.end(),
                                    [aHandle](const Change& aChange) { return aChange.myHandle == aHandle; });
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

std::shared_ptr<const TextureStore::Texture> TextureStore::Find(HTEXTURE aHandle) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    auto found = myTextures.find(aHandle);
    return found == myTextures.end() ? nullptr : found->second;
}

int TextureStore::GetWidth(HTEXTURE aHandle) const
{
    auto texture = Find(aHandle);
    return texture ? texture->myWidth : 0;
}

int TextureStore::GetHeight(HTEXTURE aHandle) const
{
    auto texture = Find(aHandle);
    return texture ? texture->myHeight : 0;
}

const DWORD* TextureStore::GetPixels(HTEXTURE aHandle) const
{
    auto texture = Find(aHandle);
    return texture ? texture->myPixels.data() : nullptr;
}

int TextureStore::Count() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return int(myTextures.size());
}

void TextureStore::Clear()
{
    std::lock_guard<std::mutex> lock(myMutex);
    myTextures.clear();
    myChanges.clear();
}

void TextureStore::SetQueueChanges(bool aQueue)
{
    std::lock_guard<std::mutex> lock(myMutex);
    myQueueChanges = aQueue;
}

void TextureStore::TakeChanges(std::vector<Change>& aChanges)
{
    aChanges.clear();
    std::lock_guard<std::mutex> lock(myMutex);
    aChanges.swap(myChanges);
}
