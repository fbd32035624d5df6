/*
 * Runs one scene load at a time on a worker thread and gives its outcome back to the owner. Both
 * Start overloads end in the one that takes a function, where an empty function stands for
 * LoadScene. The worker stores the scene or the exception before it raises the done flag, and the
 * owner's side joins the thread before it reads either.
 */
#include "loading/LoadingSceneThread.h"

#include "Assert.h"
#include "FactoryWrapper.h"
#include "core/GameContext.h"
#include "loading/LoadScene.h"
#include "messaging/PostMaster.h"
#include "state/Scene.h"

LoadingSceneThread::LoadingSceneThread(GameContext* aContext)
    : myIsDone(false), myThread(), myContext(aContext), myScenePath(), myLoadedScene(nullptr), myLoad(),
      myError()
{
}

LoadingSceneThread::~LoadingSceneThread()
{
    Join();
    delete myLoadedScene;
}

void LoadingSceneThread::Start(const std::string& aScenePath)
{
    myScenePath = aScenePath;
    Start(std::function<Scene*()>());
}

void LoadingSceneThread::Start(const std::function<Scene*()>& aLoad)
{
    ASSERT(!myThread.joinable() && myLoadedScene == nullptr &&
           "A scene loading thread runs one load at a time");
    myLoad = aLoad;
    myIsDone.store(false, std::memory_order_release);
    myError = nullptr;
    // Before the worker exists: nothing it posts or subscribes may be delivered meanwhile.
    myContext->myPostMaster->myIsLocked = true;
    // Comes last, because the worker reads the path and the load as soon as it runs.
    myThread = std::thread(&LoadingSceneThread::ThreadProc, this);
}

DWORD LoadingSceneThread::ThreadProc(void* aLoader)
{
    LoadingSceneThread& loader = *static_cast<LoadingSceneThread*>(aLoader);
    // An exception leaving a std::thread's function would end the program, so it is kept for
    // TakeScene to rethrow.
    try
    {
        loader.myLoadedScene =
            loader.myLoad ? loader.myLoad()
                          : LoadScene(loader.myScenePath, loader.myContext->myFactoryWrapper->mySceneLoader);
    }
    catch (...)
    {
        loader.myError = std::current_exception();
    }
    loader.myIsDone.store(true, std::memory_order_release);
    return 0;
}

Scene* LoadingSceneThread::TakeScene()
{
    Join();
    myContext->myPostMaster->myIsLocked = false;
    if (myError)
    {
        // Cleared before the rethrow, so a second call does not throw the same error again.
        std::exception_ptr error = myError;
        myError = nullptr;
        std::rethrow_exception(error);
    }
    Scene* scene = myLoadedScene;
    myLoadedScene = nullptr;
    return scene;
}

void LoadingSceneThread::Join()
{
    if (myThread.joinable())
    {
        myThread.join();
        // A load that ended unseen (the owner is going away) holds the post office no longer.
        myContext->myPostMaster->myIsLocked = false;
    }
}
