#pragma once
// The hand-over between the frame loop and the render thread. The frame loop waits until
// myFrameTaken is set, clears it, builds its frame into the render list's fill buffer and sets
// myFrameReady; the render thread waits until myFrameReady is set, clears it, swaps the buffers
// and sets myFrameTaken before it sorts and draws. Each flag is set by one side and cleared by
// the other. Owned by WinMain, reachable through GameContext::myFrameSync.
//
// Both sides sleep while they wait instead of polling: a frame of the menu is a few dozen
// microseconds of work, so a polling side would burn a core for nothing. The flags change only
// through the operations below, under the mutex, which wake the other side; they are atomics so
// that either side may look at them at any time (they publish the buffers across the threads).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

struct FrameSync
{
    // Nothing is ready yet, and the render thread counts as having taken the frame before the
    // first, so that the first frame may be built at once.
    FrameSync();

    FrameSync(const FrameSync&) = delete;
    FrameSync& operator=(const FrameSync&) = delete;

    // Frame loop: sleeps until the render thread has taken the last frame handed over, then
    // clears myFrameTaken; the fill buffer is the frame loop's from here until HandOver.
    void WaitUntilTaken();
    // Frame loop: the frame is complete; wakes the render thread.
    void HandOver();

    // Render thread: sleeps until a frame is handed over or aStop is set (Wake rouses it to look).
    // True when a frame is ready.
    bool WaitUntilReady(const std::atomic<bool>& aStop);
    // Render thread, once it has swapped the buffers: clears myFrameReady, sets myFrameTaken and
    // wakes the frame loop.
    void Take();
    // Wakes whoever waits, to look at its stop request.
    void Wake();

    std::atomic<uint8_t> myFrameReady;
    std::atomic<uint8_t> myFrameTaken;

private:
    std::mutex myMutex;
    std::condition_variable myChanged;
};
