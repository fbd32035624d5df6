/*
 * Holds a list of tiles with their new types and writes the whole list into the scene's tile map
 * when a message with its id and an action arrives.
 */
#include "events/TileBlocker.h"

#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "state/SceneHandler.h"

TileBlocker::TileBlocker(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    myTiles.Init(10, 10);
    SubscribeTo(SCRIPTED_EVENT);
}

TileBlocker::~TileBlocker()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool TileBlocker::ReceiveMessage(Message aMessage)
{
    std::string action;
    if (!IsAddressedToMe(aMessage) || !ReadText(aMessage, "action", action))
    {
        return true;
    }
    TileMap& tileMap = *mySceneHandler->myTileMap;
    // Written in the order of adding, so for a tile listed twice the later type is set last.
    for (int i = 0; i < myTiles.Count(); ++i)
    {
        tileMap.SetTileType(myTiles[i].myTileIndex, myTiles[i].myTileType);
    }
    if (action == DELETE_ACTION)
    {
        myIsActive = false;
    }
    return true;
}

void TileBlocker::AddTile(int aTileIndex, int aTileType)
{
    myTiles.Add(TileBlockerEntry{aTileIndex, aTileType});
}
