#pragma once
// One sound of a cutscene that starts at a fixed time on the cutscene's clock. A plain record
// the cutscene keeps in its list of cues still to play; the sound is loaded when the cutscene
// file is read. Main thread.
#include <string>

struct SoundCue
{
    std::string myPath;
    // Seconds on the cutscene's clock.
    float myTime = 0.0f;
};
