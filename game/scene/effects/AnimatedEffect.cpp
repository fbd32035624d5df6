/*
 * Turns an effect's current animation frame into one entry of the render list, sorted by where its
 * map position falls on the screen, and frees the animation along with the effect.
 */
#include "effects/AnimatedEffect.h"

#include "animation/Animation.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

AnimatedEffect::AnimatedEffect(GameContext* aContext, Animation* aAnimation, const Vector2<float>& aPosition,
                               const Vector2<float>& aSpriteOffset, int aZ, int aTileIndex)
    : myContext(aContext), myAnimation(aAnimation), myPosition(aPosition), mySpriteOffset(aSpriteOffset),
      myZ(aZ), myTileIndex(aTileIndex), myStartFrame(0)
{
}

AnimatedEffect::~AnimatedEffect()
{
    delete myAnimation;
}

void AnimatedEffect::Render(DWORD aColour)
{
    hgeSprite* frame = myAnimation->GetCurrentFrame();
    if (frame == nullptr)
    {
        return;
    }
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    // The sprite offset is left out of the depth: at screen y 300 with z 50 it is 100 - 300 + 50 =
    // -150, however far the picture is shifted.
    const int depth = static_cast<int>(100.0f - screen.y + static_cast<float>(myZ));
    myContext->myRenderList->Add(RenderObject(screen + mySpriteOffset, frame, depth, 0.0f, aColour, 1.0f));
}
