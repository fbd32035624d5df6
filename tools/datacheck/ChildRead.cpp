/*
 * Runs a function in a forked child and gathers its reports through a pipe, so that a fatal error,
 * a crash or a hang ends the child alone. Inside the child, log hooks turn messages into records.
 * On the parent's side, Continue drains the pipe, TakeRecords sorts whole records into the
 * outcome, and Finish reaps the process. Run repeats Continue until the outcome is complete.
 */
#include "ChildRead.h"

#include "Fatal.h"
#include "Warning.h"

#include <cerrno>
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

// Set only in the child, before the hooks are installed; the parent's copy stays -1.
int ourChildPipe = -1;
// Held for a whole record, since one record may take several writes and those of two threads must
// not mix.
std::mutex ourPipeMutex;

// aText must hold no zero byte, because that byte ends the record.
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
    // A crash ends the child by its signal in every build: a sanitizer's handler would make it an
    // exit code, with its report gone where the child's stderr goes.
    for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    {
        std::signal(crash, SIG_DFL);
    }
    platform::SetMessageBoxEnabled(false);
    platform::SetFatalLogHook(SendFatal);
    platform::SetWarningLogHook(SendWarning);
    aRead();
    // Reached only when aRead returns, so an exit code of 0 without this record means that the
    // read ended the process itself.
    Send(FINISHED_RECORD, "");
    // What the read built is not torn down: the process ends here, and the check is over.
    ::_exit(0);
}

// Takes the whole records of aBuffer; true when the start mark was among them.
bool TakeRecords(std::string& aBuffer, bool& aStarted, ChildRead::Outcome& aOutcome)
{
    bool startedNow = false;
    size_t end = 0;
    // An incomplete record waits in aBuffer for the next chunk: "Wlow\0Fba" yields the warning
    // "low" (end is 4, so 3 characters) and leaves "Fba".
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
            startedNow = true;
            break;
        case FINISHED_RECORD:
            aOutcome.myIsFinished = true;
            break;
        default:
            break;
        }
    }
    return startedNow;
}
} // namespace

// Meant to be called from within aRead, where the pipe is set.
void ChildRead::MarkStart()
{
    Send(START_RECORD, "");
}

ChildRead::ChildRead(const std::function<void()>& aRead, double aSeconds)
    : myChild(-1), myPipe(-1), myTime(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(aSeconds))),
      myDeadline(std::chrono::steady_clock::now() + myTime), myIsStarted(false)
{
    int ends[2];
    // On failure myPipe stays -1, so Continue reports completion at once with this message as the
    // outcome.
    if (::pipe(ends) != 0)
    {
        myOutcome.myFatal = "the data check could not make a pipe";
        return;
    }
    myChild = ::fork();
    if (myChild < 0)
    {
        ::close(ends[0]);
        ::close(ends[1]);
        myOutcome.myFatal = "the data check could not start a child process";
        return;
    }
    if (myChild == 0)
    {
        ::close(ends[0]);
        RunChild(ends[1], aRead);
    }
    ::close(ends[1]);
    // With the parent's write end closed, the child's exit shows as end of file; non-blocking
    // reads let Continue return while the child is silent.
    myPipe = ends[0];
    ::fcntl(myPipe, F_SETFL, ::fcntl(myPipe, F_GETFL) | O_NONBLOCK);
}

ChildRead::~ChildRead()
{
    if (myPipe >= 0)
    {
        ::kill(myChild, SIGKILL);
        Finish();
    }
}

// Rounds down and stops at 0: with 0.4 ms left it gives 0, which Continue takes as time run out.
int ChildRead::GetMillisecondsLeft() const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(myDeadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool ChildRead::Continue()
{
    if (myPipe < 0)
    {
        return true;
    }
    char chunk[4096];
    while (true)
    {
        const ssize_t count = ::read(myPipe, chunk, sizeof chunk);
        if (count > 0)
        {
            myBuffer.append(chunk, static_cast<size_t>(count));
            if (TakeRecords(myBuffer, myIsStarted, myOutcome))
            {
                // The read's own time starts once what it stands on is built.
                myDeadline = std::chrono::steady_clock::now() + myTime;
            }
            continue;
        }
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count == 0)
        {
            // The child has ended: its end of the pipe closed with it.
            Finish();
            return true;
        }
        break;
    }
    // Tested only once the pipe is drained, so a start mark already waiting there extends the
    // deadline first.
    if (GetMillisecondsLeft() == 0)
    {
        // The kill also sets mySignal, so this flag is what tells a timeout from a crash.
        myOutcome.myIsTimedOut = true;
        ::kill(myChild, SIGKILL);
        Finish();
        return true;
    }
    return false;
}

void ChildRead::Finish()
{
    ::close(myPipe);
    // Marks the child as reaped, which keeps the destructor from signalling a process id that may
    // since be reused.
    myPipe = -1;
    int status = 0;
    while (::waitpid(myChild, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFSIGNALED(status))
    {
        myOutcome.mySignal = WTERMSIG(status);
    }
    else if (WIFEXITED(status))
    {
        myOutcome.myExitCode = WEXITSTATUS(status);
    }
}

ChildRead::Outcome ChildRead::Run(const std::function<void()>& aRead, double aSeconds)
{
    ChildRead child(aRead, aSeconds);
    while (!child.Continue())
    {
        // Sleeps until data, hang-up or the deadline; an early wake-up merely costs another round.
        pollfd wait{child.GetDescriptor(), POLLIN, 0};
        ::poll(&wait, 1, child.GetMillisecondsLeft());
    }
    return child.GetOutcome();
}
