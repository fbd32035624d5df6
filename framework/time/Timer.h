#pragma once
// A timer of the frame clock: it adds up the intervals its parent hands it and passes each one
// on to its own children; a paused timer reports 0 and passes nothing on. The game uses one, the
// game timer, whose elapsed time is the frame time. Main thread only.
#include <vector>

class Timer
{
public:
    Timer();
    ~Timer();

    bool Update(double aInterval);

    double GetElapsedTime() const { return myElapsedTime; }
    double GetTotalTime() const { return myTotalTime; }
    void SetPaused(bool aPaused) { myIsPaused = aPaused; }
    bool IsPaused() const { return myIsPaused; }
    // The child is not owned.
    void AddChild(Timer* aChild) { myChildren.push_back(aChild); }

    bool myIsPaused;

private:
    std::vector<Timer*> myChildren;
    double myTotalTime;
    double myElapsedTime;
};
