// The path search's open list: smallest key first, ties decided the same way every time, and a
// key that drops moved in place giving exactly the order a whole rebuild of the heap gives.
#include "map/PathOpenList.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
// The heap as the search first had it: a key that drops rebuilds the whole heap bottom-up.
struct RebuiltHeap
{
    std::vector<std::pair<float, int>> myItems;

    void SiftDown(int aIndex, int aLast)
    {
        int i = aIndex;
        while (2 * i + 1 <= aLast)
        {
            int child = 2 * i + 1;
            if (child + 1 <= aLast && myItems[child + 1].first < myItems[child].first)
            {
                ++child;
            }
            if (!(myItems[child].first < myItems[i].first))
            {
                break;
            }
            std::swap(myItems[i], myItems[child]);
            i = child;
        }
    }
    void Push(int aTile, float aKey)
    {
        myItems.emplace_back(aKey, aTile);
        int i = static_cast<int>(myItems.size()) - 1;
        while (i > 0 && myItems[i].first < myItems[(i - 1) / 2].first)
        {
            std::swap(myItems[i], myItems[(i - 1) / 2]);
            i = (i - 1) / 2;
        }
    }
    int Pop()
    {
        const int top = myItems.front().second;
        myItems.front() = myItems.back();
        myItems.pop_back();
        if (!myItems.empty())
        {
            SiftDown(0, static_cast<int>(myItems.size()) - 1);
        }
        return top;
    }
    void Decrease(int aTile, float aKey)
    {
        for (auto& item : myItems)
        {
            if (item.second == aTile)
            {
                item.first = aKey;
            }
        }
        for (int i = static_cast<int>(myItems.size()) / 2 - 1; i >= 0; --i)
        {
            SiftDown(i, static_cast<int>(myItems.size()) - 1);
        }
    }
};
} // namespace

TEST(PathOpenList, PopsTheSmallestKeyFirst)
{
    PathOpenList list;
    list.Reset(10);
    EXPECT_TRUE(list.IsEmpty());
    list.Push(3, 30.0f);
    list.Push(1, 10.0f);
    list.Push(2, 20.0f);
    list.Decrease(3, 5.0f);
    EXPECT_EQ(list.Top(), 3);
    std::vector<int> order;
    while (!list.IsEmpty())
    {
        order.push_back(list.Pop());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST(PathOpenList, MovingADroppedKeyGivesTheSamePopsAsRebuildingTheHeap)
{
    // Both ways of popping are held to the rebuilt heap's order.
    // Few distinct keys, so that ties are everywhere; each round pushes, drops keys of tiles
    // still in the list and pops, as the search does.
    std::mt19937 random(77u);
    const int tiles = 400;
    for (int round = 0; round < 50; ++round)
    {
        PathOpenList list;
        list.Reset(tiles);
        PathOpenList holes;
        holes.Reset(tiles);
        RebuiltHeap reference;
        std::vector<float> keys(tiles, 0.0f);
        std::vector<bool> open(tiles, false);
        std::vector<int> pops;
        std::vector<int> holePops;
        std::vector<int> expected;
        int next = 0;
        for (int step = 0; step < 600 && next < tiles; ++step)
        {
            const unsigned action = random() % 10;
            if (action < 5 || reference.myItems.empty())
            {
                keys[next] = static_cast<float>(random() % 12) * 10.0f;
                open[next] = true;
                list.Push(next, keys[next]);
                holes.Push(next, keys[next]);
                reference.Push(next, keys[next]);
                ++next;
            }
            else if (action < 8)
            {
                const int tile = reference.myItems[random() % reference.myItems.size()].second;
                keys[tile] -= static_cast<float>(random() % 3) * 10.0f;
                list.Decrease(tile, keys[tile]);
                holes.Decrease(tile, keys[tile]);
                reference.Decrease(tile, keys[tile]);
            }
            else
            {
                pops.push_back(list.Pop());
                holePops.push_back(holes.PopWithHole());
                expected.push_back(reference.Pop());
            }
        }
        while (!reference.myItems.empty())
        {
            pops.push_back(list.Pop());
            holePops.push_back(holes.PopWithHole());
            expected.push_back(reference.Pop());
        }
        EXPECT_TRUE(list.IsEmpty());
        ASSERT_EQ(pops, expected) << "round " << round;
        ASSERT_EQ(holePops, expected) << "round " << round << ", popped down to a leaf and back";
    }
}
