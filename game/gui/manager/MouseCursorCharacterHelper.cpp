/*
 * Reduces the cursor requests that arrive between two Update calls to one message. ReceiveMessage
 * can only raise myCurrentIndex; Update looks up its name, posts it and drops the index to 0, so
 * that number is all that passes between them. The post lists are given this object's address, so
 * it must not move while subscribed.
 */
#include "manager/MouseCursorCharacterHelper.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

namespace
{
const int REQUEST_PRIORITY = 3;
} // namespace

// The position is also the rank: moving a name changes which requests it beats and which number
// selects it.
const char* const MouseCursorCharacterHelper::CURSOR_NAMES[NR_OF_CURSORS] = {
    "walk",         "idle-highlight", "interact",
    "crosshair",    "crosshair_rot",  "crosshair_rot_fired",
    "trap",         "health",         "active-highlight-health",
    "fire",         "lockpick",       "kick",
    "on-path",      "door",           "end-scene",
    "hoover-button"};

MouseCursorCharacterHelper::MouseCursorCharacterHelper(GameContext* aContext)
    : myCurrentIndex(0), myIsPlayersTurn(true), myContext(aContext)
{
    for (int i = 0; i < NR_OF_CURSORS; ++i)
    {
        myCursorNames[i] = CURSOR_NAMES[i];
    }
    myContext->myPostMaster->myPostLists[CURSOR_STATE_CHANGE].Subscribe(this, REQUEST_PRIORITY);
    myContext->myPostMaster->myPostLists[PLAYERS_TURN].Subscribe(this, 8);
}

MouseCursorCharacterHelper::~MouseCursorCharacterHelper()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[CURSOR_STATE_CHANGE].Unsubscribe(this);
        myContext->myPostMaster->myPostLists[PLAYERS_TURN].Unsubscribe(this);
    }
}

bool MouseCursorCharacterHelper::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == PLAYERS_TURN)
    {
        aMessage.TryGet("players-turn", myIsPlayersTurn);
        return true;
    }
    int requested = 0;
    // Requests of 3, 15 and 7 leave 15 in any order of arrival; an equal or lower one changes
    // nothing.
    if (aMessage.myType == CURSOR_STATE_CHANGE && aMessage.TryGet("state-change", requested) &&
        requested > myCurrentIndex)
    {
        myCurrentIndex = requested;
    }
    return true;
}

void MouseCursorCharacterHelper::Update()
{
    Message cursor(CURSOR_SPRITE);
    cursor.Set("cursor_sprite", myCursorNames[myCurrentIndex]);
    myContext->myPostMaster->Post(cursor);
    myCurrentIndex = 0;
}
