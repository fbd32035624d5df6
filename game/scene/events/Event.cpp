/*
 * Supplies what the scripted events share: reading text keys, matching ids, posting follow-up
 * messages and managing subscriptions. Reacting to a message is left to the derived kinds. Since
 * Update only returns myIsActive, a kind ends itself by clearing that flag.
 */
#include "events/Event.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

Event::Event(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : myContext(aContext), mySceneHandler(aSceneHandler), myEventId(aEventId), myIsActive(true)
{
}

Event::~Event() {}

bool Event::Update(const float& /*aDeltaTime*/)
{
    return myIsActive;
}

void Event::Render() {}

bool Event::ReadText(const Message& aMessage, const std::string& aKey, std::string& aOut)
{
    // Cleared first so that text from an earlier read cannot outlast a missing key.
    aOut.clear();
    return Message::TryGet<std::string>(aMessage, aKey, "", aOut);
}

bool Event::IsAddressedToMe(const Message& aMessage) const
{
    std::string eventId;
    // The read has to succeed before the comparison counts, so a message without an id never
    // matches, whatever this event's own id is.
    return ReadText(aMessage, "event-id", eventId) && eventId == myEventId;
}

void Event::PostScriptedEvent(const std::string& aEventId, const std::string& aAction) const
{
    Message message(SCRIPTED_EVENT);
    message.Set("event-id", aEventId);
    message.Set("action", aAction);
    myContext->myPostMaster->Post(message);
}

void Event::SubscribeTo(int aMessageType)
{
    myContext->myPostMaster->myPostLists[aMessageType].Subscribe(this, 8);
}

void Event::UnsubscribeFrom(int aMessageType)
{
    if (!myContext->myPostMaster->myIsLocked.load(std::memory_order_acquire))
    {
        myContext->myPostMaster->myPostLists[aMessageType].Unsubscribe(this);
    }
}
