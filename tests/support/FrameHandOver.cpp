/*
 * Keeps a test's thread in step with the render thread, through one bounded poll used before
 * filling a frame and after handing it over.
 */
#include "FrameHandOver.h"

#include "HGE.h"
#include "render/FrameSync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testsupport
{
bool WaitFor(const std::function<bool()>& aCondition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!aCondition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
        {
            ADD_FAILURE() << "waited in vain";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool HandOverFrame(FrameSync& aSync, HGE& aHge, const std::function<void()>& aFill)
{
    // On a timeout aFill never runs, so nothing is appended while the last frame is still untaken.
    if (!WaitFor([&] { return aSync.myFrameTaken.load() == 1; }))
    {
        return false;
    }
    aSync.WaitUntilTaken();
    aFill();
    // Read before the hand-over, since a frame drawn before a later read would already be counted
    // and the wait below would time out.
    const uint64_t drawn = aHge.Gfx_GetFrameCount();
    aSync.HandOver();
    return WaitFor([&] { return aHge.Gfx_GetFrameCount() > drawn; });
}
} // namespace testsupport
