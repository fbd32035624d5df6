/*
 * Checks a growable array's start-up, capacity, bounds, removal and copy rules in googletest cases
 * that each build their own arrays. Letters makes an array with one string per character and
 * Joined flattens one back, so contents and order can be compared as a single string. Misuse is
 * expected to stop the process, so those statements run in a death-test child and leave the
 * parent's array as it was. Counted and DerivedCounted tally destructor runs in static fields,
 * which outlive a test and so are zeroed before use.
 */
#include "containers/GrowingArray.h"
#include "messaging/Message.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Counted
{
    static int ourDestroyed;
    // Must stay virtual: DeleteAll deletes through Counted*, and only a virtual destructor lets
    // that reach DerivedCounted's.
    virtual ~Counted() { ++ourDestroyed; }
};
int Counted::ourDestroyed = 0;

struct DerivedCounted : Counted
{
    ~DerivedCounted() override { ++ourDerivedDestroyed; }
    static int ourDerivedDestroyed;
};
int DerivedCounted::ourDerivedDestroyed = 0;

// aCapacity and aGrowthStep go straight to Init. An empty aLetters gives an inited array with no
// items, and more letters than aCapacity make Add grow the array on the way.
GrowingArray<std::string> Letters(const char* aLetters, int aCapacity, int aGrowthStep)
{
    GrowingArray<std::string> array;
    array.Init(aCapacity, aGrowthStep);
    for (const char* c = aLetters; *c != '\0'; ++c)
    {
        array.Add(std::string(1, *c));
    }
    return array;
}

std::string Joined(const GrowingArray<std::string>& aArray)
{
    std::string joined;
    for (int i = 0; i < aArray.Count(); ++i)
    {
        joined += aArray[i];
    }
    return joined;
}
} // namespace

TEST(GrowingArray, DefaultConstructedIsEmptyAndUninitialised)
{
    GrowingArray<int> array;
    EXPECT_FALSE(array.IsInited());
    EXPECT_EQ(0, array.Count());
    EXPECT_EQ(0, array.GetMaxNrOfItems());
    EXPECT_EQ(0, array.GetGrowthStep());
}

TEST(GrowingArray, InitAndReInitMisuseStop)
{
    EXPECT_DEATH(
        {
            GrowingArray<int> array;
            array.Init(4, 4);
            array.Init(4, 4);
        },
        "CALLED INIT ON AN ALREADY INITED GROWINGARRAY PLEASE USE REINIT");
    EXPECT_DEATH(
        {
            GrowingArray<int> array;
            array.ReInit(4, 4, true);
        },
        "CALLED REINIT ON AN UNINITED GROWINGARRAY PLEASE USE INIT");
}

TEST(GrowingArray, AddingToAnArrayThatCannotGrowStops)
{
    EXPECT_DEATH(
        {
            GrowingArray<int> array;
            array.Add(1);
        },
        "ERROR IN GROWTH");
    // A growth step of 0 fixes the capacity: the first Add fills the single slot and the second
    // has nowhere to go.
    EXPECT_DEATH(
        {
            GrowingArray<int> array;
            array.Init(1, 0);
            array.Add(1);
            array.Add(2);
        },
        "ERROR IN GROWTH");
}

TEST(GrowingArray, IndexIsBoundedByCountNotCapacity)
{
    GrowingArray<int> array;
    array.Init(10, 10);
    array.Add(7);
    array.Add(8);
    EXPECT_EQ(8, array[1]);
    // Two items in ten slots make 0 and 1 the valid indices. Slot 2 exists in the block but is
    // still refused.
    EXPECT_DEATH(array[2], "OUT OF BOUNDS ERROR");
    EXPECT_DEATH(array[-1], "OUT OF BOUNDS ERROR");
    const GrowingArray<int>& constArray = array;
    EXPECT_DEATH(constArray[2], "OUT OF BOUNDS ERROR");
}

TEST(GrowingArray, GrowsByItsStepKeepingOrderAndContents)
{
    GrowingArray<Message> queue;
    queue.Init(500, 100);
    // The 501st Add finds all 500 slots full and grows the block by one step of 100, which gives
    // the 600 expected below.
    for (int i = 0; i < 501; ++i)
    {
        Message message(i % 54);
        message.Set("n", i);
        queue.Add(message);
    }
    EXPECT_EQ(600, queue.GetMaxNrOfItems());
    EXPECT_EQ(501, queue.Count());
    for (int i = 0; i < 501; ++i)
    {
        // Starts at a value that no message holds, so a read that leaves n alone cannot match i.
        int n = -1;
        ASSERT_TRUE(queue[i].TryGet("n", n));
        EXPECT_EQ(i, n);
        EXPECT_EQ(i % 54, queue[i].myType);
    }
}

TEST(GrowingArray, AddingItsOwnItemWhileGrowingCopiesIt)
{
    // The item lives in the block that the growth frees.
    GrowingArray<std::string> array = Letters("", 2, 2);
    array.Add(std::string(40, 'x'));
    array.Add("second");
    // Both slots are taken, so this Add grows the block from 2 to 4 while its argument still
    // refers to the old one. The Add of array[3] does the same at 4 and ends at 6.
    array.Add(array[0]);
    array.Add(array[2]);
    array.Add(array[3]);
    ASSERT_EQ(5, array.Count());
    EXPECT_EQ(std::string(40, 'x'), array[2]);
    EXPECT_EQ(std::string(40, 'x'), array[4]);
    EXPECT_EQ(6, array.GetMaxNrOfItems());
}

TEST(GrowingArray, RemovalKeepsSlotsAndSwapsTheLastIn)
{
    GrowingArray<std::string> array = Letters("abc", 3, 1);
    // The last item fills the gap, so order is not kept: "abc" becomes "cb". Index 1 is then the
    // last item itself, and removing it just shortens the array to "c".
    array.RemoveBySwap(0);
    EXPECT_EQ("cb", Joined(array));
    array.RemoveBySwap(1);
    EXPECT_EQ("c", Joined(array));
    array.RemoveLast();
    EXPECT_EQ(0, array.Count());
    EXPECT_EQ(3, array.GetMaxNrOfItems());
    EXPECT_DEATH(array.RemoveLast(), "myCurNrOfItems");

    GrowingArray<std::string> full = Letters("abcd", 4, 4);
    full.RemoveAll();
    EXPECT_EQ(0, full.Count());
    EXPECT_EQ(4, full.GetMaxNrOfItems());
}

TEST(GrowingArray, DeleteAllDeletesThroughTheVirtualDestructor)
{
    Counted::ourDestroyed = 0;
    DerivedCounted::ourDerivedDestroyed = 0;
    GrowingArray<Counted*> array;
    array.Init(4, 2);
    array.Add(new Counted());
    array.Add(nullptr);
    array.Add(new DerivedCounted());
    array.DeleteAll();
    // The plain object adds one here and the derived object adds another through its base
    // destructor, while the null entry adds none. Only the derived object counts in the next
    // check.
    EXPECT_EQ(2, Counted::ourDestroyed);
    EXPECT_EQ(1, DerivedCounted::ourDerivedDestroyed);
    EXPECT_EQ(0, array.Count());
    EXPECT_EQ(4, array.GetMaxNrOfItems());
    // The slots were nulled: a grown copy of the block carries no stale pointer into new items.
    array.Add(nullptr);
    EXPECT_EQ(nullptr, array[0]);
}

TEST(GrowingArray, CopiesTakeCapacityGrowthStepAndItems)
{
    GrowingArray<std::string> source = Letters("xyz", 40, 7);

    GrowingArray<std::string> assigned;
    // Gives the target a smaller block and another step first, so the assignment has to replace 2
    // and 1 by 40 and 7.
    assigned.Init(2, 1);
    assigned = source;
    GrowingArray<std::string> constructed(source);
    GrowingArray<std::string> intoUninitialised;
    intoUninitialised = source;

    for (const GrowingArray<std::string>* copy : {&assigned, &constructed, &intoUninitialised})
    {
        EXPECT_EQ(40, copy->GetMaxNrOfItems());
        EXPECT_EQ(7, copy->GetGrowthStep());
        EXPECT_EQ("xyz", Joined(*copy));
    }
    // Writing to one copy must not show in the source, which proves that the strings are not
    // shared.
    assigned[0] = "changed";
    EXPECT_EQ("x", source[0]);

    GrowingArray<std::string> never;
    GrowingArray<std::string> copyOfNever(never);
    EXPECT_FALSE(copyOfNever.IsInited());
}

TEST(GrowingArray, AssigningToItselfKeepsTheItems)
{
    GrowingArray<std::string> array = Letters("abc", 5, 5);
    GrowingArray<std::string>& same = array;
    // Goes through a reference to the same object. An assignment that freed its own block before
    // copying from it would lose the three strings.
    array = same;
    EXPECT_EQ("abc", Joined(array));
    EXPECT_EQ(5, array.GetMaxNrOfItems());
}

TEST(GrowingArray, RawCopyModeCopiesPlainItems)
{
    GrowingArray<int> array;
    array.Init(1, 1);
    // ReInit is allowed because Init came first. Its last argument, false, selects the raw copying
    // tested here, which suits int because an int has no copy constructor to run. The third Add
    // then grows the block from 2 to 4.
    array.ReInit(2, 2, false);
    array.Add(1);
    array.Add(2);
    array.Add(3);
    GrowingArray<int> copy(array);
    ASSERT_EQ(3, copy.Count());
    EXPECT_EQ(3, copy[2]);
    EXPECT_EQ(4, copy.GetMaxNrOfItems());
}
