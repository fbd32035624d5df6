#pragma once
// One trap laid on the map by the trap ability: it plays its rigging animation, idles until an
// enemy (or a boss scene's buffer tentacle) comes onto its tile, then goes off: the camera jumps
// to it, its sound plays, an explosion effect starts, and it fades out. The scene handler places,
// updates, draws and removes the traps and decides who is hurt; the trap itself only runs its
// stages and its fade.
//
// Owned by the scene handler's trap list, with its three animations. Main thread.
#include "HGE.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"

#include <string>

class Animation;
class GameContext;

class Trap
{
public:
    static constexpr int STAGE_RIGGING = 0;
    static constexpr int STAGE_IDLE = 1;
    static constexpr int STAGE_TRIGGERED = 2;
    static constexpr int NR_OF_STAGES = 3;
    static constexpr int FADE_STEP = 3;

    explicit Trap(GameContext* aContext);
    ~Trap();

    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

    void SetSoundPath(std::string aPath);
    void SetExplosionPath(std::string aPath);
    // Takes the animation; index STAGE_RIGGING to STAGE_TRIGGERED.
    void SetAnimation(int aStage, Animation* aAnimation);

    void Update(const float& aDeltaTime);
    // Only the first call sets the trap off; every call leaves it in the triggered stage.
    void Trigger();
    void Render();

    std::string mySoundPath;
    std::string myExplosionPath;
    GameContext* myContext;
    Vector2<float> myPosition;
    Vector2<float> mySpriteOffset;
    StaticArray<Animation*, NR_OF_STAGES> myAnimations;
    int myStage;
    bool myIsTriggered;
    bool myIsDone;
    int myAlpha;
    bool myHitTentacle;

private:
    bool IsOnLastFrame(Animation* aAnimation) const;
};
