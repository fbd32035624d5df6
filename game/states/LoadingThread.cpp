/*
 * Runs one build on a std::thread and passes the result to the main thread through a plain pointer
 * guarded by an atomic flag. Run writes the pointer before the release store, so whoever sees
 * IsDone true also sees the finished object. Ownership stays here until TakeCampaignState moves it
 * out.
 */
#include "LoadingThread.h"

#include "Assert.h"
#include "CampaignState.h"
#include "core/GameContext.h"
#include "messaging/PostMaster.h"

LoadingThread::LoadingThread(GameContext* aContext)
    : myIsDone(false), myContext(aContext), myCampaignState(nullptr), myThread(), myBuild()
{
}

LoadingThread::~LoadingThread()
{
    // After TakeCampaignState the thread is no longer joinable, so this branch is skipped and the
    // lock stays as it is.
    if (myThread.joinable())
    {
        myThread.join();
        myContext->myPostMaster->myIsLocked = false;
    }
    delete myCampaignState;
}

void LoadingThread::Start()
{
    Start(std::function<CampaignState*()>());
}

void LoadingThread::Start(const std::function<CampaignState*()>& aBuild)
{
    ASSERT(!myThread.joinable() && myCampaignState == nullptr && "A loading thread builds one campaign");
    myBuild = aBuild;
    myIsDone.store(false, std::memory_order_release);
    myThread = std::thread(&LoadingThread::ThreadProc, this);
}

DWORD LoadingThread::ThreadProc(void* aThread)
{
    static_cast<LoadingThread*>(aThread)->Run();
    return 0;
}

void LoadingThread::Run()
{
    myCampaignState = myBuild ? myBuild() : new CampaignState(myContext);
    myIsDone.store(true, std::memory_order_release);
}

CampaignState* LoadingThread::TakeCampaignState()
{
    ASSERT(IsDone() && "The campaign state is taken once it is built");
    if (myThread.joinable())
    {
        myThread.join();
    }
    CampaignState* campaign = myCampaignState;
    // Nulled so that the destructor does not delete what the caller now owns.
    myCampaignState = nullptr;
    return campaign;
}
