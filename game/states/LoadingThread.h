#pragma once
// Builds the CampaignState, with the campaign's files read and its first scene loaded, on a worker
// thread while the loading state plays the first intro cutscene. The worker (ThreadProc, which
// calls Run) stores the campaign state before it raises myIsDone; the loading state polls IsDone
// once a frame and then takes the result, which joins the thread. The destructor waits for a
// running build and deletes a campaign state that nobody took (leaving the game during the load),
// with the post office unlocked first so that what the build subscribed leaves its lists.
//
// Owned by the LoadingState; Start, IsDone, TakeCampaignState and the destructor on the main
// thread, Run on the worker. The caller locks the post office before Start.
#include "HGE.h"

#include <atomic>
#include <functional>
#include <thread>

class CampaignState;
class GameContext;

class LoadingThread
{
public:
    explicit LoadingThread(GameContext* aContext);
    virtual ~LoadingThread();

    LoadingThread(const LoadingThread&) = delete;
    LoadingThread& operator=(const LoadingThread&) = delete;

    // Clears myIsDone and starts the worker on ThreadProc.
    void Start();
    // The same with another build on the worker in place of a CampaignState over the context.
    void Start(const std::function<CampaignState*()>& aBuild);

    // The worker's procedure; aThread is the LoadingThread. Runs Run and returns 0.
    static DWORD ThreadProc(void* aThread);
    // Builds the campaign state, then raises myIsDone. Worker thread.
    void Run();

    bool IsStarted() const { return myThread.joinable(); }
    bool IsDone() const { return myIsDone.load(std::memory_order_acquire); }
    // Once IsDone: joins the worker and hands over the campaign state (the caller owns it).
    CampaignState* TakeCampaignState();

private:
    std::atomic<bool> myIsDone;
    GameContext* myContext;
    // Written by the worker before myIsDone is released, read after it is acquired.
    CampaignState* myCampaignState;
    std::thread myThread;
    // The build Run makes; empty for a CampaignState over the context.
    std::function<CampaignState*()> myBuild;
};
