/*
 * Turns a player character's step onto a registered tile into a scripted event, once. Two maps
 * share the tile index as their key: myTileEvents decides whether a tile counts, and myTileActions
 * only supplies the action to post. An action registered for a tile without an event therefore has
 * no effect.
 */
#include "events/PlayerCharacterPositionTrigger.h"

#include "FatalError.h"
#include "messaging/MessageType.h"

PlayerCharacterPositionTrigger::PlayerCharacterPositionTrigger(GameContext* aContext,
                                                               SceneHandler* aSceneHandler,
                                                               const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
    SubscribeTo(PLAYER_CHARACTER_MOVED);
}

PlayerCharacterPositionTrigger::~PlayerCharacterPositionTrigger()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
    UnsubscribeFrom(PLAYER_CHARACTER_MOVED);
}

bool PlayerCharacterPositionTrigger::ReceiveMessage(Message aMessage)
{
    int tileIndex = 0;
    // The myIsActive test is needed because a spent trigger stays subscribed until it is deleted,
    // and a walk may enter another of its tiles before then.
    if (!myIsActive || aMessage.myType != PLAYER_CHARACTER_MOVED || !aMessage.TryGet("tile-index", tileIndex))
    {
        return true;
    }
    auto event = myTileEvents.find(tileIndex);
    if (event == myTileEvents.end())
    {
        return true;
    }
    auto action = myTileActions.find(tileIndex);
    // For example, if tile 12 has the event "door" and no action, entering it posts "door" with
    // "movement".
    PostScriptedEvent(event->second, action != myTileActions.end() ? action->second : MOVEMENT_ACTION);
    myIsActive = false;
    return true;
}

void PlayerCharacterPositionTrigger::AddTileEvent(int aTileIndex, const std::string& aEventId)
{
    AddOnce(myTileEvents, aTileIndex, aEventId);
}

void PlayerCharacterPositionTrigger::AddTileAction(int aTileIndex, const std::string& aAction)
{
    AddOnce(myTileActions, aTileIndex, aAction);
}

void PlayerCharacterPositionTrigger::AddOnce(std::map<int, std::string>& aMap, int aTileIndex,
                                             const std::string& aText)
{
    // A failed emplace leaves the existing text untouched and returns false in second, so one call
    // both checks and inserts.
    if (!aMap.emplace(aTileIndex, aText).second)
    {
        FatalError("Tried to add same tileindex twice to a PlayerCharacterPositionTrigger");
    }
}
