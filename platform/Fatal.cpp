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

bool CanShowMessageBox()
{
    if (!ourMessageBoxEnabled.load() || std::getenv("MOONSHINE_NO_MESSAGEBOX") != nullptr)
    {
        return false;
    }
    // Without a display SDL's message box would fail anyway; asking first keeps stderr clean.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}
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
    std::fflush(stderr);
    if (FatalLogHook hook = ourLogHook.load())
    {
        hook(aText);
    }
    if (CanShowMessageBox())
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
    Fatal("Assertion failed", text);
}
} // namespace platform
