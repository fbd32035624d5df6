/*
 * Turns image paths into shared sprites in three steps: look the path up under the mutex, load the
 * texture without it, then store the result through Cache under the mutex again. Preload takes the
 * same steps for many paths at once, with the loading spread over the worker pool. Textures are
 * listed apart from the sprites that use them, and the series lists only borrow pointers from the
 * sprite map, so ReleaseAll empties all three together.
 */
#include "render/SpriteManager.h"

#include "Paths.h"
#include "WorkerPool.h"
#include "hgeSprite.h"

#include <algorithm>

#include <chrono>
#include <thread>

SpriteManager::SpriteManager(HGE* aHGE) : myReleaseAllowed(false), myHGE(aHGE)
{
    myTextures.Init(TEXTURE_LIST_SIZE, TEXTURE_LIST_SIZE);
}

SpriteManager::~SpriteManager()
{
    // After ReleaseAll the map is empty and this does nothing. No lock is taken, so no other
    // thread may still be using the cache.
    for (auto& entry : mySprites)
    {
        delete entry.second;
    }
    mySprites.clear();
}

bool SpriteManager::TryGetSprite(const std::string& aPath, hgeSprite*& aSprite, bool aCenterHotSpot,
                                 const platform::DataOrigin& aOrigin)
{
    {
        // The inner block ends this lock before the load. It must, because the mutex is not
        // recursive and is locked again further down.
        std::lock_guard<std::mutex> lock(myMutex);
        const auto found = mySprites.find(aPath);
        if (found != mySprites.end())
        {
            aSprite = found->second;
            return true;
        }
    }

    // Decoding takes a while; the other threads keep using the cache meanwhile. The engine resolves
    // the path itself, so that what it says of a file that does not load is what the data wrote.
    const HTEXTURE texture = myHGE->Texture_Load(aPath.c_str(), 0, false, aOrigin);
    // The failure is not remembered, so the next request for this path tries to load it again.
    if (texture == 0)
    {
        return false;
    }

    std::lock_guard<std::mutex> lock(myMutex);
    aSprite = Cache(aPath, texture, aCenterHotSpot);
    return true;
}

// The caller must hold myMutex; locking it here would lock it twice. If two threads load the same
// path, the first to arrive stores its sprite, and the second gets that sprite while its own
// texture is freed.
hgeSprite* SpriteManager::Cache(const std::string& aPath, HTEXTURE aTexture, bool aCenterHotSpot)
{
    const HTEXTURE texture = aTexture;
    const auto found = mySprites.find(aPath);
    if (found != mySprites.end())
    {
        // Another thread loaded the same path meanwhile: one sprite per path, so ours goes.
        myHGE->Texture_Free(texture);
        return found->second;
    }
    // Listed only after the duplicate check, so that a texture freed above is not freed a second
    // time by ReleaseAll.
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
    return sprite;
}

void SpriteManager::Preload(const std::vector<std::string>& aPaths, bool aCenterHotSpot,
                            const platform::DataOrigin& aOrigin, std::vector<hgeSprite*>* aSprites)
{
    // Each path is loaded once even if it is named twice: with b cached, the paths a, b, a leave
    // only a here.
    std::vector<std::string> missing;
    {
        std::lock_guard<std::mutex> lock(myMutex);
        for (const std::string& path : aPaths)
        {
            if (mySprites.count(path) == 0 &&
                std::find(missing.begin(), missing.end(), path) == missing.end())
            {
                missing.push_back(path);
            }
        }
    }
    // One slot per path, sized beforehand, so each worker writes only its own element and needs no
    // lock.
    std::vector<HTEXTURE> textures(missing.size(), 0);
    platform::WorkerPool::Shared().Run(
        missing.size(), [&](size_t aIndex)
        { textures[aIndex] = myHGE->Texture_Load(missing[aIndex].c_str(), 0, false, aOrigin); });
    std::lock_guard<std::mutex> lock(myMutex);
    for (size_t i = 0; i < missing.size(); ++i)
    {
        if (textures[i] != 0)
        {
            Cache(missing[i], textures[i], aCenterHotSpot);
        }
    }
    if (aSprites != nullptr)
    {
        aSprites->clear();
        // Read from the map rather than from the loaded textures, so that repeated paths and those
        // cached earlier get their sprite too.
        for (const std::string& path : aPaths)
        {
            const auto found = mySprites.find(path);
            aSprites->push_back(found == mySprites.end() ? nullptr : found->second);
        }
    }
}

hgeSprite* SpriteManager::GetSprite(const std::string& aPath, bool aCenterHotSpot,
                                    const platform::DataOrigin& aOrigin)
{
    hgeSprite* sprite = nullptr;
    return TryGetSprite(aPath, sprite, aCenterHotSpot, aOrigin) ? sprite : nullptr;
}

bool SpriteManager::IsCached(const std::string& aPath)
{
    std::lock_guard<std::mutex> lock(myMutex);
    return mySprites.count(aPath) != 0;
}

std::string SpriteManager::GetPathOfSprite(hgeSprite* aSprite)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // The map is ordered by path, so finding a sprite means walking it entry by entry.
    for (const auto& entry : mySprites)
    {
        if (entry.second == aSprite)
        {
            return entry.first;
        }
    }
    return "";
}

bool SpriteManager::FindSeries(const std::string& aPrefix, std::vector<hgeSprite*>& aSprites)
{
    std::lock_guard<std::mutex> lock(myMutex);
    const auto found = mySeries.find(aPrefix);
    if (found == mySeries.end())
    {
        return false;
    }
    aSprites = found->second;
    return true;
}

void SpriteManager::KeepSeries(const std::string& aPrefix, const std::vector<hgeSprite*>& aSprites)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // A prefix already kept stays as it is: emplace does not replace an existing entry.
    mySeries.emplace(aPrefix, aSprites);
}

void SpriteManager::ReleaseAll()
{
    // Waits before taking the lock, so other threads can still use the cache meanwhile. The flag
    // must be set beforehand or by another thread, or the wait does not end.
    while (!myReleaseAllowed.load(std::memory_order_acquire))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(myMutex);
    for (auto& entry : mySprites)
    {
        delete entry.second;
    }
    mySprites.clear();
    // The series point at the sprites just deleted, so they have to go with them.
    mySeries.clear();
    for (int i = 0; i < myTextures.Count(); ++i)
    {
        myHGE->Texture_Free(myTextures[i]);
    }
    myTextures.RemoveAll();
}
