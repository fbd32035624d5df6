#pragma once
// The game's growable array. Every list the game keeps (the message queue, subscriber lists,
// render buffers, paths, the scene's object lists) is one of these: one block of constructed slots
// that grows by a fixed step chosen by its owner, so an owner that sizes it right never reallocates
// in a frame. Slots past the count stay constructed; removing never destroys an item. Misuse is a
// broken invariant and stops the program. Not thread-safe by itself: an owner shared with a
// loading thread guards it.
#include "Assert.h"

#include <cstring>
#include <type_traits>
#include <utility>

template <typename Type> class GrowingArray
{
public:
    GrowingArray();
    GrowingArray(const GrowingArray& aSource);
    ~GrowingArray();

    GrowingArray& operator=(const GrowingArray& aSource);

    void Init(int aNrOfItems, int aGrowthStep);
    void ReInit(int aNrOfItems, int aGrowthStep, bool aSafeMode = true);

    void Add(const Type& aItem);
    void Resize(int aNewSize);

    Type& operator[](const int& aIndex);
    const Type& operator[](const int& aIndex) const;

    int Count() const { return myCurNrOfItems; }
    int GetMaxNrOfItems() const { return myMaxNrOfItems; }
    int GetGrowthStep() const { return myGrowthStep; }
    bool IsInited() const { return myItemList != nullptr; }

    void RemoveLast();
    void RemoveBySwap(int aIndex);
    void RemoveAll();
    // Arrays of pointers: deletes every pointee and nulls the slots.
    void DeleteAll();

private:
    // Add when the array is full: kept out of line so that the common Add is small enough to
    // be inlined where arrays are filled in loops (the path search's paths).
    [[gnu::noinline]] void AddGrowing(const Type& aItem);
    void Allocate(int aNrOfItems);
    void Free();
    void CopyItems(Type* aTarget, const Type* aSource, int aCount);

    Type* myItemList;
    int myCurNrOfItems;
    int myMaxNrOfItems;
    int myGrowthStep;
    bool mySafeMode;
};

template <typename Type>
GrowingArray<Type>::GrowingArray()
    : myItemList(nullptr), myCurNrOfItems(0), myMaxNrOfItems(0), myGrowthStep(0), mySafeMode(true)
{
}

template <typename Type> GrowingArray<Type>::GrowingArray(const GrowingArray& aSource) : GrowingArray()
{
    // A copy of an array that was never initialised is not initialised either; otherwise the copy
    // takes the source's capacity and growth step as well as its items.
    if (aSource.myItemList != nullptr)
    {
        Allocate(1);
        *this = aSource;
    }
}

template <typename Type> GrowingArray<Type>::~GrowingArray()
{
    myCurNrOfItems = 0;
    Free();
}

template <typename Type> GrowingArray<Type>& GrowingArray<Type>::operator=(const GrowingArray& aSource)
{
    if (this == &aSource)
    {
        return *this;
    }
    if (aSource.myItemList == nullptr)
    {
        Free();
        myCurNrOfItems = 0;
        myMaxNrOfItems = 0;
        myGrowthStep = 0;
        mySafeMode = true;
        return *this;
    }
    if (myItemList == nullptr)
    {
        Allocate(1);
    }
    ReInit(aSource.myMaxNrOfItems, aSource.myGrowthStep, aSource.mySafeMode);
    CopyItems(myItemList, aSource.myItemList, aSource.myCurNrOfItems);
    myCurNrOfItems = aSource.myCurNrOfItems;
    return *this;
}

template <typename Type> void GrowingArray<Type>::Init(int aNrOfItems, int aGrowthStep)
{
    ASSERT(myItemList == nullptr && "CALLED INIT ON AN ALREADY INITED GROWINGARRAY PLEASE USE REINIT");
    myGrowthStep = aGrowthStep;
    mySafeMode = true;
    myCurNrOfItems = 0;
    Allocate(aNrOfItems);
}

template <typename Type> void GrowingArray<Type>::ReInit(int aNrOfItems, int aGrowthStep, bool aSafeMode)
{
    ASSERT(myItemList != nullptr && "CALLED REINIT ON AN UNINITED GROWINGARRAY PLEASE USE INIT");
    Free();
    mySafeMode = aSafeMode;
    myGrowthStep = aGrowthStep;
    myCurNrOfItems = 0;
    Allocate(aNrOfItems);
}

template <typename Type> inline void GrowingArray<Type>::Add(const Type& aItem)
{
    if (myCurNrOfItems == myMaxNrOfItems)
    {
        AddGrowing(aItem);
        return;
    }
    myItemList[myCurNrOfItems] = aItem;
    ++myCurNrOfItems;
}

template <typename Type> void GrowingArray<Type>::AddGrowing(const Type& aItem)
{
    // The item may live in this very block, which the growth frees: keep a copy across it.
    Type item(aItem);
    Resize(myMaxNrOfItems + myGrowthStep);
    myItemList[myCurNrOfItems] = std::move(item);
    ++myCurNrOfItems;
}

template <typename Type> void GrowingArray<Type>::Resize(int aNewSize)
{
    ASSERT(aNewSize > myMaxNrOfItems && "ERROR IN GROWTH");
    Type* newList = new Type[aNewSize]();
    if (myItemList != nullptr)
    {
        CopyItems(newList, myItemList, myCurNrOfItems);
        delete[] myItemList;
    }
    myItemList = newList;
    myMaxNrOfItems = aNewSize;
}

template <typename Type> Type& GrowingArray<Type>::operator[](const int& aIndex)
{
    ASSERT(aIndex >= 0 && aIndex < myCurNrOfItems && "OUT OF BOUNDS ERROR");
    return myItemList[aIndex];
}

template <typename Type> const Type& GrowingArray<Type>::operator[](const int& aIndex) const
{
    ASSERT(aIndex >= 0 && aIndex < myCurNrOfItems && "OUT OF BOUNDS ERROR");
    return myItemList[aIndex];
}

template <typename Type> void GrowingArray<Type>::RemoveLast()
{
    ASSERT(myCurNrOfItems);
    --myCurNrOfItems;
}

template <typename Type> void GrowingArray<Type>::RemoveBySwap(int aIndex)
{
    ASSERT(aIndex >= 0 && aIndex < myCurNrOfItems && "OUT OF BOUNDS ERROR");
    if (aIndex != myCurNrOfItems - 1)
    {
        myItemList[aIndex] = myItemList[myCurNrOfItems - 1];
    }
    --myCurNrOfItems;
}

template <typename Type> void GrowingArray<Type>::RemoveAll()
{
    myCurNrOfItems = 0;
}

template <typename Type> void GrowingArray<Type>::DeleteAll()
{
    static_assert(std::is_pointer<Type>::value, "DeleteAll is for arrays of pointers");
    for (int i = 0; i < myCurNrOfItems; ++i)
    {
        delete myItemList[i];
        myItemList[i] = nullptr;
    }
    myCurNrOfItems = 0;
}

template <typename Type> void GrowingArray<Type>::Allocate(int aNrOfItems)
{
    // Value-initialised, so pointer and number slots start at zero.
    myItemList = new Type[aNrOfItems > 0 ? aNrOfItems : 0]();
    myMaxNrOfItems = aNrOfItems > 0 ? aNrOfItems : 0;
}

template <typename Type> void GrowingArray<Type>::Free()
{
    delete[] myItemList;
    myItemList = nullptr;
}

template <typename Type> void GrowingArray<Type>::CopyItems(Type* aTarget, const Type* aSource, int aCount)
{
    // The raw copy is only sound for items that are plain memory; anything else is copied with its
    // own assignment whatever the flag says.
    if constexpr (std::is_trivially_copyable<Type>::value)
    {
        if (!mySafeMode)
        {
            if (aCount > 0)
            {
                std::memcpy(static_cast<void*>(aTarget), static_cast<const void*>(aSource),
                            sizeof(Type) * static_cast<size_t>(aCount));
            }
            return;
        }
    }
    for (int i = 0; i < aCount; ++i)
    {
        aTarget[i] = aSource[i];
    }
}
