#pragma once
// One read of the game's data by the game's own code, run in a child process of its own: the
// game's fatal path aborts, and a reader may crash or never return, so none of that may reach the
// data check itself. What the game said comes back through the fatal and warning hooks of the
// platform layer: every warning line, in order, and the text of the error it stopped with; the
// child's own stdout and stderr go nowhere. A read that crashes is told by its signal, one that
// outlasts its time is killed. Several may run at once, each polled through its descriptor.
//
// Used by the data check on its one thread: the constructor forks, so the caller must hold no lock
// that the read needs (the child builds whatever the read uses).
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildRead
{
public:
    struct Outcome
    {
        // Warnings before MarkStart was called in the child, then those after it.
        std::vector<std::string> myWarningsBeforeStart;
        std::vector<std::string> myWarnings;
        // The read returned.
        bool myIsFinished = false;
        // The text of the error the game stopped with, or empty.
        std::string myFatal;
        // The signal that ended the child (0 when it exited), and its exit code.
        int mySignal = 0;
        int myExitCode = 0;
        bool myIsTimedOut = false;
    };

    // Starts aRead in a child process that may take at most aSeconds up to MarkStart, and as long
    // again after it.
    ChildRead(const std::function<void()>& aRead, double aSeconds);
    // A child still running is killed.
    ~ChildRead();

    ChildRead(const ChildRead&) = delete;
    ChildRead& operator=(const ChildRead&) = delete;

    // The end of the pipe to poll for what the child says; -1 once it is done.
    int GetDescriptor() const { return myPipe; }
    // Until the read's time is up, at least 0.
    int GetMillisecondsLeft() const;
    // Takes what the child has said so far; once the child is done (it ended, or its time is up
    // and it is killed) it is reaped, the outcome is whole, and the answer is true.
    bool Continue();
    bool IsDone() const { return myPipe < 0; }
    const Outcome& GetOutcome() const { return myOutcome; }

    // Runs aRead in a child and waits for its outcome.
    static Outcome Run(const std::function<void()>& aRead, double aSeconds);

    // In the child: the warnings from here on belong to the read itself, those before to what
    // the read stands on (the game's start-up, which is checked as a read of its own).
    static void MarkStart();

private:
    void Finish();

    pid_t myChild;
    int myPipe;
    std::chrono::steady_clock::duration myTime;
    std::chrono::steady_clock::time_point myDeadline;
    std::string myBuffer;
    bool myIsStarted;
    Outcome myOutcome;
};
