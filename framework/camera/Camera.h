#pragma once
// The view onto the world. Everything that draws or picks with the mouse converts between world
// and screen coordinates through it; the scene and the editor scroll it; and it travels on its
// own along a path of way-points (from camera way-point messages and the scene script's camera
// events): each leg starts slow, accelerates, snaps onto the way-point, optionally waits there,
// and raises the way-point's arrival and leaving events. While it travels it swallows mouse
// clicks and key presses so that the player cannot act on a view that is still moving.
// One camera exists for the whole run; it is used on the main thread only (the scene loader
// sets its position while no scene updates it).
#include "camera/CameraWaypoint.h"
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "messaging/Message.h"
#include "messaging/Subscriber.h"

class GameContext;
class PostMaster;

class Camera : public Subscriber
{
public:
    Camera(PostMaster* aPostMaster, const Vector2<float>& aPosition, const Vector2<float>& aScreenOffset,
           const Vector2<float>& aScreenSize);
    ~Camera() override;

    bool ReceiveMessage(Message aMessage) override;

    void Update(const float& aDeltaTime, GameContext* aContext);
    void Move(const Vector2<float>& aDelta);
    // The first way-point given is travelled to first; an empty path stops a running one.
    void SetPath(const GrowingArray<CameraWaypoint>& aWaypoints);

    Vector2<float> WorldToScreen(const Vector2<float>& aPoint) const;
    Vector2<float> ScreenToWorld(const Vector2<float>& aPoint) const;
    Vector2<float> GetScreenSize() const { return myScreenSize; }
    // Keeps the world point at the screen's centre within the parallelogram aOrigin + s x
    // aFirstAxis + t x aSecondAxis (s and t from 0 to 1): a scene gives its map's extent, so that
    // neither scrolling nor travel takes the view off the map. Until then, and for a flat one, the
    // fixed bounds hold (the parallelogram's bounding box for a flat one).
    void SetViewBounds(const Vector2<float>& aOrigin, const Vector2<float>& aFirstAxis,
                       const Vector2<float>& aSecondAxis);
    // Brings the view back within its bounds at once, as Update does first; for a state that
    // scrolls the view while the scene, whose update would, stands still.
    void KeepInBounds();

    bool StartNextWaypoint();
    void MoveTowardsTarget(const float& aTime);

    PostMaster* myPostMaster;
    Vector2<float> myPosition;
    Vector2<float> myScreenOffset;
    Vector2<float> myScreenSize;
    bool myIsMoving;
    float myAcceleration;
    float mySnapDistance;
    float myMaxSpeed;
    float myMinSpeed;
    Vector2<float> myDirection;
    Vector2<float> myTarget;
    float mySpeed;
    bool myIsWaiting;
    float myWaitTimer;
    bool myArrivalPending;
    bool myLeavingPending;
    GrowingArray<CameraWaypoint> myWaypoints;
    bool myAdvancePending;
    bool myFastMode;
    Vector2<float> myMinBounds;
    Vector2<float> myMaxBounds;
    // The leg is travelled by distance along its fixed direction, not by stepping and testing
    // which side of the way-point each axis lies: on a long, nearly straight leg the short axis
    // can be too small a step for a float to move, and the camera would never arrive.
    Vector2<float> myLegStart;
    float myLegLength;
    float myTravelled;
    bool myHasViewBounds;
    Vector2<float> myViewOrigin;
    Vector2<float> myViewFirstAxis;
    Vector2<float> myViewSecondAxis;

private:
    void CheckSettings() const;
    void Arrive();
    void ReplacePath();
    void PostEvent(const std::string& aEventId, const std::string& aAction, GameContext* aContext);
    Vector2<float> ClampToBounds(const Vector2<float>& aPoint) const;
};
