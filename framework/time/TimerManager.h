#pragma once
// The frame clock held by the game: a master timer over the counter and numbered timer slots;
// slot 1 is the game timer, whose elapsed time is the frame time. Main thread only.
#include <vector>

class MasterTimer;
class Timer;

class TimerManager
{
public:
    TimerManager();
    ~TimerManager();

    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Restarts the clock; the next Update measures from here.
    void Init();
    bool Update();

    Timer* GetGameTimer() const;
    double GetFrameTime() const;
    int GetNrOfSlots() const { return static_cast<int>(mySlots.size()); }

private:
    void CreateGameTimer();

    int myGameTimerIndex;
    std::vector<Timer*> mySlots;
    MasterTimer* myMasterTimer;
};
