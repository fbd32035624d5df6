/*
 * Answers each message carrying its id with a PLAY_SOUND post for the stored path, without reading
 * the action or clearing myIsActive.
 */
#include "events/PlaySoundEvent.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

PlaySoundEvent::PlaySoundEvent(GameContext* aContext, SceneHandler* aSceneHandler,
                               const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

PlaySoundEvent::~PlaySoundEvent()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool PlaySoundEvent::ReceiveMessage(Message aMessage)
{
    if (IsAddressedToMe(aMessage))
    {
        Message sound(PLAY_SOUND);
        // The path is read at each post, so mySoundPath must be filled before the id is raised.
        sound.Set("Path", mySoundPath);
        myContext->myPostMaster->Post(sound);
    }
    return true;
}
