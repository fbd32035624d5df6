#pragma once
// The loading screen that follows "play" in the main menu: it plays the campaign's first intro
// cutscene while a LoadingThread builds the CampaignState with its first scene on a worker, shows
// "Press SPACE to SKIP!" once that is done, and on the space bar or at the end of the cutscene
// puts the campaign state in its own place on the stack (the main menu stays beneath). It then
// answers false, so the frame loop deletes it, found beneath the campaign state, after that frame;
// nothing is drawn in that frame. Leaving the game during the load waits for the worker.
//
// Made by the main menu, which locks the post office before the worker starts; owned by the state
// stack. Main thread.
#include "core/State.h"
#include "gui/states/LoadingScreen.h"
#include "gui/states/LoadingThread.h"

#include <functional>

class GameContext;

class LoadingState : public State
{
public:
    static constexpr const char* SCENES_FILE = "Data\\Scenes\\scenes.xml";
    static constexpr const char* LOADING_TEXT = "Loading";

    // Stops every sound at once, clears the widgets, loads the first intro cutscene and the
    // loading animation.
    explicit LoadingState(GameContext* aContext);

    // Subscribes to nothing; false.
    bool ReceiveMessage(Message aMessage) override;
    // The wait; at the hand-over the campaign state goes on the stack and the answer is false.
    bool Update(const float& aDeltaTime) override;
    // False: nothing beneath is drawn.
    bool Render() override;

    // Clears the widgets and starts the worker building the campaign state; the post office is
    // locked first, if the caller has not done so yet.
    void StartThread();
    // The same with another build on the worker.
    void StartThread(const std::function<CampaignState*()>& aBuild);

    LoadingThread& GetLoadingThread() { return myLoadingThread; }
    const LoadingScreen& GetScreen() const { return myScreen; }

private:
    void LoadIntroAndSettings();

    LoadingThread myLoadingThread;
    GameContext* myContext;
    LoadingScreen myScreen;
};
