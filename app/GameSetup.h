#pragma once
// The start-up wiring that only this layer can do, because it sees the whole game: the objects
// the GameContext carries for the game layer (the factory holder, the GUI manager and the
// cutscene handler) and the states the game starts with. WinMain and the tests that need a full
// context call it; main thread only.
class GameContext;

class GameSetup
{
public:
    // Creates, in this order, the factory holder (with the makers of the menus the scene opens),
    // the GUI manager and the cutscene handler into aContext.
    static void CreateContextObjects(GameContext* aContext);
    // Deletes them in the same order and clears the pointers; WinMain calls it at shutdown.
    static void DeleteContextObjects(GameContext* aContext);
    // Pushes the main menu and, above it, the splash screen, each with the post office unlocked.
    static void PushFirstStates(GameContext* aContext);
};
