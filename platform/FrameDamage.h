#pragma once
// What changed on the screen between two frames of quads. The GL back end keeps the last frame's
// picture and redraws only the rectangles where this frame's quads differ from the last one's:
// an idle scene changes a few animated sprites a frame, and a software rasteriser otherwise
// blends every layer of the whole screen sixty times a second.
//
// A pixel that no differing quad covers is drawn by the same quads in the same order in both
// frames, so it keeps its colour. Two frames of as many items are compared item by item; when the
// counts differ, the items between the common beginning and the common end differ. A clear
// covers the whole screen. Drawing thread only.
#include "HGE.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameDamage
{
public:
    // Pixels of the drawable, top-left origin, the end exclusive.
    struct Rect
    {
        int myLeft, myTop, myRight, myBottom;
        int64_t Area() const { return int64_t(myRight - myLeft) * int64_t(myBottom - myTop); }
    };

    // Rectangles drawn at most, as one pass over the frame's quads each.
    static constexpr std::size_t MAX_RECTS = 4;
    // Above this many differing items (the camera moved, say) the whole frame is drawn.
    static constexpr std::size_t MAX_CHANGED_ITEMS = 64;

    void AddQuad(const hgeQuad& aQuad);
    void AddClear(DWORD aColour);
    // This frame is drawn whole whatever it holds (it was drawn before it ended).
    void MarkWhole() { myIsWhole = true; }
    // The picture kept is not the last frame's (new textures, a new target, another filter).
    void Forget() { myHasLast = false; }

    // Ends the frame: true when it must be drawn whole, otherwise aRects holds where it differs
    // (none when it is the last frame again). The quads' screen of aScreenWidth x aScreenHeight is
    // drawn on a drawable of aDrawableWidth x aDrawableHeight.
    bool Finish(int aScreenWidth, int aScreenHeight, int aDrawableWidth, int aDrawableHeight,
                std::vector<Rect>& aRects);

private:
    // A quad as drawn, or a clear (myClear 1, the colour in myQuad.tex); no padding, so that two
    // items compare by their bytes.
    struct Item
    {
        hgeQuad myQuad;
        DWORD myClear;
    };
    static_assert(sizeof(Item) == sizeof(hgeQuad) + sizeof(DWORD), "Item has no padding");

    static bool Same(const Item& aLeft, const Item& aRight);
    // Adds aItem's pixels to aRects; false when it covers too much to bother (a clear, a quad off
    // any number).
    bool AddBounds(const Item& aItem, std::vector<Rect>& aRects) const;
    static void Merge(std::vector<Rect>& aRects);

    std::vector<Item> myItems;
    std::vector<Item> myLast;
    bool myHasLast = false;
    bool myIsWhole = false;
    // The mapping of the frame being finished.
    float myScaleX = 1.0f, myScaleY = 1.0f;
    int myWidth = 0, myHeight = 0;
};
