/*
 * Swaps the sprite of a destroyable object from frame to frame and handles the time after its
 * destruction. The base class's ApplyDamage clears myIsActive, and the next call of IsActive then
 * moves from the looping animation to the death animation. IsActive therefore both advances the
 * animations and reports the state, so an extra call in a frame makes them run too fast.
 */
#include "objects/AnimatedDestroyableObject.h"

#include "animation/Animation.h"
#include "objects/ObjectType.h"

namespace
{
// Once its death is played out the wreck lies behind whatever stands on the tiles it freed.
const float SUNK_Z = 16.0f;
} // namespace

AnimatedDestroyableObject::AnimatedDestroyableObject(GameContext* aContext, const ObjectType& aType,
                                                     const int& aFps)
    : DestroyableObject(aContext, aType), myAnimation(LoadAnimation(aType.myAnimation, aFps, aContext)),
      myDeathAnimation(LoadAnimation(aType.myDeathAnimation, aFps, aContext))
{
    // It must not start over, because IsActive takes reaching the last frame as the end of the
    // death.
    myDeathAnimation->myReplay = false;
    myFreesTilesWhenDestroyed = true;
    myReportsDestruction = false;
    if (myAnimation->myFrames.Count() > 0)
    {
        mySprite = myAnimation->GetCurrentFrame();
    }
}

AnimatedDestroyableObject::~AnimatedDestroyableObject()
{
    delete myAnimation;
    delete myDeathAnimation;
}

bool AnimatedDestroyableObject::IsActive(const float& aDeltaTime)
{
    if (myIsActive)
    {
        myAnimation->Update(aDeltaTime);
        if (myAnimation->myFrames.Count() > 0)
        {
            mySprite = myAnimation->GetCurrentFrame();
        }
        return true;
    }
    if (!IsAtLastFrame(*myDeathAnimation))
    {
        myDeathAnimation->Update(aDeltaTime);
        if (!IsAtLastFrame(*myDeathAnimation))
        {
            mySprite = myDeathAnimation->GetCurrentFrame();
        }
        else
        {
            myZ = SUNK_Z;
        }
    }
    return false;
}

bool AnimatedDestroyableObject::IsAtLastFrame(const Animation& aAnimation) const
{
    // An animation without frames has nothing left to show.
    return aAnimation.myCurrentFrame >= aAnimation.myFrames.Count() - 1;
}
