#pragma once
// The frame series under Data with a gap: the frames of an animation are prefix01.dds, prefix02.dds
// and on, and the game stops at the first number that is not there, so a later frame past a
// missing one is never shown, without a word. Each series that starts at 01 and has a frame past
// its first missing number is a warning naming the missing frame and the first one left out.
//
// Walks the Data folder; single-threaded.
#include <string>
#include <vector>

class FrameGapCheck
{
public:
    // One text for each such series, its paths as the game names them ("Data\Animations\x_03.dds").
    std::vector<std::string> Run() const;
};
