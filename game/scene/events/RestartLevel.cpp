/*
 * Looks up each raised event id in a table of game-over texts and, on a match, pushes a game-over
 * menu showing that text, clears the post office's messages and ends itself.
 */
#include "events/RestartLevel.h"

#include "containers/Stack.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

RestartLevel::RestartLevel(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

RestartLevel::~RestartLevel()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool RestartLevel::ReceiveMessage(Message aMessage)
{
    std::string eventId;
    std::string text;
    // The id is matched against the table, not against this event's own id, so one object can
    // serve several causes of defeat.
    if (!ReadText(aMessage, "event-id", eventId) || !TryGetText(eventId, text))
    {
        return true;
    }
    myContext->myStateStack->Push(myContext->myMakeGameOverMenu(myContext, text));
    myContext->myPostMaster->ClearMessages();
    myIsActive = false;
    return true;
}

void RestartLevel::AddCondition(const std::string& aEventId, const std::string& aText)
{
    // Adding an id again replaces its text.
    myTexts[aEventId] = aText;
}

bool RestartLevel::TryGetText(const std::string& aEventId, std::string& aText) const
{
    auto found = myTexts.find(aEventId);
    if (found == myTexts.end())
    {
        return false;
    }
    aText = found->second;
    return true;
}
