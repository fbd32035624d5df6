#pragma once
// A stack over a GrowingArray: the state stack of the frame loop and the campaign's lists of scene
// folders and cutscenes. Owners read myTop for the size. Popping a pointer does not delete the
// pointee; its owner does. Main thread only.
#include "containers/GrowingArray.h"

template <typename Type> class Stack
{
public:
    Stack() : myTop(0) { myItems.Init(10, 2); }

    void Push(const Type& aItem)
    {
        myItems.Add(aItem);
        ++myTop;
    }

    Type Pop()
    {
        ASSERT(myTop > 0 && "*stack : Pop* *Empty stack!*");
        Type item = myItems[myTop - 1];
        myItems.RemoveLast();
        --myTop;
        return item;
    }

    Type& Top()
    {
        ASSERT(myTop > 0 && "*stack : Top* *Empty stack!*");
        return myItems[myTop - 1];
    }

    // Index 0 is the top.
    Type& GetFromTop(int aIndex)
    {
        ASSERT(myTop > 0 && "*stack : GetFromTop* *Empty stack!*");
        return myItems[myTop - 1 - aIndex];
    }

private:
    GrowingArray<Type> myItems;

public:
    int myTop;
};
