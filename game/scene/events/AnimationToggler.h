#pragma once
// A scripted event that loops an idle animation on a tile and, once its id is raised (with any
// action or none), plays a one-shot animation there instead; when that ends it raises its own
// event, if it has one, and is gone: a lever pulled, a generator blowing up, a hatch swinging open.
//
// The events loader creates it and hands it the two animations, which it owns from then on; the
// scene handler owns the toggler, updates it every frame (its update advances the animation and,
// at the end of the one-shot, answers false so that it is deleted in that same update) and draws
// it. Main thread once loaded.
#include "containers/Vector2.h"
#include "events/Event.h"

#include <string>

class Animation;
class hgeSprite;

class AnimationToggler : public Event
{
public:
    AnimationToggler(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    // Deletes both animations.
    ~AnimationToggler() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Update(const float& aDeltaTime) override;
    void Render() override;

    // Takes ownership of both; the active one is made to play once.
    void SetAnimations(Animation* aInactive, Animation* aActive);

    Animation* myInactiveAnimation; // loops until the trigger
    Animation* myActiveAnimation;   // plays once after it
    Vector2<float> myPosition;      // world position of its tile
    Vector2<float> myInactiveOffset;
    Vector2<float> myActiveOffset;
    hgeSprite* myCurrentFrame; // null until the first update; null draws nothing
    int myZ;
    bool myIsTriggered;
    std::string myEventIdToSend; // empty: nothing is raised at the end
    std::string myEventAction;
};
