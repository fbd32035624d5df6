#pragma once
// A scripted event that rewrites the types of a set of tiles: it blocks a passage (a fallen beam,
// a locked gate) or frees one. Every message with its id and any action applies the whole set
// again, through the tile map's marking rule; the action "delete" applies it a last time and ends
// the blocker. A message without an action changes nothing.
//
// The events loader creates it and appends its tiles; the scene handler owns it and deletes it once
// it is no longer active. It works on the scene's tile map, reached through the scene handler.
// Main thread once loaded.
#include "containers/GrowingArray.h"
#include "events/Event.h"
#include "events/TileBlockerEntry.h"

#include <string>

class TileBlocker : public Event
{
public:
    TileBlocker(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~TileBlocker() override;

    bool ReceiveMessage(Message aMessage) override;

    void AddTile(int aTileIndex, int aTileType);

    GrowingArray<TileBlockerEntry> myTiles;
};
