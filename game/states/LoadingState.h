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
#include "containers/Vector2.h"
#include "core/State.h"

#include <functional>
#include <string>

class Animation;
class CampaignState;
class Cutscene;
class GameContext;
class LoadingThread;

class LoadingState : public State
{
public:
    static constexpr const char* SCENES_FILE = "Data\\Scenes\\scenes.xml";
    static constexpr const char* LOADING_TEXT = "Loading";

    // Stops every sound at once, clears the widgets, loads the first intro cutscene and the
    // loading animation.
    explicit LoadingState(GameContext* aContext);
    // Waits for a running build (its campaign state, never taken, goes with it); deletes the
    // cutscene and the animation.
    ~LoadingState() override;

    LoadingState(const LoadingState&) = delete;
    LoadingState& operator=(const LoadingState&) = delete;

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

    LoadingThread& GetLoadingThread() { return *myLoadingThread; }
    Cutscene* GetCutscene() const { return myIntroCutscene; }
    Animation* GetLoadingAnimation() const { return myLoadingAnimation; }
    const std::string& GetText() const { return myText; }
    bool IsSkipRequested() const { return mySkipRequested; }
    bool IsCutsceneFinished() const { return myCutsceneFinished; }

private:
    // The intro cutscene of the campaign's first scene and the loading animation with its place.
    void LoadIntroAndSettings();

    LoadingThread* myLoadingThread;
    GameContext* myContext;
    Cutscene* myIntroCutscene;
    Animation* myLoadingAnimation;
    Vector2<float> myLoadingAnimationPosition;
    Vector2<float> myTextPosition;
    std::string myText;
    bool mySkipRequested;
    bool myCanSkip;
    bool myCutsceneFinished;
};
