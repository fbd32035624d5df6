/*
 * Records each interval and passes it to its children; during a pause the total stands still.
 */
#include "time/Timer.h"

Timer::Timer() : myIsPaused(false), myTotalTime(0.0), myElapsedTime(0.0)
{
    myChildren.reserve(30);
}

Timer::~Timer() = default;

bool Timer::Update(double aInterval)
{
    if (myIsPaused)
    {
        // Otherwise the last frame's interval would keep being reported.
        myElapsedTime = 0.0;
        return false;
    }
    myTotalTime += aInterval;
    myElapsedTime = aInterval;
    for (Timer* child : myChildren)
    {
        child->Update(aInterval);
    }
    return true;
}
