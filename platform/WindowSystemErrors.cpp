#include "WindowSystemErrors.h"

#include "Warning.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>

namespace platform
{
namespace
{
// Xlib's types, as far as the handlers need them: the library is the one SDL loads, looked up
// at run time so that the program does not link it itself.
struct XErrorEventPart
{
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using ErrorHandler = int (*)(void*, XErrorEventPart*);
using IoErrorHandler = int (*)(void*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using QueryExtension = int (*)(void*, const char*, int*, int*, int*);

const unsigned char BAD_WINDOW = 3;
const unsigned char BAD_DRAWABLE = 9;
// GLX's own errors for a drawable that is gone, counted from the extension's first error code:
// a buffer swap that was already on its way when the window went reports one of these.
const int GLX_BAD_DRAWABLE = 2;
const int GLX_BAD_CURRENT_WINDOW = 5;
const int GLX_BAD_CURRENT_DRAWABLE = 11;
const int GLX_BAD_WINDOW = 12;

std::atomic<bool> ourIsWindowLost{false};
std::atomic<bool> ourIsWatching{false};
// Set once, before the handler is installed; -1 while GLX is unknown.
int ourGlxFirstError = -1;
ErrorHandler ourPreviousHandler = nullptr;

void MarkLost(const char* aWhy)
{
    if (!ourIsWindowLost.exchange(true))
    {
        Warning("window", aWhy);
    }
}

bool IsGlxDrawableGone(int aErrorCode)
{
    if (ourGlxFirstError < 0)
    {
        return false;
    }
    const int glxError = aErrorCode - ourGlxFirstError;
    return glxError == GLX_BAD_DRAWABLE || glxError == GLX_BAD_CURRENT_WINDOW ||
           glxError == GLX_BAD_CURRENT_DRAWABLE || glxError == GLX_BAD_WINDOW;
}

int OnError(void* aDisplay, XErrorEventPart* aEvent)
{
    if (aEvent->error_code == BAD_WINDOW || aEvent->error_code == BAD_DRAWABLE ||
        IsGlxDrawableGone(aEvent->error_code))
    {
        MarkLost("the window was destroyed from outside; the game ends");
        return 0;
    }
    return ourPreviousHandler != nullptr ? ourPreviousHandler(aDisplay, aEvent) : 0;
}

// Nothing can be shut down over a connection that is gone: a drawing thread waiting on it would
// wait for ever. The game ends at once, said, and as a close request ends it (exit code 0).
int OnIoError(void*)
{
    MarkLost("the connection to the window system was lost; the game ends");
    std::_Exit(0);
}
} // namespace

void WatchWindowSystemErrors(SDL_Window* aWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (aWindow == nullptr || !SDL_GetWindowWMInfo(aWindow, &info) || info.subsystem != SDL_SYSWM_X11 ||
        ourIsWatching.exchange(true))
    {
        return;
    }
    // SDL has loaded the library already; this only finds it.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
    {
        return;
    }
    auto setError = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"));
    auto setIoError = reinterpret_cast<SetIoErrorHandler>(dlsym(library, "XSetIOErrorHandler"));
    auto queryExtension = reinterpret_cast<QueryExtension>(dlsym(library, "XQueryExtension"));
    int major = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (queryExtension != nullptr && info.info.x11.display != nullptr &&
        queryExtension(info.info.x11.display, "GLX", &major, &firstEvent, &firstError) != 0)
    {
        ourGlxFirstError = firstError;
    }
    if (setError != nullptr)
    {
        ourPreviousHandler = setError(OnError);
    }
    if (setIoError != nullptr)
    {
        setIoError(OnIoError);
    }
    // A write on a cut connection must come back as an error for Xlib to reach the handler
    // above; left at its default, the broken pipe would kill the game first, with no word said.
    std::signal(SIGPIPE, SIG_IGN);
    dlclose(library);
}

bool IsWindowLost()
{
    return ourIsWindowLost.load();
}
} // namespace platform
