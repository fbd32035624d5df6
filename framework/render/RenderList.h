#pragma once
// The only path to the screen. During a frame the main thread appends render items to the fill
// buffer; the render thread, started by the constructor, takes the finished buffer at the
// FrameSync hand-over, sorts it by depth and draws it while the main thread already fills the
// other buffer. Larger depths are drawn first, so smaller depths lie on top; items of equal depth
// are drawn in the order they were added, so that they do not flicker from frame to frame.
// The list also holds the default font and the table of nine text colours that the AddText
// family uses. One exists, a local of WinMain, reachable as GameContext::myRenderList.
//
// Threads: the Add operations run on the main thread only, between FrameSync::WaitUntilTaken and
// FrameSync::HandOver; the render thread sleeps in FrameSync::WaitUntilReady and touches the
// draw buffer and swaps the indices only after it has seen FrameSync::myFrameReady. Shutdown is
// Stop (the render thread ends and is joined) and then ReleaseFonts, before the sprites and the
// engine go; the destructor does both if nobody did.
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "render/RenderObject.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

class hgeFont;
class hgeSprite;
struct FrameSync;

class RenderList
{
public:
    static constexpr int NR_OF_BUFFERS = 2;
    static constexpr int BUFFER_SIZE = 900;
    // The growth step the buffers are built with; Add doubles a buffer that a frame outgrows.
    static constexpr int BUFFER_GROWTH = 100;
    static constexpr int NR_OF_COLOURS = 9;
    static constexpr DWORD CLEAR_COLOUR = 0xFF000000;
    static constexpr const char* DEFAULT_FONT_PATH = "Data\\Gui\\Font\\pixelFont.fnt";

    RenderList(HGE* aHGE, FrameSync* aFrameSync);
    ~RenderList();

    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    // The render thread's loop; aList is the RenderList. Returns 0.
    static DWORD RenderThread(void* aList);
    // Draws the draw buffer (already sorted) and empties it. Render thread only.
    bool Render();

    // A copy of the item, as it is: its own font, colour and position.
    void Add(const RenderObject& aObject);
    // The text in the default font, aligned by aAlignment (HGETEXT_LEFT, HGETEXT_CENTER...), in
    // the colour of the table at aColourIndex, at its position rounded up to whole pixels.
    void AddText(int aAlignment, RenderObject aText, const int& aColourIndex);
    // As AddText in the font of aFontPath (loaded once per path and kept until ReleaseFonts),
    // keeping the item's own alignment.
    void AddTextWithFont(RenderObject aText, std::string aFontPath, const int& aColourIndex);
    // As AddText, centred and word-wrapped in a box of aWidth x aHeight.
    void AddTextInBox(RenderObject aText, const float& aWidth, const float& aHeight, const int& aColourIndex);

    // Asks the render thread to end and waits for it. Main thread; safe to call twice.
    void Stop();
    // Deletes the default font and the fonts loaded by path. After Stop.
    void ReleaseFonts();

    HGE* myHGE;
    FrameSync* myFrameSync;
    StaticArray<GrowingArray<RenderObject>, NR_OF_BUFFERS> myBuffers;
    std::atomic<bool> myIsRunning;
    std::atomic<bool> myStopRequested;
    int myDrawIndex;
    int myFillIndex;
    GrowingArray<DWORD> myColours;
    hgeFont* myFont;

private:
    void TakeFrame();
    void SortDrawBuffer();
    void DrawItem(const RenderObject& aItem);
    void PrepareText(RenderObject& aText, hgeFont* aFont, const int& aColourIndex);
    hgeFont* GetFont(const std::string& aPath);

    // The draw order of the draw buffer: the depth turned into an ascending key in the high half
    // and the insertion index in the low half, sorted by the key alone (stably), which gives
    // larger depths first and keeps equal depths in insertion order. Kept across frames so that sorting
    // allocates nothing once the list has reached its size. Render thread only.
    std::vector<uint64_t> myDrawOrder;
    // The sort's second half, as big as the order.
    std::vector<uint64_t> mySortScratch;
    // Fonts of AddTextWithFont by path. Main thread only.
    std::map<std::string, hgeFont*> myFonts;
    std::thread myThread;
};
