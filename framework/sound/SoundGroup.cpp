/*
 * Picks a random sound path, drawing again until it differs from the last pick; a single path
 * returns early, as that loop could not end.
 */
#include "sound/SoundGroup.h"

#include "random/Random.h"

SoundGroup::SoundGroup() : myLastIndex(-1)
{
    myPaths.Init(10, 10);
}

std::string SoundGroup::GetRandomPath()
{
    ASSERT(myPaths.Count() > 0 && "Sound group without sounds");
    if (myPaths.Count() == 1)
    {
        return myPaths[0];
    }
    int index = Random::Below(myPaths.Count());
    while (index == myLastIndex)
    {
        index = Random::Below(myPaths.Count());
    }
    myLastIndex = index;
    return myPaths[index];
}
