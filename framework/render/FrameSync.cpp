/*
 * Passes one frame at a time between two threads, using two flags changed under one mutex. One
 * side calls WaitUntilTaken then HandOver, the other WaitUntilReady then Take. Wake changes
 * neither flag.
 */
#include "render/FrameSync.h"

FrameSync::FrameSync() : myFrameReady(0), myFrameTaken(1) {}

void FrameSync::WaitUntilTaken()
{
    std::unique_lock<std::mutex> lock(myMutex);
    // The flag is checked before sleeping, so a notification sent earlier is not lost.
    myChanged.wait(lock, [this] { return myFrameTaken.load(std::memory_order_acquire) == 1; });
    myFrameTaken.store(0, std::memory_order_relaxed);
}

void FrameSync::HandOver()
{
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myFrameReady.store(1, std::memory_order_release);
    }
    myChanged.notify_all();
}

bool FrameSync::WaitUntilReady(const std::atomic<bool>& aStop)
{
    std::unique_lock<std::mutex> lock(myMutex);
    myChanged.wait(lock,
                   [&] {
                       return myFrameReady.load(std::memory_order_acquire) == 1 ||
                              aStop.load(std::memory_order_acquire);
                   });
    // A stop wins over a frame already handed over: the result is false and myFrameReady stays
    // set.
    return myFrameReady.load(std::memory_order_acquire) == 1 && !aStop.load(std::memory_order_acquire);
}

void FrameSync::Take()
{
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myFrameReady.store(0, std::memory_order_relaxed);
        myFrameTaken.store(1, std::memory_order_release);
    }
    myChanged.notify_all();
}

void FrameSync::Wake()
{
    // Taking the lock orders the caller's stop request before the waiter's next look at it.
    {
        std::lock_guard<std::mutex> lock(myMutex);
    }
    myChanged.notify_all();
}
