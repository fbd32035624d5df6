#pragma once
// The worker that builds a scene while the main thread goes on with its frames (a loading screen
// or a cutscene). Start locks the post office and then runs the load on a std::thread; the owner
// polls IsDone from its frames and takes the result with TakeScene, which joins the thread and
// unlocks the post office, whether the load ended with a scene or with an exception (which
// TakeScene then passes on, on the main thread). The destructor waits for a running load and deletes
// a scene that nobody took, so leaving the game while a scene loads tears nothing down under it.
//
// Owned by the state that shows the wait; Start, IsDone, TakeScene and the destructor on the main
// thread, the load on the worker.
#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>

class PostMaster;
class Scene;
class SceneLoader;

class SceneLoadingThread
{
public:
    explicit SceneLoadingThread(PostMaster* aPostMaster);
    ~SceneLoadingThread();

    SceneLoadingThread(const SceneLoadingThread&) = delete;
    SceneLoadingThread& operator=(const SceneLoadingThread&) = delete;

    // LoadScene of aFolder with aLoader on the worker.
    void Start(const std::string& aFolder, SceneLoader& aLoader);
    // Any load on the worker; the worker's result is the scene.
    void Start(const std::function<Scene*()>& aLoad);

    // True once the worker has finished, with a scene or with an error.
    bool IsDone() const { return myIsDone.load(std::memory_order_acquire); }
    bool IsStarted() const { return myThread.joinable(); }
    // Waits for the worker, unlocks the post office and hands over the scene (the caller owns it);
    // rethrows what ended the load.
    Scene* TakeScene();

private:
    void Run(std::function<Scene*()> aLoad);
    void Join();

    PostMaster* myPostMaster;
    std::thread myThread;
    std::atomic<bool> myIsDone;
    // Written by the worker before myIsDone is released, read after it is acquired.
    Scene* myScene;
    std::exception_ptr myError;
};
