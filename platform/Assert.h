#pragma once
// The game's assertion. Broken invariants stop the program with the condition's text (which by
// the game's habit carries a quoted message: `ASSERT(aIndex >= 0 && "Index < 0")`), the file and
// the line. Unlike <cassert> it stays on in every build type: the data-driven game has no
// recovery path, and a release build that ran on past a broken invariant would corrupt state.

namespace platform
{
[[noreturn]] void AssertFailed(const char* aExpression, const char* aFile, int aLine, const char* aFunction);
}

#define ASSERT(expression)                                                                                   \
    ((expression) ? static_cast<void>(0)                                                                     \
                  : ::platform::AssertFailed(#expression, __FILE__, __LINE__, __func__))
