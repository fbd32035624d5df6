#pragma once
// The game folder is the folder the program file lies in. Players start the game by its path
// (a desktop entry, a shell in another folder), while everything it reads and writes (Config.xml,
// Data, the log, saved maps) is named relative to the game folder: main() enters it before
// anything else happens. Main thread, once, at start-up.
#include <string>

namespace platform
{
// The absolute folder of the running program file; empty when the system cannot tell.
std::string ProgramFolder();

// Makes ProgramFolder() the working directory; false (and the working directory unchanged) when
// that fails.
bool EnterProgramFolder();
} // namespace platform
