/*
 * Lowers a stored count at each message with its id, whatever the action, and posts the
 * objective's text with the new number.
 */
#include "events/TentacleEventCounter.h"

#include "events/ChangeObjectiveText.h"
#include "messaging/MessageType.h"

TentacleEventCounter::TentacleEventCounter(GameContext* aContext, SceneHandler* aSceneHandler,
                                           const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId), myCount(0)
{
    SubscribeTo(SCRIPTED_EVENT);
}

TentacleEventCounter::~TentacleEventCounter()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool TentacleEventCounter::ReceiveMessage(Message aMessage)
{
    if (!IsAddressedToMe(aMessage))
    {
        return true;
    }
    // Lowered before the text is built: a counter set to 3 shows 2 after the first raise.
    --myCount;
    ChangeObjectiveText::PostText(myContext, myObjectiveId, myText + std::to_string(myCount));
    return true;
}

// Only stores the values; no text is posted for the starting count.
void TentacleEventCounter::SetCounter(const std::string& aObjectiveId, const std::string& aText, int aCount)
{
    myObjectiveId = aObjectiveId;
    myText = aText;
    myCount = aCount;
}
