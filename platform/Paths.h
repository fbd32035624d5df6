#pragma once
// Windows paths on a case-sensitive file system. The game's code and data name files the way the
// original Windows build did ("Data\Sounds\ljud\pling.mp3"), relative to the game folder (the
// working directory). Every file the game opens goes through ResolvePath; every file it writes
// (editor saves, flag files, the log) through ResolveWritePath. Caches keep the caller's original
// string as their key; only the file system sees the resolved one. Safe to call from any thread.
#include <string>

namespace platform
{
// Turns '\' into '/' and, component by component, uses the exact name when it exists and
// otherwise the one entry of that folder whose name matches without regard to letter case (the
// first in name order when several do). A component that matches nothing is kept as written, so a
// missing file resolves to a path that still fails to open, and the caller's error names it.
std::string ResolvePath(const std::string& aPath);

// As ResolvePath, for a file about to be written: the path must stay inside the game folder, so
// an absolute path or a ".." component is refused with a fatal error naming the path. Folders are
// not created.
std::string ResolveWritePath(const std::string& aPath);

// The same check without the fatal error: true when aPath may be written.
bool IsSafeWritePath(const std::string& aPath);
} // namespace platform
