#pragma once
// Carries one scene load to a worker thread and back, while the main thread goes on with its
// frames (a loading screen or a cutscene). Start locks the post office and then runs ThreadProc
// on a std::thread, which loads the scene of myScenePath with the context's scene loader into
// myLoadedScene and only then raises myIsDone. The owner polls IsDone from its frames and takes
// the result with TakeScene, which joins the thread and unlocks the post office, whether the
// load ended with a scene or with an exception (which TakeScene then passes on, on the main
// thread). The destructor waits for a running load and deletes a scene that nobody took, so
// leaving the game while a scene loads tears nothing down under it. One object serves every load
// of its owner, one after the other.
//
// Owned by the state that shows the wait; Start, IsDone, TakeScene and the destructor on the main
// thread, ThreadProc on the worker.
#include "HGE.h"

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>

class GameContext;
class Scene;

class LoadingSceneThread
{
public:
    explicit LoadingSceneThread(GameContext* aContext);
    virtual ~LoadingSceneThread();

    LoadingSceneThread(const LoadingSceneThread&) = delete;
    LoadingSceneThread& operator=(const LoadingSceneThread&) = delete;

    // Loads the scene folder aScenePath on the worker.
    void Start(const std::string& aScenePath);
    // Any load on the worker instead; its result is the scene.
    void Start(const std::function<Scene*()>& aLoad);

    // The worker's procedure; aLoader is the LoadingSceneThread. Returns 0.
    static DWORD ThreadProc(void* aLoader);

    // True once the worker has finished, with a scene or with an error.
    bool IsDone() const { return myIsDone.load(std::memory_order_acquire); }
    bool IsStarted() const { return myThread.joinable(); }
    // Waits for the worker, unlocks the post office and hands over the scene (the caller owns it);
    // rethrows what ended the load.
    Scene* TakeScene();

private:
    void Join();

    std::atomic<bool> myIsDone;
    std::thread myThread;
    GameContext* myContext;
    std::string myScenePath;
    // Written by the worker before myIsDone is released, read after it is acquired.
    Scene* myLoadedScene;
    // The load ThreadProc runs: empty for LoadScene of myScenePath; and what ended it, if it threw.
    std::function<Scene*()> myLoad;
    std::exception_ptr myError;
};
