#pragma once
// Spreads one loop over the cores: the calling thread hands the items out to a few worker
// threads and works on them itself, and returns once every item is done. Loading a scene reads
// and prepares hundreds of animation frames, each on its own; doing them one after another on the
// loading thread leaves the other cores idle. Any thread may run a loop; while one runs, another
// caller does its items on its own thread (the pool is not shared between loops), and so does a
// loop started inside an item of another. The workers
// are started on first use and joined when the program ends. Items must not throw.
//
// A child process forked from a program that has the pool (the data check reads each file in
// one) has none of its workers, and its locks may be copies of ones a worker held: there the
// pool is never touched, and every loop runs on the calling thread.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{
class WorkerPool
{
public:
    // The pool of the process, with a worker per core beside the caller's.
    static WorkerPool& Shared();

    explicit WorkerPool(unsigned aWorkers);
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // aItem(0) to aItem(aCount - 1), in any order and on any of the threads.
    void Run(size_t aCount, const std::function<void(size_t)>& aItem);
    // The pool's own threads, not counting the caller that joins each loop.
    size_t WorkerCount() const { return myThreads.size(); }

private:
    void Work();
    // Takes items of the current loop until none is left.
    void TakeItems(std::unique_lock<std::mutex>& aLock);

    std::mutex myRunMutex;
    std::mutex myMutex;
    std::condition_variable myWake;
    std::condition_variable myDone;
    const std::function<void(size_t)>* myItem = nullptr;
    size_t myCount = 0;
    size_t myNext = 0;
    size_t myFinished = 0;
    unsigned myGeneration = 0;
    bool myStop = false;
    std::vector<std::thread> myThreads;
    // The process the workers run in.
    int myProcess;
};
} // namespace platform
