#pragma once
// One read of the game's data by the game's own code, run in a child process of its own: the
// game's fatal path aborts, and a reader may crash or never return, so none of that may reach the
// data check itself. What the game said comes back through the fatal and warning hooks of the
// platform layer: every warning line, in order, and the text of the error it stopped with; the
// child's own stdout and stderr go nowhere. A read that crashes is told by its signal, one that
// outlasts its time is killed.
//
// Used by the data check on its one thread; Run forks, so the caller must hold no lock that the
// read needs and start no thread of its own before it (the child builds whatever the read uses).
#include <functional>
#include <string>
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

    // Runs aRead in a child process and waits for it at most aSeconds.
    static Outcome Run(const std::function<void()>& aRead, double aSeconds);

    // In the child: the warnings from here on belong to the read itself, those before to what
    // the read stands on (the game's start-up, which is checked as a read of its own).
    static void MarkStart();
};
