#pragma once
// The whole life of the program. WinMain reads Config.xml, opens the window through the
// engine, builds the engine-level objects in a fixed order (state stack, render list with its
// render thread, sprite cache, post office, sound manager, camera, GameContext, Game with the
// input poll thread), runs the main loop until the window is closed or no state is left, and
// tears everything down in a fixed order: render thread, its font, sprites and textures, the
// input poll thread, the window, then the objects. Main thread. main() only calls it.

class HGE;

// The engine with the window of Config.xml's settings ("Title", "Resolution", "Fullscreen"),
// 32 bits per pixel, no sound of its own and no system cursor; null when the window cannot be
// opened.
HGE* CreateHge();

// Returns 0 after an orderly shutdown.
int WinMain();
