/*
 * Checks an event that hands a list of waypoints to the camera when its id is raised. Handing over
 * empties the event's own list and makes it inactive, and the scene handler's next update removes
 * it. Until that update it still answers messages, which is what the second test relies on.
 */
#include "WorldEventWorld.h"

#include "camera/Camera.h"
#include "events/CameraEvent.h"

namespace
{
using worldevents::WorldEventTest;

class CameraEventTest : public WorldEventTest
{
protected:
    // The handler's event list owns the event. The second waypoint is a copy with another target,
    // so both carry the same arrival event.
    CameraEvent* Add()
    {
        CameraEvent* event = new CameraEvent(myWorld.myContext.get(), myWorld.Handler(), "fly");
        CameraWaypoint first;
        first.myTarget = Vector2<float>(640.0f, 320.0f);
        first.myArrivalEventId = "arrived";
        first.myArrivalAction = "toggle";
        CameraWaypoint second = first;
        second.myTarget = Vector2<float>(0.0f, 320.0f);
        event->myWaypoints.Add(first);
        event->myWaypoints.Add(second);
        myWorld.Handler()->myEvents.Add(event);
        return event;
    }
};

TEST_F(CameraEventTest, HandsItsPathToTheCameraOnceAndIsDone)
{
    CameraEvent* event = Add();
    myWorld.Raise("fly", "", SCRIPTED_EVENT);
    EXPECT_TRUE(myWorld.myCamera->myIsMoving);
    EXPECT_EQ(event->myWaypoints.Count(), 0);
    // Being done does not remove the event yet; that happens in the UpdateEvents below.
    EXPECT_FALSE(event->IsActive());
    myWorld.Handler()->UpdateEvents(scenetest::SceneWorld::FRAME);
    EXPECT_EQ(myWorld.Handler()->myEvents.Count(), 0);
}

TEST_F(CameraEventTest, TwiceInOnePassTheEmptiedPathStopsTheCamera)
{
    Add();
    const Vector2<float> start = myWorld.myCamera->myPosition;
    // Both messages arrive before any update can remove the event. The first hands over two
    // waypoints, the second an empty list that takes their place.
    myWorld.Deliver({myWorld.Scripted("fly"), myWorld.Scripted("fly", "again")}, SCRIPTED_EVENT);
    EXPECT_FALSE(myWorld.myCamera->myIsMoving);
    // Thirty updates give a path that was still held time to show itself as movement.
    for (int i = 0; i < 30; ++i)
    {
        myWorld.myCamera->Update(scenetest::SceneWorld::FRAME, myWorld.myContext.get());
    }
    EXPECT_EQ(myWorld.myCamera->myPosition.x, start.x);
    EXPECT_EQ(myWorld.myCamera->myPosition.y, start.y);
}
} // namespace
