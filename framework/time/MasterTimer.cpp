/*
 * Turns counter readings into seconds: each Update divides the ticks since the last reading by the
 * counter's frequency, adds that to the total and passes it to the children.
 */
#include "time/MasterTimer.h"

#include "Clock.h"
#include "time/Timer.h"

MasterTimer::MasterTimer()
    : myTotalTime(0.0), myLastInterval(0.0), myFrequency(platform::QueryPerformanceFrequency()),
      myStartCounter(platform::QueryPerformanceCounter()), myLastCounter(myStartCounter)
{
    myChildren.reserve(30);
}

MasterTimer::~MasterTimer() = default;

bool MasterTimer::Update()
{
    // At a frequency of 10000000, 160000 ticks give 0.016 seconds.
    const int64_t now = platform::QueryPerformanceCounter();
    // Not clamped: a frame after a stall carries the whole stall.
    myLastInterval = static_cast<double>(now - myLastCounter) / static_cast<double>(myFrequency);
    myTotalTime += myLastInterval;
    myLastCounter = now;
    for (Timer* child : myChildren)
    {
        child->Update(myLastInterval);
    }
    return true;
}
