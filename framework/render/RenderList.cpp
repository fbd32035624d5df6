#include "render/RenderList.h"

#include "FatalError.h"
#include "Paths.h"
#include "hgeFont.h"
#include "hgeSprite.h"
#include "render/FrameSync.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const DEFAULT_FONT = RenderList::DEFAULT_FONT_PATH;
// How many items ahead of the one read the sort and the walk ask the cache for.
constexpr int PREFETCH_AHEAD = 8;

// The parts of an item that drawing reads: the kind and the sprite, the transform, the corners
// and the tint (an item spans several cache lines).
void Prefetch(const RenderObject& aItem)
{
    __builtin_prefetch(&aItem.mySprite);
    __builtin_prefetch(&aItem.myPosition);
    __builtin_prefetch(&aItem.myStretchEnd);
    __builtin_prefetch(&aItem.myColour);
}

const DWORD TEXT_COLOURS[RenderList::NR_OF_COLOURS] = {
    0xFFFFFFFF, // white
    0xFFFF0101, // red
    0xFF01FF01, // green
    0xFF0101FF, // blue
    0xFFFFFF00, // yellow
    0xFF000000, // black
    0xFF00FFFF, // cyan
    0xFFCD950C, // dark orange
    0x40FFFFFF, // white at a quarter opacity
};

hgeFont* LoadFont(const std::string& aPath)
{
    return new hgeFont(platform::ResolvePath(aPath).c_str(), false);
}
} // namespace

RenderList::RenderList(HGE* aHGE, FrameSync* aFrameSync)
    : myHGE(aHGE), myFrameSync(aFrameSync), myIsRunning(false), myStopRequested(false), myDrawIndex(1),
      myFillIndex(0), myFont(nullptr)
{
    for (int i = 0; i < NR_OF_BUFFERS; ++i)
    {
        myBuffers[i].Init(BUFFER_SIZE, BUFFER_GROWTH);
    }
    myColours.Init(3, 1);
    for (DWORD colour : TEXT_COLOURS)
    {
        myColours.Add(colour);
    }
    myFont = LoadFont(DEFAULT_FONT);
    if (!myFont->IsLoaded())
    {
        // Every menu and message is written in it: without it the game shows a black screen.
        const std::string reason = myFont->GetError();
        delete myFont;
        myFont = nullptr;
        FatalError(std::string("Could not load the default font [") + DEFAULT_FONT + "]\n" + reason);
    }
    myDrawOrder.reserve(BUFFER_SIZE);
    mySortScratch.reserve(BUFFER_SIZE);
    // Started last, so that the thread never sees a member still being built.
    myThread = std::thread(&RenderList::RenderThread, this);
}

RenderList::~RenderList()
{
    Stop();
    ReleaseFonts();
}

DWORD RenderList::RenderThread(void* aList)
{
    RenderList& list = *static_cast<RenderList*>(aList);
    list.myIsRunning.store(true, std::memory_order_release);
    // Asleep until a frame is handed over; the engine's presentation paces the loop to the
    // display's refresh, and the frame loop waits on this thread's hand-over in turn.
    while (list.myFrameSync->WaitUntilReady(list.myStopRequested))
    {
        list.TakeFrame();
    }
    list.myIsRunning.store(false, std::memory_order_release);
    return 0;
}

void RenderList::TakeFrame()
{
    std::swap(myDrawIndex, myFillIndex);
    // From here on the main thread fills the other buffer.
    myFrameSync->Take();
    SortDrawBuffer();
    Render();
}

void RenderList::SortDrawBuffer()
{
    // A stable radix sort of the depths, a byte at a time from the lowest: equal depths keep the
    // order they were added in, and the time is a few passes over the list whatever the depths.
    // A byte that every item shares (the high bytes of a game's small depth range) costs no pass.
    const GrowingArray<RenderObject>& buffer = myBuffers[myDrawIndex];
    const size_t count = static_cast<size_t>(buffer.Count());
    myDrawOrder.resize(count);
    mySortScratch.resize(count);
    if (count == 0)
    {
        return;
    }
    uint32_t counts[4][256] = {};
    for (size_t i = 0; i < count; ++i)
    {
        if (i + PREFETCH_AHEAD < count)
        {
            __builtin_prefetch(&buffer[static_cast<int>(i + PREFETCH_AHEAD)].myDepth);
        }
        // Larger depths first: flip the sign bit for an unsigned order, then invert it.
        const uint32_t key = ~(static_cast<uint32_t>(buffer[static_cast<int>(i)].myDepth) ^ 0x80000000u);
        myDrawOrder[i] = (static_cast<uint64_t>(key) << 32) | static_cast<uint32_t>(i);
        for (int pass = 0; pass < 4; ++pass)
        {
            ++counts[pass][(key >> (8 * pass)) & 0xFFu];
        }
    }
    uint64_t* from = myDrawOrder.data();
    uint64_t* to = mySortScratch.data();
    for (int pass = 0; pass < 4; ++pass)
    {
        const int shift = 32 + 8 * pass;
        if (counts[pass][(from[0] >> shift) & 0xFFu] == count)
        {
            continue;
        }
        uint32_t next[256];
        uint32_t place = 0;
        for (int bucket = 0; bucket < 256; ++bucket)
        {
            next[bucket] = place;
            place += counts[pass][bucket];
        }
        for (size_t i = 0; i < count; ++i)
        {
            to[next[(from[i] >> shift) & 0xFFu]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from != myDrawOrder.data())
    {
        myDrawOrder.swap(mySortScratch);
    }
}

bool RenderList::Render()
{
    GrowingArray<RenderObject>& buffer = myBuffers[myDrawIndex];
    if (myHGE->Gfx_BeginScene())
    {
        myHGE->Gfx_Clear(CLEAR_COLOUR);
        // The order was made by SortDrawBuffer for this very buffer; a buffer drawn without it
        // (never in the game) is drawn as added.
        const int count = buffer.Count();
        const bool isSorted = static_cast<int>(myDrawOrder.size()) == count;
        for (int i = 0; i < count; ++i)
        {
            const int index =
                isSorted ? static_cast<int>(myDrawOrder[static_cast<size_t>(i)] & 0xFFFFFFFFu) : i;
            // The order jumps about a list bigger than the cache: ask for an item a few ahead.
            if (isSorted && i + PREFETCH_AHEAD < count)
            {
                Prefetch(buffer[static_cast<int>(myDrawOrder[static_cast<size_t>(i + PREFETCH_AHEAD)] &
                                                 0xFFFFFFFFu)]);
            }
            DrawItem(buffer[index]);
        }
        buffer.RemoveAll();
        myHGE->Gfx_EndScene();
    }
    else
    {
        buffer.RemoveAll();
    }
    myDrawOrder.clear();
    return true;
}

void RenderList::DrawItem(const RenderObject& aItem)
{
    // Sprites and fonts are shared by all their users and may be read on other threads: each item
    // is drawn in its own tint and scale without writing them into the shared object.
    if (aItem.mySprite != nullptr)
    {
        const hgeSprite& sprite = *aItem.mySprite;
        if (aItem.myStretchEnd.x == -1.0f)
        {
            sprite.RenderEx(aItem.myPosition.x, aItem.myPosition.y, aItem.myRotation, aItem.myScale,
                            aItem.myScale, aItem.myColour);
        }
        else if (aItem.myCornersX[3] != 1.0f && aItem.myUseCorners)
        {
            sprite.Render4V(aItem.myCornersX[0], aItem.myCornersY[0], aItem.myCornersX[1],
                            aItem.myCornersY[1], aItem.myCornersX[2], aItem.myCornersY[2],
                            aItem.myCornersX[3], aItem.myCornersY[3], aItem.myColour);
        }
        else
        {
            sprite.RenderStretch(aItem.myStretchStart.x, aItem.myStretchStart.y, aItem.myStretchEnd.x,
                                 aItem.myStretchEnd.y, aItem.myColour);
        }
    }
    else if (aItem.myFont != nullptr)
    {
        const hgeFont& font = *aItem.myFont;
        // The font prints its text as it stands; it reads no format directives.
        if (aItem.myBoxWidth > RenderObject::NO_BOX_LIMIT || aItem.myBoxHeight > RenderObject::NO_BOX_LIMIT)
        {
            font.Render(aItem.myPosition.x, aItem.myPosition.y, aItem.myAlignment, aItem.myText.c_str(),
                        aItem.myColour, aItem.myScale);
        }
        else
        {
            font.printfb(aItem.myPosition.x, aItem.myPosition.y, aItem.myBoxWidth, aItem.myBoxHeight,
                         aItem.myAlignment, aItem.myText.c_str(), aItem.myColour, aItem.myScale);
        }
    }
    else if (aItem.myIsQuad)
    {
        myHGE->Gfx_RenderQuad(&aItem.myQuad);
    }
    else
    {
        FatalError("Type to render in RenderList is neither Sprite nor Font");
    }
}

void RenderList::Add(const RenderObject& aObject)
{
    // A sprite item whose picture did not load draws nothing; it never reaches the render thread.
    // (A text without its font is the caller's fault, and the render thread says so.)
    if (aObject.mySprite == nullptr && aObject.myFont == nullptr && !aObject.myIsQuad &&
        aObject.myText.empty())
    {
        return;
    }
    GrowingArray<RenderObject>& buffer = myBuffers[myFillIndex];
    if (buffer.Count() == buffer.GetMaxNrOfItems())
    {
        // A frame that outgrows the buffer doubles it: by the fixed step alone a frame of n items
        // would copy the whole buffer (n - 900) / 100 times over. The item may live in the buffer.
        const RenderObject item(aObject);
        buffer.Resize(buffer.GetMaxNrOfItems() * 2);
        buffer.Add(item);
        return;
    }
    buffer.Add(aObject);
}

void RenderList::PrepareText(RenderObject& aText, hgeFont* aFont, const int& aColourIndex)
{
    aText.myFont = aFont;
    aText.myColour = myColours[aColourIndex];
    aText.myPosition.x = std::ceil(aText.myPosition.x);
    aText.myPosition.y = std::ceil(aText.myPosition.y);
}

void RenderList::AddText(int aAlignment, RenderObject aText, const int& aColourIndex)
{
    PrepareText(aText, myFont, aColourIndex);
    aText.myAlignment = aAlignment;
    Add(aText);
}

void RenderList::AddTextWithFont(RenderObject aText, std::string aFontPath, const int& aColourIndex)
{
    PrepareText(aText, GetFont(aFontPath), aColourIndex);
    Add(aText);
}

void RenderList::AddTextInBox(RenderObject aText, const float& aWidth, const float& aHeight,
                              const int& aColourIndex)
{
    PrepareText(aText, myFont, aColourIndex);
    aText.myAlignment = HGETEXT_CENTER;
    aText.myBoxWidth = aWidth;
    aText.myBoxHeight = aHeight;
    Add(aText);
}

hgeFont* RenderList::GetFont(const std::string& aPath)
{
    auto found = myFonts.find(aPath);
    if (found == myFonts.end())
    {
        found = myFonts.emplace(aPath, LoadFont(aPath)).first;
    }
    return found->second;
}

void RenderList::Stop()
{
    myStopRequested.store(true, std::memory_order_release);
    myFrameSync->Wake();
    if (myThread.joinable())
    {
        myThread.join();
    }
}

void RenderList::ReleaseFonts()
{
    delete myFont;
    myFont = nullptr;
    for (auto& font : myFonts)
    {
        delete font.second;
    }
    myFonts.clear();
}
