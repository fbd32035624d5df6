/*
 * Collects event ids with their actions and posts them all once its own id is raised. AddEventID
 * checks each pair while the chain is being filled, so FireAll can post the map as it stands.
 */
#include "events/TriggerChain.h"

#include "FatalError.h"
#include "messaging/MessageType.h"

TriggerChain::TriggerChain(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

TriggerChain::~TriggerChain()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool TriggerChain::ReceiveMessage(Message aMessage)
{
    if (IsAddressedToMe(aMessage))
    {
        FireAll();
        myIsActive = false;
    }
    return true;
}

void TriggerChain::AddEventID(const std::string& aEventId, const std::string& aAction)
{
    // The map holds one action per id: without this test a second add would silently replace the
    // first action.
    if (myEvents.count(aEventId) > 0)
    {
        FatalError("Tried to add an existing EventID to a TriggerChain");
    }
    if (aEventId == myEventId)
    {
        FatalError("A TriggerChain raises its own event id [" + aEventId +
                   "]: the script would loop for ever");
    }
    myEvents[aEventId] = aAction;
}

void TriggerChain::FireAll()
{
    for (const auto& event : myEvents)
    {
        PostScriptedEvent(event.first, event.second);
    }
}
