// The splash screen frame by frame with fixed frame times: its phases and opacity, the order of
// its logos, the sound messages it posts, what it draws, and its data errors.
#include "SplashScreen.h"
#include "FrontEndWorld.h"
#include "RecordingSoundSystem.h"
#include "SplashLogo.h"
#include "WarningRecorder.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An aggregate filled by position in the tests: sprite path, sound path, x, y, then fade-in,
// display and fade-out seconds. Four floats in a row look alike, so a new member or a changed
// order silently shifts the values in every table below.
struct LogoData
{
    std::string mySprite;
    std::string mySound;
    float myX, myY, myFadeIn, myLifetime, myFadeOut;
};

// std::to_string writes a float with six decimals and no exponent, so 1.5 becomes 1.500000 and
// 1e-37 becomes 0.000000. A test that needs a smaller number has to write its file by hand. The
// paths go in unescaped, so they must hold no quote or ampersand.
std::string LogoXml(const LogoData& aLogo)
{
    return "<Logo><sprite path=\"" + aLogo.mySprite + "\"/><sound path=\"" + aLogo.mySound +
           "\"/><position x=\"" + std::to_string(aLogo.myX) + "\" y=\"" + std::to_string(aLogo.myY) +
           "\"/><fade-in s=\"" + std::to_string(aLogo.myFadeIn) + "\"/><lifetime s=\"" +
           std::to_string(aLogo.myLifetime) + "\"/><fade-out s=\"" + std::to_string(aLogo.myFadeOut) +
           "\"/></Logo>";
}

const std::string STUDIO_IMAGE = "Data\\SplashScreen\\studio_logo.dds";
const std::string STUDIO_SOUND = "Data\\Sounds\\studio.wav";
const std::string TITLE_SOUND = "Data\\Sounds\\title.mp3";

using testsupport::FrontEndWorld;
using testsupport::PlayEntry;

// Each test runs in its own folder (a front-end world) holding the logo file, the sounds and the
// studio logo's image.
class SplashScreenTest : public ::testing::Test
{
protected:
    // EdgeTimings also calls this by hand between its cases, so it has to work more than once in
    // one test. The threadsafe style makes a death test's child process run the test again from
    // its start instead of carrying on from a fork.
    void SetUp() override
    {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        // The world comes first because it provides the folder that the relative paths below are
        // written into.
        myWorld = std::make_unique<FrontEndWorld>();
        FrontEndWorld::WriteSound(STUDIO_SOUND);
        FrontEndWorld::WriteSound(TITLE_SOUND);
        std::filesystem::create_directories("Data/SplashScreen");
        // The real image is copied from the game's data, so the sprite loads as it does in the
        // game. With overwrite_existing a copy already lying there is no error.
        std::filesystem::copy_file(
            std::filesystem::path(GAME_DIR) / "Data" / "SplashScreen" / "studio_logo.dds",
            "Data/SplashScreen/studio_logo.dds", std::filesystem::copy_options::overwrite_existing);
    }

    void TearDown() override
    {
        // The screen was handed a raw pointer to the world's context, so it has to go before the
        // world does.
        mySplash.reset();
        myWorld.reset();
    }

    // Replaces the whole logo file. The screen reads it in its constructor, so this has to come
    // before the screen is made; a later call changes nothing in a screen that exists. An empty
    // list gives a Details element with no Logo in it.
    void WriteLogos(const std::vector<LogoData>& aLogos)
    {
        std::string xml = "<?xml version=\"1.0\" ?><Global><Details>";
        for (const LogoData& logo : aLogos)
        {
            xml += LogoXml(logo);
        }
        FrontEndWorld::WriteText("Data\\SplashScreen\\SplashScreen.xml", xml + "</Details></Global>");
    }

    void Build()
    {
        // The world is built first, as the screen takes its context. The world keeps ownership of
        // that context.
        myWorld->Build();
        mySplash = std::make_unique<SplashScreen>(myWorld->myContext.get());
    }

    // Gives the live logo, not a copy, so a test can also write to it, as the drawing test does
    // with the opacity.
    SplashLogo& Logo(int aIndex) { return *mySplash->GetLogos()[aIndex]; }
    GrowingArray<RenderObject>& FillBuffer() { return myWorld->FillBuffer(); }
    RecordingSoundSystem& Sounds() { return *myWorld->mySoundSystem; }
    // The sound messages delivered so far, as "<type>:<path>".
    std::vector<std::string>& Posted() { return myWorld->mySoundLog.myEntries; }

    // One frame as the frame loop runs it for the top state, messages delivered at its end.
    bool Frame(float aDeltaTime)
    {
        // The update posts its sound messages and the delivery right after it puts them in the
        // log, so Posted() already holds this frame's messages on return. The result is the
        // update's own: false once no logo is left to show.
        const bool running = mySplash->Update(aDeltaTime);
        myWorld->myPostMaster->DeliverMessages();
        return running;
    }

    // Declared before the screen, so that it is also destroyed after it if TearDown has not run.
    std::unique_ptr<FrontEndWorld> myWorld;
    std::unique_ptr<SplashScreen> mySplash;
};

const std::string STOP_ALL = testsupport::StopAllEntry();
} // namespace

TEST_F(SplashScreenTest, ReadsTheLogosInFileOrder)
{
    // The two logos share an image but differ in sound, position and times, so a value read from
    // the wrong logo or element shows up.
    WriteLogos({{STUDIO_IMAGE, STUDIO_SOUND, 256, 128, 1.0f, 1.5f, 0.5f},
                {STUDIO_IMAGE, TITLE_SOUND, 10, 20, 2.0f, 3.0f, 4.0f}});
    Build();
    ASSERT_EQ(mySplash->GetLogos().Count(), 2);
    // No logo is current until the first update starts one.
    EXPECT_EQ(mySplash->GetCurrentLogo(), -1);
    const SplashLogo& first = Logo(0);
    EXPECT_NE(first.mySprite, nullptr);
    EXPECT_EQ(first.mySoundPath, STUDIO_SOUND);
    EXPECT_FLOAT_EQ(first.myPosition.x, 256.0f);
    EXPECT_FLOAT_EQ(first.myPosition.y, 128.0f);
    EXPECT_FLOAT_EQ(first.myFadeInTime, 1.0f);
    EXPECT_FLOAT_EQ(first.myLifetime, 1.5f);
    EXPECT_FLOAT_EQ(first.myFadeOutTime, 0.5f);
    EXPECT_EQ(first.myPhase, 0);
    EXPECT_FLOAT_EQ(first.myAlpha, 0.0f);
    EXPECT_FALSE(first.myIsDone);
    // The sound is loaded at this point but not started; the first update clears the flag.
    EXPECT_TRUE(first.myHasSoundPending);
    EXPECT_EQ(Logo(1).mySprite, first.mySprite); // one image, one sprite
    // Both sounds loaded at once, not looping.
    std::vector<std::string> created;
    for (const RecordedSoundCall& call : myWorld->CreatedSounds())
    {
        EXPECT_EQ(call.myMode, FMOD_HARDWARE) << call.myPath;
        created.push_back(call.myPath);
    }
    EXPECT_EQ(created, std::vector<std::string>({STUDIO_SOUND, TITLE_SOUND}));
}

TEST_F(SplashScreenTest, PhasesAndOpacityFrameByFrame)
{
    // Quarter seconds add up exactly in binary, so each phase ends on the intended frame and not
    // one later through rounding.
    WriteLogos({{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, 1.0f, 0.5f, 0.5f}});
    Build();
    // What is expected after one frame: the update's result and the state of the only logo.
    struct Step
    {
        bool myRunning;
        int myPhase;
        float myAlpha;
        bool myIsDone;
    };
    // Frames of 0.25 s: fade-in rises 63.75 a frame, fade-out falls 127.5 a frame; the frame that
    // reaches a phase's length moves on without counting toward the next phase.
    const std::vector<Step> steps = {
        {true, 0, 63.75f, false},  {true, 0, 127.5f, false},  {true, 0, 191.25f, false},
        {true, 1, 191.25f, false}, {true, 1, 191.25f, false}, {true, 2, 63.75f, false},
        {true, 2, -63.75f, false}, {false, 2, -63.75f, true},
    };
    // Frame 3 brings the fade-in to 1.0 s, so the phase moves on and the opacity stays at 191.25,
    // never reaching 255. Frame 5 ends the display and already takes off 127.5, leaving 63.75.
    // Frame 6 goes on to -63.75, which is stored as it is. Frame 7 completes the 0.5 s of fade-out
    // and ends the logo without another step.
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ(Frame(0.25f), steps[i].myRunning) << "frame " << i;
        EXPECT_EQ(Logo(0).myPhase, steps[i].myPhase) << "frame " << i;
        EXPECT_FLOAT_EQ(Logo(0).myAlpha, steps[i].myAlpha) << "frame " << i;
        EXPECT_EQ(Logo(0).myIsDone, steps[i].myIsDone) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(Logo(0).myPhaseTimes[0], 1.0f);
    EXPECT_FLOAT_EQ(Logo(0).myPhaseTimes[1], 0.5f);
    EXPECT_FLOAT_EQ(Logo(0).myPhaseTimes[2], 0.5f);
}

TEST_F(SplashScreenTest, LogosRunOneAfterAnotherEachStoppingTheOtherSounds)
{
    // With frames of 0.5 s each phase of the first logo takes one frame, so it ends in the third.
    // The second logo's fade-in of 1.0 s takes two.
    WriteLogos({{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, 0.5f, 0.5f, 0.5f},
                {STUDIO_IMAGE, TITLE_SOUND, 0, 0, 1.0f, 0.5f, 0.5f}});
    Build();
    EXPECT_TRUE(Frame(0.5f));
    // The stop comes before the play. The other way round the logo would silence its own sound.
    EXPECT_EQ(Posted(), std::vector<std::string>({STOP_ALL, PlayEntry(STUDIO_SOUND)}));
    EXPECT_EQ(Sounds().GetPlayingPaths(), std::vector<std::string>({STUDIO_SOUND}));
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_EQ(mySplash->GetCurrentLogo(), 0);
    // The log is emptied so that the next comparison sees only what the changeover posts.
    Posted().clear();
    // The first logo ends and the second starts in the same update, with its sound, which cuts
    // the first one's.
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_TRUE(Logo(0).myIsDone);
    EXPECT_EQ(mySplash->GetCurrentLogo(), 1);
    EXPECT_EQ(Logo(1).myPhase, 0);
    // The frame that ends the first logo also counts in full toward the second one's fade-in, so
    // no time is lost between them.
    EXPECT_FLOAT_EQ(Logo(1).myPhaseTimes[0], 0.5f);
    EXPECT_EQ(Posted(), std::vector<std::string>({STOP_ALL, PlayEntry(TITLE_SOUND)}));
    EXPECT_EQ(Sounds().GetPlayingPaths(), std::vector<std::string>({TITLE_SOUND}));
    Posted().clear();
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_TRUE(Frame(0.5f));
    EXPECT_FALSE(Frame(0.5f)) << "the last logo has faded out";
    EXPECT_TRUE(Logo(1).myIsDone);
    // Nothing is posted when the last logo ends, not even a stop, so its sound is not cut by the
    // screen.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SplashScreenTest, EdgeTimings)
{
    // The frame times and the expected results run in parallel, one result for each frame, so the
    // two lists need the same length. The opacity and phase are those after the last frame.
    struct Case
    {
        const char* myName;
        float myFadeIn, myLifetime, myFadeOut;
        std::vector<float> myFrames;
        std::vector<bool> myRunning;
        float myAlphaAfter;
        int myPhaseAfter;
    };
    // The last case traced: 0.25 s of a 0.5 s fade-in gives 127.5, the second frame ends the
    // fade-in and leaves that value, the third is display only. The fourth ends the display,
    // enters phase 2 and finishes in the same update, so the opacity is still 127.5.
    const std::vector<Case> cases = {
        // A stalled frame does not advance the logo.
        {"long frame", 1.0f, 1.0f, 1.0f, {1.5f}, {true}, 0.0f, 0},
        // Exactly one second still counts.
        {"one second", 1.0f, 1.0f, 1.0f, {1.0f}, {true}, 0.0f, 1},
        // No fade-in: straight to the display, invisible.
        {"no fade-in", 0.0f, 1.0f, 1.0f, {0.1f}, {true}, 0.0f, 1},
        // No fade-out: gone in the update in which the display ends.
        {"no fade-out", 0.5f, 0.5f, 0.0f, {0.25f, 0.25f, 0.25f, 0.25f}, {true, true, true, false}, 127.5f, 2},
    };
    for (const Case& timing : cases)
    {
        WriteLogos(
            {{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, timing.myFadeIn, timing.myLifetime, timing.myFadeOut}});
        Build();
        for (size_t i = 0; i < timing.myFrames.size(); ++i)
        {
            EXPECT_EQ(Frame(timing.myFrames[i]), timing.myRunning[i]) << timing.myName << " frame " << i;
        }
        EXPECT_FLOAT_EQ(Logo(0).myAlpha, timing.myAlphaAfter) << timing.myName;
        EXPECT_EQ(Logo(0).myPhase, timing.myPhaseAfter) << timing.myName;
        // Each case gets a new world and a new screen, so no sound or phase time carries over.
        // After the last case a fresh world is left for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SplashScreenTest, ALongFirstFrameStillStartsTheSound)
{
    WriteLogos({{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, 1.0f, 1.0f, 1.0f}});
    Build();
    // Three seconds is over the one-second limit that EdgeTimings shows, so the phase time stays
    // at 0. The sound is started apart from that clock.
    EXPECT_TRUE(Frame(3.0f));
    EXPECT_EQ(Posted(), std::vector<std::string>({STOP_ALL, PlayEntry(STUDIO_SOUND)}));
    EXPECT_FALSE(Logo(0).myHasSoundPending);
    EXPECT_FLOAT_EQ(Logo(0).myPhaseTimes[0], 0.0f);
    Posted().clear();
    EXPECT_TRUE(Frame(0.1f));
    EXPECT_TRUE(Posted().empty()) << "one sound per logo";
}

TEST_F(SplashScreenTest, ALogoWithoutSoundPostsNothing)
{
    WriteLogos({{STUDIO_IMAGE, "", 0, 0, 1.0f, 1.0f, 1.0f}});
    Build();
    EXPECT_TRUE(Sounds().GetCalls(RecordedSoundCall::CREATE_SOUND).size() == 1u) << "only the group's sound";
    EXPECT_TRUE(Frame(0.1f));
    // Not even the stop is posted, so a logo without sound does not cut a sound that is already
    // playing.
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(Logo(0).myHasSoundPending);
}

TEST_F(SplashScreenTest, WithoutLogosItEndsAtOnceAndDrawsNothing)
{
    WriteLogos({});
    Build();
    EXPECT_EQ(mySplash->GetLogos().Count(), 0);
    EXPECT_FALSE(mySplash->Update(0.016f));
    // Render also returns false when it draws a logo, as a later test shows, so its result does
    // not tell whether anything was drawn.
    EXPECT_FALSE(mySplash->Render());
    EXPECT_EQ(FillBuffer().Count(), 0);
}

TEST_F(SplashScreenTest, IgnoresInputAndSubscribesToNothing)
{
    WriteLogos({{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, 1.0f, 1.0f, 1.0f}});
    Build();
    for (int type = 0; type < NR_OF_MESSAGE_TYPES; ++type)
    {
        EXPECT_FALSE(myWorld->myPostMaster->myPostLists[type].IsSubscribed(mySplash.get())) << type;
    }
    Message click(MOUSE_CLICK);
    click.Set("Button", std::string("LEFT"));
    // Both messages are answered with true and the logo stays in its first phase: a click or a key
    // does not skip it.
    EXPECT_TRUE(mySplash->ReceiveMessage(click));
    Message key(KEY_PRESSED);
    key.Set("Key", 1);
    EXPECT_TRUE(mySplash->ReceiveMessage(key));
    EXPECT_EQ(Logo(0).myPhase, 0);
}

TEST_F(SplashScreenTest, DrawsTheCurrentLogoWithItsOpacity)
{
    WriteLogos({{STUDIO_IMAGE, STUDIO_SOUND, 256, 128, 1.0f, 1.0f, 0.5f}});
    Build();
    // The colour is 0xAARRGGBB with white in the lower three bytes, so only the top byte depends
    // on the opacity. It is cut to a whole number, not rounded: 127.9 gives 0x7F and 254.99 gives
    // 0xFE. Values outside the range are held at its ends, so 300 gives 0xFF and -63.75 gives
    // 0x00.
    struct Case
    {
        float myAlpha;
        DWORD myColour;
    };
    // One update is needed to make the logo current; before it there is none to draw.
    Frame(0.1f);
    for (const Case& opacity : {Case{0.0f, 0x00FFFFFF}, Case{127.9f, 0x7FFFFFFF}, Case{254.99f, 0xFEFFFFFF},
                                Case{300.0f, 0xFFFFFFFF}, Case{-63.75f, 0x00FFFFFF}})
    {
        // Written straight into the logo. No update follows before the draw, so nothing changes
        // the value again.
        Logo(0).myAlpha = opacity.myAlpha;
        FillBuffer().RemoveAll();
        EXPECT_FALSE(mySplash->Render());
        ASSERT_EQ(FillBuffer().Count(), 1);
        const RenderObject item = FillBuffer()[0];
        EXPECT_EQ(item.myColour, opacity.myColour) << opacity.myAlpha;
        EXPECT_EQ(item.mySprite, Logo(0).mySprite);
        EXPECT_EQ(item.myDepth, 0);
        EXPECT_FLOAT_EQ(item.myPosition.x, 256.0f);
        EXPECT_FLOAT_EQ(item.myPosition.y, 128.0f);
        EXPECT_FLOAT_EQ(item.myRotation, 0.0f);
        EXPECT_FLOAT_EQ(item.myScale, 1.0f);
    }
}

TEST_F(SplashScreenTest, ALogoWhoseImageDoesNotLoadKeepsItsTimeAndSoundAndDrawsNothing)
{
    // This file exists but ends soon after its first letters, so it fails while being read, where
    // the missing one fails while being opened.
    std::ofstream("Data/SplashScreen/broken.dds") << "DDS but no more";
    const std::string missing = "Data\\SplashScreen\\missing.dds";
    const std::string broken = "Data\\SplashScreen\\broken.dds";
    WriteLogos(
        {{missing, STUDIO_SOUND, 0, 0, 0.5f, 0.5f, 0.5f}, {broken, STUDIO_SOUND, 0, 0, 0.5f, 0.5f, 0.5f}});
    // Has to exist before Build, because the warnings come while the screen loads its logos.
    WarningRecorder warnings;
    Build();
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Logo(i).mySprite, nullptr) << i;
    }
    EXPECT_EQ(warnings.CountContaining({missing, "SplashScreen.xml", "sprite", "line "}), 1);
    EXPECT_EQ(warnings.CountContaining({broken, "SplashScreen.xml", "sprite", "line "}), 1);
    EXPECT_TRUE(Frame(0.1f));
    FillBuffer().RemoveAll();
    mySplash->Render();
    EXPECT_EQ(FillBuffer().Count(), 0) << "nothing reaches the render list";
    int frames = 1;
    // The bound of 100 keeps the test from hanging if the screen never ends. Two logos of 1.5 s at
    // 0.1 s a frame make about 30 frames, and the lower limit of 25 leaves room for rounding.
    while (Frame(0.1f) && frames < 100)
    {
        ++frames;
    }
    EXPECT_GE(frames, 25) << "the logos still take about their one and a half seconds each";
    EXPECT_LT(frames, 100);
}

using SplashScreenDeathTest = SplashScreenTest;

// Each EXPECT_DEATH runs its Build in a child process, so the world in this process stays unbuilt
// and the next Build starts from the same state. The file is changed here, between the checks.
TEST_F(SplashScreenDeathTest, DataErrorsAreFatal)
{
    std::ofstream("Data/SplashScreen/SplashScreen.xml") << "<Global><Other/></Global>";
    EXPECT_DEATH(Build(), "Could not find element \\[Details\\]");
    // Complete except for the fade-out element, so the message has to name that one.
    std::ofstream("Data/SplashScreen/SplashScreen.xml", std::ios::trunc)
        << "<Global><Details><Logo><sprite p=\"x\"/><sound p=\"" << STUDIO_SOUND
        << "\"/><position x=\"1\" y=\"2\"/><fade-in s=\"1\"/><lifetime s=\"1\"/></Logo></Details></Global>";
    EXPECT_DEATH(Build(), "fade-out");
    std::filesystem::remove("Data/SplashScreen/SplashScreen.xml");
    EXPECT_DEATH(Build(), "Could not open file \\[Data\\\\SplashScreen\\\\SplashScreen.xml\\]");
    // The logo file is in order this time and the sound it names is absent. The message has to
    // give both, the sound and the file that asks for it. The dots in the pattern stand for the
    // backslashes of the paths.
    WriteLogos({{STUDIO_IMAGE, "Data\\Sounds\\gone.wav", 0, 0, 1.0f, 1.0f, 1.0f}});
    EXPECT_DEATH(Build(), "File not found. .Path: \\[Data.Sounds.gone.wav\\].Named in "
                          "\\[Data.SplashScreen.SplashScreen.xml\\]");
}

// Times are only compared (a time below 0 passes at once) and a position is drawn as a float: any
// number loads, and the logo plays with its opacity a whole alpha.
TEST_F(SplashScreenTest, TimesAndPositionsOfAnySizeLoadAndPlay)
{
    // Negative times end their phases at once, so the first logo is gone within the second. A
    // fade-out of 1e9 s has hardly begun after ten frames. The third logo lies far off any screen
    // and still runs its 0.3 s.
    const struct
    {
        LogoData myLogo;
        bool myStillShownAfterASecond;
    } cases[] = {
        {{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, -1.0f, -2.0f, -3.0f}, false},
        {{STUDIO_IMAGE, STUDIO_SOUND, 0, 0, 0.1f, 0.1f, 1e9f}, true},
        {{STUDIO_IMAGE, STUDIO_SOUND, 1e10f, -1e10f, 0.1f, 0.1f, 0.1f}, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.myLogo.myFadeOut);
        WriteLogos({test.myLogo});
        if (!mySplash)
        {
            Build();
        }
        else
        {
            // The world is built only in the first pass; later passes replace the screen alone.
            // The new screen is made before the old one is destroyed, so for a moment both exist.
            mySplash = std::make_unique<SplashScreen>(myWorld->myContext.get());
        }
        EXPECT_FLOAT_EQ(Logo(0).myPosition.x, test.myLogo.myX);
        EXPECT_FLOAT_EQ(Logo(0).myLifetime, test.myLogo.myLifetime);
        bool running = true;
        // Ten frames of 0.1 s make the second. The loop ends at the first false, so a finished
        // screen is not updated again.
        for (int frame = 0; frame < 10 && running; ++frame)
        {
            running = Frame(0.1f);
            FillBuffer().RemoveAll();
            mySplash->Render();
        }
        EXPECT_EQ(running, test.myStillShownAfterASecond);
    }
}

// A fade of a tiny length, with a first frame of no time at all: the opacity stays a number and
// the logo is drawn with a whole alpha.
TEST_F(SplashScreenTest, TinyFadesKeepTheOpacityANumber)
{
    // Written by hand because LogoXml would turn 1e-37 into 0. Dividing 255 by 1e-37 goes past the
    // largest float, about 3.4e38, and that infinity times a frame of 0 s is not a number. The
    // order of the arithmetic in the fades therefore matters.
    std::ofstream("Data/SplashScreen/SplashScreen.xml", std::ios::trunc)
        << "<Global><Details><Logo><sprite p=\"" << STUDIO_IMAGE << "\"/><sound p=\"" << STUDIO_SOUND
        << "\"/><position x=\"0\" y=\"0\"/><fade-in s=\"1e-37\"/><lifetime s=\"0.05\"/>"
           "<fade-out s=\"1e-37\"/></Logo></Details></Global>";
    Build();
    // The two empty frames stay in the fade-in, the first 0.1 s ends it, the next empty frame
    // falls in the display and the last 0.1 s ends that. The frame after the loop completes the
    // fade-out.
    for (float frame : {0.0f, 0.0f, 0.1f, 0.0f, 0.1f})
    {
        Frame(frame);
        EXPECT_TRUE(std::isfinite(Logo(0).myAlpha)) << Logo(0).myAlpha;
        mySplash->Render();
    }
    EXPECT_FALSE(Frame(0.1f));
}
