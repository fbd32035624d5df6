/*
 * Runs a load on a worker and carries its outcome back in myScene or myError. Run stores one of
 * them before it releases myIsDone. TakeScene joins before it reads either, so calling it early
 * blocks until the load ends.
 */
#include "scene/loading/SceneLoadingThread.h"

#include "Assert.h"
#include "messaging/PostMaster.h"
#include "scene/loading/LoadScene.h"
#include "scene/state/Scene.h"

SceneLoadingThread::SceneLoadingThread(PostMaster* aPostMaster)
    : myPostMaster(aPostMaster), myThread(), myIsDone(false), myScene(nullptr), myError()
{
}

SceneLoadingThread::~SceneLoadingThread()
{
    // Joined first: the worker may still write myScene, and destroying a joinable std::thread
    // terminates the program.
    Join();
    delete myScene;
}

void SceneLoadingThread::Start(const std::string& aFolder, SceneLoader& aLoader)
{
    // The folder is copied into the lambda but the loader only pointed to, so it must outlive the
    // load.
    SceneLoader* loader = &aLoader;
    Start([aFolder, loader]() { return LoadScene(aFolder, *loader); });
}

void SceneLoadingThread::Start(const std::function<Scene*()>& aLoad)
{
    ASSERT(!myThread.joinable() && myScene == nullptr && "A scene loading thread runs one load at a time");
    myIsDone.store(false, std::memory_order_release);
    myError = nullptr;
    // Before the worker exists: nothing it posts or subscribes may be delivered meanwhile.
    myPostMaster->myIsLocked = true;
    myThread = std::thread(&SceneLoadingThread::Run, this, aLoad);
}

void SceneLoadingThread::Run(std::function<Scene*()> aLoad)
{
    try
    {
        myScene = aLoad();
    }
    catch (...)
    {
        // An exception that left the thread's function would end the program.
        myError = std::current_exception();
    }
    myIsDone.store(true, std::memory_order_release);
}

Scene* SceneLoadingThread::TakeScene()
{
    Join();
    myPostMaster->myIsLocked = false;
    if (myError)
    {
        std::exception_ptr error = myError;
        myError = nullptr;
        std::rethrow_exception(error);
    }
    Scene* scene = myScene;
    // Cleared so that the destructor does not delete the caller's scene and Start's assertion
    // holds again.
    myScene = nullptr;
    return scene;
}

void SceneLoadingThread::Join()
{
    if (myThread.joinable())
    {
        myThread.join();
        // A load that ended unseen (the owner is going away) holds the post office no longer.
        myPostMaster->myIsLocked = false;
    }
}
