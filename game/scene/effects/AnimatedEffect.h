#pragma once
// One frame animation drawn at a tile of the map that is not an object: a muzzle flash, a hit
// splash or a trap explosion that plays once, or one of the scene's looping fires and smokes. A
// plain record; the AnimationHandler creates it, owns it with its animation and drops it when a
// one-shot has played out. Main thread, except that the scene loader builds the looping ones on the
// scene-loading thread before the scene runs.
#include "HGE.h"
#include "containers/Vector2.h"

class Animation;
class GameContext;

class AnimatedEffect
{
public:
    // Takes ownership of aAnimation.
    AnimatedEffect(GameContext* aContext, Animation* aAnimation, const Vector2<float>& aPosition,
                   const Vector2<float>& aSpriteOffset, int aZ, int aTileIndex);
    ~AnimatedEffect();

    AnimatedEffect(const AnimatedEffect&) = delete;
    AnimatedEffect& operator=(const AnimatedEffect&) = delete;

    // Queues the current frame tinted aColour; the offset is added in screen pixels, unrounded.
    void Render(DWORD aColour);
    Vector2<float> GetSpriteOffset() const { return mySpriteOffset; }

    GameContext* myContext;
    Animation* myAnimation;
    Vector2<float> myPosition; // world
    Vector2<float> mySpriteOffset;
    int myZ;
    int myTileIndex;
    // The frame the effect starts at when its scene is loaded: the file's or the message's, 0 for
    // one the editor places or restarts. The save writes this rather than the frame playing at
    // that moment, so that saving does not shift every effect's start.
    int myStartFrame;
};
