/*
 * Measures one interval per frame with the master timer and hands it to each occupied slot. It
 * owns the master timer and the timers in the slots, and deletes them at the end.
 */
#include "time/TimerManager.h"

#include "time/MasterTimer.h"
#include "time/Timer.h"

TimerManager::TimerManager() : myGameTimerIndex(1), mySlots(30, nullptr), myMasterTimer(nullptr)
{
    Init();
}

TimerManager::~TimerManager()
{
    delete myMasterTimer;
    for (Timer* timer : mySlots)
    {
        delete timer;
    }
}

void TimerManager::Init()
{
    delete myMasterTimer;
    myMasterTimer = new MasterTimer();
    mySlots.resize(mySlots.size() + 20, nullptr);
    // Only the first Init creates the game timer; a later one keeps it, with its total and pause
    // state.
    if (mySlots[1] == nullptr)
    {
        CreateGameTimer();
    }
    myGameTimerIndex = 1;
}

void TimerManager::CreateGameTimer()
{
    mySlots[1] = new Timer();
}

bool TimerManager::Update()
{
    myMasterTimer->Update();
    const double interval = myMasterTimer->GetLastInterval();
    for (Timer* timer : mySlots)
    {
        if (timer != nullptr)
        {
            timer->Update(interval);
        }
    }
    return true;
}

Timer* TimerManager::GetGameTimer() const
{
    return mySlots[myGameTimerIndex];
}

double TimerManager::GetFrameTime() const
{
    return GetGameTimer()->GetElapsedTime();
}
