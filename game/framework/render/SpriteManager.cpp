/*
 * Caches one sprite per path and owns both the sprites and their textures' handles. A lookup tries
 * the cache under the mutex, loads the texture with the mutex free, then locks again and looks
 * once more before adding its own sprite. Callers get plain pointers into the cache, which dangle
 * once ReleaseAll or the destructor has run.
 */
#include "render/SpriteManager.h"

#include "Paths.h"
#include "hgeSprite.h"

#include <chrono>
#include <thread>

SpriteManager::SpriteManager(HGE* aHGE) : myReleaseAllowed(false), myHGE(aHGE)
{
    myTextures.Init(TEXTURE_LIST_SIZE, TEXTURE_LIST_SIZE);
}

SpriteManager::~SpriteManager()
{
    for (auto& entry : mySprites)
    {
        delete entry.second;
    }
    mySprites.clear();
}

// aCenterHotSpot counts only for the call that creates the sprite; a cached one is returned with
// the hot spot it has.
bool SpriteManager::TryGetSprite(const std::string& aPath, hgeSprite*& aSprite, bool aCenterHotSpot)
{
    {
        std::lock_guard<std::mutex> lock(myMutex);
        const auto found = mySprites.find(aPath);
        if (found != mySprites.end())
        {
            aSprite = found->second;
            return true;
        }
    }

    // Decoding takes a while; the other threads keep using the cache meanwhile.
    const HTEXTURE texture = myHGE->Texture_Load(platform::ResolvePath(aPath).c_str(), 0, false);
    // A failed load leaves no trace in the cache, so the next request for this path tries the file
    // again.
    if (texture == 0)
    {
        return false;
    }

    std::lock_guard<std::mutex> lock(myMutex);
    const auto found = mySprites.find(aPath);
    if (found != mySprites.end())
    {
        // Another thread loaded the same path meanwhile: one sprite per path, so ours goes.
        myHGE->Texture_Free(texture);
        aSprite = found->second;
        return true;
    }
    myTextures.Add(texture);
    // The size as the device holds it, so an enlarged texture is covered whole.
    const float width = static_cast<float>(myHGE->Texture_GetWidth(texture));
    const float height = static_cast<float>(myHGE->Texture_GetHeight(texture));
    hgeSprite* sprite = new hgeSprite(texture, 0.0f, 0.0f, width, height);
    if (aCenterHotSpot)
    {
        sprite->SetHotSpot(width * 0.5f, height * 0.5f);
    }
    mySprites[aPath] = sprite;
    aSprite = sprite;
    return true;
}

hgeSprite* SpriteManager::GetSprite(const std::string& aPath, bool aCenterHotSpot)
{
    hgeSprite* sprite = nullptr;
    return TryGetSprite(aPath, sprite, aCenterHotSpot) ? sprite : nullptr;
}

std::string SpriteManager::GetPathOfSprite(hgeSprite* aSprite)
{
    std::lock_guard<std::mutex> lock(myMutex);
    for (const auto& entry : mySprites)
    {
        if (entry.second == aSprite)
        {
            return entry.first;
        }
    }
    // An empty path means the sprite is not in this cache.
    return "";
}

void SpriteManager::ReleaseAll()
{
    // Blocks until another thread sets the flag. The wait comes before the lock, so threads that
    // still need the cache are not held up by it.
    while (!myReleaseAllowed.load(std::memory_order_acquire))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(myMutex);
    // Sprites go before the textures they were built on.
    for (auto& entry : mySprites)
    {
        delete entry.second;
    }
    mySprites.clear();
    for (int i = 0; i < myTextures.Count(); ++i)
    {
        myHGE->Texture_Free(myTextures[i]);
    }
    myTextures.RemoveAll();
}
