#pragma once
// The process-wide debug log, "DebugLogger.txt" in the game folder, emptied at every start. Each
// entry is "file(line) : function : text", written without a line break and flushed at once, so
// nothing is lost when the program aborts. Fatal errors land here too. Reached through the one
// instance that Create makes; writing before Create, or after a failed Create, writes nothing.
// Entries may come from any thread.
#include <fstream>
#include <mutex>
#include <string>

class DebugLogger
{
public:
    enum Flags
    {
        FLAG_OPEN = 1,
        FLAG_READ = 2,
        FLAG_WRITE = 4,
        FLAG_APPEND = 8,
        FLAG_BINARY = 16
    };

    static bool Create(const std::string& aFileName);
    // The instance, null until Create succeeded.
    static DebugLogger* GetInstance();

    static void Write(const char* aSourceFile, int aLine, const char* aFunction, const char* aFormat, ...)
        __attribute__((format(printf, 4, 5)));

    bool Open(const std::string& aFileName);
    bool OpenFile(const std::string& aFileName, int aFlags);
    bool WriteLine(const std::string& aText);
    bool Flush();

private:
    DebugLogger();
    bool FlushLocked();
    bool WriteLineLocked(const std::string& aText);

    int myFlags;
    std::fstream myReadWriteStream;
    std::ifstream myInputStream;
    std::ofstream myOutputStream;
    std::recursive_mutex myMutex;
};
