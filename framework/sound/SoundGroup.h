#pragma once
// A named set of sounds of which any one will do (footsteps, hits, voices): the sound manager
// keeps one per ID of "Data\Sounds\soundgroups.xml" and plays a random member on request, never
// the same one twice in a row. Main thread.
#include "containers/GrowingArray.h"

#include <string>

class SoundGroup
{
public:
    SoundGroup();

    // A group of one returns its path; otherwise a random one (drawn from the game's seeded
    // Random) other than the previous pick. The group must hold at least one path (the loader
    // refuses an empty group).
    std::string GetRandomPath();

    GrowingArray<std::string> myPaths;
    int myLastIndex;
};
