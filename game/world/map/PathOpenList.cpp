/*
 * Sizes the open list's storage for a map and empties the heap.
 */
#include "map/PathOpenList.h"

void PathOpenList::Reset(int aTileCount)
{
    myCount = 0;
    myTileCount = aTileCount;
    // The storage grows and is never cut back, so a smaller map reuses it; a map of 100 tiles
    // needs 101 entries.
    if (static_cast<int>(myHeap.size()) < aTileCount + 1)
    {
        myHeap.resize(static_cast<std::size_t>(aTileCount) + 1);
    }
}
