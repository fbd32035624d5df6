// The worker pool: every item of a loop is done exactly once before Run returns, the loop is
// spread over threads, and two threads running loops at once both get all of theirs done.
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{
TEST(WorkerPool, DoesEveryItemOnceBeforeItReturns)
{
    platform::WorkerPool pool(4);
    for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(1000)})
    {
        std::vector<std::atomic<int>> done(count);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        pool.Run(count,
                 [&](size_t aIndex)
                 {
                     done[aIndex].fetch_add(1);
                     std::lock_guard<std::mutex> lock(mutex);
                     threads.insert(std::this_thread::get_id());
                 });
        for (size_t i = 0; i < count; ++i)
        {
            EXPECT_EQ(done[i].load(), 1) << count << " " << i;
        }
        EXPECT_LE(threads.size(), 5u);
    }
}

TEST(WorkerPool, LoopsFromTwoThreadsAtOnceBothFinish)
{
    platform::WorkerPool pool(3);
    std::atomic<int> total{0};
    auto loops = [&]
    {
        for (int i = 0; i < 50; ++i)
        {
            pool.Run(20, [&](size_t) { total.fetch_add(1); });
        }
    };
    std::thread other(loops);
    loops();
    other.join();
    EXPECT_EQ(total.load(), 2 * 50 * 20);
}
// The data check forks a child per read while the loading threads' pool may be at work: the
// child has none of the workers, so its loops must run on its own thread, and its end must not
// wait for them.
// An animation's frames load as one item of a scene's loop and themselves as a loop: the inner
// loop of each item runs whole on the item's own thread, the caller's included.
TEST(WorkerPool, ALoopInsideAnItemRunsOnThatItemsThread)
{
    platform::WorkerPool pool(4);
    const size_t outer = 64;
    const size_t inner = 16;
    std::vector<std::atomic<int>> done(outer * inner);
    std::atomic<int> strays{0};
    pool.Run(outer,
             [&](size_t aOuter)
             {
                 const std::thread::id thread = std::this_thread::get_id();
                 pool.Run(inner,
                          [&](size_t aInner)
                          {
                              done[aOuter * inner + aInner].fetch_add(1);
                              strays.fetch_add(std::this_thread::get_id() == thread ? 0 : 1);
                          });
             });
    for (size_t i = 0; i < done.size(); ++i)
    {
        EXPECT_EQ(done[i].load(), 1) << i;
    }
    EXPECT_EQ(strays.load(), 0);
    // And the pool is whole again afterwards.
    std::atomic<int> after{0};
    pool.Run(100, [&](size_t) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 100);
}

TEST(WorkerPool, AForkedChildRunsItsLoopsAloneAndEnds)
{
    platform::WorkerPool& pool = platform::WorkerPool::Shared();
    // Loops run until every worker has taken an item, so that none is still starting when the
    // fork comes: a thread that is starting holds the sanitizers' allocator lock, and the child's
    // copy of it would then be locked for ever. A worker that starts after a loop was handed out
    // waits for the next one.
    const size_t threads = pool.WorkerCount() + 1;
    std::mutex mutex;
    std::set<std::thread::id> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seen.size() < threads && std::chrono::steady_clock::now() < deadline)
    {
        pool.Run(threads,
                 [&](size_t)
                 {
                     {
                         std::lock_guard<std::mutex> lock(mutex);
                         seen.insert(std::this_thread::get_id());
                     }
                     std::this_thread::sleep_for(std::chrono::milliseconds(2));
                 });
    }
    ASSERT_EQ(seen.size(), threads) << "not every worker of the pool took an item";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // A hang ends the child by the alarm instead of holding the test.
        alarm(30);
        std::atomic<int> count{0};
        pool.Run(64, [&](size_t) { count.fetch_add(1); });
        std::exit(count.load() == 64 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
} // namespace
