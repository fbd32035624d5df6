#pragma once
// The high-resolution counter the frame timers read (steady, nanosecond ticks). Tests replace it
// with a counter of their own so that frame times are exact.
#include <cstdint>

namespace platform
{
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();

// A function returning the counter value to use instead of the clock; null restores the clock.
using CounterSource = int64_t (*)();
void SetCounterSource(CounterSource aSource);
} // namespace platform
