/*
 * Turns highlight requests into tile colours and character tints. ReceiveMessage only stores the
 * request and wipes the colours of the one before; Update, called with the mouse's world position,
 * does the painting. It paints the listed tiles when there are some, otherwise the area around the
 * mouse or the one character, as the mode says.
 */
#include "highlights/HighlightHandler.h"

#include "Assert.h"
#include "Character.h"
#include "core/GameContext.h"
#include "map/HighlightData.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <string>

HighlightHandler::HighlightHandler(GameContext* aContext, TileMap* aTileMap)
    : myMode(HighlightData::MODE_TILES), myRange(1), myCharacter(nullptr), myContext(aContext),
      myTileMap(aTileMap), myColour(0xFF01FF01), myIsEnabled(false)
{
    myAreaTiles.Init(8, 4);
    myListedTiles.Init(2, 1);
    myContext->myPostMaster->myPostLists[HIGHLIGHT_DATA].Subscribe(this, 8);
}

HighlightHandler::~HighlightHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[HIGHLIGHT_DATA].Unsubscribe(this);
    }
}

bool HighlightHandler::ReceiveMessage(Message aMessage)
{
    HighlightData data;
    aMessage.TryGet("Highlight-Data", data);
    myRange = data.myRange;
    myColour = data.myColour;
    if (data.myMode == HighlightData::MODE_TILES)
    {
        // Has to run before the lists are emptied: they are the handler's only record of which
        // tiles it coloured.
        ClearHighlights();
        myAreaTiles.RemoveAll();
        myListedTiles.RemoveAll();
        myMode = HighlightData::MODE_TILES;
        Tile* tile = nullptr;
        // The tiles are numbered from TILE0 without gaps, and the first missing number ends the
        // list: TILE0, TILE1 and TILE3 give two tiles. With no tile at all the list stays empty
        // and Update paints the area around the mouse instead.
        for (int i = 0; aMessage.TryGet("TILE" + std::to_string(i), tile); ++i)
        {
            myListedTiles.Add(tile);
        }
    }
    else if (data.myMode == HighlightData::MODE_CHARACTER)
    {
        myMode = HighlightData::MODE_CHARACTER;
        Character* character = nullptr;
        if (!aMessage.TryGet("character", character))
        {
            ASSERT(0 && "Invalid call to attack without character");
        }
        myCharacter = character;
    }
    // A tile request with this flag off still wipes the old colours above, so it serves to switch
    // the highlight off.
    myIsEnabled = data.myIsEnabled;
    return true;
}

// Resets the colours but keeps both lists, so an enabled handler in tile mode paints again at the
// next Update.
void HighlightHandler::ClearHighlights()
{
    for (int i = 0; i < myAreaTiles.Count(); ++i)
    {
        myAreaTiles[i]->myColour = NO_HIGHLIGHT;
    }
    for (int i = 0; i < myListedTiles.Count(); ++i)
    {
        myListedTiles[i]->myColour = NO_HIGHLIGHT;
    }
}

void HighlightHandler::Update(const Vector2<float>& aWorldMouse)
{
    if (!myIsEnabled)
    {
        return;
    }
    if (myListedTiles.Count() > 0)
    {
        for (int i = 0; i < myListedTiles.Count(); ++i)
        {
            myListedTiles[i]->myColour = myColour;
        }
    }
    else if (myMode == HighlightData::MODE_TILES)
    {
        PaintArea(aWorldMouse);
    }
    else if (myMode == HighlightData::MODE_CHARACTER)
    {
        myAreaTiles.RemoveAll();
        if (myCharacter != nullptr)
        {
            myCharacter->myTint = myColour;
        }
        // The request is spent after one tint. Dropping the pointer keeps the handler from
        // touching the character, which it does not own, in a later frame; a lasting tint needs a
        // new request each time.
        myCharacter = nullptr;
        myIsEnabled = false;
        myMode = HighlightData::MODE_TILES;
    }
}

void HighlightHandler::PaintArea(const Vector2<float>& aWorldMouse)
{
    // The mouse may have moved since the last call: tiles that fall out of the area have to lose
    // their colour before the list is refilled.
    for (int i = 0; i < myAreaTiles.Count(); ++i)
    {
        myAreaTiles[i]->myColour = NO_HIGHLIGHT;
    }
    myAreaTiles.RemoveAll();
    int index = -1;
    // A mouse off the map has no tile to grow an area from: the area stays empty until it is back.
    if (!myTileMap->PositionToTileIndex(aWorldMouse, index) || index < 0)
    {
        return;
    }
    myTileMap->FloodFillTiles(index, myRange, myAreaTiles, -1);
    for (int i = 0; i < myAreaTiles.Count(); ++i)
    {
        myAreaTiles[i]->myColour = myColour;
    }
}
