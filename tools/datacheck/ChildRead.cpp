#include "ChildRead.h"

#include "Fatal.h"
#include "Warning.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// One record a message: its kind, its text, a zero byte.
const char FATAL_RECORD = 'F';
const char WARNING_RECORD = 'W';
const char START_RECORD = 'S';
const char FINISHED_RECORD = 'D';

int ourChildPipe = -1;
std::mutex ourPipeMutex;

void Send(char aKind, const std::string& aText)
{
    std::lock_guard<std::mutex> lock(ourPipeMutex);
    std::string record(1, aKind);
    record += aText;
    record += '\0';
    size_t written = 0;
    while (written < record.size())
    {
        const ssize_t step = ::write(ourChildPipe, record.data() + written, record.size() - written);
        if (step < 0 && errno == EINTR)
        {
            continue;
        }
        if (step <= 0)
        {
            return;
        }
        written += static_cast<size_t>(step);
    }
}

void SendFatal(const std::string& aText)
{
    Send(FATAL_RECORD, aText);
}

void SendWarning(const std::string& aLine)
{
    Send(WARNING_RECORD, aLine);
}

[[noreturn]] void RunChild(int aPipe, const std::function<void()>& aRead)
{
    ourChildPipe = aPipe;
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere >= 0)
    {
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    platform::SetMessageBoxEnabled(false);
    platform::SetFatalLogHook(SendFatal);
    platform::SetWarningLogHook(SendWarning);
    aRead();
    Send(FINISHED_RECORD, "");
    // What the read built is not torn down: the process ends here, and the check is over.
    ::_exit(0);
}

void TakeRecords(std::string& aBuffer, bool& aStarted, ChildRead::Outcome& aOutcome)
{
    size_t end = 0;
    while ((end = aBuffer.find('\0')) != std::string::npos)
    {
        const char kind = aBuffer[0];
        const std::string text = aBuffer.substr(1, end - 1);
        aBuffer.erase(0, end + 1);
        switch (kind)
        {
        case FATAL_RECORD:
            aOutcome.myFatal = text;
            break;
        case WARNING_RECORD:
            (aStarted ? aOutcome.myWarnings : aOutcome.myWarningsBeforeStart).push_back(text);
            break;
        case START_RECORD:
            aStarted = true;
            break;
        case FINISHED_RECORD:
            aOutcome.myIsFinished = true;
            break;
        default:
            break;
        }
    }
}
} // namespace

void ChildRead::MarkStart()
{
    Send(START_RECORD, "");
}

ChildRead::Outcome ChildRead::Run(const std::function<void()>& aRead, double aSeconds)
{
    Outcome outcome;
    int ends[2];
    if (::pipe(ends) != 0)
    {
        outcome.myFatal = "the data check could not make a pipe";
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(ends[0]);
        ::close(ends[1]);
        outcome.myFatal = "the data check could not start a child process";
        return outcome;
    }
    if (child == 0)
    {
        ::close(ends[0]);
        RunChild(ends[1], aRead);
    }
    ::close(ends[1]);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(aSeconds));
    std::string buffer;
    bool started = false;
    while (true)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
        {
            outcome.myIsTimedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        pollfd wait{ends[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
        {
            continue;
        }
        if (ready <= 0)
        {
            continue;
        }
        char chunk[4096];
        const ssize_t count = ::read(ends[0], chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count <= 0)
        {
            break;
        }
        buffer.append(chunk, static_cast<size_t>(count));
        TakeRecords(buffer, started, outcome);
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFSIGNALED(status))
    {
        outcome.mySignal = WTERMSIG(status);
    }
    else if (WIFEXITED(status))
    {
        outcome.myExitCode = WEXITSTATUS(status);
    }
    return outcome;
}
