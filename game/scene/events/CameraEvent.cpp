/*
 * Hands the stored way-points to the camera when its id is raised and marks itself done.
 */
#include "events/CameraEvent.h"

#include "camera/Camera.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"

CameraEvent::CameraEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId)
{
    myWaypoints.Init(10, 10);
    SubscribeTo(SCRIPTED_EVENT);
}

CameraEvent::~CameraEvent()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool CameraEvent::ReceiveMessage(Message aMessage)
{
    if (IsAddressedToMe(aMessage))
    {
        myContext->myCamera->SetPath(myWaypoints);
        // Emptied only after SetPath has been given the list; the other order would hand over an
        // empty path.
        myWaypoints.RemoveAll();
        myIsActive = false;
    }
    return true;
}
