// The render list over the recording engine with its real render thread: the frame hand-over and
// the double buffer, depth order with equal depths kept in insertion order, each item kind drawn
// through the sprite, font or quad it names, the colour table and its bounds, texts as data and
// their cut, fonts by path, and the stop.
#include "render/RenderList.h"

#include "FrameHandOver.h"
#include "RecordingHge.h"
#include "TestGameData.h"
#include "hgeFont.h"
#include "hgeSprite.h"
#include "render/FrameSync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Allocations counted while the flag is up, on any thread (the render thread's among them).
std::atomic<bool> ourCountAllocations{false};
// The steady-frame test zeroes this before raising the flag and reads it after lowering it, so the
// total covers just the frames between.
std::atomic<long> ourAllocations{0};

// The replaced forms of new get their memory here. It reports failure as null and never throws,
// which leaves each form to answer failure in its own way: the plain ones throw, the nothrow ones
// pass the null on.
void* CountedBlock(std::size_t aSize) noexcept
{
    // Relaxed order is enough for a plain tally, since no other data is published through the flag
    // or the counter.
    if (ourCountAllocations.load(std::memory_order_relaxed))
    {
        ourAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which the callers would take for exhausted memory, so a request
    // for zero bytes asks for one.
    return std::malloc(aSize > 0 ? aSize : 1);
}
} // namespace

// Every plain form of new and delete is replaced, so that the blocks all come from malloc and go
// back to free whichever form a library uses (a sanitizer's own forms would not match them).

void* operator new(std::size_t aSize)
{
    // The plain form may not return null, so a failed block has to become an exception here.
    void* block = CountedBlock(aSize);
    if (block == nullptr)
    {
        throw std::bad_alloc();
    }
    return block;
}

// Goes through the single-object form, so an array is counted once and fails with the same
// exception.
void* operator new[](std::size_t aSize)
{
    return operator new(aSize);
}

void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept
{
    return CountedBlock(aSize);
}

void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept
{
    return CountedBlock(aSize);
}

// The compiler cannot see that the blocks come from malloc when it inlines a delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// free accepts null, so deleting a null pointer needs no test here or in the forms below.
void operator delete(void* aBlock) noexcept
{
    std::free(aBlock);
}

void operator delete[](void* aBlock) noexcept
{
    std::free(aBlock);
}

// The size the compiler passes is not needed, because free finds the extent of a malloc block by
// itself.
void operator delete(void* aBlock, std::size_t) noexcept
{
    std::free(aBlock);
}

void operator delete[](void* aBlock, std::size_t) noexcept
{
    std::free(aBlock);
}

// The language calls this form when a constructor throws inside a nothrow new expression. Without
// it, such a block would go to the library's own form.
void operator delete(void* aBlock, const std::nothrow_t&) noexcept
{
    std::free(aBlock);
}

void operator delete[](void* aBlock, const std::nothrow_t&) noexcept
{
    std::free(aBlock);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace
{
// The same file as the list's default font. A font loaded through this path therefore lays out its
// glyphs like myFont, and tests can compare the two although they are separate objects.
const char* const FONT_PATH = "Data\\Gui\\Font\\pixelFont.fnt";

// Each test gets an engine, a frame sync and a list of its own. The usual pattern is to send items
// through the render thread with DrawFrame, draw what is expected directly with Reference, and
// compare the recorded quads. The two must not overlap, since both record scenes in the same
// engine.
class RenderListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The render thread is already running when a death test starts, and a plain fork would
        // copy just the calling thread. The threadsafe style runs the test program anew in the
        // child, so the child has a render thread of its own.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Has to come before the list is made, because the list loads its default font while it is
        // constructed and ends the process if that fails.
        testsupport::LinkGameData(GAME_DIR);
        myHge = hgeCreateRecording();
        myList = std::make_unique<RenderList>(myHge, &mySync);
        ASSERT_TRUE(myList->myFont->IsLoaded()) << "the default font is missing from the game folder";
    }

    // Users go before what they use: the list, whose thread draws with the sprites, then the
    // sprites, then their textures, and last the engine that frees the textures.
    void TearDown() override
    {
        myList.reset();
        mySprites.clear();
        for (HTEXTURE texture : myTextures)
        {
            myHge->Texture_Free(texture);
        }
        myHge->Release();
    }

    // A sprite over a texture of its own, so that a drawn quad tells which sprite it was.
    hgeSprite* MakeSprite(float aWidth = 8.0f, float aHeight = 8.0f)
    {
        // One opaque white DWORD for each pixel, so the default 8 by 8 sprite needs 64 of them.
        const std::vector<DWORD> pixels(size_t(aWidth * aHeight), 0xFFFFFFFF);
        myTextures.push_back(myHge->Texture_Create(pixels.data(), int(aWidth), int(aHeight)));
        mySprites.push_back(std::make_unique<hgeSprite>(myTextures.back(), 0.0f, 0.0f, aWidth, aHeight));
        // The fixture owns the sprite until TearDown. The pointer stays valid when the vector
        // grows, since that moves the unique_ptr and not the sprite.
        return mySprites.back().get();
    }

    // Fills and hands over one frame, then returns the quads of that scene in drawing order, which
    // is how the tests see the sorting. A failed hand-over is noted as a test failure but does not
    // end the test.
    std::vector<hgeQuad> DrawFrame(const std::function<void()>& aFill)
    {
        EXPECT_TRUE(testsupport::HandOverFrame(mySync, *myHge, aFill));
        return myHge->GetQuadsOfLastScene();
    }

    // What the engine records when aDraw draws straight through a font or sprite.
    std::vector<hgeQuad> Reference(const std::function<void()>& aDraw)
    {
        // This scene is drawn on the test's own thread and becomes the engine's last scene, so the
        // quads of a drawn frame must be fetched before it. Colours and scales that aDraw sets on
        // a shared font or sprite stay set afterwards.
        myHge->Gfx_BeginScene();
        aDraw();
        myHge->Gfx_EndScene();
        return myHge->GetQuadsOfLastScene();
    }

    // Held from hgeCreateRecording until the Release in TearDown.
    RecordingHge* myHge = nullptr;
    // Declared before the list, which keeps its address. Members are destroyed in reverse order,
    // so the sync outlives the list even if TearDown did not reset it.
    FrameSync mySync;
    std::unique_ptr<RenderList> myList;
    std::vector<HTEXTURE> myTextures;
    std::vector<std::unique_ptr<hgeSprite>> mySprites;
};

// Compares corner places, corner colours and textures, but not the blend mode, which a test has to
// check by itself. Places may differ by float rounding, while colours and textures must match
// exactly.
void ExpectSameQuads(const std::vector<hgeQuad>& aActual, const std::vector<hgeQuad>& aExpected)
{
    // Guards the indexing below. A failed ASSERT leaves just this helper, and the calling test
    // goes on.
    ASSERT_EQ(aActual.size(), aExpected.size());
    for (size_t q = 0; q < aActual.size(); ++q)
    {
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(aActual[q].v[i].x, aExpected[q].v[i].x) << "quad " << q << " corner " << i;
            EXPECT_FLOAT_EQ(aActual[q].v[i].y, aExpected[q].v[i].y) << "quad " << q << " corner " << i;
            EXPECT_EQ(aActual[q].v[i].col, aExpected[q].v[i].col) << "quad " << q << " corner " << i;
        }
        EXPECT_EQ(aActual[q].tex, aExpected[q].tex);
    }
}

using RenderListDeathTest = RenderListTest;

TEST_F(RenderListTest, EmptyFrameIsClearedToOpaqueBlack)
{
    DrawFrame([] {});
    const std::vector<RecordedCall> calls = myHge->GetCalls();
    ASSERT_GE(calls.size(), 3u);
    // Read backwards from the end, since the record may begin with calls from the set-up, such as
    // the loading of the font's page. Begin, clear and end standing side by side also shows that
    // no quad was drawn between them.
    const size_t end = calls.size() - 1;
    EXPECT_EQ(calls[end].myKind, RecordedCall::END_SCENE);
    EXPECT_EQ(calls[end - 1].myKind, RecordedCall::CLEAR);
    EXPECT_EQ(calls[end - 1].myColour, 0xFF000000u);
    EXPECT_EQ(calls[end - 2].myKind, RecordedCall::BEGIN_SCENE);
}

TEST_F(RenderListTest, LargerDepthsDrawFirst)
{
    hgeSprite* top = MakeSprite();
    hgeSprite* bottom = MakeSprite();
    // Both orders of adding are tried, so a list that drew simply in the order added, or in its
    // reverse, would fail one of the rounds.
    for (bool topFirst : {true, false})
    {
        const std::vector<hgeQuad> quads = DrawFrame(
            [&]
            {
                // With depths of -3 and 5 the item at 5 must come out as the first quad and the
                // one at -3 as the second, which puts the smaller depth on top.
                const RenderObject above(Vector2<float>(0, 0), top, -3, 0.0f, 0xFFFFFFFF, 1.0f);
                const RenderObject below(Vector2<float>(0, 0), bottom, 5, 0.0f, 0xFFFFFFFF, 1.0f);
                myList->Add(topFirst ? above : below);
                myList->Add(topFirst ? below : above);
            });
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].tex, bottom->GetTexture());
        EXPECT_EQ(quads[1].tex, top->GetTexture());
    }
}

TEST_F(RenderListTest, EqualDepthsDrawInTheOrderTheyWereAdded)
{
    // Many items over few depths, in a seeded shuffle, so that an unstable sort shows.
    const int count = 600;
    std::vector<hgeSprite*> sprites;
    for (int i = 0; i < count; ++i)
    {
        sprites.push_back(MakeSprite(1.0f, 1.0f));
    }
    // A fixed seed makes a failure repeatable. The expected order is worked out from the same
    // drawn numbers, so it does not matter how a library maps the generator's output to the range.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> depth(-4, 4);
    std::vector<std::pair<int, HTEXTURE>> added;
    for (int i = 0; i < count; ++i)
    {
        // Each third item has its depth multiplied by a million, so a drawn 3 gives 3000000 for
        // item 6 but stays 3 for item 7. The sort thus meets a very wide range and, with at most
        // 17 different depths for 600 items, many ties.
        added.emplace_back(i % 3 == 0 ? 1000000 * depth(random) : depth(random),
                           sprites[size_t(i)]->GetTexture());
    }
    std::vector<std::pair<int, HTEXTURE>> expected = added;
    // The model for the list's own sort: larger depths first, and ties left in the order added.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& aLeft, const auto& aRight) { return aLeft.first > aRight.first; });

    // Three frames fill the buffers 0, 1 and 0 again, so both are sorted and one of them is reused
    // after a swap.
    for (int frame = 0; frame < 3; ++frame)
    {
        const std::vector<hgeQuad> quads = DrawFrame(
            [&]
            {
                for (int i = 0; i < count; ++i)
                {
                    myList->Add(RenderObject(Vector2<float>(0, 0), sprites[size_t(i)], added[size_t(i)].first,
                                             0.0f, 0xFFFFFFFF, 1.0f));
                }
            });
        ASSERT_EQ(quads.size(), size_t(count));
        for (int i = 0; i < count; ++i)
        {
            ASSERT_EQ(quads[size_t(i)].tex, expected[size_t(i)].second) << "frame " << frame << " item " << i;
        }
    }
}

TEST_F(RenderListTest, ItemsAddedAfterTheHandOverGoToTheNextFrame)
{
    hgeSprite* first = MakeSprite();
    hgeSprite* second = MakeSprite();
    EXPECT_EQ(myList->myFillIndex, 0);
    EXPECT_EQ(myList->myDrawIndex, 1);

    // The steps of a hand-over are made one by one here, so that the flags and buffer indexes can
    // be looked at between them.
    ASSERT_TRUE(testsupport::WaitFor([&] { return mySync.myFrameTaken.load() == 1; }));
    mySync.WaitUntilTaken();
    myList->Add(RenderObject(Vector2<float>(0, 0), first, 0, 0.0f, 0xFFFFFFFF, 1.0f));
    mySync.HandOver();
    // Taken is set when the buffers have been swapped, before the frame is drawn.
    ASSERT_TRUE(testsupport::WaitFor([&] { return mySync.myFrameTaken.load() == 1; }));
    EXPECT_EQ(mySync.myFrameReady.load(), 0);
    // The swap turned fill 0 and draw 1 into fill 1 and draw 0, so whatever is added from now on
    // lands in the other buffer.
    EXPECT_EQ(myList->myFillIndex, 1);
    EXPECT_EQ(myList->myDrawIndex, 0);
    // The taken flag tells of the swap alone. The frame count tells that the first scene is
    // finished, so that the next one is recorded apart from it.
    ASSERT_TRUE(testsupport::WaitFor([&] { return myHge->Gfx_GetFrameCount() == 1; }));

    const std::vector<hgeQuad> quads = DrawFrame(
        [&] { myList->Add(RenderObject(Vector2<float>(0, 0), second, 0, 0.0f, 0xFFFFFFFF, 1.0f)); });
    // One quad and not two: the first frame's item must not show up again in the second frame.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].tex, second->GetTexture());
    // A second swap brings the fill index back to 0. The counts below show that a drawn buffer is
    // emptied, or its old items would be drawn again when it is next filled.
    EXPECT_EQ(myList->myFillIndex, 0);
    EXPECT_EQ(myList->myBuffers[0].Count(), 0);
    EXPECT_EQ(myList->myBuffers[1].Count(), 0);
}

TEST_F(RenderListTest, ASpriteItemWithoutItsPictureDrawsNothing)
{
    // A widget or logo whose picture did not load hands over a null sprite: it never reaches the
    // render thread, and the items beside it draw as ever.
    hgeSprite* sprite = MakeSprite();
    // The null item has the larger depth and would be drawn first, so a thread that stumbled over
    // it would never get to the good sprite.
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            myList->Add(RenderObject(Vector2<float>(0, 0), nullptr, 5, 0.0f, 0xFFFFFFFF, 1.0f));
            myList->Add(RenderObject(Vector2<float>(0, 0), sprite, 0, 0.0f, 0xFFFFFFFF, 1.0f));
        });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].tex, sprite->GetTexture());
}

TEST_F(RenderListTest, BuffersGrowPastTheirFirstSize)
{
    hgeSprite* sprite = MakeSprite(1.0f, 1.0f);
    // Beyond the first size by two growth steps and seven items, so a single enlargement by
    // BUFFER_GROWTH would not hold them.
    const int count = RenderList::BUFFER_SIZE + 2 * RenderList::BUFFER_GROWTH + 7;
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            for (int i = 0; i < count; ++i)
            {
                myList->Add(RenderObject(Vector2<float>(float(i), 0), sprite, 0, 0.0f, 0xFFFFFFFF, 1.0f));
            }
        });
    ASSERT_EQ(quads.size(), size_t(count));
    // All depths are equal, so the last item added is the last drawn. Its x of count - 1 shows
    // that order and contents survived the growth.
    EXPECT_EQ(quads.back().v[0].x, float(count - 1));
}

TEST_F(RenderListTest, ASteadyFrameAllocatesNothing)
{
    // Every kind of item, over many depths, past the first buffer size, with texts too long to be
    // kept inside a string: once the first frames have sized the buffers, the sort and the texts'
    // slots, a frame like them allocates nothing on either thread.
    hgeSprite* sprite = MakeSprite();
    const std::string longText = "A text far too long to sit inside the string itself";
    // Wrapped in a std::function once, before the counting starts. Wrapping a lambda anew for each
    // frame could allocate and be counted against the list.
    const std::function<void()> fill = [&]
    {
        for (int i = 0; i < 3 * RenderList::BUFFER_SIZE; ++i)
        {
            const Vector2<float> at(float(i % 640), float(i % 480));
            // Of each five items one is a text, one a boxed text, one a line and two are sprites.
            switch (i % 5)
            {
            case 0:
                myList->AddText(HGETEXT_LEFT, RenderObject(at, i, "Moves: %d", i), 2);
                break;
            case 1:
            {
                // Making the item copies the text, which is the caller's cost, not the list's (the
                // render thread is idle while a frame is filled).
                const bool counting = ourCountAllocations.exchange(false);
                RenderObject boxed(longText, at, -i, 0xFFFFFFFF, 0.0f, 0.0f, 1.0f);
                // Puts back the former value and not simply true, because the same fill also runs
                // in the warm-up frames, where counting is off.
                ourCountAllocations = counting;
                // Moved in, because a copy of the long text made at this call could allocate while
                // the counter is running again.
                myList->AddTextInBox(std::move(boxed), 120.0f, 40.0f, 0);
                break;
            }
            case 2:
                myList->Add(RenderObject(at, at + Vector2<float>(10.0f, 0.0f), 0xFFFF0000, 1.0f));
                break;
            default:
                // Scatters the sprites over depths from -500 to 499 in no plain order: item 3
                // gives 23757, whose last three digits less 500 make 257, and item 4 gives 176.
                myList->Add(RenderObject(at, sprite, (i * 7919) % 1000 - 500, 0.5f, 0xFFFFFFFF, 1.0f));
            }
        }
    };
    auto frame = [&]
    {
        // The record of earlier frames is dropped; its block is kept.
        myHge->ClearCalls();
        return testsupport::HandOverFrame(mySync, *myHge, fill);
    };
    // Three frames fill both buffers at least once, so each has reached its full size before the
    // counting starts.
    for (int warmUp = 0; warmUp < 3; ++warmUp)
    {
        ASSERT_TRUE(frame());
    }
    ourAllocations = 0;
    ourCountAllocations = true;
    bool drawn = true;
    for (int steady = 0; steady < 5; ++steady)
    {
        // frame() stands first so that it runs even after a failure. The result is kept in a bool
        // because a test macro in the loop might allocate and spoil the count.
        drawn = frame() && drawn;
    }
    ourCountAllocations = false;
    EXPECT_TRUE(drawn);
    EXPECT_EQ(0, ourAllocations.load());
}

TEST_F(RenderListTest, SpriteItemsDrawTheirOwnKind)
{
    hgeSprite* sprite = MakeSprite(16.0f, 8.0f);
    // The middle of the 16 by 8 sprite, so rotation and scale turn it about its centre.
    sprite->SetHotSpot(8.0f, 4.0f);
    const float cornersX[4] = {10, 50, 45, 5};
    const float cornersY[4] = {10, 12, 40, 38};
    const float flatX[4] = {10, 50, 45, 1.0f};

    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            // Depths 4 down to 1 fix the drawing order to that of the calls in the reference
            // below.
            myList->Add(RenderObject(Vector2<float>(100, 50), sprite, 4, 0.7f, 0x80FF0000, 2.5f));
            myList->Add(RenderObject(sprite, Vector2<float>(0, 0), 3, 0.0f, 1.0f, Vector2<float>(20, 30),
                                     Vector2<float>(60, 35)));
            myList->Add(RenderObject(sprite, Vector2<float>(0, 0), 2, 0.0f, 1.0f, cornersX, cornersY));
            // A fourth corner x of exactly 1 falls back to the stretch corners, both (0, 0) here.
            myList->Add(RenderObject(sprite, Vector2<float>(0, 0), 1, 0.0f, 1.0f, flatX, cornersY));
        });

    const std::vector<hgeQuad> expected = Reference(
        [&]
        {
            // A placed sprite takes its item's tint, a stretched one is drawn in white, and a
            // four-corner one in the fixed translucent 0x7A000032.
            sprite->SetColor(0x80FF0000);
            sprite->RenderEx(100, 50, 0.7f, 2.5f, 2.5f);
            sprite->SetColor(0xFFFFFFFF);
            sprite->RenderStretch(20, 30, 60, 35);
            sprite->SetColor(0x7A000032);
            sprite->Render4V(10, 10, 50, 12, 45, 40, 5, 38);
            // The tint of the four-corner call is still set here, so the fallback is expected in
            // that same colour, shrunk to a single point.
            sprite->RenderStretch(0, 0, 0, 0);
        });
    ExpectSameQuads(quads, expected);
}

TEST_F(RenderListTest, ItemsSharingASpriteKeepTheirOwnTint)
{
    hgeSprite* sprite = MakeSprite();
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            // Both items point to one sprite. If the tint were kept in the sprite when an item is
            // added, the second would recolour the first.
            myList->Add(RenderObject(Vector2<float>(0, 0), sprite, 2, 0.0f, 0xFF112233, 1.0f));
            myList->Add(RenderObject(Vector2<float>(0, 0), sprite, 1, 0.0f, 0x40445566, 1.0f));
        });
    ASSERT_EQ(quads.size(), 2u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quads[0].v[i].col, 0xFF112233u);
        EXPECT_EQ(quads[1].v[i].col, 0x40445566u);
    }
}

TEST_F(RenderListTest, DrawingLeavesTheSharedSpritesAndFontAsTheyWere)
{
    // Items carry their own tint and scale; the shared sprite and font keep theirs, also while a
    // frame is drawn (another thread reads them throughout, which the thread sanitizer build
    // watches).
    hgeSprite* sprite = MakeSprite();
    sprite->SetColor(0xFF010203);
    // Colours one corner apart from the others, so a draw that reset the sprite to a single colour
    // afterwards would be noticed.
    sprite->SetColor(0xFF040506, 2);
    hgeFont* font = myList->myFont;
    font->SetColor(0xFF0A0B0C);
    font->SetScale(1.0f);
    std::atomic<bool> drawing(true);
    std::atomic<int> changed(0);
    // Reads the shared objects while frames are being drawn, so a change that is undone before the
    // frame ends can be caught too, not just one left behind.
    std::thread reader(
        [&]
        {
            while (drawing)
            {
                const bool same = sprite->GetColor(0) == 0xFF010203u && sprite->GetColor(2) == 0xFF040506u &&
                                  font->GetColor() == 0xFF0A0B0Cu && font->GetScale() == 1.0f;
                changed += same ? 0 : 1;
            }
        });
    std::vector<hgeQuad> quads;
    for (int frame = 0; frame < 20; ++frame)
    {
        quads = DrawFrame(
            [&]
            {
                // Depths 2, 1 and 0 make the tinted sprite quad 0, the stretched one quad 1 and
                // the first letter of the text quad 2.
                myList->Add(RenderObject(Vector2<float>(0, 0), sprite, 2, 0.5f, 0xFF112233, 2.0f));
                myList->Add(RenderObject(sprite, Vector2<float>(0, 0), 1, 0.0f, 1.0f, Vector2<float>(0, 0),
                                         Vector2<float>(4, 4)));
                myList->AddText(HGETEXT_LEFT,
                                RenderObject("AB", Vector2<float>(0, 0), 0, 0, 5000.0f, 5000.0f, 3.0f), 4);
            });
    }
    // The reader is stopped and joined before the first ASSERT. An early return with the thread
    // still joinable would end the whole program.
    drawing = false;
    reader.join();
    EXPECT_EQ(changed.load(), 0);
    ASSERT_GE(quads.size(), 3u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quads[0].v[i].col, 0xFF112233u);
        EXPECT_EQ(quads[1].v[i].col, 0xFFFFFFFFu) << "a stretched sprite is drawn untinted";
        EXPECT_EQ(quads[2].v[i].col, 0xFFFFFF00u) << "the text in the colour of its table entry";
    }
    // Colour and scale are passed with the call, so the reference leaves the font's own settings
    // alone as well.
    const std::vector<hgeQuad> scaled =
        Reference([&] { font->Render(0, 0, HGETEXT_LEFT, "AB", 0xFFFFFF00, 3.0f); });
    // Corner 2 lies opposite the glyph's origin, so its x grows with the scale. Corner 0 of a text
    // at (0, 0) would hardly show it.
    EXPECT_FLOAT_EQ(quads[2].v[2].x, scaled[0].v[2].x) << "the text at its item's scale";
}

TEST_F(RenderListTest, LineItemIsDrawnAsItsQuad)
{
    const RenderObject line(Vector2<float>(5, 5), Vector2<float>(80, 40), 0xFF00FF00, 3.0f);
    const std::vector<hgeQuad> quads = DrawFrame([&] { myList->Add(line); });
    ASSERT_EQ(quads.size(), 1u);
    ExpectSameQuads(quads, {line.myQuad});
    // Checked here because ExpectSameQuads does not look at the blend mode.
    EXPECT_EQ(quads[0].blend, BLEND_DEFAULT);
}

TEST_F(RenderListTest, ColourTableHoldsTheNineTextColours)
{
    const DWORD expected[RenderList::NR_OF_COLOURS] = {0xFFFFFFFF, 0xFFFF0101, 0xFF01FF01,
                                                       0xFF0101FF, 0xFFFFFF00, 0xFF000000,
                                                       0xFF00FFFF, 0xFFCD950C, 0x40FFFFFF};
    ASSERT_EQ(myList->myColours.Count(), RenderList::NR_OF_COLOURS);
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            for (int index = 0; index < RenderList::NR_OF_COLOURS; ++index)
            {
                // The depth of -index makes the texts draw in index order, and a single letter
                // gives one quad, so quad number and colour index agree.
                myList->AddText(HGETEXT_LEFT, RenderObject(Vector2<float>(0, float(index * 20)), -index, "I"),
                                index);
            }
        });
    ASSERT_EQ(quads.size(), size_t(RenderList::NR_OF_COLOURS));
    for (int index = 0; index < RenderList::NR_OF_COLOURS; ++index)
    {
        EXPECT_EQ(myList->myColours[index], expected[index]);
        EXPECT_EQ(quads[size_t(index)].v[0].col, expected[index]) << "colour " << index;
    }
}

TEST_F(RenderListDeathTest, ColourIndexOutsideTheTableStops)
{
    // The nearest bad values on either side: 9 is one past the last of the nine entries, -1 one
    // before the first.
    for (int index : {9, -1})
    {
        EXPECT_DEATH(myList->AddText(HGETEXT_LEFT, RenderObject(Vector2<float>(0, 0), 0, "x"), index),
                     "OUT OF BOUNDS ERROR");
        EXPECT_DEATH(myList->AddTextInBox(RenderObject(Vector2<float>(0, 0), 0, "x"), 100.0f, 100.0f, index),
                     "OUT OF BOUNDS ERROR");
    }
}

TEST_F(RenderListDeathTest, ItemOfNoKindStopsTheRenderThread)
{
    // A text from the text constructor has no font until an AddText gives it one.
    EXPECT_DEATH(DrawFrame(
                     [&] {
                         // The plain Add takes the item as it is, and the stop comes later, when
                         // the render thread meets it. The whole hand-over therefore has to run
                         // inside the death statement.
                         myList->Add(RenderObject("lost", Vector2<float>(0, 0), 0, 0xFFFFFFFF, 5000.0f,
                                                  5000.0f, 1.0f));
                     }),
                 "Type to render in RenderList is neither Sprite nor Font");
}

// The default font is required: missing, cut short or naming a missing page, the game would
// show menus without a word, so the start stops naming the file and what is wrong with it.
TEST_F(RenderListDeathTest, ADefaultFontThatDoesNotLoadIsFatal)
{
    const std::filesystem::path folder = std::filesystem::path(TEST_WORK_DIR) / "broken-font";
    const std::filesystem::path fontFolder = folder / "Data" / "Gui" / "Font";
    // A readable header that ends before any page line, so the file opens but leaves the font
    // without a picture.
    const std::string cutShort = "info face=\"x\"\ncommon lineHeight=19 base=15\n";
    const std::string missingPage =
        cutShort + "page id=0 file=\"gone.dds\"\nchar id=65 x=0 y=0 width=4 height=4\n";
    // A null text means that no file is written. The reasons are used as regular expressions,
    // hence the escaped bracket.
    const struct
    {
        const char* myName;
        const std::string* myText;
        const char* myReason;
    } cases[] = {{"missing", nullptr, "cannot be read"},
                 {"cut short", &cutShort, "no page"},
                 {"missing page", &missingPage, "gone.dds\\] cannot be loaded"}};
    for (const auto& test : cases)
    {
        // Starts each case from an empty folder, or the file of the case before would still be
        // there.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(fontFolder);
        if (test.myText != nullptr)
        {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the child process reads it.
            std::ofstream(fontFolder / "pixelFont.fnt") << *test.myText;
        }
        // The working directory is changed in the child process alone, so this process and the
        // tests after it still find the real game data. The dots in the expected path match either
        // kind of separator.
        EXPECT_DEATH(
            {
                std::filesystem::current_path(folder);
                RenderList list(myHge, &mySync);
            },
            std::string("Could not load the default font \\[Data.Gui.Font.pixelFont.fnt\\].*") +
                test.myReason)
            << test.myName;
    }
}

TEST_F(RenderListTest, AddTextRoundsThePositionUpAndAddKeepsIt)
{
    hgeFont* font = myList->myFont;
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            // Both coordinates go up to the next whole number: 10.2 becomes 11, where rounding to
            // the nearest would give 10, and 20.7 becomes 21. The item added below with plain Add
            // stays at 10.2 and 60.7.
            myList->AddText(HGETEXT_LEFT, RenderObject(Vector2<float>(10.2f, 20.7f), 1, "Ab"), 2);
            myList->Add(RenderObject(font, Vector2<float>(10.2f, 60.7f), 0, "Ab"));
        });
    const std::vector<hgeQuad> expected = Reference(
        [&]
        {
            font->SetScale(1.0f);
            font->SetColor(0xFF01FF01);
            font->Render(11.0f, 21.0f, HGETEXT_LEFT, "Ab");
            font->SetColor(0xFFFFFFFF);
            font->Render(10.2f, 60.7f, HGETEXT_LEFT, "Ab");
        });
    ExpectSameQuads(quads, expected);
}

TEST_F(RenderListTest, TextIsDrawnAsDataBoxedOrNot)
{
    hgeFont* font = myList->myFont;
    // Taken as a format, this text would ask for arguments that nobody passes, so it has to reach
    // the font as plain characters.
    const std::string text = "100%d done %s %n";
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            myList->AddText(HGETEXT_CENTER,
                            RenderObject(text, Vector2<float>(100, 10), 1, 0, 5000.0f, 5000.0f, 1.0f), 0);
            myList->AddTextInBox(RenderObject(text, Vector2<float>(10, 50), 0, 0, 5000.0f, 5000.0f, 1.0f),
                                 300.0f, 40.0f, 0);
        });
    const std::vector<hgeQuad> expected = Reference(
        [&]
        {
            font->SetColor(0xFFFFFFFF);
            font->SetScale(1.0f);
            font->Render(100, 10, HGETEXT_CENTER, text.c_str());
            font->printfb(10, 50, 300, 40, HGETEXT_CENTER, text.c_str());
        });
    ExpectSameQuads(quads, expected);
    // Two empty lists would match as well, so this makes sure that something was drawn.
    EXPECT_FALSE(quads.empty());
}

TEST_F(RenderListTest, OnlyABoxWithBothSidesBelow5000WrapsTheText)
{
    hgeFont* font = myList->myFont;
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    struct Case
    {
        float myWidth;
        float myHeight;
        bool myIsBoxed;
    };
    // 5000 on either side stands for no box. A width of 200 with a height of 5000 still gives one
    // unwrapped line, while 4999 on both sides is already a box.
    for (const Case c : {Case{5000, 5000, false}, Case{200, 5000, false}, Case{5000, 200, false},
                         Case{200, 4999, true}, Case{4999, 4999, true}})
    {
        SCOPED_TRACE(std::to_string(c.myWidth) + " x " + std::to_string(c.myHeight));
        const std::vector<hgeQuad> quads = DrawFrame(
            [&]
            {
                myList->Add(RenderObject(font, Vector2<float>(0, 0), 0, "%s", text.c_str()));
                // Writes the box straight into the item just added, which is number 0 because the
                // fill buffer was empty. It has to happen inside the fill, before the swap gives
                // the buffer to the render thread.
                myList->myBuffers[myList->myFillIndex][0].myBoxWidth = c.myWidth;
                myList->myBuffers[myList->myFillIndex][0].myBoxHeight = c.myHeight;
            });
        const std::vector<hgeQuad> expected = Reference(
            [&]
            {
                font->SetColor(0xFFFFFFFF);
                font->SetScale(1.0f);
                if (c.myIsBoxed)
                {
                    font->printfb(0, 0, c.myWidth, c.myHeight, HGETEXT_LEFT, text.c_str());
                }
                else
                {
                    font->Render(0, 0, HGETEXT_LEFT, text.c_str());
                }
            });
        ExpectSameQuads(quads, expected);
    }
}

TEST_F(RenderListTest, TextScaleAndFontOfEachItem)
{
    hgeFont* font = myList->myFont;
    const std::vector<hgeQuad> quads = DrawFrame(
        [&]
        {
            // Depth 1 puts this text before the one at depth 0, so the quads come in the order of
            // the reference and the last one belongs to the text with its own font.
            myList->AddText(HGETEXT_LEFT,
                            RenderObject("big", Vector2<float>(0, 0), 1, 0, 5000.0f, 5000.0f, 3.0f), 4);
            myList->AddTextWithFont(RenderObject("own", Vector2<float>(0, 80), 0, 0, 5000.0f, 5000.0f, 1.0f),
                                    FONT_PATH, 6);
        });
    const std::vector<hgeQuad> expected = Reference(
        [&]
        {
            font->SetColor(0xFFFFFF00);
            font->SetScale(3.0f);
            font->Render(0, 0, HGETEXT_LEFT, "big");
            font->SetColor(0xFF00FFFF);
            font->SetScale(1.0f);
            font->Render(0, 80, HGETEXT_LEFT, "own");
        });
    // The font loaded by path is another object with its own pages: compare places and colours.
    ASSERT_EQ(quads.size(), expected.size());
    for (size_t q = 0; q < quads.size(); ++q)
    {
        EXPECT_FLOAT_EQ(quads[q].v[2].x, expected[q].v[2].x);
        EXPECT_FLOAT_EQ(quads[q].v[2].y, expected[q].v[2].y);
        EXPECT_EQ(quads[q].v[0].col, expected[q].v[0].col);
    }
    // Shows that the path really led to another font object: the same glyphs, but on a page
    // texture of its own.
    EXPECT_NE(quads.back().tex, expected.back().tex);
}

// Unlike AddText, a text in a font of its own keeps the alignment its item was given.
TEST_F(RenderListTest, TextWithItsOwnFontKeepsItsAlignment)
{
    hgeFont* font = myList->myFont;
    for (int alignment : {HGETEXT_LEFT, HGETEXT_CENTER, HGETEXT_RIGHT})
    {
        SCOPED_TRACE(alignment);
        const std::vector<hgeQuad> quads = DrawFrame(
            [&]
            {
                // The fractional x shows that this way of adding rounds up too: 160.2 is expected
                // at 161.
                RenderObject text("Wide words", Vector2<float>(160.2f, 40.0f), 0, 0, 5000.0f, 5000.0f, 1.0f);
                text.myAlignment = alignment;
                myList->AddTextWithFont(text, FONT_PATH, 0);
            });
        const std::vector<hgeQuad> expected = Reference(
            [&]
            {
                font->SetColor(0xFFFFFFFF);
                font->SetScale(1.0f);
                font->Render(161.0f, 40.0f, alignment, "Wide words");
            });
        ASSERT_EQ(quads.size(), expected.size());
        ASSERT_FALSE(quads.empty());
        for (size_t q = 0; q < quads.size(); ++q)
        {
            // Textures are left out of the comparison, since the font loaded by path has its own
            // page.
            EXPECT_FLOAT_EQ(quads[q].v[0].x, expected[q].v[0].x) << "glyph " << q;
            EXPECT_FLOAT_EQ(quads[q].v[0].y, expected[q].v[0].y) << "glyph " << q;
        }
    }
}

TEST_F(RenderListTest, AFontPathIsLoadedOnce)
{
    auto loads = [&]
    {
        int count = 0;
        for (const RecordedCall& call : myHge->GetCalls())
        {
            count += call.myKind == RecordedCall::TEXTURE_LOAD ? 1 : 0;
        }
        return count;
    };
    // The default font was loaded in the set-up, so the count does not start at zero.
    const int before = loads();
    for (int frame = 0; frame < 3; ++frame)
    {
        DrawFrame(
            [&]
            {
                myList->AddTextWithFont(RenderObject("a", Vector2<float>(0, 0), 0, 0, 5000.0f, 5000.0f, 1.0f),
                                        FONT_PATH, 0);
                myList->AddTextWithFont(RenderObject("b", Vector2<float>(0, 0), 0, 0, 5000.0f, 5000.0f, 1.0f),
                                        FONT_PATH, 0);
            });
    }
    // Six texts over three frames cost one page load. It is one and not none because the list does
    // not reuse its default font, although the path names the same file.
    EXPECT_EQ(loads(), before + 1);
}

TEST_F(RenderListTest, LongFormattedTextIsDrawnCut)
{
    const std::string text(5000, 'W');
    const std::vector<hgeQuad> quads = DrawFrame(
        [&] { myList->AddText(HGETEXT_LEFT, RenderObject(Vector2<float>(0, 0), 0, "%s", text.c_str()), 0); });
    // The limit includes the closing null character, so one letter fewer than MAX_FORMATTED_TEXT
    // remains, and each W makes one quad.
    EXPECT_EQ(quads.size(), size_t(RenderObject::MAX_FORMATTED_TEXT - 1));
}

TEST_F(RenderListTest, FrameRateTextWithItsFont)
{
    hgeFont* font = myList->myFont;
    // An item that brings its own font goes through plain Add and takes no colour from the table,
    // so it is expected in white at scale 1.
    const std::vector<hgeQuad> quads =
        DrawFrame([&] { myList->Add(RenderObject(font, Vector2<float>(0, 0), -900, "FPS: %d", 60)); });
    const std::vector<hgeQuad> expected = Reference(
        [&]
        {
            font->SetColor(0xFFFFFFFF);
            font->SetScale(1.0f);
            font->Render(0, 0, HGETEXT_LEFT, "FPS: 60");
        });
    ExpectSameQuads(quads, expected);
}

TEST_F(RenderListTest, StopEndsAndJoinsTheRenderThread)
{
    // A drawn frame first, so that the stop meets a render thread that is known to be working.
    DrawFrame([] {});
    EXPECT_TRUE(myList->myIsRunning.load());
    myList->Stop();
    EXPECT_FALSE(myList->myIsRunning.load());
    // Nobody takes a frame any more.
    mySync.WaitUntilTaken();
    // With the thread gone this frame stays pending: ready remains 1, taken remains 0 and the
    // frame count stands still.
    mySync.HandOver();
    const uint64_t drawn = myHge->Gfx_GetFrameCount();
    // A second stop has to return although the thread is already joined and a frame is waiting.
    myList->Stop();
    EXPECT_EQ(mySync.myFrameReady.load(), 1);
    EXPECT_EQ(mySync.myFrameTaken.load(), 0);
    EXPECT_EQ(myHge->Gfx_GetFrameCount(), drawn);
    // Comes after the stop, because the render thread draws with these fonts. TearDown then
    // destroys a list that is already stopped and without fonts, which must work too.
    myList->ReleaseFonts();
    EXPECT_EQ(myList->myFont, nullptr);
}
} // namespace
