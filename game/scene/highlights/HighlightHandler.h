#pragma once
// Applies the tile and character highlights once a frame. Whoever wants tiles coloured (an
// ability's reach, the path under the mouse, the fire breath's area) or an enemy tinted as the
// aimed-at target posts HIGHLIGHT_DATA; the handler keeps the latest request and paints it in
// Update: a listed set of tiles, the area around the tile under the mouse, or one character for
// one frame. The tiles keep their colour until a new tile request wipes it.
//
// Created and deleted by the scene handler, one per scene; it points into the tile map's tiles and
// owns neither them nor the character. Main thread (messages arrive during delivery).
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"

class Character;
class GameContext;
class TileMap;
struct Tile;

class HighlightHandler : public Subscriber
{
public:
    static constexpr DWORD NO_HIGHLIGHT = 0xFFFFFFFF;

    HighlightHandler(GameContext* aContext, TileMap* aTileMap);
    ~HighlightHandler() override;

    HighlightHandler(const HighlightHandler&) = delete;
    HighlightHandler& operator=(const HighlightHandler&) = delete;

    // Only HIGHLIGHT_DATA arrives here; always true.
    bool ReceiveMessage(Message aMessage) override;
    void Update(const Vector2<float>& aWorldMouse);
    void ClearHighlights();

    int myMode;
    int myRange;
    GrowingArray<Tile*> myAreaTiles;
    GrowingArray<Tile*> myListedTiles;
    Character* myCharacter;
    GameContext* myContext;
    TileMap* myTileMap;
    DWORD myColour;
    bool myIsEnabled;

private:
    void PaintArea(const Vector2<float>& aWorldMouse);
};
