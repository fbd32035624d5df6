#pragma once
// Collects the warnings the program writes while it lives (platform::Warning's log hook), so a test
// can check that a tolerated fault was reported, once, with its file, element and value. One at a
// time; warnings from any thread are kept.
#include "Warning.h"

#include <mutex>
#include <string>
#include <vector>

class WarningRecorder
{
public:
    WarningRecorder()
    {
        Clear();
        platform::SetWarningLogHook(&WarningRecorder::Record);
    }
    ~WarningRecorder() { platform::SetWarningLogHook(nullptr); }

    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Storage();
    }
    // The warnings that contain every one of aParts.
    int CountContaining(const std::vector<std::string>& aParts) const
    {
        int count = 0;
        for (const std::string& line : Lines())
        {
            bool all = true;
            for (const std::string& part : aParts)
            {
                all = all && line.find(part) != std::string::npos;
            }
            count += all ? 1 : 0;
        }
        return count;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Storage().clear();
    }

private:
    static void Record(const std::string& aLine)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Storage().push_back(aLine);
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Storage()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};
