#include "camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "FatalError.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

namespace
{
const char* const SETTINGS_PATH = "Data\\camerasettings.xml";
// A hitch of several seconds must not fling the camera past its way-point in one step.
const float LONGEST_TRAVEL_STEP = 1.0f;
// How far the view may scroll: the widest and tallest map the levels use, with half a screen
// of margin above and below.
const float BOUND_X = 5500.0f;
const float BOUND_Y_BELOW_MAP = 11520.0f;
const int WAYPOINT_PRIORITY = 8;
const int INPUT_PRIORITY = 2;

Vector2<float> UnitVector(const Vector2<float>& aFrom, const Vector2<float>& aTo)
{
    Vector2<float> direction = aTo - aFrom;
    direction.Normalize();
    return direction;
}

float Distance(const Vector2<float>& aFrom, const Vector2<float>& aTo)
{
    const Vector2<float> delta = aTo - aFrom;
    return std::sqrt(delta.x * delta.x + delta.y * delta.y);
}
} // namespace

Camera::Camera(PostMaster* aPostMaster, const Vector2<float>& aPosition, const Vector2<float>& aScreenOffset,
               const Vector2<float>& aScreenSize)
    : myPostMaster(aPostMaster), myPosition(aPosition), myScreenOffset(aScreenOffset),
      myScreenSize(aScreenSize), myIsMoving(false), myAcceleration(0.0f), mySnapDistance(0.0f),
      myMaxSpeed(0.0f), myMinSpeed(0.0f), mySpeed(0.0f), myIsWaiting(false), myWaitTimer(0.0f),
      myArrivalPending(false), myLeavingPending(false), myAdvancePending(false), myFastMode(false),
      myLegLength(0.0f), myTravelled(0.0f), myHasViewBounds(false), myViewOrigin(0.0f, 0.0f),
      myViewFirstAxis(0.0f, 0.0f), myViewSecondAxis(0.0f, 0.0f)
{
    myPostMaster->myPostLists[CAMERA_WAYPOINT].Subscribe(this, WAYPOINT_PRIORITY);
    myPostMaster->myPostLists[MOUSE_CLICK].Subscribe(this, INPUT_PRIORITY);
    myPostMaster->myPostLists[KEY_PRESSED].Subscribe(this, INPUT_PRIORITY);
    myWaypoints.Init(10, 10);

    XmlDocument settings(SETTINGS_PATH);
    settings.GoToElement("settings");
    // Below 0 a speed or an acceleration carries the camera away from its way-point, which it then
    // never reaches, and the camera events that wait for it wait for good.
    const float largest = std::numeric_limits<float>::max();
    myAcceleration = ReadFloatInRange(settings, "acceleration", "", 0.0f, largest);
    mySnapDistance = ReadFloatInRange(settings, "snap-distance", "", 0.0f, largest);
    myMaxSpeed = ReadFloatInRange(settings, "speed", "max", 0.0f, largest);
    myMinSpeed = ReadFloatInRange(settings, "speed", "min", 0.0f, largest);
    settings.Close();
    CheckSettings();

    myMinBounds = Vector2<float>(-BOUND_X, -myScreenSize.y / 2.0f);
    myMaxBounds = Vector2<float>(BOUND_X, myScreenSize.y / 2.0f + BOUND_Y_BELOW_MAP);
}

Camera::~Camera()
{
    if (!myPostMaster->myIsLocked)
    {
        myPostMaster->myPostLists[CAMERA_WAYPOINT].Unsubscribe(this);
        myPostMaster->myPostLists[MOUSE_CLICK].Unsubscribe(this);
        myPostMaster->myPostLists[KEY_PRESSED].Unsubscribe(this);
    }
}

bool Camera::ReceiveMessage(Message aMessage)
{
    switch (aMessage.myType)
    {
    case CAMERA_WAYPOINT:
    {
        if (myIsMoving)
        {
            ReplacePath();
        }
        CameraWaypoint waypoint;
        aMessage.myData.TryGet("desired-pos", waypoint.myTarget);
        aMessage.myData.TryGet("fast-mode", waypoint.myFastMode);
        aMessage.myData.TryGet("wait-time", waypoint.myWaitTime);
        myWaypoints.Add(waypoint);
        myIsMoving = StartNextWaypoint();
        return true;
    }
    case MOUSE_CLICK:
    case KEY_PRESSED:
        // Subscribers served after the camera (everything but the menu buttons) never see input
        // given while the view is on its way.
        return !myIsMoving;
    default:
        return true;
    }
}

void Camera::Update(const float& aDeltaTime, GameContext* aContext)
{
    myPosition = ClampToBounds(myPosition);

    if (myIsMoving && !myIsWaiting)
    {
        MoveTowardsTarget(std::min(aDeltaTime, LONGEST_TRAVEL_STEP));
    }

    if (myIsWaiting)
    {
        myWaitTimer -= aDeltaTime;
        if (!(myWaitTimer > 0.0f))
        {
            myWaitTimer = 0.0f;
            myIsWaiting = false;
            myLeavingPending = true;
        }
    }

    // The list may have been emptied (an empty path) while the camera waited at a way-point:
    // the wait then ends like a finished path, with nothing left to announce or remove.
    if (myArrivalPending)
    {
        myArrivalPending = false;
        if (myWaypoints.Count() > 0)
        {
            const CameraWaypoint current = myWaypoints[myWaypoints.Count() - 1];
            PostEvent(current.myArrivalEventId, current.myArrivalAction, aContext);
        }
    }

    if (myLeavingPending)
    {
        myLeavingPending = false;
        if (myWaypoints.Count() > 0)
        {
            const CameraWaypoint current = myWaypoints[myWaypoints.Count() - 1];
            PostEvent(current.myLeavingEventId, current.myLeavingAction, aContext);
        }
        myAdvancePending = true;
    }

    if (myAdvancePending)
    {
        myAdvancePending = false;
        if (myWaypoints.Count() > 0)
        {
            myWaypoints.RemoveLast();
        }
        myIsMoving = StartNextWaypoint();
    }
}

void Camera::KeepInBounds()
{
    myPosition = ClampToBounds(myPosition);
}

void Camera::Move(const Vector2<float>& aDelta)
{
    if (!myIsMoving)
    {
        myPosition = myPosition + aDelta;
    }
}

void Camera::SetPath(const GrowingArray<CameraWaypoint>& aWaypoints)
{
    if (myIsMoving)
    {
        ReplacePath();
    }
    for (int index = aWaypoints.Count() - 1; index >= 0; --index)
    {
        myWaypoints.Add(aWaypoints[index]);
    }
    myIsMoving = StartNextWaypoint();
}

Vector2<float> Camera::WorldToScreen(const Vector2<float>& aPoint) const
{
    return aPoint - myPosition + myScreenOffset;
}

Vector2<float> Camera::ScreenToWorld(const Vector2<float>& aPoint) const
{
    return aPoint + myPosition - myScreenOffset;
}

bool Camera::StartNextWaypoint()
{
    if (myWaypoints.Count() == 0)
    {
        return false;
    }
    const CameraWaypoint& waypoint = myWaypoints[myWaypoints.Count() - 1];
    // A way-point near the edge of the world would otherwise ask for a position that the bounds
    // clamp takes back every frame: the camera would never arrive and would swallow all input.
    myTarget = ClampToBounds(waypoint.myTarget - myScreenSize / 2.0f);
    myDirection = UnitVector(myPosition, myTarget);
    myLegStart = myPosition;
    myLegLength = Distance(myPosition, myTarget);
    myTravelled = 0.0f;
    mySpeed = myMinSpeed;
    myFastMode = waypoint.myFastMode;
    return true;
}

void Camera::MoveTowardsTarget(const float& aTime)
{
    // A step that went past the way-point shows there for one frame and is taken back onto it
    // now, whatever the direction of the leg.
    const bool isNear =
        myLegLength - myTravelled <= mySnapDistance || Distance(myPosition, myTarget) <= mySnapDistance;
    if (isNear || myFastMode)
    {
        Arrive();
        return;
    }

    const float oldSpeed = mySpeed;
    mySpeed = std::min(mySpeed + myAcceleration * aTime, myMaxSpeed);
    myTravelled += (oldSpeed + mySpeed) / 2.0f * aTime;
    myPosition = myLegStart + myDirection * myTravelled;
}

void Camera::Arrive()
{
    myPosition = myTarget;
    const float waitTime = myWaypoints.Count() > 0 ? myWaypoints[myWaypoints.Count() - 1].myWaitTime : 0.0f;
    if (waitTime != 0.0f)
    {
        myIsWaiting = true;
        myArrivalPending = true;
        myWaitTimer = waitTime;
    }
    else
    {
        myLeavingPending = true;
        myArrivalPending = true;
    }
}

void Camera::ReplacePath()
{
    myWaypoints.RemoveAll();
    myAdvancePending = false;
}

void Camera::PostEvent(const std::string& aEventId, const std::string& aAction, GameContext* aContext)
{
    if (aEventId.empty())
    {
        return;
    }
    Message event(SCRIPTED_EVENT);
    event.Set("event-id", aEventId);
    event.Set("action", aAction);
    aContext->myPostMaster->Post(event);
}

void Camera::CheckSettings() const
{
    // A camera that cannot gain speed never reaches its way-point and holds all input back.
    if (!(myMaxSpeed > 0.0f) || !(myMinSpeed > 0.0f || myAcceleration > 0.0f))
    {
        FatalError(std::string("Camera settings in [") + SETTINGS_PATH +
                   "] never move the camera: [speed] [max] and one of [speed] [min] and [acceleration] must "
                   "be above 0");
    }
}

void Camera::SetViewBounds(const Vector2<float>& aOrigin, const Vector2<float>& aFirstAxis,
                           const Vector2<float>& aSecondAxis)
{
    // The fixed bounds are numbers no map changes: at an edge of a smaller map, scrolling went
    // on into the black. The map's own extent bounds the view instead.
    const Vector2<float> corners[] = {aOrigin, aOrigin + aFirstAxis, aOrigin + aSecondAxis,
                                      aOrigin + aFirstAxis + aSecondAxis};
    Vector2<float> least = corners[0];
    Vector2<float> most = corners[0];
    for (const Vector2<float>& corner : corners)
    {
        least = Vector2<float>(std::min(least.x, corner.x), std::min(least.y, corner.y));
        most = Vector2<float>(std::max(most.x, corner.x), std::max(most.y, corner.y));
    }
    const Vector2<float> toCorner = myScreenSize / 2.0f - myScreenOffset;
    myMinBounds = least - toCorner;
    myMaxBounds = most - toCorner;
    myViewOrigin = aOrigin;
    myViewFirstAxis = aFirstAxis;
    myViewSecondAxis = aSecondAxis;
    const float determinant = aFirstAxis.x * aSecondAxis.y - aFirstAxis.y * aSecondAxis.x;
    myHasViewBounds = determinant != 0.0f;
}

Vector2<float> Camera::ClampToBounds(const Vector2<float>& aPoint) const
{
    const Vector2<float> clamped(std::clamp(aPoint.x, myMinBounds.x, myMaxBounds.x),
                                 std::clamp(aPoint.y, myMinBounds.y, myMaxBounds.y));
    if (!myHasViewBounds)
    {
        return clamped;
    }
    // The screen's centre in the parallelogram's own axes, each kept from 0 to 1: at an edge of
    // the map the view slides along it. The bounding box, which holds the parallelogram, would
    // only bend that slide; it is taken for a point past any float.
    const bool finite = std::isfinite(aPoint.x) && std::isfinite(aPoint.y);
    const Vector2<float> toCentre = myScreenSize / 2.0f - myScreenOffset;
    const Vector2<float> d = (finite ? aPoint : clamped) + toCentre - myViewOrigin;
    const Vector2<float>& a = myViewFirstAxis;
    const Vector2<float>& b = myViewSecondAxis;
    const float determinant = a.x * b.y - a.y * b.x;
    const float s = std::clamp((d.x * b.y - d.y * b.x) / determinant, 0.0f, 1.0f);
    const float t = std::clamp((a.x * d.y - a.y * d.x) / determinant, 0.0f, 1.0f);
    return myViewOrigin + a * s + b * t - toCentre;
}
