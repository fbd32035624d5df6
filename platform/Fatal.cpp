/*
 * Ends the process with an error text, sent to stderr first, then to the log hook, then to the
 * message box, before the abort. The hook and the box switch are atomics, so one thread may set
 * them while another is failing.
 */
#include "Fatal.h"

#include "Assert.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform
{
namespace
{
std::atomic<FatalLogHook> ourLogHook{nullptr};
std::atomic<bool> ourMessageBoxEnabled{true};

} // namespace

void SetFatalLogHook(FatalLogHook aHook)
{
    ourLogHook.store(aHook);
}

void SetMessageBoxEnabled(bool aEnabled)
{
    ourMessageBoxEnabled.store(aEnabled);
}

void Fatal(const std::string& aTitle, const std::string& aText)
{
    std::fprintf(stderr, "%s: %s\n", aTitle.c_str(), aText.c_str());
    // abort need not flush open streams, so the text is pushed out now.
    std::fflush(stderr);
    if (FatalLogHook hook = ourLogHook.load())
    {
        // The hook gets the text without the title.
        hook(aText);
    }
    // Without a display SDL's box fails and returns at once.
    if (ourMessageBoxEnabled.load())
    {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, aTitle.c_str(), aText.c_str(), nullptr);
    }
    std::abort();
}

void AssertFailed(const char* aExpression, const char* aFile, int aLine, const char* aFunction)
{
    std::string text = "Assertion failed!\n\nFile: ";
    text += aFile;
    text += "\nLine: " + std::to_string(aLine);
    text += "\nFunction: ";
    text += aFunction;
    text += "\n\nExpression: ";
    text += aExpression;
    // Fatal does not return, so neither does this function.
    Fatal("Assertion failed", text);
}
} // namespace platform
