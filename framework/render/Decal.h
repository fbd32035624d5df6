#pragma once
// The smallest owner of an animation: an animation shown at a screen position with a depth.
// Used by the menus and the game-over screen for their decorations, and by a player character
// for its selection marker. A plain record that its owner fills field by field; it shares
// nothing with other decals but sprites and does not own its animation. Main thread.
#include "containers/Vector2.h"

class Animation;
class GameContext;

struct Decal
{
    // Advances the animation; a decal never ends.
    void Update(const float& aDeltaTime);
    // Adds the current frame at the position plus the offset, untinted and unscaled.
    void Render();

    Animation* myAnimation = nullptr;
    Vector2<float> myPosition;
    // Cut toward zero to the item's depth.
    float myDepth = 0.0f;
    Vector2<float> myOffset;
    GameContext* myContext = nullptr;
};
