/*
 * Readies the open list for a search, keeping the memory it has.
 */
#include "scene/map/PathOpenList.h"

namespace
{
const int INITIAL_CAPACITY = 50;
}

void PathOpenList::Reset(int aTileCount)
{
    myHeap.clear();
    if (myHeap.capacity() == 0)
    {
        myHeap.reserve(INITIAL_CAPACITY);
    }
    // Only grows; positions from earlier searches stay in place.
    if (static_cast<int>(myPositions.size()) < aTileCount)
    {
        myPositions.resize(static_cast<std::size_t>(aTileCount));
    }
}
