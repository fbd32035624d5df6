#pragma once
// The one way the program reports a problem it goes on from: "<area>: <text>" on stderr and to the
// log hook (the debug log installs itself there, as for fatal errors). Any thread may warn.
#include <string>

namespace platform
{
void Warning(const std::string& aArea, const std::string& aText);

// Called with every warning line; null when nobody listens.
using WarningLogHook = void (*)(const std::string& aLine);
void SetWarningLogHook(WarningLogHook aHook);
} // namespace platform
