/*
 * Runs in two stages on one flag: until myIsTriggered is set, Update steps the inactive animation,
 * afterwards the active one, and Render draws whichever frame was stored last. When the active
 * animation ends, the follow-up event is posted and Update answers false.
 */
#include "events/AnimationToggler.h"

#include "animation/Animation.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

AnimationToggler::AnimationToggler(GameContext* aContext, SceneHandler* aSceneHandler,
                                   const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId), myInactiveAnimation(nullptr), myActiveAnimation(nullptr),
      myPosition(0.0f, 0.0f), myInactiveOffset(0.0f, 0.0f), myActiveOffset(0.0f, 0.0f),
      myCurrentFrame(nullptr), myZ(0), myIsTriggered(false)
{
    SubscribeTo(SCRIPTED_EVENT);
}

AnimationToggler::~AnimationToggler()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
    delete myInactiveAnimation;
    delete myActiveAnimation;
}

void AnimationToggler::SetAnimations(Animation* aInactive, Animation* aActive)
{
    // Frees what an earlier call handed over, so a pointer already held here must not be passed in
    // again.
    delete myInactiveAnimation;
    delete myActiveAnimation;
    myInactiveAnimation = aInactive;
    myActiveAnimation = aActive;
    if (myActiveAnimation != nullptr)
    {
        // Update waits for this animation to answer false, which a replaying one would not do.
        myActiveAnimation->myReplay = false;
    }
}

bool AnimationToggler::ReceiveMessage(Message aMessage)
{
    if (IsAddressedToMe(aMessage))
    {
        // Raising the id again sets a flag that is already set; the running animation is not
        // rewound.
        myIsTriggered = true;
    }
    return true;
}

bool AnimationToggler::Update(const float& aDeltaTime)
{
    if (!myIsTriggered)
    {
        if (myInactiveAnimation != nullptr)
        {
            myInactiveAnimation->Update(aDeltaTime);
            myCurrentFrame = myInactiveAnimation->GetCurrentFrame();
        }
        return myIsActive;
    }
    // A null active animation counts as already ended: the follow-up goes out on the first update
    // after the trigger.
    if (myActiveAnimation != nullptr && myActiveAnimation->Update(aDeltaTime))
    {
        myCurrentFrame = myActiveAnimation->GetCurrentFrame();
        return myIsActive;
    }
    if (!myEventIdToSend.empty())
    {
        PostScriptedEvent(myEventIdToSend, myEventAction);
    }
    myIsActive = false;
    return false;
}

void AnimationToggler::Render()
{
    if (myCurrentFrame == nullptr)
    {
        return;
    }
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    const Vector2<float>& offset = myIsTriggered ? myActiveOffset : myInactiveOffset;
    const int depth = static_cast<int>(100.0f - screen.y + static_cast<float>(myZ));
    myContext->myRenderList->Add(
        RenderObject(screen + offset, myCurrentFrame, depth, 0.0f, 0xFFFFFFFF, 1.0f));
}
