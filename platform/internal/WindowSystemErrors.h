#pragma once
// The window system's errors about our own window. Under X11 a window can be destroyed from
// outside (another client, a window manager that kills windows, a second instance gone wrong)
// and the connection can be cut; Xlib's default handlers then print and end the process with
// exit code 1 at whatever point the next request fails, on whichever thread. Once watched, an
// error naming a window or drawable that is gone only marks the window as lost, and the event
// pump then ends the game as after a close request; a lost connection ends the program at once
// with a warning and exit code 0 (nothing can be shut down over it). Other errors keep the
// handler that was there before. Installed by the event pump on the main thread; the mark is
// read by any thread.
struct SDL_Window;

namespace platform
{
// Installs the handlers when aWindow is an X11 window (once; later calls do nothing).
void WatchWindowSystemErrors(SDL_Window* aWindow);

// True once the window or the connection to the window system is gone.
bool IsWindowLost();
} // namespace platform
