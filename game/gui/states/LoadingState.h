#pragma once
// STAND-IN for the loading screen that follows "play" in the main menu. The real one plays the
// campaign's first intro cutscene while a worker thread builds the campaign state with its first
// scene, and then puts the campaign state in its own place; it needs the scene loader, which is
// not built yet. This one starts no thread: its first update clears the post office lock that
// the menu set and ends, so that the menu comes back. Main thread.
#include "app/State.h"

class GameContext;

class LoadingState : public State
{
public:
    explicit LoadingState(GameContext* aContext);

    // Subscribes to nothing; false.
    bool ReceiveMessage(Message aMessage) override;
    // Clears the post office lock; false, so the frame loop takes it off and the menu returns.
    bool Update(const float& aDeltaTime) override;
    // False: nothing beneath is drawn.
    bool Render() override;

    // The real one starts the campaign's worker here.
    void StartThread();

private:
    GameContext* myContext;
};
