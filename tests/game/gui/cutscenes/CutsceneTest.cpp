// Cutscenes from their files, frame by frame with fixed frame times: what the loader reads and
// refuses, the clock, the pictures appearing, gliding, arriving and leaving, the music and the
// sound cues at their times, and what a frame draws.
#include "cutscenes/Cutscene.h"
#include "FactoryWrapper.h"
#include "FrontEndWorld.h"
#include "cutscenes/CutsceneFactory.h"
#include "cutscenes/CutsceneObject.h"

#include "WarningRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::FrontEndWorld;

// The music and the three cues are separate files, so the order of the played paths shows which
// sound played when.
const std::string MUSIC = "Data\\Sounds\\music\\cutscene.mp3";
const std::string CUE_A = "Data\\Sounds\\cues\\a.wav";
const std::string CUE_B = "Data\\Sounds\\cues\\b.wav";
const std::string CUE_C = "Data\\Sounds\\cues\\c.wav";
const std::string IMAGE = "Data\\Scenes\\Cutscenes\\picture.dds";
const std::string FILE_PATH = "Data\\Scenes\\Cutscenes\\test.xml";

// One picture as the tests describe it. Left at its defaults it stays at the origin, is due from
// clock 0 and has a removal time later than the scenes that use the default, so a test sets just
// the values it is about.
struct ObjectData
{
    float myStartX = 0.0f, myStartY = 0.0f, myEndX = 0.0f, myEndY = 0.0f;
    float myStartSpeed = 0.0f, myMaxSpeed = 0.0f, myAcceleration = 0.0f;
    // All three are times on the cutscene's clock, not lengths counted from one another: with 1.0,
    // 1.5 and 3.0 the picture is still for half a second and gone at 3.0.
    float myActivation = 0.0f, myMovementStart = 0.0f, myRemoval = 100.0f;
    // Reaches the render list unchanged as the depth: the default of 10 is drawn at depth 10.
    int myZ = 10;
    std::string mySprite = IMAGE;
};

// std::to_string writes six decimals and no exponent, so even 1e9f stands in the file as
// 1000000000.000000.
std::string Value(const char* aElement, float aValue)
{
    return std::string("<") + aElement + " value=\"" + std::to_string(aValue) + "\"/>";
}

// Writes every element, because the loader stops the program over a missing one, as the case of
// the object without a z-value shows.
std::string ObjectXml(const ObjectData& aObject)
{
    return "<object><sprite path=\"" + aObject.mySprite + "\"/><z-value value=\"" +
           std::to_string(aObject.myZ) + "\"/><start-position x=\"" + std::to_string(aObject.myStartX) +
           "\" y=\"" + std::to_string(aObject.myStartY) + "\"/><end-position x=\"" +
           std::to_string(aObject.myEndX) + "\" y=\"" + std::to_string(aObject.myEndY) + "\"/>" +
           Value("start-speed", aObject.myStartSpeed) + Value("max-speed", aObject.myMaxSpeed) +
           Value("acceleration", aObject.myAcceleration) +
           Value("total-cutscene-time-for-activation", aObject.myActivation) +
           Value("total-cutscene-time-for-movement-to-start", aObject.myMovementStart) +
           Value("total-cutscene-time-for-removal", aObject.myRemoval) + "</object>";
}

// The cue's own element and the one inside it that holds the path are both called sound; the
// activation time is a sibling of the inner one.
std::string CueXml(float aTime, const std::string& aPath)
{
    return "<sound>" + Value("total-cutscene-time-for-activation", aTime) + "<sound path=\"" + aPath +
           "\"/></sound>";
}

// Wraps objects and cues, in the order given by aBody, into a file with a single cutscene. The
// music comes before the body, and the sounds are loaded in that order too.
std::string CutsceneXml(float aDuration, const std::string& aBody, const std::string& aMusic = MUSIC,
                        const std::string& aId = "intro")
{
    return "<?xml version=\"1.0\" ?><Global><cutscenes><cutscene><cutscene-id id=\"" + aId +
           "\"/><cutscene-duration seconds=\"" + std::to_string(aDuration) + "\"/><background-music path=\"" +
           aMusic + "\"/>" + aBody + "</cutscene></cutscenes></Global>";
}

class CutsceneTest : public ::testing::Test
{
protected:
    // Writes files but builds no world. Load does that on first use, which lets a test build it
    // earlier and load sounds of its own before the cutscene is read.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        for (const std::string& sound : {MUSIC, CUE_A, CUE_B, CUE_C})
        {
            FrontEndWorld::WriteSound(sound);
        }
        FrontEndWorld::WriteImage(IMAGE, 32, 16);
    }

    // The cutscene goes while the world whose sprites and sounds it uses is still whole.
    void TearDown() override { myCutscene.reset(); }

    // Writes the text to the one test file and replaces any cutscene loaded before. The returned
    // pointer stays owned by the fixture and is good until the next Load or the end of the test.
    Cutscene* Load(const std::string& aXml)
    {
        FrontEndWorld::WriteText(FILE_PATH, aXml);
        if (!myWorld.myContext)
        {
            myWorld.Build();
        }
        myCutscene.reset(myWorld.myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(FILE_PATH));
        return myCutscene.get();
    }

    // Looks the object up again on each call. Removed objects leave the list and later ones move
    // up, so an index or a reference should not be carried over a frame.
    CutsceneObject& Object(int aIndex) { return *myCutscene->GetObjects()[aIndex]; }

    // One frame as the frame loop runs a pushed cutscene: update, then drawing unless it ended.
    bool Frame(float aDeltaTime)
    {
        // Emptied first, so that what a test finds in the list was drawn by this frame alone.
        myWorld.FillBuffer().RemoveAll();
        const bool running = myCutscene->Update(aDeltaTime);
        if (running)
        {
            myCutscene->Render();
        }
        // Delivered after every frame, so a sound request that had gone through the post office
        // would show up in the sound log.
        myWorld.myPostMaster->DeliverMessages();
        return running;
    }

    FrontEndWorld myWorld;
    // Declared after myWorld and so destroyed before it, even without the reset in TearDown.
    std::unique_ptr<Cutscene> myCutscene;
};

// Objects and cues are mixed in the file but end up in two lists, each in file order. The second
// cutscene has no duration or music, which would be fatal if it were read, so loading at all shows
// that reading stops after the first.
TEST_F(CutsceneTest, ReadsTheFirstCutsceneOfItsFile)
{
    ObjectData first;
    // From (10, 20) to (40, 60) is 30 across and 40 down, so the distance to go is exactly 50.
    first.myStartX = 10.0f;
    first.myStartY = 20.0f;
    first.myEndX = 40.0f;
    first.myEndY = 60.0f;
    first.myZ = 7;
    ObjectData second;
    second.myZ = -3;
    Load("<?xml version=\"1.0\" ?><Global><cutscenes><cutscene><cutscene-id id=\"credits\"/>"
         "<cutscene-duration s=\"12.5\"/><background-music path=\"" +
         MUSIC + "\"/>" + ObjectXml(first) + CueXml(1.0f, CUE_A) + ObjectXml(second) + CueXml(2.0f, CUE_B) +
         "</cutscene><cutscene><cutscene-id id=\"ignored\"/></cutscene></cutscenes></Global>");
    EXPECT_EQ(myCutscene->GetId(), "credits");
    EXPECT_FLOAT_EQ(myCutscene->GetDuration(), 12.5f);
    EXPECT_FLOAT_EQ(myCutscene->GetClock(), 0.0f);
    EXPECT_FALSE(myCutscene->HasStarted());
    EXPECT_EQ(myCutscene->GetBackgroundMusic(), MUSIC);
    EXPECT_TRUE(myCutscene->GetMusicToResume().empty());
    ASSERT_EQ(myCutscene->GetObjects().Count(), 2);
    EXPECT_EQ(Object(0).GetZValue(), 7);
    EXPECT_EQ(Object(1).GetZValue(), -3);
    EXPECT_EQ(Object(0).GetPosition(), Vector2<float>(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(Object(0).GetRemainingDistance(), 50.0f);
    EXPECT_EQ(Object(0).GetStage(), CutsceneObject::STAGE_WAITING);
    // Compares pointers: the object holds the very sprite the sprite manager hands out for that
    // path, not one of its own.
    EXPECT_EQ(Object(0).GetSprite(), myWorld.mySprites->GetSprite(IMAGE, false));
    ASSERT_EQ(myCutscene->GetSoundCues().Count(), 2);
    EXPECT_EQ(myCutscene->GetSoundCues()[0].myPath, CUE_A);
    EXPECT_FLOAT_EQ(myCutscene->GetSoundCues()[1].myTime, 2.0f);
    // The music loops, the cues do not; everything is loaded while the file is read.
    const std::vector<RecordedSoundCall> created = myWorld.CreatedSounds();
    // Ends the test if the count is off, because the entries are read by index below. The order is
    // the music first, then the cues as they stand in the file.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0].myPath, MUSIC);
    EXPECT_TRUE(created[0].myMode & FMOD_LOOP_NORMAL);
    EXPECT_EQ(created[1].myPath, CUE_A);
    EXPECT_FALSE(created[1].myMode & FMOD_LOOP_NORMAL);
    EXPECT_EQ(created[2].myPath, CUE_B);
}

// The first update spends its whole frame time on starting the music: 0.5 seconds pass and the
// clock stays at 0. The second update is the first to move the clock and look at objects and cues.
TEST_F(CutsceneTest, FirstUpdateOnlyStartsTheMusicEvenWhileThePostOfficeIsLocked)
{
    ObjectData object;
    Load(CutsceneXml(5.0f, ObjectXml(object) + CueXml(0.0f, CUE_A)));
    // Locked for both frames. Music and cues must play all the same, which they can because the
    // cutscene calls the sound manager itself.
    myWorld.myPostMaster->myIsLocked = true;
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_TRUE(myCutscene->HasStarted());
    EXPECT_FLOAT_EQ(myCutscene->GetClock(), 0.0f);
    EXPECT_EQ(Object(0).GetStage(), CutsceneObject::STAGE_WAITING) << "no object is looked at";
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC}));
    EXPECT_TRUE(myWorld.ItemsOf(Object(0).GetSprite()).empty());
    // A cue at time 0 plays on the second update, straight to the sound manager.
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC, CUE_A}));
    EXPECT_TRUE(myWorld.mySoundLog.myEntries.empty()) << "nothing went through the post office";
    EXPECT_EQ(myWorld.myPostMaster->GetNrOfQueuedMessages(), 0);
}

// Played cues leave the list, so none can sound twice. The expected order of the sounds comes from
// the list and not from the cue times.
TEST_F(CutsceneTest, CuesPlayOnceTheClockReachesThemAndNeverAtOrAfterTheEnd)
{
    Load(CutsceneXml(2.0f, CueXml(0.5f, CUE_A) + CueXml(1.5f, CUE_B) + CueXml(1.0f, CUE_C) +
                               CueXml(2.0f, CUE_A) + CueXml(3.0f, CUE_B)));
    EXPECT_TRUE(Frame(0.25f));
    EXPECT_TRUE(Frame(0.25f)); // clock 0.25
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC}));
    EXPECT_TRUE(Frame(0.25f)); // 0.5: the first cue, exactly at its time
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC, CUE_A}));
    // One long frame reaches two cues; they play walking the list from its end.
    EXPECT_TRUE(Frame(1.0f)); // 1.5
    // B at 1.5 stands before C at 1.0 in the file. Going from the end meets C first, so C plays
    // before B; the times of the two have no say in it.
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC, CUE_A, CUE_C, CUE_B}));
    // Those left are the cues at 2.0 and 3.0, which the clock has not reached.
    EXPECT_EQ(myCutscene->GetSoundCues().Count(), 2);
    // The clock is now 2.0, equal to the duration. The end is decided before the cues are looked
    // at, so the cue at 2.0 is dropped with the one at 3.0.
    EXPECT_FALSE(Frame(0.5f)) << "the clock reached the duration";
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC, CUE_A, CUE_C, CUE_B}))
        << "a cue at or after the duration never plays";
    EXPECT_EQ(myWorld.StoppedPaths(), std::vector<std::string>({MUSIC}));
}

TEST_F(CutsceneTest, EndStopsItsMusicFirstAndThenResumesTheInterruptedMusic)
{
    const std::string levelMusic = FrontEndWorld::WriteSound("Data\\Sounds\\music\\scene.mp3");
    Load(CutsceneXml(1.0f, ""));
    // The cutscene file names just its own music, so the one to resume has to be loaded
    // separately, as a running level would have done.
    myWorld.mySounds->LoadSound(levelMusic, true);
    myCutscene->SetMusicToResume(levelMusic);
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_TRUE(Frame(0.5f));
    // Forgets the calls that started the cutscene's music, so that exactly the two calls of the
    // ending frame remain and their order can be checked.
    myWorld.mySoundSystem->ClearCalls();
    EXPECT_FALSE(Frame(0.5f));
    const std::vector<RecordedSoundCall> calls = myWorld.mySoundSystem->GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].myKind, RecordedSoundCall::STOP_CHANNEL);
    EXPECT_EQ(calls[0].myPath, MUSIC);
    EXPECT_EQ(calls[1].myKind, RecordedSoundCall::PLAY_SOUND);
    EXPECT_EQ(calls[1].myPath, levelMusic);
}

// Even with no duration the first update starts the music and returns true. The end comes on the
// second, where clock 0 has reached duration 0, and again before a cue at the same time can play.
TEST_F(CutsceneTest, ZeroDurationEndsOnTheSecondUpdate)
{
    Load(CutsceneXml(0.0f, CueXml(0.0f, CUE_A)));
    EXPECT_TRUE(Frame(0.0f));
    EXPECT_FALSE(Frame(0.0f));
    EXPECT_EQ(myWorld.PlayedPaths(), std::vector<std::string>({MUSIC}));
}

TEST_F(CutsceneTest, PictureAppearsGlidesArrivesAndLeavesOnTheClock)
{
    // 100 pixels to the right, starting at 50 px/s, +100 px/s each second, at most 150 px/s.
    ObjectData object;
    // At clock 1.5 the speed goes from 50 to 100 and the step is 100 * 0.5 = 50 pixels. At 2.0 it
    // goes to 150, whose step of 75 would lead to 125, so the picture is put on its end at 100.
    object.myEndX = 100.0f;
    object.myStartSpeed = 50.0f;
    object.myMaxSpeed = 150.0f;
    object.myAcceleration = 100.0f;
    object.myActivation = 1.0f;
    object.myMovementStart = 1.5f;
    object.myRemoval = 3.0f;
    Load(CutsceneXml(10.0f, ObjectXml(object)));
    // Fetched before the frames run, because the object is gone by the last step while its sprite
    // is still needed to ask what was drawn.
    hgeSprite* sprite = Object(0).GetSprite();
    // What must hold after a frame. A stage of -1 is this table's own mark for an object no longer
    // in the list. Stage 1 covers both the visible picture waiting to move and the gliding one.
    struct Step
    {
        float myClock;
        int myStage;
        float myX;
        float mySpeed;
        bool myDrawn;
    };
    // Frames of 0.5 s after the starting one.
    const std::vector<Step> steps = {
        {0.5f, 0, 0.0f, 50.0f, false},   // waiting
        {1.0f, 1, 0.0f, 50.0f, true},    // visible in the frame the clock reaches its time
        {1.5f, 1, 50.0f, 100.0f, true},  // moving from its start time: speed first, then step
        {2.0f, 2, 100.0f, 150.0f, true}, // 75 more would pass the end: it rests there
        {2.5f, 2, 100.0f, 150.0f, true}, // at rest
        {3.0f, -1, 0.0f, 0.0f, false},   // removed at its removal time
    };
    EXPECT_TRUE(Frame(0.5f));
    for (const Step& step : steps)
    {
        EXPECT_TRUE(Frame(0.5f)) << step.myClock;
        EXPECT_FLOAT_EQ(myCutscene->GetClock(), step.myClock);
        if (step.myStage < 0)
        {
            EXPECT_EQ(myCutscene->GetObjects().Count(), 0) << step.myClock;
            EXPECT_TRUE(myWorld.ItemsOf(sprite).empty()) << step.myClock;
            continue;
        }
        // Ends the test if the object is missing, since Object(0) would otherwise reach into an
        // empty list.
        ASSERT_EQ(myCutscene->GetObjects().Count(), 1) << step.myClock;
        EXPECT_EQ(Object(0).GetStage(), step.myStage) << step.myClock;
        EXPECT_FLOAT_EQ(Object(0).GetPosition().x, step.myX) << step.myClock;
        EXPECT_FLOAT_EQ(Object(0).GetSpeed(), step.mySpeed) << step.myClock;
        const std::vector<RenderObject> items = myWorld.ItemsOf(sprite);
        ASSERT_EQ(items.size(), step.myDrawn ? 1u : 0u) << step.myClock;
        if (step.myDrawn)
        {
            EXPECT_FLOAT_EQ(items[0].myPosition.x, step.myX);
            EXPECT_EQ(items[0].myDepth, 10);
            EXPECT_EQ(items[0].myColour, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(items[0].myScale, 1.0f);
            EXPECT_FLOAT_EQ(items[0].myRotation, 0.0f);
        }
    }
}

// A picture that fails to load costs a warning and not the program, unlike a sound that is
// missing. The object stays in the list with a null sprite and goes through its times as usual.
TEST_F(CutsceneTest, APictureThatDoesNotLoadKeepsItsTimesAndDrawsNothing)
{
    ObjectData object;
    object.mySprite = "Data\\Scenes\\Cutscenes\\nothing.dds";
    object.myActivation = 0.5f;
    object.myRemoval = 2.0f;
    // Must exist before Load, because the warning comes while the file is read.
    WarningRecorder warnings;
    Load(CutsceneXml(3.0f, ObjectXml(object)));
    EXPECT_EQ(warnings.CountContaining({"picture [", "nothing.dds]: ", "\nNamed by attribute ",
                                        "of [sprite] in [object] in [", "test.xml], line "}),
              1);
    ASSERT_EQ(myCutscene->GetObjects().Count(), 1);
    EXPECT_EQ(Object(0).GetSprite(), nullptr);
    // The clock stands at 0, 0.5 and 1.0 after these frames. From 0.5 on the object is active, so
    // this also covers drawing with a null sprite.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_TRUE(Frame(0.5f));
        EXPECT_EQ(myWorld.FillBuffer().Count(), 0) << frame;
    }
    EXPECT_TRUE(Frame(0.5f));
    // The clock reaches the removal time of 2.0 here, a second before the cutscene itself ends.
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_EQ(myCutscene->GetObjects().Count(), 0) << "taken away at its removal time all the same";
}

// The slow picture needs 100 seconds for its way and is removed at clock 1.0 in mid-movement.
// Removal counts for objects that have been activated, whether or not they have arrived.
TEST_F(CutsceneTest, MovingPictureIsTakenAwayAtItsRemovalTimeBeforeItArrives)
{
    ObjectData slow;
    slow.myEndX = 1000.0f;
    slow.myStartSpeed = 10.0f;
    slow.myMaxSpeed = 10.0f;
    slow.myRemoval = 1.0f;
    ObjectData waiting; // never activated: never removed, however late its removal time is
    waiting.myActivation = 5.0f;
    waiting.myRemoval = 0.5f;
    Load(CutsceneXml(10.0f, ObjectXml(slow) + ObjectXml(waiting)));
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_EQ(myCutscene->GetObjects().Count(), 2);
    EXPECT_TRUE(Frame(0.5f));
    ASSERT_EQ(myCutscene->GetObjects().Count(), 1);
    // Index 0 is now the second object, which has moved up. Its removal time of 0.5 has passed,
    // yet it stays because it is still waiting.
    EXPECT_EQ(Object(0).GetActivationTime(), 5.0f);
    EXPECT_EQ(Object(0).GetStage(), CutsceneObject::STAGE_WAITING);
}

// The maximum caps the speed from above and nothing caps it from below, so a braking picture
// passes through 0 and ends up with a negative speed.
TEST_F(CutsceneTest, NegativeAccelerationSlowsWithoutALowerBound)
{
    ObjectData object;
    object.myEndX = 10000.0f;
    object.myStartSpeed = 10.0f;
    object.myMaxSpeed = 100.0f;
    object.myAcceleration = -20.0f;
    Load(CutsceneXml(10.0f, ObjectXml(object)));
    // Frames without length start and activate the picture but leave its speed alone, so exactly
    // four frames of braking follow: 10 falls by 10 each time, to 0, -10, -20 and -30.
    EXPECT_TRUE(Frame(0.0f));
    EXPECT_TRUE(Frame(0.0f)); // activated
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Frame(0.5f));
    }
    EXPECT_FLOAT_EQ(Object(0).GetSpeed(), -30.0f);
}

// With no distance there is no direction to work out, and dividing by a length of 0 would give a
// position that is not a number. Such a value equals nothing, so the exact comparison below would
// catch it.
TEST_F(CutsceneTest, StartAndEndInOnePlaceLeavesTheDirectionEmpty)
{
    ObjectData object;
    object.myStartX = object.myEndX = 5.0f;
    object.myStartSpeed = object.myMaxSpeed = 50.0f;
    Load(CutsceneXml(10.0f, ObjectXml(object)));
    EXPECT_TRUE(Frame(0.0f));
    EXPECT_TRUE(Frame(0.1f));
    EXPECT_TRUE(Frame(0.1f));
    EXPECT_EQ(Object(0).GetPosition(), Vector2<float>(5.0f, 0.0f));
    EXPECT_EQ(Object(0).GetStage(), CutsceneObject::STAGE_ARRIVED);
}

TEST_F(CutsceneTest, DebugFlagShowsTheClock)
{
    Load(CutsceneXml(10.0f, ""));
    EXPECT_TRUE(Frame(0.0f));
    EXPECT_TRUE(Frame(1.25f));
    EXPECT_EQ(myWorld.FillBuffer().Count(), 0);
    // Switched on while the cutscene runs: the setting is looked at when drawing, not when
    // loading. The clock in the text is 1.25 plus 0.5, as the starting frame added nothing.
    myWorld.mySettings.myIsDebug = true;
    EXPECT_TRUE(Frame(0.5f));
    ASSERT_EQ(myWorld.FillBuffer().Count(), 1);
    const RenderObject& text = myWorld.FillBuffer()[0];
    EXPECT_EQ(text.myText, "Cutscene clock: 1.75");
    EXPECT_EQ(text.myPosition, Vector2<float>(0.0f, 20.0f));
    EXPECT_EQ(text.myDepth, -50000);
    EXPECT_EQ(text.myColour, 0xFFFFFFFFu);
    // Called by hand after the checks on the list, because drawing once more adds to it.
    EXPECT_FALSE(myCutscene->Render()) << "nothing beneath a cutscene is drawn";
}

TEST_F(CutsceneTest, MusicLoadedEarlierWithoutLoopingKeepsItsMode)
{
    // Built here so that the sound manager exists before the cutscene is read; Load then finds the
    // world in place and does not build it again.
    myWorld.Build();
    myWorld.mySounds->LoadSound(MUSIC, false);
    Load(CutsceneXml(1.0f, ""));
    const std::vector<RecordedSoundCall> created = myWorld.CreatedSounds();
    // One creation for two loads: the cutscene's request for a looping sound finds the path
    // already loaded and leaves that sound as it is.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_FALSE(created[0].myMode & FMOD_LOOP_NORMAL);
}

// A cutscene's numbers are only added, scaled and compared, and its depths go to the render list as
// they are: a day-long scene, far positions, negative times and any depth load as written and play.
TEST_F(CutsceneTest, NumbersOfAnySizeLoadAsWrittenAndPlay)
{
    // The way is 1e7 pixels and the speed 2e7 pixels a second, so one step of 0.5 seconds covers
    // it. Both start times lie far in the past, so the picture is due as soon as the clock runs.
    ObjectData far;
    far.myStartX = -5e6f;
    far.myEndX = 5e6f;
    far.myStartSpeed = 2e7f;
    far.myMaxSpeed = 2e7f;
    far.myActivation = -40000.0f;
    far.myMovementStart = -40000.0f;
    far.myRemoval = 1e9f;
    // Close to the top of a 32-bit int, which ends at 2147483647. It must come through as the
    // depth without being clamped.
    far.myZ = 2000000000;
    Cutscene* cutscene = Load(CutsceneXml(1e9f, ObjectXml(far) + CueXml(-50000.0f, CUE_A)));
    ASSERT_NE(cutscene, nullptr);
    // Compared exactly, which is fair because 1e9 has an exact float value and the file holds it
    // in plain decimals.
    EXPECT_EQ(cutscene->GetDuration(), 1e9f);
    EXPECT_EQ(Object(0).GetZValue(), 2000000000);
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_TRUE(Frame(0.5f));
    }
    EXPECT_EQ(Object(0).GetPosition().x, 5e6f) << "arrived within a second of moving";
}

TEST_F(CutsceneTest, BrokenFilesStopTheProgramNamingWhatIsWrong)
{
    // The error is a pattern searched for in what the dying program prints. Most of them ask for
    // the missing element and the file name, so the message has to tell where to look.
    struct Case
    {
        std::string myXml;
        std::string myError;
    };
    const std::vector<Case> cases = {
        {"<Global><cutscenes/></Global>", "cutscene-id.*test.xml"},
        {"<Global><cutscenes><cutscene><cutscene-id id=\"a\"/><background-music path=\"" + MUSIC +
             "\"/></cutscene></cutscenes></Global>",
         "cutscene-duration.*test.xml"},
        {CutsceneXml(1.0f, "<object><sprite path=\"" + IMAGE + "\"/></object>"), "z-value.*object.*test.xml"},
        {CutsceneXml(1.0f, "<sound><sound path=\"" + CUE_A + "\"/></sound>"),
         "total-cutscene-time-for-activation.*test.xml"},
        {CutsceneXml(1.0f, CueXml(0.5f, "Data\\Sounds\\cues\\absent.wav")), "absent.wav"},
        {CutsceneXml(1.0f, "", ""), "SOUND ERROR"},
    };
    for (const Case& c : cases)
    {
        // Load runs in the child process, so the parent's fixture still has no world after the
        // loop.
        EXPECT_DEATH(Load(c.myXml), c.myError) << c.myXml;
    }
    // Needed because the next statement reaches through myContext directly, without Load to build
    // the world first.
    myWorld.Build();
    // The dot between Data and none in the pattern stands for any character and matches the
    // backslash of the path.
    EXPECT_DEATH(myWorld.myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes("Data\\none.xml"),
                 "Could not open file \\[Data.none.xml\\]");
}
} // namespace
