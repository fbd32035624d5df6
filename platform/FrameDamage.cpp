/*
 * Records a frame's quads and clears as items and, in Finish, turns those that differ from the
 * last frame's into a few rectangles to redraw. AddQuad and AddClear fill myItems, Finish matches
 * them with myLast, AddBounds maps differing items to drawable pixels, and Merge brings the
 * rectangles down to MAX_RECTS. Finish then makes this frame the last one, so it has to be called
 * once for each frame, even one that was drawn early.
 */
#include "FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Rectangles this close are drawn as one: a pass over the quads costs more than a few pixels.
constexpr int MERGE_GAP = 16;
// A pixel around each quad, for the rounding of its edges.
constexpr int MARGIN = 1;
// Damage over this share of the screen is drawn whole, in one pass.
constexpr double WHOLE_SHARE = 0.6;

FrameDamage::Rect Union(const FrameDamage::Rect& aLeft, const FrameDamage::Rect& aRight)
{
    return {std::min(aLeft.myLeft, aRight.myLeft), std::min(aLeft.myTop, aRight.myTop),
            std::max(aLeft.myRight, aRight.myRight), std::max(aLeft.myBottom, aRight.myBottom)};
}

bool Near(const FrameDamage::Rect& aLeft, const FrameDamage::Rect& aRight)
{
    // True when the two overlap or lie at most MERGE_GAP apart on both axes: a right edge at 100
    // is near a left edge at 116, but not one at 117.
    return aLeft.myLeft <= aRight.myRight + MERGE_GAP && aRight.myLeft <= aLeft.myRight + MERGE_GAP &&
           aLeft.myTop <= aRight.myBottom + MERGE_GAP && aRight.myTop <= aLeft.myBottom + MERGE_GAP;
}
} // namespace

void FrameDamage::AddQuad(const hgeQuad& aQuad)
{
    Item item;
    std::memset(&item, 0, sizeof(item));
    item.myQuad = aQuad;
    myItems.push_back(item);
}

void FrameDamage::AddClear(DWORD aColour)
{
    Item item;
    // Same compares whole items by their bytes, so the vertices that a clear leaves unused must be
    // zero for two equal clears to match.
    std::memset(&item, 0, sizeof(item));
    item.myQuad.tex = aColour;
    item.myClear = 1;
    myItems.push_back(item);
}

bool FrameDamage::Same(const Item& aLeft, const Item& aRight)
{
    // Bits are compared, not values: 0.0 and -0.0 differ, which costs no more than a redraw.
    return std::memcmp(&aLeft, &aRight, sizeof(Item)) == 0;
}

bool FrameDamage::AddBounds(const Item& aItem, std::vector<Rect>& aRects) const
{
    if (aItem.myClear != 0)
    {
        return false;
    }
    float left = aItem.myQuad.v[0].x, right = left, top = aItem.myQuad.v[0].y, bottom = top;
    for (const hgeVertex& vertex : aItem.myQuad.v)
    {
        // Tested before min and max, which can pass over a NaN without a trace.
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
        {
            return false;
        }
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    // In drawable pixels, held to the drawable before anything is cast.
    const auto clamp = [](float aValue, int aLimit)
    { return int(std::clamp(aValue, -1.0f, float(aLimit) + 1.0f)); };
    // Edges are rounded outward and then widened by MARGIN: at a scale of 1.5, x from 10.4 to 20.2
    // becomes 15.6 to 30.3, so columns 14 up to, but not including, 32. The clamp comes before the
    // cast because casting a float beyond the range of int is undefined.
    Rect rect{clamp(std::floor(left * myScaleX), myWidth) - MARGIN,
              clamp(std::floor(top * myScaleY), myHeight) - MARGIN,
              clamp(std::ceil(right * myScaleX), myWidth) + MARGIN,
              clamp(std::ceil(bottom * myScaleY), myHeight) + MARGIN};
    rect.myLeft = std::max(rect.myLeft, 0);
    rect.myTop = std::max(rect.myTop, 0);
    rect.myRight = std::min(rect.myRight, myWidth);
    rect.myBottom = std::min(rect.myBottom, myHeight);
    // A quad wholly off the drawable adds no rectangle but still returns true, as it changes no
    // pixel.
    if (rect.myRight > rect.myLeft && rect.myBottom > rect.myTop)
    {
        aRects.push_back(rect);
    }
    return true;
}

void FrameDamage::Merge(std::vector<Rect>& aRects)
{
    // One union is made in each pass and the scan starts again, because the grown rectangle may
    // now be near one that was already compared. Each union removes a rectangle, so the loop ends.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t i = 0; i < aRects.size() && !merged; ++i)
        {
            for (size_t j = i + 1; j < aRects.size(); ++j)
            {
                if (Near(aRects[i], aRects[j]))
                {
                    aRects[i] = Union(aRects[i], aRects[j]);
                    aRects.erase(aRects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    while (aRects.size() > MAX_RECTS)
    {
        // The pair whose union adds the fewest pixels.
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t i = 0; i < aRects.size(); ++i)
        {
            for (size_t j = i + 1; j < aRects.size(); ++j)
            {
                // The pixels of the union that neither rectangle covers, as those left by the loop
                // above do not overlap. Two 10 x 10 squares with 20 columns between them make 40 x
                // 10, so the growth is 400 - 100 - 100 = 200.
                const int64_t growth =
                    Union(aRects[i], aRects[j]).Area() - aRects[i].Area() - aRects[j].Area();
                if (growth < bestGrowth)
                {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        aRects[bestI] = Union(aRects[bestI], aRects[bestJ]);
        aRects.erase(aRects.begin() + std::ptrdiff_t(bestJ));
        // A union may now reach a third rectangle.
        Merge(aRects);
    }
}

bool FrameDamage::Finish(int aScreenWidth, int aScreenHeight, int aDrawableWidth, int aDrawableHeight,
                         std::vector<Rect>& aRects)
{
    aRects.clear();
    bool whole = myIsWhole || !myHasLast || aScreenWidth <= 0 || aScreenHeight <= 0 || aDrawableWidth <= 0 ||
                 aDrawableHeight <= 0 || (aDrawableWidth != myWidth || aDrawableHeight != myHeight);
    // Kept even when the frame is drawn whole: AddBounds reads the size, and the next frame is
    // compared with it.
    myWidth = aDrawableWidth;
    myHeight = aDrawableHeight;
    if (!whole)
    {
        myScaleX = float(aDrawableWidth) / float(aScreenWidth);
        myScaleY = float(aDrawableHeight) / float(aScreenHeight);
        size_t changed = 0;
        // Each call uses up one of MAX_CHANGED_ITEMS. In frames of equal length a changed item
        // takes two, for its new and its old place, so 32 changed quads fit in 64 and the 33rd
        // makes the frame whole.
        const auto differs = [&](const Item& aItem)
        { return ++changed <= MAX_CHANGED_ITEMS && AddBounds(aItem, aRects); };
        if (myItems.size() == myLast.size())
        {
            for (size_t i = 0; i < myItems.size() && !whole; ++i)
            {
                // The old place has to be redrawn as well as the new one, or a moved sprite would
                // leave its former picture behind.
                whole = !Same(myItems[i], myLast[i]) && !(differs(myItems[i]) && differs(myLast[i]));
            }
        }
        else
        {
            // If the last frame was A B C D and this one is A X B C D, begin stops at 1 and end at
            // 3, so X alone differs and nothing of the last frame does.
            const size_t shorter = std::min(myItems.size(), myLast.size());
            size_t begin = 0;
            while (begin < shorter && Same(myItems[begin], myLast[begin]))
            {
                ++begin;
            }
            size_t end = 0;
            // The bound keeps the common end from overlapping the common beginning: going from A A
            // to A gives begin 1 and end 0, and the second A of the last frame counts as removed.
            while (end < shorter - begin &&
                   Same(myItems[myItems.size() - 1 - end], myLast[myLast.size() - 1 - end]))
            {
                ++end;
            }
            for (size_t i = begin; i < myItems.size() - end && !whole; ++i)
            {
                whole = !differs(myItems[i]);
            }
            for (size_t i = begin; i < myLast.size() - end && !whole; ++i)
            {
                whole = !differs(myLast[i]);
            }
        }
        if (!whole)
        {
            Merge(aRects);
            int64_t area = 0;
            for (const Rect& rect : aRects)
            {
                area += rect.Area();
            }
            // Merge leaves no overlaps, so no pixel is counted twice. On 1000 x 1000 pixels, more
            // than 600000 damaged ones make the frame whole.
            whole = double(area) > WHOLE_SHARE * double(aDrawableWidth) * double(aDrawableHeight);
        }
    }
    if (whole)
    {
        aRects.clear();
    }
    // Swapping lets both vectors keep their capacity from frame to frame.
    myLast.swap(myItems);
    myItems.clear();
    // Forget and MarkWhole therefore act on a single Finish and must be called again for a later
    // frame.
    myHasLast = true;
    myIsWhole = false;
    return whole;
}
