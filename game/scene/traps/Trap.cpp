/*
 * Runs a trap through its stages, rigging, idle and triggered, each with its own animation. Update
 * moves from rigging to idle by itself; only Trigger leads to the last stage, where the animation
 * plays out and the trap then fades until myIsDone is set. The trap does not remove itself: its
 * owner has to look at myIsDone. Stage, alpha and the flags are the state that Update, Trigger and
 * Render share.
 */
#include "traps/Trap.h"

#include "animation/Animation.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "events/Event.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"

#include <cmath>

Trap::Trap(GameContext* aContext)
    : myContext(aContext), myPosition(0.0f, 0.0f), mySpriteOffset(0.0f, 0.0f), myStage(STAGE_RIGGING),
      myIsTriggered(false), myIsDone(false), myAlpha(255), myHitTentacle(false)
{
    // SetAnimation and the destructor delete whatever a slot holds, so the slots have to be null
    // from the start.
    for (int i = 0; i < NR_OF_STAGES; ++i)
    {
        myAnimations[i] = nullptr;
    }
}

Trap::~Trap()
{
    for (int i = 0; i < NR_OF_STAGES; ++i)
    {
        delete myAnimations[i];
    }
}

void Trap::SetSoundPath(std::string aPath)
{
    mySoundPath = aPath;
}

void Trap::SetExplosionPath(std::string aPath)
{
    myExplosionPath = aPath;
}

// The old animation is deleted before the new one is stored, so the one already in the slot must
// not be passed again.
void Trap::SetAnimation(int aStage, Animation* aAnimation)
{
    delete myAnimations[aStage];
    myAnimations[aStage] = aAnimation;
}

bool Trap::IsOnLastFrame(Animation* aAnimation) const
{
    // A series with no frames on disk counts as finished, so a trap without art still runs its
    // stages instead of idling on the map for ever.
    return aAnimation == nullptr || aAnimation->myCurrentFrame >= aAnimation->myFrames.Count() - 1;
}

// The fade counts calls, not seconds: from 255 in steps of 3 it reaches 0 after 85 calls, and the
// 86th sets myIsDone. A step that does not divide 255 would take alpha below 0 and spoil the
// colour built in Render. The early return holds the last frame while the trap fades.
void Trap::Update(const float& aDeltaTime)
{
    if (IsOnLastFrame(myAnimations[myStage]))
    {
        if (myStage == STAGE_RIGGING)
        {
            myStage = STAGE_IDLE;
        }
        if (myIsTriggered)
        {
            if (myAlpha > 0)
            {
                myAlpha -= FADE_STEP;
            }
            else
            {
                myIsDone = true;
            }
            return;
        }
    }
    if (myAnimations[myStage] != nullptr)
    {
        myAnimations[myStage]->Update(aDeltaTime);
    }
}

// The trap may go off while still rigging; the stage then jumps straight to triggered and the idle
// stage is skipped.
void Trap::Trigger()
{
    if (!myIsTriggered)
    {
        if (myContext->mySoundManager != nullptr)
        {
            myContext->mySoundManager->LoadSound(mySoundPath, false);
        }
        Message waypoint(CAMERA_WAYPOINT);
        waypoint.Set("desired-pos", myPosition);
        waypoint.Set("fast-mode", true);
        waypoint.Set("wait-time", 4.0f);
        myContext->myPostMaster->Post(waypoint);

        Message sound(PLAY_SOUND);
        sound.Set("Path", mySoundPath);
        myContext->myPostMaster->Post(sound);

        const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
        Message explosion(SCRIPTED_EVENT);
        explosion.Set("event-id", std::string(Event::ANIMATION_HANDLER_ID));
        explosion.Set("position", myPosition);
        explosion.Set("animation-path", myExplosionPath);
        explosion.Set("replay-flag", false);
        // The same depth as Render gives the trap, so the effect sorts with it: a screen y of
        // 340.2 rounds up to 341 and gives -241.
        explosion.Set("z-value", static_cast<int>(100.0f - std::ceil(screen.y)));
        explosion.Set("tile-index", 0);
        explosion.Set("sprite-offset", mySpriteOffset);
        myContext->myPostMaster->Post(explosion);
    }
    myStage = STAGE_TRIGGERED;
    myIsTriggered = true;
}

void Trap::Render()
{
    Animation* animation = myAnimations[myStage];
    if (animation == nullptr || animation->myFrames.Count() == 0)
    {
        return;
    }
    hgeSprite* sprite = animation->GetCurrentFrame();
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    const Vector2<float> rounded(std::ceil(screen.x), std::ceil(screen.y));
    // Alpha fills the top byte over white: 255 gives 0xFFFFFFFF, 252 gives 0xFCFFFFFF. The cast
    // comes before the shift because 255 shifted by 24 does not fit a signed int.
    const DWORD colour = (static_cast<DWORD>(myAlpha) << 24) + 0xFFFFFF;
    myContext->myRenderList->Add(RenderObject(rounded + mySpriteOffset, sprite,
                                              static_cast<int>(100.0f - rounded.y), 0.0f, colour, 1.0f));
}
