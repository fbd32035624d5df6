#pragma once
// A scripted event that raises an event when a player character walks onto one of its tiles. It
// listens to PLAYER_CHARACTER_MOVED (27, "tile-index", posted as a character enters each tile of
// its walk) and, for the first of its tiles entered, posts that tile's event id with the tile's
// action ("movement" when the tile has none); then it is spent. Type-50 messages, its own id
// included, do not move it. The events loader creates and fills it; the scene handler owns it.
// Main thread once loaded.
#include "events/Event.h"

#include <map>
#include <string>

class PlayerCharacterPositionTrigger : public Event
{
public:
    PlayerCharacterPositionTrigger(GameContext* aContext, SceneHandler* aSceneHandler,
                                   const std::string& aEventId);
    ~PlayerCharacterPositionTrigger() override;

    bool ReceiveMessage(Message aMessage) override;

    // A tile index that the map already holds is fatal.
    void AddTileEvent(int aTileIndex, const std::string& aEventId);
    void AddTileAction(int aTileIndex, const std::string& aAction);
    // The ids its tiles raise, for the events file's reference check.
    const std::map<int, std::string>& GetTileEvents() const { return myTileEvents; }

private:
    static void AddOnce(std::map<int, std::string>& aMap, int aTileIndex, const std::string& aText);

    std::map<int, std::string> myTileEvents;
    std::map<int, std::string> myTileActions;
};
