#pragma once
// One border tile of the tooltip box: a corner, edge or side piece at a place of the frame,
// drawn moved by the box's offset from the mouse. Made and owned by the MouseTooltip; the sprite
// belongs to the sprite cache. Main thread.
#include "containers/Vector2.h"

class GameContext;
class hgeSprite;

struct TooltipTile
{
    static constexpr int DEPTH = -60000;

    void Render(const Vector2<float>& aOffset);

    Vector2<float> myPosition;
    hgeSprite* mySprite;
    GameContext* myContext;
};
