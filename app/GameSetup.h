#pragma once
// The start-up wiring that only this layer can do, because it sees the whole game: the objects
// the GameContext carries for the game layer (the factory holder, the GUI manager and the
// cutscene handler) and the states the game starts with. WinMain and the tests that need a full
// context call it; main thread only.
class GameContext;

class GameSetup
{
public:
    // Creates, in this order, the factory holder, the GUI manager and the cutscene handler into
    // aContext, and hands it the makers of the menus the scene opens.
    static void CreateContextObjects(GameContext* aContext);
    // Deletes them in the same order and clears the pointers and the makers; WinMain calls it at
    // shutdown.
    static void DeleteContextObjects(GameContext* aContext);
    // Pushes the main menu and, above it, the splash screen, each with the post office unlocked.
    static void PushFirstStates(GameContext* aContext);
};
