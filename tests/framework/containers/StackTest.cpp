/*
 * Checks last-in, first-out order, access by distance from the top, and the stops on an empty or
 * too short stack. myTop is read directly as the number of items.
 */
#include "containers/Stack.h"

#include <gtest/gtest.h>

#include <string>

TEST(Stack, PushPopAndTopInStackOrder)
{
    Stack<std::string> stack;
    EXPECT_EQ(0, stack.myTop);
    for (int i = 0; i < 13; ++i)
    {
        stack.Push(std::to_string(i));
    }
    EXPECT_EQ(13, stack.myTop);
    EXPECT_EQ("12", stack.Top());
    EXPECT_EQ("12", stack.GetFromTop(0));
    // Distance 0 is the top, so with 13 items the bottom one lies at 12.
    EXPECT_EQ("0", stack.GetFromTop(12));
    stack.Top() = "top";
    EXPECT_EQ("top", stack.Pop());
    EXPECT_EQ("11", stack.Pop());
    EXPECT_EQ(11, stack.myTop);
}

TEST(Stack, PoppingAPointerLeavesThePointee)
{
    int value = 5;
    Stack<int*> stack;
    stack.Push(&value);
    // Pop hands the pointer back without deleting it, so ownership stays with the caller.
    EXPECT_EQ(&value, stack.Pop());
    EXPECT_EQ(5, value);
}

TEST(Stack, EmptyStackMisuseStops)
{
    Stack<int> stack;
    EXPECT_DEATH(stack.Pop(), "\\*stack : Pop\\* \\*Empty stack!\\*");
    EXPECT_DEATH(stack.Top(), "\\*stack : Top\\* \\*Empty stack!\\*");
    EXPECT_DEATH(stack.GetFromTop(0), "\\*stack : GetFromTop\\* \\*Empty stack!\\*");
    stack.Push(1);
    stack.Push(2);
    EXPECT_DEATH(stack.GetFromTop(2), "OUT OF BOUNDS ERROR");
}
