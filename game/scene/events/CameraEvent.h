#pragma once
// A scripted event that sends the camera along a path of way-points: an opening fly-over, a look at
// what a lever opened. The first message with its id (any action) hands the path to the camera,
// which raises the way-points' arrival and leaving events as it goes; the event is then done. Its
// path is emptied as it is handed over, so a second message in the same pass hands over an empty
// path, which stops the camera where it is.
//
// The events loader creates it and appends the way-points in file order; the scene handler owns it
// and deletes it once it is done. Main thread once loaded.
#include "camera/CameraWaypoint.h"
#include "containers/GrowingArray.h"
#include "events/Event.h"

#include <string>

class CameraEvent : public Event
{
public:
    CameraEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~CameraEvent() override;

    bool ReceiveMessage(Message aMessage) override;

    GrowingArray<CameraWaypoint> myWaypoints;
};
