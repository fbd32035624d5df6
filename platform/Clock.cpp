/*
 * Serves steady_clock time in nanoseconds until a replacement source is set; the atomic pointer
 * lets the source change while other threads read the counter.
 */
#include "Clock.h"

#include <atomic>
#include <chrono>

namespace platform
{
namespace
{
std::atomic<CounterSource> ourSource{nullptr};
}

int64_t QueryPerformanceCounter()
{
    if (CounterSource source = ourSource.load())
    {
        return source();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t QueryPerformanceFrequency()
{
    // A replacement source is measured by this too.
    return 1000000000;
}

void SetCounterSource(CounterSource aSource)
{
    ourSource.store(aSource);
}
} // namespace platform
