#pragma once
// STAND-IN for the loading screen that follows "play" in the main menu. The real one plays the
// campaign's first intro cutscene while a worker thread builds the campaign state with its first
// scene, and then puts the campaign state in its own place. This one builds the first scene of
// Data\Scenes\scenes.xml on a scene loading thread (the post office locked meanwhile) and then
// puts the scene itself in its own place on the stack, so that the bundled scene can be played
// until the campaign exists. Leaving the game during the load waits for the worker. Main thread.
#include "core/State.h"
#include "scene/loading/SceneLoadingThread.h"

#include <string>

class GameContext;

class LoadingState : public State
{
public:
    static constexpr const char* SCENES_FILE = "Data\\Scenes\\scenes.xml";

    explicit LoadingState(GameContext* aContext);

    // Subscribes to nothing; false.
    bool ReceiveMessage(Message aMessage) override;
    // Once the scene is built: the scene goes on the stack and this state answers false, so that
    // the frame loop takes it away from under the scene.
    bool Update(const float& aDeltaTime) override;
    // False: nothing beneath is drawn.
    bool Render() override;

    // The next update starts building the first scene of the scene list.
    void StartThread();

private:
    GameContext* myContext;
    SceneLoadingThread myThread;
    bool myIsStartWanted;
};
