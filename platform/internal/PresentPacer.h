#pragma once
// Keeps the drawing thread from presenting faster than the display shows frames. Where the
// driver waits for the display's refresh at the buffer swap (vsync), it does nothing; where it
// has no such wait (a software GL under a virtual X server, an offscreen surface) or claims one
// and does not keep it, it sleeps before each swap until the next refresh is due. Drawing more
// frames than the display can show only burns cores. Drawing thread only.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include <chrono>

class PresentPacer
{
public:
    using Clock = std::chrono::steady_clock;

    // aRefreshRate in hertz; 0 (unknown, as a virtual display says) counts as 60.
    explicit PresentPacer(int aRefreshRate);

    // Whether the driver took the swap interval of 1 that was asked of it.
    void SetDriverWaits(bool aWaits);
    // Right before the swap: sleeps until the next refresh when the driver does not wait itself.
    void BeforeSwap();
    // Right after the swap: learns whether a driver that claims to wait really does.
    void AfterSwap();
    // A scene shown without pacing (vsync turned off): the next paced one starts afresh.
    void Forget();

    bool IsLimiting() const { return !myDriverWaits || myDriverFailsToWait; }
    Clock::duration GetPeriod() const { return myPeriod; }

private:
    // Swaps looked at before a driver's claim is judged, and how many of them may come early.
    static constexpr int CHECKED_SWAPS = 30;
    static constexpr int EARLY_SWAPS_ALLOWED = 10;

    Clock::duration myPeriod;
    Clock::time_point myNextSwap;
    Clock::time_point myLastSwap;
    bool myHasSchedule = false;
    bool myDriverWaits = false;
    bool myDriverFailsToWait = false;
    int myCheckedSwaps = 0;
    int myEarlySwaps = 0;
};
