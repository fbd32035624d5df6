// The camera: conversions, the bounds clamp, travel along way-points with its speed steps, the
// arrival and leaving events, and the input it swallows while it travels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestFolder.h"
#include "camera/Camera.h"
#include "camera/CameraWaypoint.h"
#include "containers/GrowingArray.h"
#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "messaging/Subscriber.h"

namespace
{
// ctest runs the tests of this program side by side in one working folder, and each writes the
// settings file it needs: every test works in a folder of its own.
void EnterOwnFolder()
{
    testsupport::EnterTestFolder(TEST_WORK_DIR, true);
}

// The defaults are the numbers that the expected speeds and steps in the tests are worked out
// from, so changing one here means reworking those expectations.
struct CameraSettings
{
    float myAcceleration = 200.0f;
    float mySnapDistance = 1.0f;
    float myMaxSpeed = 500.0f;
    float myMinSpeed = 100.0f;
};

// The path is relative, so the working folder must be the test's own before this is called. The
// body goes inside the Global root element as it is, which lets a test leave out or spoil single
// elements.
void WriteSettingsFile(const std::string& aBody)
{
    // An output stream doesn't create folders, so without this the open would fail silently and no
    // settings would be written. An existing folder is no error, so a test may write its settings
    // several times.
    std::filesystem::create_directories("Data");
    std::ofstream file("Data/camerasettings.xml", std::ios::trunc);
    file << "<?xml version=\"1.0\" ?>\n<Global>\n" << aBody << "</Global>\n";
}

// std::to_string writes a float with six decimals, so -1 ends up in the file as -1.000000. The
// patterns in the death test match that form with "-1.0+".
void WriteSettings(const CameraSettings& aSettings)
{
    WriteSettingsFile("<settings>\n<acceleration value=\"" + std::to_string(aSettings.myAcceleration) +
                      "\" />\n<snap-distance value=\"" + std::to_string(aSettings.mySnapDistance) +
                      "\" />\n<speed max=\"" + std::to_string(aSettings.myMaxSpeed) + "\" min=\"" +
                      std::to_string(aSettings.myMinSpeed) + "\" />\n</settings>\n");
}

// Remembers what reached it and answers as told.
class Listener : public Subscriber
{
public:
    // The answer is the same for each message. With true, a message goes on to subscribers served
    // later, so a default listener watches without disturbing the others.
    explicit Listener(bool aPassOn = true) : myPassOn(aPassOn) {}

    bool ReceiveMessage(Message aMessage) override
    {
        // The id and action are kept as pairs in order of delivery, so a test can compare the
        // whole sequence of events and not just their number.
        if (aMessage.myType == SCRIPTED_EVENT)
        {
            std::string id;
            std::string action;
            aMessage.TryGet("event-id", id);
            aMessage.TryGet("action", action);
            myEvents.emplace_back(id, action);
        }
        // Each received message is counted by its type, scripted events included, so the size of
        // this list is the total over all the lists the listener is subscribed to.
        myTypes.push_back(aMessage.myType);
        return myPassOn;
    }

    int CountOf(int aType) const
    {
        int count = 0;
        for (int type : myTypes)
        {
            count += type == aType ? 1 : 0;
        }
        return count;
    }

    bool myPassOn;
    std::vector<int> myTypes;
    std::vector<std::pair<std::string, std::string>> myEvents;
};

// An action is filled in only along with its event id. A way-point made with empty ids therefore
// has no event data at all, which is how the path test checks that such a way-point posts nothing.
CameraWaypoint MakeWaypoint(Vector2<float> aTarget, float aWait = 0.0f, bool aFast = false,
                            const std::string& aArrival = "", const std::string& aLeaving = "")
{
    CameraWaypoint waypoint;
    waypoint.myTarget = aTarget;
    waypoint.myWaitTime = aWait;
    waypoint.myFastMode = aFast;
    waypoint.myArrivalEventId = aArrival;
    waypoint.myArrivalAction = aArrival.empty() ? "" : "arrive";
    waypoint.myLeavingEventId = aLeaving;
    waypoint.myLeavingAction = aLeaving.empty() ? "" : "leave";
    return waypoint;
}

// The camera posts its events through the context; it reads its test settings from the test's
// working folder.
using ContextPointer = std::unique_ptr<GameContext>;

// Only the post master is given; the other pointers are null. The context's camera is set later by
// BuildCamera, because the camera is built after the context.
ContextPointer MakeTestContext(PostMaster* aPostMaster)
{
    return std::make_unique<GameContext>(nullptr, aPostMaster, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr);
}

// An empty list still gives an initialised array, with a count of 0. The tests that hand the
// camera an empty path rely on this.
GrowingArray<CameraWaypoint> MakePath(std::initializer_list<CameraWaypoint> aWaypoints)
{
    GrowingArray<CameraWaypoint> path;
    path.Init(10, 10);
    for (const CameraWaypoint& waypoint : aWaypoints)
    {
        path.Add(waypoint);
    }
    return path;
}

const Vector2<float> SCREEN(1024.0f, 768.0f);
// A way-point names the point to be centred, while the camera's position is the view's top left
// corner. Adding this to a wanted position gives the way-point that leads there: for position
// (5000, 0) the way-point is (5512, 384), and the camera takes the half screen off again.
const Vector2<float> HALF_SCREEN(512.0f, 384.0f);

// Holds one post master, one context and at most one camera, and records the scripted events the
// camera posts. A test first builds its camera, then gives it way-points, and then runs frames.
class CameraTest : public ::testing::Test
{
protected:
    // The order matters: the folder is entered first, since the settings are written to a relative
    // path. The camera isn't built here because it reads the settings in its constructor, so a
    // test can still write other values before it calls BuildCamera.
    void SetUp() override
    {
        EnterOwnFolder();
        WriteSettings(CameraSettings());
        myContext = MakeTestContext(&myPostMaster);
        myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(&myEvents, 8);
    }

    // The camera goes first, while the post master it is subscribed to and the context are still
    // there. The listener is taken off its list before it is destroyed, so the post master isn't
    // left with a pointer to it.
    void TearDown() override
    {
        myCamera.reset();
        myPostMaster.myPostLists[SCRIPTED_EVENT].Unsubscribe(&myEvents);
        myPostMaster.ClearMessages();
        myContext.reset();
        // Steps back out of the test's own folder, so that the next test in the same process
        // starts from the common one.
        std::filesystem::current_path(TEST_WORK_DIR);
    }

    // Reads whatever settings file is in place at the time of the call. A second call replaces the
    // camera, which ends the life of the one returned before; loops that build a camera for each
    // case must take the new reference every time.
    Camera& BuildCamera(Vector2<float> aPosition = Vector2<float>(),
                        Vector2<float> aOffset = Vector2<float>())
    {
        // The new camera is complete before the assignment destroys the old one, so for a moment
        // both exist on the same post master.
        myCamera = std::make_unique<Camera>(&myPostMaster, aPosition, aOffset, SCREEN);
        // Has to follow each rebuild, or the context would go on pointing at the destroyed camera.
        myContext->myCamera = myCamera.get();
        return *myCamera;
    }

    // Posts and delivers at once, so the camera has already taken the way-point when this returns,
    // and its target and speed can be checked before any frame is run. The delivery also sends out
    // anything else still in the queue.
    void PostWaypoint(Vector2<float> aPosition, bool aFast = false, float aWait = 0.0f)
    {
        Message message(CAMERA_WAYPOINT);
        message.Set("desired-pos", aPosition);
        message.Set("fast-mode", aFast);
        message.Set("wait-time", aWait);
        myPostMaster.Post(message);
        myPostMaster.DeliverMessages();
    }

    // One frame as the scene runs it: the camera's update, then the post office's delivery.
    void Frame(float aDeltaTime)
    {
        // The delivery comes second, so events posted during this update are in myEvents by the
        // time Frame returns.
        myCamera->Update(aDeltaTime, myContext.get());
        myPostMaster.DeliverMessages();
    }

    // Sends exactly one click and one key press. A listener on both lists that gets them through
    // therefore grows by two entries per call, and by none when the camera swallows them.
    void PostInput()
    {
        Message click(MOUSE_CLICK);
        click.Set("Button", std::string("LEFT"));
        click.Set("Position", Vector2<float>(10.0f, 10.0f));
        myPostMaster.Post(click);
        Message key(KEY_PRESSED);
        key.Set("Key", 0x11);
        myPostMaster.Post(key);
        myPostMaster.DeliverMessages();
    }

    PostMaster myPostMaster;
    ContextPointer myContext;
    std::unique_ptr<Camera> myCamera;
    Listener myEvents;
};

TEST_F(CameraTest, BuildsIdleWithBoundsFromTheScreenHeight)
{
    Camera& camera = BuildCamera();
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_FALSE(camera.myIsWaiting);
    EXPECT_EQ(camera.myAcceleration, 200.0f);
    EXPECT_EQ(camera.mySnapDistance, 1.0f);
    EXPECT_EQ(camera.myMaxSpeed, 500.0f);
    EXPECT_EQ(camera.myMinSpeed, 100.0f);
    // The upper bound of -384 is minus half the screen height of 768, so it goes with the height
    // given in SCREEN.
    EXPECT_EQ(camera.myMinBounds, Vector2<float>(-5500.0f, -384.0f));
    EXPECT_EQ(camera.myMaxBounds, Vector2<float>(5500.0f, 11904.0f));
    EXPECT_EQ(camera.myWaypoints.Count(), 0);
}

// The screen point is the world point less the camera's position plus the offset. The camera's own
// position thus falls on the offset (10, 20), and screen (0, 0) is world (300 - 10, -40 - 20) =
// (290, -60).
TEST_F(CameraTest, WorldAndScreenConvertBothWays)
{
    Camera& camera = BuildCamera(Vector2<float>(300.0f, -40.0f), Vector2<float>(10.0f, 20.0f));
    EXPECT_EQ(camera.WorldToScreen(Vector2<float>(300.0f, -40.0f)), Vector2<float>(10.0f, 20.0f));
    EXPECT_EQ(camera.ScreenToWorld(Vector2<float>(0.0f, 0.0f)), Vector2<float>(290.0f, -60.0f));
    // The fractions are halves and quarters, which a float holds exactly at these sizes. That is
    // why the round trip can be compared for equality.
    const Vector2<float> points[] = {{0.0f, 0.0f}, {1234.5f, -77.25f}, {-5000.0f, 9000.0f}};
    for (const Vector2<float>& point : points)
    {
        EXPECT_EQ(camera.ScreenToWorld(camera.WorldToScreen(point)), point);
        EXPECT_EQ(camera.WorldToScreen(camera.ScreenToWorld(point)), point);
    }
}

TEST_F(CameraTest, WaypointCentresTheViewOnItsPoint)
{
    Camera& camera = BuildCamera();
    PostWaypoint(Vector2<float>(2000.0f, 1000.0f), true);
    EXPECT_TRUE(camera.myIsMoving);
    // The target is the way-point less half a screen: 2000 - 512 = 1488 and 1000 - 384 = 616.
    EXPECT_EQ(camera.myTarget, Vector2<float>(1488.0f, 616.0f));
    Frame(0.016f);
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_EQ(camera.WorldToScreen(Vector2<float>(2000.0f, 1000.0f)), HALF_SCREEN);
}

// A message with no fields at all counts as position (0, 0) at normal speed. The camera starts at
// (100, 100) so that a target taken from its current position would show up as a difference.
TEST_F(CameraTest, WaypointWithoutPositionCentresOnTheOrigin)
{
    Camera& camera = BuildCamera(Vector2<float>(100.0f, 100.0f));
    myPostMaster.Post(Message(CAMERA_WAYPOINT));
    myPostMaster.DeliverMessages();
    EXPECT_EQ(camera.myTarget, Vector2<float>(-512.0f, -384.0f));
    EXPECT_FALSE(camera.myFastMode);
}

TEST_F(CameraTest, UpdateClampsThePositionIntoTheBounds)
{
    struct Case
    {
        Vector2<float> myFrom;
        Vector2<float> myTo;
    };
    const Case cases[] = {
        {{-6000.0f, 0.0f}, {-5500.0f, 0.0f}},        {{6000.0f, 0.0f}, {5500.0f, 0.0f}},
        {{0.0f, -1000.0f}, {0.0f, -384.0f}},         {{0.0f, 20000.0f}, {0.0f, 11904.0f}},
        {{-9000.0f, -9000.0f}, {-5500.0f, -384.0f}}, {{5500.0f, 11904.0f}, {5500.0f, 11904.0f}},
        {{-123.0f, 456.0f}, {-123.0f, 456.0f}},
    };
    Camera& camera = BuildCamera();
    for (const Case& test : cases)
    {
        // The position is set directly on an idle camera, so it is the update alone that brings it
        // back. The cases cover each side, a corner where both axes are out, a point exactly on
        // the bounds and one inside, the last two staying as they are.
        camera.myPosition = test.myFrom;
        Frame(0.016f);
        EXPECT_EQ(camera.myPosition, test.myTo) << test.myFrom.x << ", " << test.myFrom.y;
    }
}

// A map of 4 columns and 3 rows of 128 x 64 tiles: from the first tile (0, 0), the columns run to
// (192, 96) and the rows to (-128, 64). The screen's centre is kept on that parallelogram.
TEST_F(CameraTest, ViewBoundsKeepTheScreensCentreOnTheMap)
{
    Camera& camera = BuildCamera();
    // A centre can be written as a share of the columns' vector plus a share of the rows' vector,
    // each from 0 to 1 on the map. For (160, 16) the shares are 0.5 and -0.5; with the second
    // raised to 0, half the columns' vector is left, which is the expected (96, 48).
    camera.SetViewBounds(Vector2<float>(0.0f, 0.0f), Vector2<float>(192.0f, 96.0f),
                         Vector2<float>(-128.0f, 64.0f));
    const Vector2<float> half(512.0f, 384.0f);
    struct Case
    {
        Vector2<float> myCentre;
        Vector2<float> myKept;
    };
    const Case cases[] = {
        {{20.0f, 60.0f}, {20.0f, 60.0f}},      // on the map: left as it is
        {{-1000.0f, -1000.0f}, {0.0f, 0.0f}},  // beyond the first tile
        {{2000.0f, 1000.0f}, {192.0f, 96.0f}}, // beyond the last column's end
        {{-6000.0f, 0.0f}, {-128.0f, 64.0f}},  // the old bounds' far left: the last row's start
        {{160.0f, 16.0f}, {96.0f, 48.0f}},     // past the columns' edge: onto it, along the rows
    };
    for (const Case& test : cases)
    {
        // The cases name the centre of the view, but the camera stores its top left corner, so
        // half a screen is taken off here and added again in the checks.
        camera.myPosition = test.myCentre - half;
        Frame(0.016f);
        EXPECT_NEAR(camera.myPosition.x + half.x, test.myKept.x, 0.01f)
            << test.myCentre.x << ", " << test.myCentre.y;
        EXPECT_NEAR(camera.myPosition.y + half.y, test.myKept.y, 0.01f)
            << test.myCentre.x << ", " << test.myCentre.y;
    }

    // Scrolling on and on at an edge ends on the map, and so does a way-point off it.
    for (int frame = 0; frame < 100; ++frame)
    {
        // Each round pushes 300 to the right and lets the update pull the centre back. It settles
        // on the columns' end at x 192, the rightmost point of the map.
        camera.Move(Vector2<float>(300.0f, 0.0f));
        Frame(0.016f);
    }
    EXPECT_NEAR(camera.myPosition.x + half.x, 192.0f, 0.01f);
    PostWaypoint(Vector2<float>(-20000.0f, 9000.0f));
    // The limit on frames makes a camera that never arrives fail the check below, where an open
    // loop would hang the test.
    for (int frame = 0; frame < 1000 && camera.myIsMoving; ++frame)
    {
        Frame(0.5f);
    }
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_NEAR(camera.myPosition.x + half.x, -128.0f, 0.01f);
    EXPECT_NEAR(camera.myPosition.y + half.y, 64.0f, 0.01f);
}

// A step covers the average of its old and new speed. The first half second goes from 100 to 200,
// so it moves (100 + 200) / 2 * 0.5 = 75; the next goes from 200 to 300 and moves 125. From 500 on
// the speed stays put and each step is 250.
TEST_F(CameraTest, LegAcceleratesFromMinimumToMaximumSpeed)
{
    Camera& camera = BuildCamera();
    // Far to the right, so that the leg is long enough to reach the top speed.
    PostWaypoint(Vector2<float>(5000.0f, 0.0f) + HALF_SCREEN);
    const float expectedSteps[] = {75.0f, 125.0f, 175.0f, 225.0f, 250.0f, 250.0f};
    const float expectedSpeeds[] = {200.0f, 300.0f, 400.0f, 500.0f, 500.0f, 500.0f};
    for (int step = 0; step < 6; ++step)
    {
        const float before = camera.myPosition.x;
        Frame(0.5f);
        EXPECT_FLOAT_EQ(camera.myPosition.x - before, expectedSteps[step]) << "step " << step;
        EXPECT_FLOAT_EQ(camera.mySpeed, expectedSpeeds[step]) << "step " << step;
        EXPECT_EQ(camera.myPosition.y, 0.0f);
    }
}

TEST_F(CameraTest, LongFrameTravelsOneSecondButWaitsItWhole)
{
    Camera& camera = BuildCamera();
    PostWaypoint(Vector2<float>(5000.0f, 0.0f) + HALF_SCREEN);
    Frame(3.0f);
    // One second from 100 toward 500 at 200 a second: speed 300, (100 + 300) / 2 pixels.
    EXPECT_FLOAT_EQ(camera.myPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(camera.mySpeed, 300.0f);

    // The fast way-point is reached within the frame, and the same frame's whole 3 seconds already
    // count against the wait: 5 - 3 = 2 are left. The next 3 seconds use those up. Only travel is
    // cut to one second per frame.
    PostWaypoint(Vector2<float>(0.0f, 0.0f) + HALF_SCREEN, true, 5.0f);
    Frame(3.0f);
    EXPECT_TRUE(camera.myIsWaiting);
    EXPECT_FLOAT_EQ(camera.myWaitTimer, 2.0f);
    Frame(3.0f);
    EXPECT_FALSE(camera.myIsWaiting);
    EXPECT_FALSE(camera.myIsMoving);
}

TEST_F(CameraTest, FastWaypointIsReachedInTheFirstUpdate)
{
    Camera& camera = BuildCamera();
    PostWaypoint(Vector2<float>(-5000.0f, 11000.0f) + HALF_SCREEN, true);
    Frame(0.001f);
    EXPECT_EQ(camera.myPosition, Vector2<float>(-5000.0f, 11000.0f));
    EXPECT_FALSE(camera.myIsMoving);
}

// The distance is checked at the start of an update, before the step. The first frame therefore
// ends 25 short and still moving, although that is within 30; the second puts the camera exactly
// on the way-point and doesn't take its step of 125.
TEST_F(CameraTest, SlowLegSnapsOntoItsWaypoint)
{
    CameraSettings settings;
    settings.mySnapDistance = 30.0f;
    // Must come before BuildCamera, since the camera reads the file only while it is built.
    WriteSettings(settings);
    Camera& camera = BuildCamera();
    PostWaypoint(Vector2<float>(100.0f, 0.0f) + HALF_SCREEN);
    Frame(0.5f); // 75 pixels: 25 short, within the snap distance
    EXPECT_FLOAT_EQ(camera.myPosition.x, 75.0f);
    EXPECT_TRUE(camera.myIsMoving);
    Frame(0.5f);
    EXPECT_EQ(camera.myPosition, Vector2<float>(100.0f, 0.0f));
    EXPECT_FALSE(camera.myIsMoving);
}

// A step that carries the camera past its way-point is taken back onto it by the next update,
// whatever the leg's direction; otherwise it would travel on forever and keep swallowing input.
TEST_F(CameraTest, OvershootingStepIsTakenBackOntoTheWaypoint)
{
    struct Case
    {
        const char* myName;
        Vector2<float> myLeg;
    };
    // Each axis gets 100 / sqrt(2), about 70.7, so the diagonal leg is 100 long like the straight
    // ones and the same step lengths hold for all cases.
    const float diagonal = 100.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"right", {100.0f, 0.0f}},
        {"left", {-100.0f, 0.0f}},
        {"down", {0.0f, 100.0f}},
        {"up", {0.0f, -100.0f}},
        {"down and to the left", {-diagonal, diagonal}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        Camera& camera = BuildCamera();
        PostWaypoint(test.myLeg + HALF_SCREEN);
        Frame(0.5f); // 75 pixels
        Frame(0.5f); // 125 more: 100 past the way-point
        // The distance beyond the way-point is measured as a length, so one expected value serves
        // each direction: 75 + 125 = 200 travelled on a leg of 100.
        const Vector2<float> past = camera.myPosition - test.myLeg;
        EXPECT_NEAR(std::sqrt(past.x * past.x + past.y * past.y), 100.0f, 1e-3f);
        // The overshoot isn't noticed in the frame that causes it, so the camera must still be
        // moving here. Otherwise the next frame would have nothing to correct.
        ASSERT_TRUE(camera.myIsMoving);
        Frame(0.5f);
        EXPECT_NEAR(camera.myPosition.x, test.myLeg.x, 1e-3f);
        EXPECT_NEAR(camera.myPosition.y, test.myLeg.y, 1e-3f);
        EXPECT_FALSE(camera.myIsMoving);
    }
}

// Long legs that are nearly straight, far out in the world, at a slow speed and a high frame rate:
// the short axis of a step is then below what a float can add to the position, and a camera that
// stepped axis by axis would sit beside its way-point for good, swallowing all input. It arrives,
// and never jumps further than one step.
TEST_F(CameraTest, LongNearlyStraightLegsArriveWithoutJumping)
{
    // At 200 a second and 60 frames a second a step is about 3.33 long. On the first leg, which
    // rises 1.2 over 10000, that is about 0.0004 in y. Floats near 10000 lie about 0.001 apart, so
    // adding so little rounds back to the same value.
    CameraSettings settings;
    settings.myMinSpeed = 100.0f;
    settings.myMaxSpeed = 200.0f;
    settings.myAcceleration = 100.0f;
    WriteSettings(settings);
    struct Case
    {
        const char* myName;
        Vector2<float> myFrom;
        Vector2<float> myTo;
    };
    const Case cases[] = {
        {"nearly horizontal, low on the map", {-5000.0f, 10000.0f}, {5000.0f, 10001.2f}},
        {"nearly horizontal, leftward", {5000.0f, 10001.2f}, {-5000.0f, 10000.0f}},
        {"nearly vertical, far right", {5000.0f, 0.0f}, {5001.2f, 11000.0f}},
        {"nearly vertical, upward", {-5001.2f, 11000.0f}, {-5000.0f, 0.0f}},
    };
    const float frameTime = 1.0f / 60.0f;
    // The small extra allows for rounding, as positions in the thousands can't hold a step's exact
    // length.
    const float longestStep = settings.myMaxSpeed * frameTime + 1e-2f;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        Camera& camera = BuildCamera(test.myFrom);
        PostWaypoint(test.myTo + HALF_SCREEN);
        // Taken from the camera and not from the case, because adding and removing half a screen
        // may round 10001.2 to a neighbouring float, and the arrival is compared for equality.
        const Vector2<float> target = camera.myTarget;
        int frames = 0;
        float longestJump = 0.0f;
        // The longest leg takes about 55 seconds, or some 3300 frames, so the limit is met only by
        // a camera that is stuck.
        while (camera.myIsMoving && frames < 20000)
        {
            const Vector2<float> before = camera.myPosition;
            Frame(frameTime);
            // Measures each frame's real movement, the final one onto the way-point included. A
            // camera that got there by one large leap would pass the arrival check but fail this
            // one.
            longestJump = std::max(longestJump, (camera.myPosition - before).Length());
            ++frames;
        }
        EXPECT_FALSE(camera.myIsMoving);
        EXPECT_EQ(camera.myPosition, target);
        EXPECT_LE(longestJump, longestStep);
    }
}

TEST_F(CameraTest, PathPostsArrivalThenLeavingAndTakesWaypointsInOrder)
{
    Camera& camera = BuildCamera();
    const GrowingArray<CameraWaypoint> path = MakePath({
        MakeWaypoint(Vector2<float>(1000.0f, 1000.0f), 0.0f, true, "a_in", "a_out"),
        MakeWaypoint(Vector2<float>(2000.0f, 1000.0f), 0.0f, true, "", ""),
        MakeWaypoint(Vector2<float>(3000.0f, 1000.0f), 1.0f, true, "c_in", "c_out"),
    });
    camera.SetPath(path);

    using Events = std::vector<std::pair<std::string, std::string>>;
    // With no wait, arrival and leaving fall in the same update, in that order. The next way-point
    // is left for the next frame, so even a fast path takes one frame per way-point.
    Frame(0.1f);
    EXPECT_EQ(myEvents.myEvents, (Events{{"a_in", "arrive"}, {"a_out", "leave"}}));
    EXPECT_EQ(camera.myPosition, Vector2<float>(1000.0f, 1000.0f) - HALF_SCREEN);
    Frame(0.1f); // empty ids post nothing
    EXPECT_EQ(myEvents.myEvents.size(), 2u);
    EXPECT_EQ(camera.myPosition, Vector2<float>(2000.0f, 1000.0f) - HALF_SCREEN);
    Frame(0.1f); // arrives and starts waiting: the leaving event waits too
    EXPECT_EQ(myEvents.myEvents, (Events{{"a_in", "arrive"}, {"a_out", "leave"}, {"c_in", "arrive"}}));
    EXPECT_TRUE(camera.myIsWaiting);
    // The frame of arrival already used 0.1 of the 1 second wait. This one leaves 0.4, so nothing
    // is posted yet; the next one takes the timer below zero and posts the leaving event.
    Frame(0.5f);
    EXPECT_EQ(myEvents.myEvents.size(), 3u);
    Frame(0.5f);
    EXPECT_EQ(myEvents.myEvents.back(), (std::pair<std::string, std::string>("c_out", "leave")));
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_EQ(camera.myWaypoints.Count(), 0);
}

// A posted way-point drops the whole path, the current leg included. The speed had grown to 200 in
// the first frame and starts again at the minimum of 100. No event is posted for the dropped
// way-points, neither arrival nor leaving.
TEST_F(CameraTest, NewWaypointWhileTravellingReplacesTheRestOfThePath)
{
    Camera& camera = BuildCamera();
    const GrowingArray<CameraWaypoint> path = MakePath({
        MakeWaypoint(Vector2<float>(3000.0f, 384.0f), 0.0f, false, "a_in", "a_out"),
        MakeWaypoint(Vector2<float>(4000.0f, 384.0f), 0.0f, false, "b_in", "b_out"),
    });
    camera.SetPath(path);
    Frame(0.5f);
    PostWaypoint(Vector2<float>(-1000.0f, 0.0f) + HALF_SCREEN, true);
    EXPECT_EQ(camera.myWaypoints.Count(), 1);
    EXPECT_FLOAT_EQ(camera.mySpeed, 100.0f);
    Frame(0.1f);
    EXPECT_EQ(camera.myPosition, Vector2<float>(-1000.0f, 0.0f));
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_TRUE(myEvents.myEvents.empty());
}

TEST_F(CameraTest, InputIsSwallowedWhileTravellingAndWaiting)
{
    Camera& camera = BuildCamera();
    Listener menuButtons; // served before the camera
    Listener scene;       // served after it
    for (int type : {MOUSE_CLICK, KEY_PRESSED})
    {
        myPostMaster.myPostLists[type].Subscribe(&menuButtons, 1);
        myPostMaster.myPostLists[type].Subscribe(&scene, 8);
    }

    PostInput();
    EXPECT_EQ(scene.myTypes.size(), 2u);

    PostWaypoint(Vector2<float>(1000.0f, 0.0f) + HALF_SCREEN, false, 1.0f);
    PostInput(); // travelling
    Frame(0.5f);
    PostInput();
    // The target is x 1000, so 999.5 lies within the snap distance of 1 and the next update
    // arrives without travelling the rest of the leg.
    camera.myPosition.x = 999.5f; // next update arrives and waits
    Frame(0.1f);
    ASSERT_TRUE(camera.myIsWaiting);
    PostInput(); // waiting
    // Four rounds of input were posted: one idle, two travelling and one waiting. The listener
    // before the camera has all four, while the scene still has only the click and key of the idle
    // round.
    EXPECT_EQ(menuButtons.CountOf(MOUSE_CLICK), 4);
    EXPECT_EQ(menuButtons.CountOf(KEY_PRESSED), 4);
    EXPECT_EQ(scene.myTypes.size(), 2u);

    Frame(1.0f);
    ASSERT_FALSE(camera.myIsMoving);
    PostInput();
    EXPECT_EQ(scene.CountOf(MOUSE_CLICK), 2);
    EXPECT_EQ(scene.CountOf(KEY_PRESSED), 2);

    // These listeners are local to the test and TearDown doesn't know them, so they must leave the
    // lists before they go out of scope.
    for (int type : {MOUSE_CLICK, KEY_PRESSED})
    {
        myPostMaster.myPostLists[type].Unsubscribe(&menuButtons);
        myPostMaster.myPostLists[type].Unsubscribe(&scene);
    }
}

// The menu buttons (1) are served before the camera; the sliders (3), the pause menu (4), the
// buttons and portraits (6) and the scene (8) after it.
TEST_F(CameraTest, WhileTravellingOnlyTheFirstPriorityGetsInput)
{
    struct Case
    {
        int myPriority;
        bool mySeesInputWhileTravelling;
    };
    const Case cases[] = {{1, true}, {3, false}, {4, false}, {6, false}, {8, false}};
    BuildCamera();
    // The post master keeps plain pointers to its subscribers. Holding each listener through its
    // own pointer keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (const Case& test : cases)
    {
        listeners.push_back(std::make_unique<Listener>());
        for (int type : {MOUSE_CLICK, KEY_PRESSED})
        {
            myPostMaster.myPostLists[type].Subscribe(listeners.back().get(), test.myPriority);
        }
    }

    PostWaypoint(Vector2<float>(3000.0f, 0.0f) + HALF_SCREEN);
    PostInput();
    for (size_t i = 0; i < listeners.size(); ++i)
    {
        SCOPED_TRACE(cases[i].myPriority);
        const int expected = cases[i].mySeesInputWhileTravelling ? 1 : 0;
        EXPECT_EQ(listeners[i]->CountOf(MOUSE_CLICK), expected);
        EXPECT_EQ(listeners[i]->CountOf(KEY_PRESSED), expected);
    }

    for (const auto& listener : listeners)
    {
        for (int type : {MOUSE_CLICK, KEY_PRESSED})
        {
            myPostMaster.myPostLists[type].Unsubscribe(listener.get());
        }
    }
}

// The camera is destroyed in mid-travel, when it would swallow input. The click reaching the scene
// and the two empty lists show that its destructor takes it off the lists. Frame can't be called
// after the reset, since it goes through myCamera.
TEST_F(CameraTest, DestroyedCameraNoLongerHoldsInputBack)
{
    BuildCamera();
    Listener scene;
    myPostMaster.myPostLists[MOUSE_CLICK].Subscribe(&scene, 8);
    PostWaypoint(Vector2<float>(3000.0f, 0.0f));
    myCamera.reset();
    PostInput();
    EXPECT_EQ(scene.CountOf(MOUSE_CLICK), 1);
    EXPECT_EQ(myPostMaster.myPostLists[CAMERA_WAYPOINT].Count(), 0);
    EXPECT_EQ(myPostMaster.myPostLists[KEY_PRESSED].Count(), 0);
    myPostMaster.myPostLists[MOUSE_CLICK].Unsubscribe(&scene);
}

// Move acts at once, without an update, but does nothing during a leg or a wait. Both states are
// tried, as they are separate flags; the 2 second wait is long enough to outlast the frame of 0.1.
TEST_F(CameraTest, MoveScrollsOnlyWhileIdle)
{
    Camera& camera = BuildCamera();
    camera.Move(Vector2<float>(10.0f, -5.0f));
    EXPECT_EQ(camera.myPosition, Vector2<float>(10.0f, -5.0f));

    PostWaypoint(Vector2<float>(3000.0f, 0.0f));
    const Vector2<float> travelling = camera.myPosition;
    camera.Move(Vector2<float>(100.0f, 100.0f));
    EXPECT_EQ(camera.myPosition, travelling);

    PostWaypoint(Vector2<float>(0.0f, 0.0f), true, 2.0f);
    Frame(0.1f);
    ASSERT_TRUE(camera.myIsWaiting);
    const Vector2<float> waiting = camera.myPosition;
    camera.Move(Vector2<float>(100.0f, 100.0f));
    EXPECT_EQ(camera.myPosition, waiting);
}

// The leg is cut off after its first step, 75 along, and the camera stays there: it neither
// finishes the leg nor returns.
TEST_F(CameraTest, EmptyPathStopsTheCameraWhereItIs)
{
    Camera& camera = BuildCamera();
    PostWaypoint(Vector2<float>(3000.0f, 0.0f) + HALF_SCREEN);
    Frame(0.5f);
    const Vector2<float> stopped = camera.myPosition;
    const GrowingArray<CameraWaypoint> empty = MakePath({});
    camera.SetPath(empty);
    EXPECT_FALSE(camera.myIsMoving);
    Frame(0.5f);
    EXPECT_EQ(camera.myPosition, stopped);
    camera.SetPath(empty); // and on an idle camera nothing happens at all
    Frame(0.5f);
    EXPECT_EQ(camera.myPosition, stopped);
    EXPECT_FALSE(camera.myIsMoving);
}

// The world's edge: a way-point beyond the bounds is travelled to as far as the bounds allow.
TEST_F(CameraTest, WaypointBeyondTheBoundsStillArrives)
{
    Camera& camera = BuildCamera();
    Listener scene;
    myPostMaster.myPostLists[MOUSE_CLICK].Subscribe(&scene, 8);
    const Vector2<float> outside[] = {{20000.0f, 0.0f}, {-20000.0f, -5000.0f}, {0.0f, 40000.0f}};
    for (const Vector2<float>& point : outside)
    {
        PostWaypoint(point);
        // Targets such as x 20000 - 512 = 19488 lie far outside the limit of 5500, so the camera
        // can never stand on them. Counting frames turns a leg that doesn't end into a failed
        // check.
        int frames = 0;
        while (camera.myIsMoving && frames < 1000)
        {
            Frame(0.5f);
            ++frames;
        }
        EXPECT_FALSE(camera.myIsMoving) << point.x << ", " << point.y;
        EXPECT_GE(camera.myPosition.x, camera.myMinBounds.x);
        EXPECT_LE(camera.myPosition.x, camera.myMaxBounds.x);
        EXPECT_GE(camera.myPosition.y, camera.myMinBounds.y);
        EXPECT_LE(camera.myPosition.y, camera.myMaxBounds.y);
    }
    // Input is the lasting sign of a finished leg: a camera that still counted as travelling would
    // keep this click from the scene.
    PostInput();
    EXPECT_EQ(scene.CountOf(MOUSE_CLICK), 1);
    myPostMaster.myPostLists[MOUSE_CLICK].Unsubscribe(&scene);
}

// An empty path given while the camera waits leaves the wait to run out with nothing to leave.
TEST_F(CameraTest, EmptyPathDuringAWaitEndsLikeAFinishedPath)
{
    Camera& camera = BuildCamera();
    const GrowingArray<CameraWaypoint> path = MakePath({
        MakeWaypoint(Vector2<float>(1000.0f, 1000.0f), 1.0f, true, "a_in", "a_out"),
    });
    camera.SetPath(path);
    Frame(0.1f);
    ASSERT_TRUE(camera.myIsWaiting);

    const GrowingArray<CameraWaypoint> empty = MakePath({});
    camera.SetPath(empty);
    EXPECT_EQ(camera.myWaypoints.Count(), 0);
    // The wait has 0.9 seconds left, so this frame ends it. The list is empty by then, so "a_out"
    // isn't posted and the camera goes idle.
    Frame(2.0f);
    EXPECT_FALSE(camera.myIsWaiting);
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_EQ(myEvents.myEvents.size(), 1u); // the arrival only

    // The camera is usable again afterwards.
    PostWaypoint(Vector2<float>(0.0f, 0.0f) + HALF_SCREEN, true);
    Frame(0.1f);
    EXPECT_EQ(camera.myPosition, Vector2<float>(0.0f, 0.0f));
    EXPECT_FALSE(camera.myIsMoving);
}

// A path given during a wait replaces the list but not the wait: when the wait runs out, the
// leaving step and the removal fall on the new path's first way-point, and travel goes on from
// the one after it.
TEST_F(CameraTest, PathGivenDuringAWaitLeavesItsFirstWaypointWhenTheWaitEnds)
{
    Camera& camera = BuildCamera();
    PostWaypoint(Vector2<float>(0.0f, 0.0f) + HALF_SCREEN, true, 1.0f);
    Frame(0.1f);
    ASSERT_TRUE(camera.myIsWaiting);

    const GrowingArray<CameraWaypoint> path = MakePath({
        MakeWaypoint(Vector2<float>(1000.0f, 1000.0f), 0.0f, true, "b_in", "b_out"),
        MakeWaypoint(Vector2<float>(2000.0f, 1000.0f), 0.0f, true, "c_in", "c_out"),
    });
    camera.SetPath(path);
    EXPECT_TRUE(camera.myIsWaiting);
    // The wait of 1 second stands at 0.9 after the arrival frame and at 0.4 after this one. The
    // next frame ends it, which posts "b_out" although the camera never travelled to that
    // way-point and "b_in" was never posted.
    Frame(0.5f);
    EXPECT_TRUE(myEvents.myEvents.empty());
    EXPECT_EQ(camera.myPosition, Vector2<float>(0.0f, 0.0f));
    Frame(0.5f);
    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(myEvents.myEvents, (Events{{"b_out", "leave"}}));
    Frame(0.1f);
    EXPECT_EQ(myEvents.myEvents, (Events{{"b_out", "leave"}, {"c_in", "arrive"}, {"c_out", "leave"}}));
    EXPECT_FALSE(camera.myIsMoving);
    EXPECT_EQ(camera.myWaypoints.Count(), 0);
    EXPECT_EQ(camera.myPosition, Vector2<float>(2000.0f, 1000.0f) - HALF_SCREEN);
}

// Only ranges are checked, so the game's own values can be tuned freely. The minimum speed must be
// above zero here, which is stricter than the camera itself, as it accepts a start from rest if
// there is acceleration.
TEST(CameraSettingsFile, BundledSettingsGiveAUsableCamera)
{
    const std::filesystem::path workDir = std::filesystem::current_path();
    // The settings path is relative, so the game's folder has to be current while the constructor
    // runs. It is switched back before the checks.
    std::filesystem::current_path(GAME_DIR);
    PostMaster postMaster;
    Camera camera(&postMaster, Vector2<float>(), Vector2<float>(), SCREEN);
    std::filesystem::current_path(workDir);
    EXPECT_GT(camera.myMinSpeed, 0.0f);
    EXPECT_GE(camera.myMaxSpeed, camera.myMinSpeed);
    EXPECT_GE(camera.myAcceleration, 0.0f);
    EXPECT_GT(camera.mySnapDistance, 0.0f);
}

// Building the camera is enough to read and check the settings. As a function it gives
// EXPECT_DEATH a single call, and where the settings are usable the camera is simply destroyed
// again.
void BuildAndDrop(PostMaster& aPostMaster)
{
    Camera camera(&aPostMaster, Vector2<float>(), Vector2<float>(), SCREEN);
}

TEST(CameraDeathTest, MissingSettingsStopTheProgram)
{
    // In this style each death check starts the test program anew and runs this test from its
    // beginning up to that check. The steps before a check are thus repeated in the child process
    // and must give the same files there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EnterOwnFolder();
    PostMaster postMaster;
    EXPECT_DEATH(BuildAndDrop(postMaster), "Could not open file \\[");

    // Each broken file lacks just one thing, here the snap distance and below the minimum speed,
    // so the message can be tied to the missing value.
    WriteSettingsFile(
        "<settings>\n<acceleration value=\"1\" />\n<speed max=\"2\" min=\"1\" />\n</settings>\n");
    EXPECT_DEATH(BuildAndDrop(postMaster), "Could not find attribute \\[snap-distance\\] in \\[settings\\]");

    WriteSettingsFile("<settings>\n<acceleration value=\"1\" />\n<snap-distance value=\"1\" />\n"
                      "<speed max=\"2\" />\n</settings>\n");
    EXPECT_DEATH(BuildAndDrop(postMaster), "Could not find name \\[min\\] in \\[speed\\] in \\[settings\\]");

    // Values the camera could never arrive with.
    const struct
    {
        CameraSettings mySettings;
        // A pattern for the expected error output. An empty one marks settings that must be
        // accepted: a minimum speed of 0 is fine with an acceleration of 200, but not with 0,
        // where the camera would stay at rest.
        const char* myMessage;
    } unusable[] = {
        {{200.0f, 1.0f, 500.0f, 0.0f}, ""},
        {{0.0f, 1.0f, 500.0f, 0.0f}, "never move the camera"},
        {{200.0f, 1.0f, 0.0f, 100.0f}, "never move the camera"},
        {{-1.0f, 1.0f, 500.0f, 100.0f},
         "Bad value \\[-1.0+\\] of \\[acceleration\\] in \\[settings\\] in \\[Data.camerasettings.xml\\]"},
        {{200.0f, -2.0f, 500.0f, 100.0f}, "Bad value \\[-2.0+\\] of \\[snap-distance\\] in"},
        {{200.0f, 1.0f, 500.0f, -5.0f}, "Bad value \\[-5.0+\\] of attribute \\[min\\] of \\[speed\\] in"},
    };
    for (const auto& test : unusable)
    {
        WriteSettings(test.mySettings);
        // The accepted case runs in this process without a death check, and returning normally is
        // its pass. It needs its own branch because EXPECT_DEATH fails when the statement
        // survives.
        if (*test.myMessage == '\0')
        {
            BuildAndDrop(postMaster); // no start speed, but it gains speed
            continue;
        }
        EXPECT_DEATH(BuildAndDrop(postMaster), test.myMessage);
    }

    // The file opens and has its root element, so this reaches the search for the settings
    // element, a later failure than the missing file at the start.
    WriteSettingsFile("<other />\n");
    EXPECT_DEATH(BuildAndDrop(postMaster), "Could not find element \\[settings\\]");
    std::filesystem::current_path(TEST_WORK_DIR);
}
} // namespace
