#include "WorkerPool.h"

#include <algorithm>

#include <unistd.h>

namespace platform
{
namespace
{
// Set while this thread does items of a loop: a loop started from inside an item runs on its own
// thread (the pool is busy with the outer one, and its run lock may be this thread's own).
// Items do not throw, so it is simply set and cleared around them.
thread_local bool ourInItem = false;
} // namespace

WorkerPool& WorkerPool::Shared()
{
    // Ended with the process that made it; a forked child leaves it alone at its end, since
    // stopping it there would wait on locks and workers that only the parent has.
    struct Holder
    {
        int myProcess = static_cast<int>(getpid());
        WorkerPool* myPool = new WorkerPool(
            std::thread::hardware_concurrency() > 1 ? std::thread::hardware_concurrency() - 1 : 1);
        ~Holder()
        {
            if (static_cast<int>(getpid()) == myProcess)
            {
                delete myPool;
            }
        }
    };
    static Holder holder;
    return *holder.myPool;
}

WorkerPool::WorkerPool(unsigned aWorkers) : myProcess(static_cast<int>(getpid()))
{
    for (unsigned i = 0; i < aWorkers; ++i)
    {
        myThreads.emplace_back(&WorkerPool::Work, this);
    }
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myStop = true;
    }
    myWake.notify_all();
    for (std::thread& thread : myThreads)
    {
        thread.join();
    }
}

void WorkerPool::TakeItems(std::unique_lock<std::mutex>& aLock)
{
    while (myItem != nullptr && myNext < myCount)
    {
        const size_t index = myNext++;
        const std::function<void(size_t)>& item = *myItem;
        aLock.unlock();
        item(index);
        aLock.lock();
        if (++myFinished == myCount)
        {
            myDone.notify_all();
        }
    }
}

void WorkerPool::Work()
{
    std::unique_lock<std::mutex> lock(myMutex);
    unsigned seen = myGeneration;
    for (;;)
    {
        myWake.wait(lock, [&] { return myStop || myGeneration != seen; });
        if (myStop)
        {
            return;
        }
        seen = myGeneration;
        ourInItem = true;
        TakeItems(lock);
        ourInItem = false;
    }
}

void WorkerPool::Run(size_t aCount, const std::function<void(size_t)>& aItem)
{
    const auto alone = [&]
    {
        for (size_t i = 0; i < aCount; ++i)
        {
            aItem(i);
        }
    };
    if (static_cast<int>(getpid()) != myProcess || ourInItem)
    {
        alone();
        return;
    }
    std::unique_lock<std::mutex> running(myRunMutex, std::try_to_lock);
    if (!running.owns_lock() || aCount < 2 || myThreads.empty())
    {
        alone();
        return;
    }
    std::unique_lock<std::mutex> lock(myMutex);
    myItem = &aItem;
    myCount = aCount;
    myNext = 0;
    myFinished = 0;
    ++myGeneration;
    // As many workers as there are items beside this thread's; the rest sleep on.
    const size_t helpers = std::min(aCount - 1, myThreads.size());
    for (size_t i = 0; i < helpers; ++i)
    {
        myWake.notify_one();
    }
    ourInItem = true;
    TakeItems(lock);
    ourInItem = false;
    myDone.wait(lock, [&] { return myFinished == myCount; });
    myItem = nullptr;
}
} // namespace platform
