/*
 * Turns a scripted message with this event's id into a START_CUTSCENE post and then clears
 * myIsActive, which makes the inherited Update return false.
 */
#include "events/CutsceneEvent.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "state/Scene.h"
#include "state/SceneHandler.h"

CutsceneEvent::CutsceneEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    SubscribeTo(SCRIPTED_EVENT);
}

CutsceneEvent::~CutsceneEvent()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool CutsceneEvent::ReceiveMessage(Message aMessage)
{
    if (!IsAddressedToMe(aMessage))
    {
        return true;
    }
    // Without a scene handler or a current scene the music key is still set, to an empty path, so
    // the message carries both keys in every case.
    const Scene* scene = mySceneHandler != nullptr ? mySceneHandler->myScene : nullptr;
    Message start(START_CUTSCENE);
    start.Set("music-to-stop", scene != nullptr ? scene->myMusicPath : std::string());
    start.Set("cutscene-id", myCutsceneId);
    myContext->myPostMaster->Post(start);
    myIsActive = false;
    return true;
}
