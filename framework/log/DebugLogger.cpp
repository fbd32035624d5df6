/*
 * Formats log entries and writes them to a single process-wide file. Create opens a logger,
 * publishes it in ourInstance and then routes the platform's fatal and warning texts into Write.
 * The flags in myFlags decide which of the three streams is used, and myMutex guards both flags
 * and streams. Methods ending in Locked expect the caller to hold that mutex.
 */
#include "log/DebugLogger.h"

#include "Fatal.h"
#include "Paths.h"
#include "Warning.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace
{
std::atomic<DebugLogger*> ourInstance{nullptr};

void LogFatal(const std::string& aText)
{
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands. The entry reads "Fatal(0) : Fatal : text".
    DebugLogger::Write("Fatal", 0, "Fatal", "%s", aText.c_str());
}

void LogWarning(const std::string& aLine)
{
    DebugLogger::Write("Warning", 0, "Warning", "%s", aLine.c_str());
}
} // namespace

DebugLogger::DebugLogger() : myFlags(0) {}

bool DebugLogger::Create(const std::string& aFileName)
{
    // Checked before opening, because opening for writing empties the file.
    if (ourInstance.load() != nullptr)
    {
        return false;
    }
    DebugLogger* logger = new DebugLogger();
    if (!logger->Open(aFileName))
    {
        delete logger;
        return false;
    }
    DebugLogger* expected = nullptr;
    // Published only once open, so other threads see either null or a usable logger. If another
    // thread published first, the exchange fails and this logger is dropped.
    if (!ourInstance.compare_exchange_strong(expected, logger))
    {
        delete logger;
        return false;
    }
    // Hooked up last, when Write already has an instance to write to.
    platform::SetFatalLogHook(&LogFatal);
    platform::SetWarningLogHook(&LogWarning);
    return true;
}

DebugLogger* DebugLogger::GetInstance()
{
    return ourInstance.load();
}

bool DebugLogger::Open(const std::string& aFileName)
{
    return OpenFile(aFileName, FLAG_WRITE);
}

bool DebugLogger::OpenFile(const std::string& aFileName, int aFlags)
{
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    if ((myFlags & FLAG_OPEN) != 0)
    {
        return false;
    }
    // A caller cannot pass FLAG_OPEN in; it is set below only after a successful open. Opening
    // with FLAG_WRITE (4) thus ends as 5, while a failure leaves 4, which refuses writes but
    // allows another attempt.
    myFlags = aFlags & ~FLAG_OPEN;
    const bool read = (myFlags & FLAG_READ) != 0;
    const bool write = (myFlags & FLAG_WRITE) != 0;
    std::ios::openmode extra = std::ios::openmode();
    if ((myFlags & FLAG_APPEND) != 0)
    {
        extra |= std::ios::app;
    }
    if ((myFlags & FLAG_BINARY) != 0)
    {
        extra |= std::ios::binary;
    }
    bool opened = false;
    if (read && write)
    {
        // A log outside the game folder is a log that could not be opened, as in write-only mode.
        if (platform::IsSafeWritePath(aFileName))
        {
            myReadWriteStream.open(platform::ResolvePath(aFileName), std::ios::in | std::ios::out | extra);
            opened = myReadWriteStream.is_open() && myReadWriteStream.good();
        }
    }
    else if (read)
    {
        myInputStream.open(platform::ResolvePath(aFileName), std::ios::in | extra);
        opened = myInputStream.is_open() && myInputStream.good();
    }
    else if (write)
    {
        if (platform::IsSafeWritePath(aFileName))
        {
            myOutputStream.open(platform::ResolvePath(aFileName), std::ios::out | std::ios::trunc);
            opened = myOutputStream.is_open() && myOutputStream.good();
        }
    }
    if (opened)
    {
        myFlags |= FLAG_OPEN;
    }
    return (myFlags & FLAG_OPEN) != 0;
}

void DebugLogger::Write(const char* aSourceFile, int aLine, const char* aFunction, const char* aFormat, ...)
{
    DebugLogger* logger = ourInstance.load();
    if (logger == nullptr)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, aFormat);
    va_list copy;
    va_copy(copy, arguments);
    // This pass only measures. It uses a copy because vsnprintf consumes its argument list, and
    // the second pass needs the list from the start.
    const int length = std::vsnprintf(nullptr, 0, aFormat, copy);
    va_end(copy);
    std::string text;
    // An empty text or a formatting error (negative length) leaves text empty; the entry is still
    // written with its prefix.
    if (length > 0)
    {
        // One extra byte for the terminating zero: 42 printed with "%d" has length 2, needs 3
        // bytes, and 2 are kept.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), aFormat, arguments);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(arguments);

    // Held across write and flush so that entries from different threads do not mix; the
    // formatting above needs no lock.
    std::lock_guard<std::recursive_mutex> lock(logger->myMutex);
    logger->WriteLineLocked(std::string(aSourceFile) + "(" + std::to_string(aLine) + ") : " + aFunction +
                            " : " + text);
    logger->FlushLocked();
}

bool DebugLogger::WriteLine(const std::string& aText)
{
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    return WriteLineLocked(aText);
}

bool DebugLogger::WriteLineLocked(const std::string& aText)
{
    if ((myFlags & FLAG_OPEN) == 0 || (myFlags & FLAG_WRITE) == 0)
    {
        return false;
    }
    // Must match the stream OpenFile chose: read and write together use the shared stream, write
    // alone the output stream.
    if ((myFlags & FLAG_READ) != 0)
    {
        myReadWriteStream << aText;
        return myReadWriteStream.good();
    }
    myOutputStream << aText;
    // After a stream error this stays false for later calls too, as nothing here clears the
    // stream's state.
    return myOutputStream.good();
}

bool DebugLogger::Flush()
{
    std::lock_guard<std::recursive_mutex> lock(myMutex);
    return FlushLocked();
}

bool DebugLogger::FlushLocked()
{
    // A log that is closed or opened only for reading has nothing to flush and answers false.
    if ((myFlags & FLAG_OPEN) == 0 || (myFlags & FLAG_WRITE) == 0)
    {
        return false;
    }
    if ((myFlags & FLAG_READ) != 0)
    {
        myReadWriteStream.flush();
        return myReadWriteStream.good();
    }
    myOutputStream.flush();
    return myOutputStream.good();
}
