/*
 * Waits until each of a set of event ids has been raised, in any order, then raises one event of
 * its own. AddCondition stores an id as unmet; ReceiveMessage marks the one that arrives and posts
 * once none is left unmet. The id to send may be set before or after the conditions, since both
 * setters check for a loop.
 */
#include "events/ConditionalEvent.h"

#include "FatalError.h"
#include "messaging/MessageType.h"

ConditionalEvent::ConditionalEvent(GameContext* aContext, SceneHandler* aSceneHandler,
                                   const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

ConditionalEvent::~ConditionalEvent()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool ConditionalEvent::ReceiveMessage(Message aMessage)
{
    std::string eventId;
    if (!ReadText(aMessage, "event-id", eventId))
    {
        return true;
    }
    // Waiting for A and B: A marks one and posts nothing, C is no condition and stops at the first
    // test, B completes the set and posts. With no conditions at all the first test fails, so
    // nothing is ever posted.
    if (SetConditionMet(eventId) && AllConditionsMet())
    {
        PostScriptedEvent(myEventIdToSendTo, myEventAction);
        myIsActive = false;
    }
    return true;
}

void ConditionalEvent::SetEventToSend(const std::string& aEventId, const std::string& aAction)
{
    if (myConditions.count(aEventId) > 0)
    {
        RefuseLoop(aEventId);
    }
    myEventIdToSendTo = aEventId;
    myEventAction = aAction;
}

void ConditionalEvent::AddCondition(const std::string& aConditionId)
{
    if (myConditions.count(aConditionId) > 0)
    {
        FatalError("Tried to add an already existing condition to an ConditionalEvent");
    }
    if (aConditionId == myEventIdToSendTo)
    {
        RefuseLoop(aConditionId);
    }
    myConditions[aConditionId] = false;
}

bool ConditionalEvent::SetConditionMet(const std::string& aConditionId)
{
    auto found = myConditions.find(aConditionId);
    if (found == myConditions.end())
    {
        return false;
    }
    found->second = true;
    return true;
}

bool ConditionalEvent::AllConditionsMet() const
{
    for (const auto& condition : myConditions)
    {
        if (!condition.second)
        {
            return false;
        }
    }
    return true;
}

// The posted event would come back through ReceiveMessage as a condition and, with all the others
// met, post itself again.
void ConditionalEvent::RefuseLoop(const std::string& aConditionId) const
{
    FatalError("A ConditionalEvent raises its own condition [" + aConditionId +
               "]: the script would loop for ever");
}
