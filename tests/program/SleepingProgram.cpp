// A program for the end-to-end helpers' own test: it opens no window and never ends by itself,
// its main thread waiting on a condition nobody signals and a second thread asleep, as a start
// that stalls would. The failure the helpers report about it must show both threads' stacks.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
std::mutex gMutex;
std::condition_variable gNeverSignalled;

[[gnu::noinline]] void DozeInWorkerThread()
{
    while (true)
    {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

[[gnu::noinline]] void WaitForSignalThatNeverComes()
{
    std::unique_lock<std::mutex> lock(gMutex);
    gNeverSignalled.wait(lock, [] { return false; });
}
} // namespace

int main()
{
    std::thread worker(DozeInWorkerThread);
    WaitForSignalThatNeverComes();
    worker.join();
    return 0;
}
