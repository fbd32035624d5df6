#pragma once
// The path search's open list: a binary min-heap of tile indices keyed on their total cost, root
// at position 0, children of i at 2i + 1 and 2i + 2. Every comparison is strict, so equal keys
// never pass each other and the same pushes and pops always give the same order; paths depend
// on that. A tile whose key drops is found in the heap and moved up from its own position instead
// of the whole heap being rebuilt (with strict comparisons both give the same array); it is
// looked for rather than remembered, because keys drop seldom and remembering every move would
// cost each push and pop a store.
//
// Owned by the PathFinder, one per map, reused by every search: its storage holds one entry per
// tile of the map (a tile is in the heap at most once), so a search never allocates.
// Main thread (or the loading thread that owns the map).
#include "Assert.h"

#include <cstddef>
#include <limits>
#include <vector>

class PathOpenList
{
public:
    // Empties the heap; aTileCount bounds the tile indices that may be pushed.
    void Reset(int aTileCount);
    bool IsEmpty() const { return myCount == 0; }

    // aTile is not in the heap; aKey is a whole number (the search's are: sums of the map's whole
    // step costs and estimates).
    void Push(int aTile, float aKey);
    // The tile with the smallest key; the heap must not be empty.
    int Pop() { return PopBy<false>(); }
    // Pop by another way to the same array: one comparison a level instead of two, but always
    // down to a leaf. It pays where keys spread and a sift down goes deep anyway (free movement);
    // Pop pays where keys repeat and a sift down stops early (four directions).
    int PopWithHole() { return PopBy<true>(); }
    // The tile Pop would give, left in place; the heap must not be empty.
    int Top() const { return myHeap.front().myTile; }
    // aTile is in the heap and aKey is not above its key.
    void Decrease(int aTile, float aKey);

private:
    // The key as a whole number: the search's keys are sums of whole step costs and estimates,
    // and whole numbers compare faster than floats on the sifts' critical path.
    struct Entry
    {
        int myKey;
        int myTile;
    };
    static constexpr int NO_KEY = std::numeric_limits<int>::max();

    template <bool WITH_HOLE> int PopBy();
    void SiftUp(int aPosition, Entry aItem);
    void SiftDown(int aPosition, int aLast);

    // One slot per tile and one more: the first myCount are the heap, and a pop puts a key above
    // every other in the slot after them, so that its sift down may look at a second child that
    // is not there.
    std::vector<Entry> myHeap;
    int myCount = 0;
    int myTileCount = 0;
};

// The heap's work is inline: the search calls it a few times per tile it expands.
inline void PathOpenList::Push(int aTile, float aKey)
{
    ASSERT(aTile >= 0 && aTile < myTileCount && myCount < myTileCount && "Tile outside the open list's map");
    SiftUp(myCount++, Entry{static_cast<int>(aKey), aTile});
}

template <bool WITH_HOLE> inline int PathOpenList::PopBy()
{
    ASSERT(myCount > 0 && "Pop from an empty open list");
    Entry* heap = myHeap.data();
    const int top = heap[0].myTile;
    --myCount;
    if (myCount == 0)
    {
        return top;
    }
    const Entry last = heap[myCount];
    heap[myCount] = Entry{NO_KEY, -1};
    if (!WITH_HOLE)
    {
        heap[0] = last;
        SiftDown(0, myCount - 1);
        return top;
    }
    // The hole left by the root goes down to a leaf along the children a sift down would choose,
    // then the last item climbs back while the entry above it is not strictly smaller, each entry
    // it passes going back to where it was: the array a sift down of the item from the root gives.
    int i = 0;
    while (2 * i + 1 < myCount)
    {
        int child = 2 * i + 1;
        if (heap[child + 1].myKey < heap[child].myKey)
        {
            ++child;
        }
        heap[i] = heap[child];
        i = child;
    }
    while (i > 0)
    {
        const int parent = (i - 1) / 2;
        if (heap[parent].myKey < last.myKey)
        {
            break;
        }
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = last;
    return top;
}

inline void PathOpenList::Decrease(int aTile, float aKey)
{
    const Entry* heap = myHeap.data();
    int position = 0;
    while (position < myCount && heap[position].myTile != aTile)
    {
        ++position;
    }
    ASSERT(position < myCount && "Tile not in the open list");
    SiftUp(position, Entry{static_cast<int>(aKey), aTile});
}

inline void PathOpenList::SiftUp(int aPosition, Entry aItem)
{
    Entry* heap = myHeap.data();
    int i = aPosition;
    if (i > 0 && aItem.myKey < heap[0].myKey)
    {
        // Below the root every key is at least the root's: the item passes them all, with no
        // comparison on the way (free movement pushes most of its items this way).
        while (i > 0)
        {
            const int parent = (i - 1) / 2;
            heap[i] = heap[parent];
            i = parent;
        }
        heap[0] = aItem;
        return;
    }
    // Equal keys stay below their parent.
    while (i > 0)
    {
        const int parent = (i - 1) / 2;
        if (!(aItem.myKey < heap[parent].myKey))
        {
            break;
        }
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = aItem;
}

inline void PathOpenList::SiftDown(int aPosition, int aLast)
{
    Entry* heap = myHeap.data();
    const Entry item = heap[aPosition];
    int i = aPosition;
    while (2 * i + 1 <= aLast)
    {
        // The second child only when it is strictly smaller (a missing one is the key above all),
        // and a move only when strictly smaller. The choice between the children is as likely one
        // way as the other, so it is taken without a branch.
        int child = 2 * i + 1;
        if (heap[child + 1].myKey < heap[child].myKey)
        {
            ++child;
        }
        if (!(heap[child].myKey < item.myKey))
        {
            break;
        }
        heap[i] = heap[child];
        i = child;
    }
    heap[i] = item;
}
