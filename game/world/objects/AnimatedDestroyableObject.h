#pragma once
// A destroyable object that moves: it plays its animation over and over while intact, and its
// death animation once after its destruction, after which it sinks behind what stands around it.
// Unlike a plain destroyable object it frees its tiles when destroyed and is not reported to the
// enemies' objectives. It owns both animations for its whole life (the frames belong to the sprite
// cache). Built on the scene-loading thread, then main thread only.
#include "objects/DestroyableObject.h"

class Animation;

class AnimatedDestroyableObject : public DestroyableObject
{
public:
    AnimatedDestroyableObject(GameContext* aContext, const ObjectType& aType, const int& aFps);
    ~AnimatedDestroyableObject() override;

    // Once a frame: the running animation while active, the death animation afterwards; the sprite
    // follows the frame shown. False once destroyed.
    bool IsActive(const float& aDeltaTime) override;

    Animation* myAnimation;
    Animation* myDeathAnimation;

private:
    AnimatedDestroyableObject(const AnimatedDestroyableObject&) = delete;
    AnimatedDestroyableObject& operator=(const AnimatedDestroyableObject&) = delete;

    bool IsAtLastFrame(const Animation& aAnimation) const;
};
