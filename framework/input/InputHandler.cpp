/*
 * Samples both devices on a poll thread and turns the samples into posted messages on the main
 * thread. Update first clears the may-poll flag, then takes the sample mutex, gathers the messages
 * into one list, posts them and lets sampling resume. The mutex keeps the two sides apart, while
 * the flag stops new samples from starting.
 */
#include "input/InputHandler.h"

#include "Assert.h"
#include "HGE.h"
#include "KeyboardDevice.h"
#include "MouseDevice.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "messaging/PostMaster.h"

#include <chrono>

namespace
{
void SleepOneMillisecond()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Appends in order, so mouse messages stay ahead of keyboard ones, and empties the source so that
// nothing is posted twice.
void MoveMessages(GrowingArray<Message>& aFrom, GrowingArray<Message>& aTo)
{
    for (int i = 0; i < aFrom.Count(); ++i)
    {
        aTo.Add(aFrom[i]);
    }
    aFrom.RemoveAll();
}
} // namespace

InputHandler::InputHandler(GameContext* aContext, HGE* aHge)
    : myMouse(nullptr), myKeyboard(nullptr), myContext(aContext), myIsRunning(false), myStopRequested(false),
      myMayPoll(true), myPollDone(true), myNrOfSamples(0)
{
    myMessages.Init(100, 100);
    HWND window = aHge->System_GetState(HGE_HWND);

    platform::MouseDevice& mouseDevice = platform::MouseDevice::System();
    mouseDevice.Open(window);
    mouseDevice.Acquire();
    platform::KeyboardDevice& keyboardDevice = platform::KeyboardDevice::System();
    keyboardDevice.Open(window);
    keyboardDevice.Acquire();

    myMouse = new Mouse(&mouseDevice, static_cast<float>(myContext->mySettings->myScreenWidth),
                        static_cast<float>(myContext->mySettings->myScreenHeight));
    myKeyboard = new Keyboard(&keyboardDevice);

    // Started last, because the poll thread uses both device wrappers as soon as it runs.
    myThread = std::thread(&InputHandler::PollThread, this);
}

InputHandler::~InputHandler()
{
    // The poll thread must have ended before the objects it samples are deleted.
    Stop();
    delete myKeyboard;
    delete myMouse;
}

void InputHandler::Stop()
{
    myStopRequested.store(true, std::memory_order_release);
    // After the first join the thread is no longer joinable, so a repeated call skips this.
    if (myThread.joinable())
    {
        myThread.join();
    }
}

void InputHandler::Update()
{
    // Cleared before locking, so that the poll thread holds off instead of competing for the mutex
    // again.
    myMayPoll.store(false, std::memory_order_release);
    {
        // Waits for a sample under way; none starts while may-poll is clear.
        std::lock_guard<std::mutex> lock(mySampleMutex);
        ASSERT(myPollDone.load(std::memory_order_acquire) && "Input read during a sample");
        if (!myContext->myPostMaster->myIsLocked)
        {
            myMouse->BuildMessages();
            MoveMessages(myMouse->GetMessages(), myMessages);
            myKeyboard->BuildMessages();
            MoveMessages(myKeyboard->GetMessages(), myMessages);
        }
    }
    // Posting happens outside the mutex, but may-poll is still clear, so no sample starts until
    // the list is emptied.
    for (int i = 0; i < myMessages.Count(); ++i)
    {
        myContext->myPostMaster->Post(myMessages[i]);
    }
    myMessages.RemoveAll();
    myMayPoll.store(true, std::memory_order_release);
}

void InputHandler::PollThread()
{
    myIsRunning.store(true, std::memory_order_release);
    while (!myStopRequested.load(std::memory_order_acquire))
    {
        // Testing the stop request here too lets Stop finish even while may-poll is clear.
        while (!myMayPoll.load(std::memory_order_acquire) && !myStopRequested.load(std::memory_order_acquire))
        {
            SleepOneMillisecond();
        }
        {
            std::lock_guard<std::mutex> lock(mySampleMutex);
            // The main thread may have cleared may-poll between the test above and the lock;
            // then its reading step comes first.
            if (myMayPoll.load(std::memory_order_acquire))
            {
                myPollDone.store(false, std::memory_order_release);
                myKeyboard->Poll();
                myMouse->Poll();
                myPollDone.store(true, std::memory_order_release);
                myNrOfSamples.fetch_add(1, std::memory_order_acq_rel);
            }
        }
        // Sleeps with the mutex released, which gives Update its chance to take it.
        SleepOneMillisecond();
    }
    myIsRunning.store(false, std::memory_order_release);
}
