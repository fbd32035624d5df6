/*
 * Queues one piece of the tooltip's frame at its own place plus the given offset; without a sprite
 * nothing is drawn.
 */
#include "hud/TooltipTile.h"

#include "core/GameContext.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

void TooltipTile::Render(const Vector2<float>& aOffset)
{
    if (mySprite != nullptr)
    {
        myContext->myRenderList->Add(
            RenderObject(myPosition + aOffset, mySprite, DEPTH, 0.0f, 0xFFFFFFFF, 1.0f));
    }
}
