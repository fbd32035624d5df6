#pragma once
// The game folder: everything the game reads and writes (Config.xml, Data, the log, saved maps)
// is named relative to it. It is the working directory when that holds Config.xml; otherwise the
// folder the program file lies in, so that a game started by its path from anywhere (a desktop
// entry, a shell in another folder) still finds its files. main() settles it before anything else
// happens. Main thread, once, at start-up.
#include <string>

namespace platform
{
// The absolute folder of the running program file; empty when the system cannot tell.
std::string ProgramFolder();

// Makes ProgramFolder() the working directory; false (and the working directory unchanged) when
// that fails.
bool EnterProgramFolder();

// Stays in the working directory when it holds Config.xml (by any letter case), and otherwise
// enters the program's folder; false only when that was needed and failed.
bool EnterGameFolder();
} // namespace platform
