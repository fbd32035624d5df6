/*
 * Compares the round number of a message with the stored limit and, on a match, raises the one
 * stored event and ends itself.
 */
#include "events/RoundCounter.h"

#include "messaging/MessageType.h"

RoundCounter::RoundCounter(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId), myRoundLimit(0)
{
    SubscribeTo(SCRIPTED_EVENT);
}

RoundCounter::~RoundCounter()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool RoundCounter::ReceiveMessage(Message aMessage)
{
    int round = 0;
    // The match is exact: with a limit of 5, round 4 and round 6 both pass without effect.
    if (aMessage.TryGet("new-round", round) && round == myRoundLimit)
    {
        PostScriptedEvent(myEventIdToSendTo, myEventAction);
        myIsActive = false;
    }
    return true;
}

void RoundCounter::SetEventToSend(const std::string& aEventId, const std::string& aAction)
{
    myEventIdToSendTo = aEventId;
    myEventAction = aAction;
}
