#include "PresentPacer.h"

#include <thread>

PresentPacer::PresentPacer(int aRefreshRate)
    : myPeriod(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / double(aRefreshRate > 0 ? aRefreshRate : 60))))
{
}

void PresentPacer::SetDriverWaits(bool aWaits)
{
    if (aWaits != myDriverWaits)
    {
        myDriverWaits = aWaits;
        myDriverFailsToWait = false;
        myCheckedSwaps = 0;
        myEarlySwaps = 0;
        myHasSchedule = false;
    }
}

void PresentPacer::BeforeSwap()
{
    if (!IsLimiting())
    {
        return;
    }
    const Clock::time_point now = Clock::now();
    // A fixed timetable, so that the lateness of one wake-up is not added to the next; a frame
    // that fell behind by more than a refresh starts a new timetable instead of racing to catch up.
    myNextSwap = myHasSchedule ? myNextSwap + myPeriod : now;
    if (now > myNextSwap + myPeriod)
    {
        myNextSwap = now;
    }
    myHasSchedule = true;
    std::this_thread::sleep_until(myNextSwap);
}

void PresentPacer::AfterSwap()
{
    const Clock::time_point now = Clock::now();
    if (myDriverWaits && !myDriverFailsToWait && myLastSwap != Clock::time_point())
    {
        // A waiting driver cannot swap twice within half a refresh.
        if (now - myLastSwap < myPeriod / 2)
        {
            ++myEarlySwaps;
        }
        if (++myCheckedSwaps == CHECKED_SWAPS)
        {
            myDriverFailsToWait = myEarlySwaps > EARLY_SWAPS_ALLOWED;
            myCheckedSwaps = 0;
            myEarlySwaps = 0;
        }
    }
    myLastSwap = now;
}

void PresentPacer::Forget()
{
    myHasSchedule = false;
    myLastSwap = Clock::time_point();
    myCheckedSwaps = 0;
    myEarlySwaps = 0;
}
