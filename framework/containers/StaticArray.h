#pragma once
// A fixed-size array held inside its owner, for tables whose size never changes: the post office's
// one subscriber list per message type, the mouse buttons, the key states, the render buffers.
// Indexing checks both bounds and stops the program on a bad index.
#include "Assert.h"

template <typename Type, int Size> class StaticArray
{
public:
    Type& operator[](const int& aIndex)
    {
        ASSERT(aIndex >= 0 && "Index < 0");
        ASSERT(aIndex < Size && "Index >= size");
        return myItems[aIndex];
    }

    const Type& operator[](const int& aIndex) const
    {
        ASSERT(aIndex >= 0 && "Index < 0");
        ASSERT(aIndex < Size && "Index >= size");
        return myItems[aIndex];
    }

private:
    Type myItems[Size];
};
