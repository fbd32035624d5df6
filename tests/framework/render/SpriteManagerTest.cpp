// The sprite cache over the recording engine, with small DDS files written by the test: one
// sprite and one texture per path string, hot spots fixed by the first request, failed loads
// that cache nothing and are one warning naming where the data asked for them, the reverse lookup, the
// release, and loading threads filling the cache while another thread reads it.
#include "render/SpriteManager.h"

#include "RecordingHge.h"
#include "TestDds.h"
#include "WarningRecorder.h"
#include "hgeSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
class SpriteManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myHge = hgeCreateRecording();
        myCache = std::make_unique<SpriteManager>(myHge);
        // Files left by an earlier test would spoil those that need a path to be absent:
        // AFailedLoadCachesNothing ends by writing sprites/missing.dds, which the warning test
        // expects not to find.
        std::filesystem::remove_all("sprites");
        // Width and height differ, so a swap of the two would show in the rectangle and in the hot
        // spot.
        testsupport::WriteSolidDds("sprites/wide.dds", 24, 10, 0xFF336699);
        testsupport::WriteSolidDds("sprites/Square.dds", 8, 8, 0xFFFFFFFF);
    }

    void TearDown() override
    {
        // ReleaseAll waits for this flag, so it has to be set first or the tear-down would never
        // end. A test that has released the cache already comes through here again with nothing
        // left to free. The engine goes last, because the textures are freed through it.
        myCache->myReleaseAllowed = true;
        myCache->ReleaseAll();
        myCache.reset();
        myHge->Release();
    }

    int CountCalls(RecordedCall::Kind aKind)
    {
        // Kept in a local so that begin and end belong to the same vector.
        const std::vector<RecordedCall> calls = myHge->GetCalls();
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const RecordedCall& aCall) { return aCall.myKind == aKind; }));
    }

    RecordingHge* myHge = nullptr;
    std::unique_ptr<SpriteManager> myCache;
};

TEST_F(SpriteManagerTest, APathIsLoadedOnceAndSharesItsSprite)
{
    hgeSprite* first = myCache->GetSprite("sprites\\wide.dds", false);
    ASSERT_NE(first, nullptr);
    hgeSprite* second = nullptr;
    // Asks with the other hot spot flag, which is not part of the key: the cached sprite comes
    // back and no second texture is loaded.
    EXPECT_TRUE(myCache->TryGetSprite("sprites\\wide.dds", second, true));
    EXPECT_EQ(second, first);
    EXPECT_EQ(CountCalls(RecordedCall::TEXTURE_LOAD), 1);
    EXPECT_EQ(myCache->myTextures.Count(), 1);

    // The sprite covers the whole texture.
    float x, y, width, height;
    first->GetTextureRect(&x, &y, &width, &height);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(width, 24.0f);
    EXPECT_EQ(height, 10.0f);
}

TEST_F(SpriteManagerTest, TheFirstRequestFixesTheHotSpot)
{
    struct Case
    {
        const char* myPath;
        bool myFirstCentred;
        float myHotX;
        float myHotY;
    };
    testsupport::WriteSolidDds("sprites/centred.dds", 24, 10, 0xFFFFFFFF);
    // Each file is asked for twice with opposite flags. For the 24 by 10 picture the centre is
    // (12, 5), and the second request must neither move the hot spot there nor take it away.
    for (const Case c : {Case{"sprites/wide.dds", false, 0, 0}, Case{"sprites/centred.dds", true, 12, 5}})
    {
        SCOPED_TRACE(c.myPath);
        myCache->GetSprite(c.myPath, c.myFirstCentred);
        hgeSprite* later = myCache->GetSprite(c.myPath, !c.myFirstCentred);
        float hotX, hotY;
        later->GetHotSpot(&hotX, &hotY);
        EXPECT_EQ(hotX, c.myHotX);
        EXPECT_EQ(hotY, c.myHotY);
    }
}

TEST_F(SpriteManagerTest, AnotherSpellingOfThePathIsAnotherEntry)
{
    hgeSprite* exact = myCache->GetSprite("sprites/Square.dds", false);
    // Both spellings reach the same file, yet the key is the string as written, with neither case
    // nor slashes folded; the file therefore ends up with two sprites and two textures.
    hgeSprite* otherCase = myCache->GetSprite("SPRITES\\square.DDS", false);
    ASSERT_NE(exact, nullptr);
    ASSERT_NE(otherCase, nullptr) << "the path resolver matches letter case per component";
    EXPECT_NE(exact, otherCase);
    EXPECT_EQ(myCache->myTextures.Count(), 2);
    EXPECT_EQ(myCache->mySprites.size(), 2u);
}

TEST_F(SpriteManagerTest, AFailedLoadCachesNothing)
{
    testsupport::WriteBrokenDds("sprites/broken.dds");
    int marker = 0;
    // An address that is neither null nor a cached sprite, so that a failed TryGetSprite writing
    // into its result, even a null, is noticed.
    hgeSprite* const untouched = reinterpret_cast<hgeSprite*>(&marker);
    // One path fails when the file is read and the other when its content is decoded; neither may
    // leave a sprite or a texture behind.
    for (const char* path : {"sprites/missing.dds", "sprites/broken.dds"})
    {
        SCOPED_TRACE(path);
        hgeSprite* sprite = untouched;
        EXPECT_FALSE(myCache->TryGetSprite(path, sprite, true));
        EXPECT_EQ(sprite, untouched);
        EXPECT_EQ(myCache->GetSprite(path, false), nullptr);
    }
    EXPECT_TRUE(myCache->mySprites.empty());
    EXPECT_EQ(myCache->myTextures.Count(), 0);

    // Nothing was kept, so the file is looked for again once it is there.
    testsupport::WriteSolidDds("sprites/missing.dds", 4, 4, 0xFFFFFFFF);
    EXPECT_NE(myCache->GetSprite("sprites/missing.dds", false), nullptr);
}

TEST_F(SpriteManagerTest, APictureThatDoesNotLoadIsOneWarningNamingThePathAsWrittenAndWhereItWasNamed)
{
    testsupport::WriteBrokenDds("sprites/broken.dds");
    platform::DataOrigin tile{"Data\\Scenes\\x\\scene.xml", "sprite", "tile", "filepath", 12};
    platform::DataOrigin frames{"Data\\objecttypes.xml", "animation", "object", "path", 30};
    WarningRecorder warnings;
    EXPECT_EQ(myCache->GetSprite("sprites\\missing.dds", false, tile), nullptr);
    // The frames of an animation are loaded on the worker threads, each with the prefix's origin.
    myCache->Preload(
        {"sprites\\gone01.dds", "sprites\\gone02.dds", "sprites\\broken.dds", "sprites/wide.dds"}, false,
        frames);
    // A request the program itself makes names the path alone.
    EXPECT_EQ(myCache->GetSprite("sprites\\nothing.dds", false), nullptr);
    const std::vector<std::string> lines = warnings.Lines();
    // One each for missing, gone01, gone02, broken and nothing; wide loads and stays silent.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "picture: Could not load the picture [sprites\\missing.dds]: Can't read texture file; it "
              "is not drawn\nNamed by attribute [filepath] of [sprite] in [tile] in "
              "[Data\\Scenes\\x\\scene.xml], line 12");
    // The worker threads finish in no fixed order, so the frames are looked up by text. The first
    // and last lines can be taken by index because Preload has reported its failures by the time
    // it returns.
    for (const char* frame : {"gone01", "gone02"})
    {
        EXPECT_EQ(
            warnings.CountContaining({std::string("[sprites\\") + frame + ".dds]: Can't read texture file",
                                      "\nNamed by attribute [path] of [animation] in [object] in "
                                      "[Data\\objecttypes.xml], line 30"}),
            1)
            << frame;
    }
    EXPECT_EQ(warnings.CountContaining(
                  {"[sprites\\broken.dds]: Can't decode", "Named by attribute [path]", "line 30"}),
              1);
    EXPECT_EQ(lines[4],
              "picture: Could not load the picture [sprites\\nothing.dds]: Can't read texture file; it is "
              "not drawn");
    EXPECT_NE(myCache->GetSprite("sprites/wide.dds", false), nullptr);
}

TEST_F(SpriteManagerTest, PathOfASprite)
{
    hgeSprite* sprite = myCache->GetSprite("sprites\\wide.dds", false);
    myCache->GetSprite("sprites/Square.dds", false);
    EXPECT_EQ(myCache->GetPathOfSprite(sprite), "sprites\\wide.dds");
    // A real sprite the cache did not make; it and null give the empty string, not an error.
    hgeSprite stranger(0, 0, 0, 4, 4);
    EXPECT_EQ(myCache->GetPathOfSprite(&stranger), "");
    EXPECT_EQ(myCache->GetPathOfSprite(nullptr), "");
}

TEST_F(SpriteManagerTest, ReleaseAllFreesEveryTextureInLoadOrder)
{
    // Handles are read before the release, since the sprites may not be used after it.
    const HTEXTURE wide = myCache->GetSprite("sprites/wide.dds", false)->GetTexture();
    const HTEXTURE square = myCache->GetSprite("sprites/Square.dds", false)->GetTexture();
    myHge->ClearCalls();
    myCache->myReleaseAllowed = true;
    myCache->ReleaseAll();

    std::vector<HTEXTURE> freed;
    for (const RecordedCall& call : myHge->GetCalls())
    {
        if (call.myKind == RecordedCall::TEXTURE_FREE)
        {
            freed.push_back(call.myTexture);
        }
    }
    EXPECT_EQ(freed, (std::vector<HTEXTURE>{wide, square}));
    EXPECT_TRUE(myCache->mySprites.empty());
    EXPECT_EQ(myCache->myTextures.Count(), 0);
    EXPECT_EQ(myHge->GetLiveTextureCount(), 0);
    EXPECT_EQ(myCache->GetPathOfSprite(nullptr), "");
}

TEST_F(SpriteManagerTest, ReleaseAllWaitsUntilItIsAllowed)
{
    myCache->GetSprite("sprites/wide.dds", false);
    // Runs on a thread of its own because the call blocks until the flag is set; made from the
    // test's thread, it would never reach the line that sets it.
    std::thread releaser([&] { myCache->ReleaseAll(); });
    // Whatever the releaser has done so far, it may not have freed anything yet.
    EXPECT_EQ(myHge->GetLiveTextureCount(), 1);
    myCache->myReleaseAllowed = true;
    // Joined before counting, as setting the flag only lets the release begin.
    releaser.join();
    EXPECT_EQ(myHge->GetLiveTextureCount(), 0);
}

TEST_F(SpriteManagerTest, LoadingThreadsFillTheCacheWhileItIsRead)
{
    const int nrOfPaths = 40;
    std::vector<std::string> paths;
    for (int i = 0; i < nrOfPaths; ++i)
    {
        paths.push_back("sprites/many/" + std::to_string(i) + ".dds");
        testsupport::WriteSolidDds(paths.back(), 2 + i % 5, 3, 0xFF000000u + DWORD(i));
    }
    const int nrOfThreads = 4;
    // Sized in full before the threads start: each writes to a row of its own, so the results need
    // no lock.
    std::vector<std::vector<hgeSprite*>> seen(nrOfThreads, std::vector<hgeSprite*>(nrOfPaths, nullptr));
    std::vector<std::thread> threads;
    for (int t = 0; t < nrOfThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                std::vector<int> order(nrOfPaths);
                for (int i = 0; i < nrOfPaths; ++i)
                {
                    order[size_t(i)] = i;
                }
                // Each thread walks the paths in its own order, so that they may meet on some
                // paths and load others alone. The seeds 100 to 103 are fixed, which repeats the
                // orders though not the timing.
                std::shuffle(order.begin(), order.end(), std::mt19937(unsigned(100 + t)));
                for (int i : order)
                {
                    seen[size_t(t)][size_t(i)] = myCache->GetSprite(paths[size_t(i)], t % 2 == 0);
                    // The result is dropped: the call is here to search the cache while other
                    // threads are inserting into it.
                    myCache->GetPathOfSprite(seen[size_t(t)][size_t(i)]);
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (int i = 0; i < nrOfPaths; ++i)
    {
        ASSERT_NE(seen[0][size_t(i)], nullptr);
        for (int t = 1; t < nrOfThreads; ++t)
        {
            // When two threads miss the same path at once, the later one must hand out the sprite
            // already filed and not its own, or the pointers differ.
            EXPECT_EQ(seen[size_t(t)][size_t(i)], seen[0][size_t(i)]) << paths[size_t(i)];
        }
        EXPECT_EQ(myCache->GetPathOfSprite(seen[0][size_t(i)]), paths[size_t(i)]);
    }
    // A texture loaded twice by a race was freed again: one per path is left.
    EXPECT_EQ(myCache->myTextures.Count(), nrOfPaths);
    EXPECT_EQ(myHge->GetLiveTextureCount(), nrOfPaths);
}
} // namespace
