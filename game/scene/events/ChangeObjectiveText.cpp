/*
 * Holds an objective's key and new text and posts both when its id is raised. SetObjective has to
 * run before that, since the two strings start empty and are posted as they stand.
 */
#include "events/ChangeObjectiveText.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

ChangeObjectiveText::ChangeObjectiveText(GameContext* aContext, SceneHandler* aSceneHandler,
                                         const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

ChangeObjectiveText::~ChangeObjectiveText()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool ChangeObjectiveText::ReceiveMessage(Message aMessage)
{
    if (IsAddressedToMe(aMessage))
    {
        PostText(myContext, myObjectiveId, myText);
        myIsActive = false;
    }
    return true;
}

void ChangeObjectiveText::SetObjective(const std::string& aObjectiveId, const std::string& aText)
{
    myObjectiveId = aObjectiveId;
    myText = aText;
}

// Uses nothing of an event object, so other code can change an objective's text without creating
// one.
void ChangeObjectiveText::PostText(GameContext* aContext, const std::string& aObjectiveId,
                                   const std::string& aText)
{
    Message message(CHANGE_OBJECTIVE_TEXT);
    message.Set("key-id", aObjectiveId);
    message.Set("action", "change-text");
    message.Set("new-string", aText);
    aContext->myPostMaster->Post(message);
}
