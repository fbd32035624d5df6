#pragma once
// Runs the game one frame at a time over the state stack. WinMain builds it last, after the
// GameContext, and calls Update whenever no window event waits. A frame measures its time,
// lets the InputHandler post the input messages, updates the sound manager and the state on
// top of the stack, renders the states from the top down for as long as each one lets the
// one beneath it show through, adds the frame rate with the debug flag, delivers the queued
// messages and hands the frame to the render thread. Main thread only; it meets the render
// thread through the FrameSync hand-over (sleeping until the last frame is taken) and the poll
// thread inside InputHandler::Update.
#include "time/TimerManager.h"

#include <functional>

class GameContext;
class HGE;
class hgeFont;
class InputHandler;
class State;

class Game
{
public:
    // Opens the debug log, starts the input poll thread, loads the frame-rate font and has
    // aPushFirstStates push the first states (the start-up code pushes the main menu and, above
    // it, the splash screen: they live in a layer this one does not see).
    Game(GameContext* aContext, HGE* aHge, const std::function<void(GameContext*)>& aPushFirstStates);
    // Stops the input poll thread (if StopInput has not) and frees the input handler.
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame, once the render thread has taken the last one (it sleeps until then); false once
    // no state is left on the stack.
    bool Update();

    // Stops the input poll thread; WinMain calls it before the window goes.
    void StopInput();

    // Counts one frame of aDeltaTime seconds toward the frame rate shown.
    void CountFrame(float aDeltaTime);
    int GetFps() const { return myFps; }

private:
    // Takes aState off the stack wherever it stands and deletes it.
    void RemoveState(State* aState);

    GameContext* myContext;
    HGE* myHge;
    hgeFont* myFpsFont;
    InputHandler* myInputHandler;
    TimerManager myTimerManager;
    float myFpsTime;
    int myFrameCount;
    int myFps;
};
