#pragma once
// The root of the frame clock: it reads the high-resolution counter once per update and turns
// the difference to the previous reading into the frame's interval in seconds. Main thread only.
#include <cstdint>
#include <vector>

class Timer;

class MasterTimer
{
public:
    MasterTimer();
    ~MasterTimer();

    bool Update();

    double GetLastInterval() const { return myLastInterval; }
    double GetTotalTime() const { return myTotalTime; }

private:
    std::vector<Timer*> myChildren;
    double myTotalTime;
    double myLastInterval;
    int64_t myFrequency;
    int64_t myStartCounter;
    int64_t myLastCounter;
};
