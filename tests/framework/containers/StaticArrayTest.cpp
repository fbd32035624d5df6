/*
 * Checks that a fixed-size array refuses indices outside 0 to size - 1, constructs its items and
 * copies them.
 */
#include "containers/StaticArray.h"

#include <gtest/gtest.h>

#include <string>

TEST(StaticArray, IndexIsCheckedAtBothEnds)
{
    StaticArray<int, 54> array;
    array[0] = 1;
    // With 54 items the last valid index is 53, and 54 itself must stop.
    array[53] = 2;
    EXPECT_EQ(1, array[0]);
    EXPECT_EQ(2, array[53]);
    EXPECT_DEATH(array[54], "Index >= size");
    EXPECT_DEATH(array[-1], "Index < 0");
    const StaticArray<int, 54>& constArray = array;
    EXPECT_DEATH(constArray[54], "Index >= size");
}

TEST(StaticArray, ItemsAreConstructedWithTheArray)
{
    StaticArray<std::string, 16> names;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_TRUE(names[i].empty());
    }
    names[15] = "hoover-button";
    // The last slot is compared, so a copy that ended one short would fail.
    StaticArray<std::string, 16> copy = names;
    EXPECT_EQ("hoover-button", copy[15]);
}
