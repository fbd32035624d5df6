#pragma once
// Decides once a frame which cursor the scene shows. Whatever wants a particular cursor (a hovered
// button, an aiming character, an ability, a door under the mouse) posts CURSOR_STATE_CHANGE with
// the cursor's index every frame it wants it; the helper keeps the highest index requested, and its
// Update posts that cursor's name as CURSOR_SPRITE for the MouseIcon and starts again from 0
// ("walk"). So the button hover, 15, beats everything, and a cursor nobody asks for again falls
// back to the plain one.
//
// A member of the scene's handler, updated by the scene once a frame; outside a scene there is
// none, and a menu's cursor keeps its default picture. Main thread.
#include "containers/StaticArray.h"
#include "messaging/Subscriber.h"

#include <string>

class GameContext;

class MouseCursorCharacterHelper : public Subscriber
{
public:
    static constexpr int NR_OF_CURSORS = 16;

    explicit MouseCursorCharacterHelper(GameContext* aContext);
    ~MouseCursorCharacterHelper() override;

    // CURSOR_STATE_CHANGE: a "state-change" above the current one becomes the current one.
    // PLAYERS_TURN: the flag is copied.
    bool ReceiveMessage(Message aMessage) override;
    // Posts the name of the current cursor and starts the next frame from 0.
    void Update();

    // The cursor names by index: the values of "state-change" and "cursor_sprite" belong together
    // through this table.
    static const char* const CURSOR_NAMES[NR_OF_CURSORS];

    int myCurrentIndex;
    // Follows PLAYERS_TURN; while it is false the scene asks for the "end-scene" cursor.
    bool myIsPlayersTurn;
    StaticArray<std::string, NR_OF_CURSORS> myCursorNames;
    GameContext* myContext;
};
