#pragma once
// Turns mouse and keyboard input into the game's input messages. Its poll thread samples the
// Mouse and the Keyboard about once a millisecond; once a frame, before the states update,
// Game::Update calls Update on the main thread, which posts MOUSE_BUTTON_STATE and MOUSE_CLICK
// per button, MOUSE_POSITION, the KEY_PRESSED messages and KEYBOARD_STATE. While the post
// office is locked (a load runs) nothing is posted but sampling goes on, so a click made
// meanwhile stays latched for the first frame after the load.
//
// The two threads never touch the Mouse and the Keyboard at once: a sample and the main
// thread's reading step each hold mySampleMutex. Created and owned by the Game, which stops the
// poll thread before the window goes.
#include "containers/GrowingArray.h"
#include "messaging/Message.h"

#include <atomic>
#include <mutex>
#include <thread>

class GameContext;
class HGE;
class Keyboard;
class Mouse;

class InputHandler
{
public:
    InputHandler(GameContext* aContext, HGE* aHge);
    ~InputHandler();

    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    // Main thread, once a frame.
    void Update();

    // Asks the poll thread to end and waits for it. Safe to call more than once.
    void Stop();
    bool IsRunning() const { return myIsRunning.load(std::memory_order_acquire); }

    // Samples taken so far; lets a caller wait until the poll thread has seen new input.
    unsigned GetNrOfSamples() const { return myNrOfSamples.load(std::memory_order_acquire); }

private:
    void PollThread();

    Mouse* myMouse;
    Keyboard* myKeyboard;
    GrowingArray<Message> myMessages;
    GameContext* myContext;
    std::atomic<bool> myIsRunning;
    std::atomic<bool> myStopRequested;
    std::atomic<bool> myMayPoll;
    // Cleared by the poll thread while a sample runs; set otherwise, also before the first one.
    std::atomic<bool> myPollDone;
    std::atomic<unsigned> myNrOfSamples;
    std::mutex mySampleMutex;
    std::thread myThread;
};
