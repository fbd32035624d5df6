#pragma once
// The two hand-over bytes between the frame loop and the render thread. The frame loop waits
// for myFrameTaken, clears it, builds its frame into the render list's fill buffer and sets
// myFrameReady; the render thread waits for myFrameReady, clears it, swaps the buffers and sets
// myFrameTaken before it sorts and draws. Each byte is set by one side and cleared by the other.
// Owned by WinMain, reachable through GameContext::myFrameSync.
//
// The bytes publish the buffers across the threads, so they are atomics: a store that hands a
// buffer over releases what was written into it, and the load that sees it acquires it.
#include <atomic>
#include <cstdint>

struct FrameSync
{
    // Nothing is ready yet, and the render thread counts as having taken the frame before the
    // first, so that the first frame may be built at once.
    FrameSync() : myFrameReady(0), myFrameTaken(1) {}

    FrameSync(const FrameSync&) = delete;
    FrameSync& operator=(const FrameSync&) = delete;

    std::atomic<uint8_t> myFrameReady;
    std::atomic<uint8_t> myFrameTaken;
};
