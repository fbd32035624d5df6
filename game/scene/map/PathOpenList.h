#pragma once
// The path search's open list: a binary min-heap of tile indices keyed on their total cost, root
// at position 0, children of i at 2i + 1 and 2i + 2. Every comparison is strict, so equal keys
// never pass each other and the same pushes and pops always give the same order; paths depend
// on that. The heap remembers where each tile stands in it, so that a tile whose key drops is
// moved up from its own position instead of the whole heap being rebuilt (with strict
// comparisons both give the same array).
//
// Owned by the PathFinder, one per map, reused by every search so that a search allocates nothing
// once the heap has grown to the map's largest frontier. Main thread (or the loading thread that
// owns the map).
#include "Assert.h"

#include <cstddef>
#include <vector>

class PathOpenList
{
public:
    // Empties the heap; aTileCount bounds the tile indices that may be pushed.
    void Reset(int aTileCount);
    bool IsEmpty() const { return myHeap.empty(); }

    void Push(int aTile, float aKey);
    // The tile with the smallest key; the heap must not be empty.
    int Pop();
    // The tile Pop would give, left in place; the heap must not be empty.
    int Top() const { return myHeap.front().myTile; }
    // aTile is in the heap and aKey is not above its key.
    void Decrease(int aTile, float aKey);

private:
    struct Entry
    {
        float myKey;
        int myTile;
    };

    void SiftUp(int aPosition, Entry aItem);
    void SiftDown(int aPosition, int aLast);
    void Place(int aPosition, const Entry& aEntry);

    std::vector<Entry> myHeap;
    // Heap position by tile index; meaningful only for the tiles in the heap.
    std::vector<int> myPositions;
};

// The heap's work is inline: the search calls it a few times per tile it expands.
inline void PathOpenList::Push(int aTile, float aKey)
{
    ASSERT(aTile >= 0 && aTile < static_cast<int>(myPositions.size()) && "Tile outside the open list's map");
    myHeap.push_back(Entry{aKey, aTile});
    SiftUp(static_cast<int>(myHeap.size()) - 1, Entry{aKey, aTile});
}

inline int PathOpenList::Pop()
{
    ASSERT(!myHeap.empty() && "Pop from an empty open list");
    const int top = myHeap.front().myTile;
    const Entry last = myHeap.back();
    myHeap.pop_back();
    if (!myHeap.empty())
    {
        Place(0, last);
        SiftDown(0, static_cast<int>(myHeap.size()) - 1);
    }
    return top;
}

inline void PathOpenList::Decrease(int aTile, float aKey)
{
    const int position = myPositions[static_cast<std::size_t>(aTile)];
    ASSERT(myHeap[static_cast<std::size_t>(position)].myTile == aTile && "Tile not in the open list");
    SiftUp(position, Entry{aKey, aTile});
}

inline void PathOpenList::SiftUp(int aPosition, Entry aItem)
{
    const Entry* heap = myHeap.data();
    int i = aPosition;
    // Equal keys stay below their parent.
    while (i > 0)
    {
        const int parent = (i - 1) / 2;
        if (!(aItem.myKey < heap[parent].myKey))
        {
            break;
        }
        Place(i, heap[parent]);
        i = parent;
    }
    Place(i, aItem);
}

inline void PathOpenList::SiftDown(int aPosition, int aLast)
{
    const Entry* heap = myHeap.data();
    const Entry item = heap[aPosition];
    int i = aPosition;
    while (2 * i + 1 <= aLast)
    {
        int child = 2 * i + 1;
        // The second child only when it is strictly smaller, and a move only when strictly smaller.
        if (child + 1 <= aLast && heap[child + 1].myKey < heap[child].myKey)
        {
            ++child;
        }
        if (!(heap[child].myKey < item.myKey))
        {
            break;
        }
        Place(i, heap[child]);
        i = child;
    }
    Place(i, item);
}

inline void PathOpenList::Place(int aPosition, const Entry& aEntry)
{
    myHeap[static_cast<std::size_t>(aPosition)] = aEntry;
    myPositions[static_cast<std::size_t>(aEntry.myTile)] = aPosition;
}
