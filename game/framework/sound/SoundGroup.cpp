/*
 * Picks a random path from a group, drawing again while the index equals the previous pick.
 */
#include "sound/SoundGroup.h"

#include <cstdlib>

SoundGroup::SoundGroup() : myLastIndex(-1)
{
    myPaths.Init(10, 10);
}

std::string SoundGroup::GetRandomPath()
{
    ASSERT(myPaths.Count() > 0 && "Sound group without sounds");
    // A single path must return here, or the loop below could never find a different index.
    if (myPaths.Count() == 1)
    {
        return myPaths[0];
    }
    int index = std::rand() % myPaths.Count();
    while (index == myLastIndex)
    {
        index = std::rand() % myPaths.Count();
    }
    myLastIndex = index;
    return myPaths[index];
}
