/*
 * Translates the action of a scripted message addressed to this event into a status message for
 * one secondary objective, whose key must have been set through SetObjectiveId before then.
 */
#include "events/ObjectiveProgress.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

ObjectiveProgress::ObjectiveProgress(GameContext* aContext, SceneHandler* aSceneHandler,
                                     const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

ObjectiveProgress::~ObjectiveProgress()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool ObjectiveProgress::ReceiveMessage(Message aMessage)
{
    std::string action;
    if (!IsAddressedToMe(aMessage) || !ReadText(aMessage, "action", action))
    {
        return true;
    }
    const bool failed = action == FAIL_ACTION;
    if (failed || action == SUCCEED_ACTION)
    {
        Message status(SECONDARY_OBJECTIVE_STATUS);
        status.Set("key-id", myObjectiveId);
        // The two flags are always opposites: "fail" sends true and false, "succeed" sends false
        // and true. No other action gets this far, so !failed can stand for success.
        status.Set("secondary-objective-status-failed", failed);
        status.Set("secondary-objective-status-success", !failed);
        myContext->myPostMaster->Post(status);
    }
    return true;
}
