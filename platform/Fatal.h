#pragma once
// The one way the program stops on an error it cannot go on from: the text is shown in a message
// box when a display exists, written to stderr and handed to the log hook (the debug log installs
// itself there), then the process aborts. Tests catch this as a death test.
#include <string>

namespace platform
{
[[noreturn]] void Fatal(const std::string& aTitle, const std::string& aText);

// Called with the fatal text before the process aborts; null when nobody listens.
using FatalLogHook = void (*)(const std::string& aText);
void SetFatalLogHook(FatalLogHook aHook);

// On by default; the test programs and the test build of the game turn the box off.
void SetMessageBoxEnabled(bool aEnabled);
} // namespace platform
