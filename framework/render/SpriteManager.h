#pragma once
// Loads every image of the game once. A caller asks for a sprite by the image's file path (as the
// data names it, "Data\Tiles\x.dds"); the first request loads the texture and wraps the whole of
// it in one hgeSprite, later requests for the same path string get that same sprite, so a change
// made to it (hot spot, flip) is seen by every user. The cache owns the sprites and textures and
// releases them together at shutdown. One exists, a local of WinMain, reachable as
// GameContext::mySpriteManager.
//
// Threads: the main thread and the loading threads (campaign and scene loading) ask for sprites
// at the same time, and the render thread draws them, so the cache and the texture list are
// guarded by a mutex; a texture is decoded outside the lock. ReleaseAll runs on the main thread
// after the render thread has stopped, and only once myReleaseAllowed is set.
//
// A picture that does not load is one warning of the engine's, naming the path as the caller
// wrote it and the origin the caller hands down with the request (the data file, the element, the
// attribute and the line that named it): the request carries it to whichever thread loads.
#include "DataOrigin.h"
#include "HGE.h"
#include "containers/GrowingArray.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class hgeSprite;

class SpriteManager
{
public:
    static constexpr int TEXTURE_LIST_SIZE = 200;

    explicit SpriteManager(HGE* aHGE);
    // Deletes any sprite still cached; frees no texture (ReleaseAll does, while the engine lives).
    ~SpriteManager();

    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    // The sprite of aPath, loaded on first request; with aCenterHotSpot a newly made sprite gets
    // its hot spot in its middle (a cached one keeps the hot spot it was made with). False, with
    // aSprite unchanged and nothing cached, when the texture cannot be loaded.
    bool TryGetSprite(const std::string& aPath, hgeSprite*& aSprite, bool aCenterHotSpot,
                      const platform::DataOrigin& aOrigin = platform::DataOrigin());
    // The same; null when the texture cannot be loaded.
    hgeSprite* GetSprite(const std::string& aPath, bool aCenterHotSpot,
                         const platform::DataOrigin& aOrigin = platform::DataOrigin());
    // Loads the textures of those of aPaths not cached yet side by side over the cores (this thread
    // hands them out and waits for all of them) and caches their sprites as TryGetSprite would;
    // a path that cannot be loaded is left out, for TryGetSprite to fail on as it would anyway.
    // The frames of an animation come this way. aSprites, when given, gets the sprite of each of
    // aPaths in their order, null for one that did not load.
    void Preload(const std::vector<std::string>& aPaths, bool aCenterHotSpot,
                 const platform::DataOrigin& aOrigin = platform::DataOrigin(),
                 std::vector<hgeSprite*>* aSprites = nullptr);
    // Whether a sprite is cached under aPath (its picture loaded); asks nothing of the disk.
    bool IsCached(const std::string& aPath);
    // The path aSprite is cached under; "" for a sprite the cache did not hand out.
    std::string GetPathOfSprite(hgeSprite* aSprite);
    // The sprites of a numbered series of pictures (an animation's frames, aPrefix naming them
    // as the data does) as they were first found on disk and loaded, remembered for as long as the
    // sprites are, so that loading the same animation again asks neither the disk nor the cache
    // picture by picture. False, with aSprites unchanged, for a series not kept yet.
    bool FindSeries(const std::string& aPrefix, std::vector<hgeSprite*>& aSprites);
    void KeepSeries(const std::string& aPrefix, const std::vector<hgeSprite*>& aSprites);
    // Waits for myReleaseAllowed, then deletes every sprite, frees every texture and forgets every
    // series.
    void ReleaseAll();

    // Set by the shutdown once the render thread can no longer draw the textures.
    std::atomic<bool> myReleaseAllowed;
    GrowingArray<HTEXTURE> myTextures;
    std::map<std::string, hgeSprite*> mySprites;
    HGE* myHGE;

private:
    // Caches aTexture under aPath, unless another thread got there first (then it is freed and
    // the cached sprite handed out). Under myMutex.
    hgeSprite* Cache(const std::string& aPath, HTEXTURE aTexture, bool aCenterHotSpot);

    std::map<std::string, std::vector<hgeSprite*>> mySeries;
    std::mutex myMutex;
};
