// The scene's animated effects: the "animation-handler" event with its required and optional keys,
// the one-shots that leave after their last frame while the looping ones stay, the fog tint and
// depth of the drawn frame, the editor's tile queries, and animatedeffects.xml read, written and
// read back to the same effects, with the refusals of what cannot play.
#include "ObjectWorld.h"
#include "TestFiles.h"
#include "WarningRecorder.h"

#include "animation/Animation.h"
#include "effects/AnimatedEffect.h"
#include "effects/AnimationHandler.h"

#include <gtest/gtest.h>

using namespace objecttest;

namespace
{
// At the default 24 frames per second a frame lasts about 0.042 seconds, so each Update(STEP)
// moves such an animation on by one frame. At 12 per second a frame lasts about 0.083 seconds and
// one step would not be enough.
const float STEP = 0.05f; // more than one frame's time at 24 frames per second
// A path prefix, not a file name: SetUp makes sprites for fire_01.dds to fire_03.dds, and the
// handler finds the frames by number from this stem.
const char* const FIRE = "Data\\EffectTest\\fire_";
const char* const SMOKE = "Data\\EffectTest\\smoke_";
const char* const EFFECTS_FILE = "scenes/effects/animatedeffects.xml";

// The replay flag is text so that a test can write a spelling such as "False", and the speed is a
// whole element so that an empty string leaves it out. The test of extreme values searches this
// text for x="-4.5" and value="3", so changing either literal here breaks its replacements.
std::string EffectXml(int aCol, int aRow, const std::string& aPath, const std::string& aReplay = "true",
                      int aStartFrame = 0, const std::string& aSpeed = "<animation-speed fps=\"12\"/>")
{
    return "<animated-effect><position col=\"" + std::to_string(aCol) + "\" row=\"" + std::to_string(aRow) +
           "\"/><z-value value=\"3\"/><replay flag=\"" + aReplay + "\"/><animation filepath=\"" + aPath +
           "\"/>" + aSpeed + "<sprite-offset x=\"-4.5\" y=\"-40\"/><animation-start-frame frame=\"" +
           std::to_string(aStartFrame) + "\"/></animated-effect>";
}

// An empty argument gives a well-formed file whose list holds no effects, which is a valid file to
// load.
std::string EffectsFile(const std::string& aEffects)
{
    return "<Global><animated-effects>" + aEffects + "</animated-effects></Global>";
}

class AnimationHandlerTest : public ::testing::Test
{
protected:
    // The map has 4 columns and 3 rows, so its tiles run from 0 to 11 and a tile's index is row *
    // 4 + col. FIRE gets three frames and SMOKE four; the different lengths let the tests tell a
    // start frame of 3 that exists from one that does not.
    void SetUp() override
    {
        // In this style a death test starts the test program again and runs the test from its
        // beginning in the child, SetUp included, so whatever the dying statement does leaves the
        // parent's fixture as it was.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        myMap = myWorld.LoadAscii({"....", "....", "...."});
        for (int n = 1; n <= 3; ++n)
        {
            myWorld.MakeSprite(std::string(FIRE) + "0" + std::to_string(n) + ".dds", 0xFF200000 + n);
        }
        for (int n = 1; n <= 4; ++n)
        {
            myWorld.MakeSprite(std::string(SMOKE) + "0" + std::to_string(n) + ".dds", 0xFF002000 + n);
        }
        myHandler = std::make_unique<AnimationHandler>(myWorld.myContext.get(), myMap.get());
    }

    // Fills in the five required keys and none of the optional ones, so a test sees the handler's
    // defaults unless it sets fps, sprite-offset or animation-start-frame itself. Tests also
    // remove or replace single keys to get a message with exactly one thing wrong.
    Message EffectEvent(int aTile, bool aReplay)
    {
        Message message(SCRIPTED_EVENT);
        message.Set("event-id", std::string("animation-handler"));
        message.Set("position", myMap->GetTilePosition(aTile));
        message.Set("animation-path", std::string(FIRE));
        message.Set("replay-flag", aReplay);
        message.Set("z-value", 2);
        message.Set("tile-index", aTile);
        return message;
    }

    // Writes the effects to disk and loads them into a new handler, leaving myHandler without
    // them. A refused file ends the process inside the load, so the refusal tests wrap this whole
    // call in EXPECT_DEATH.
    std::unique_ptr<AnimationHandler> LoadFile(const std::string& aEffects)
    {
        tilemaptest::WriteText(EFFECTS_FILE, EffectsFile(aEffects));
        auto handler = std::make_unique<AnimationHandler>(myWorld.myContext.get(), myMap.get());
        handler->LoadAnimatedEffects(EFFECTS_FILE);
        return handler;
    }

    // The handler holds plain pointers to the world's context and to the map. Members are
    // destroyed in reverse order of declaration, so the handler must stay declared last to go
    // before what it points to.
    ObjectWorld myWorld;
    std::unique_ptr<TileMap> myMap;
    std::unique_ptr<AnimationHandler> myHandler;
};

// The first message still carries all five required keys, so its id alone makes the handler pass
// it over. The second has no keys at all and must not run into the checks for missing ones.
TEST_F(AnimationHandlerTest, AnEventOfAnotherIdOrNoneIsPassedOnAndMakesNoEffect)
{
    Message other = EffectEvent(1, true);
    other.myData.Replace("event-id", std::string("start_event"));
    Message none(SCRIPTED_EVENT);
    EXPECT_TRUE(myHandler->ReceiveMessage(other));
    EXPECT_TRUE(myHandler->ReceiveMessage(none));
    EXPECT_EQ(myHandler->myEffects.Count(), 0);
}

// Leaving out the optional keys gives an offset of 0, 24 frames per second and start frame 0. The
// three frames show that the path prefix was expanded to all of the FIRE sprites.
TEST_F(AnimationHandlerTest, AnEventMakesOneEffectWithTheDefaultsForWhatItLeavesOut)
{
    EXPECT_TRUE(myHandler->ReceiveMessage(EffectEvent(5, false)));
    ASSERT_EQ(myHandler->myEffects.Count(), 1);
    const AnimatedEffect& effect = *myHandler->myEffects[0];
    EXPECT_EQ(effect.myTileIndex, 5);
    EXPECT_EQ(effect.myZ, 2);
    EXPECT_EQ(effect.myPosition.x, myMap->GetTilePosition(5).x);
    EXPECT_EQ(effect.myPosition.y, myMap->GetTilePosition(5).y);
    EXPECT_EQ(effect.mySpriteOffset.x, 0.0f);
    EXPECT_EQ(effect.mySpriteOffset.y, 0.0f);
    EXPECT_EQ(effect.myAnimation->myFPS, 24);
    EXPECT_FALSE(effect.myAnimation->myReplay);
    EXPECT_EQ(effect.myAnimation->myCurrentFrame, 0);
    EXPECT_EQ(effect.myAnimation->myFrames.Count(), 3);
}

TEST_F(AnimationHandlerTest, TheStartFrameIsTakenWhenTheAnimationHasItAndIgnoredOtherwise)
{
    // FIRE has frames 0 to 2, so 2 is the last start that applies and 3 the first that falls back
    // to 0. A negative start falls back in the same way.
    const struct
    {
        int myStart;
        int myExpected;
    } cases[] = {{2, 2}, {3, 0}, {40, 0}, {-1, 0}};
    for (const auto& testCase : cases)
    {
        Message message = EffectEvent(0, true);
        message.Set("animation-start-frame", testCase.myStart);
        message.Set("fps", 6);
        message.Set("sprite-offset", Vector2<float>(3.0f, -7.0f));
        myHandler->ReceiveMessage(message);
        // The handler is kept through the loop and new effects go to the end of its array, so the
        // last entry is the one just made. All four share tile 0: a tile may hold several effects.
        const AnimatedEffect& effect = *myHandler->myEffects[myHandler->myEffects.Count() - 1];
        EXPECT_EQ(effect.myAnimation->myCurrentFrame, testCase.myExpected) << testCase.myStart;
        EXPECT_EQ(effect.myAnimation->myFPS, 6);
        EXPECT_EQ(effect.mySpriteOffset.y, -7.0f);
    }
}

// Each required key is left out in turn and must stop the program with a text naming that key, so
// a script mistake can be traced to what was forgotten.
TEST_F(AnimationHandlerTest, AnEventWithoutARequiredKeyStopsWithItsText)
{
    const struct
    {
        const char* myKey;
        const char* myText;
    } cases[] = {{"position", "Tried to create an animation-event without a position"},
                 {"animation-path", "Tried to create an animation-event without an animationpath"},
                 {"replay-flag", "Tried to create an animation-event without a replay-flag"},
                 {"z-value", "Tried to create an animation-event without a z-value"},
                 {"tile-index", "Tried to create an animation-event without a tile-index"}};
    for (const auto& testCase : cases)
    {
        // A fresh message for each case keeps the other four keys present, so the text can come
        // from the removed key alone.
        Message message = EffectEvent(0, true);
        message.myData.Remove(testCase.myKey);
        EXPECT_DEATH(myHandler->ReceiveMessage(message), testCase.myText) << testCase.myKey;
    }
}

TEST_F(AnimationHandlerTest, AnEventThatCouldNotBeDrawnIsRefusedWhenItArrives)
{
    Message offMap = EffectEvent(0, true);
    // With 4 * 3 tiles, 12 is the first index past the end. The position still belongs to tile 0,
    // so it is the index itself that is checked.
    offMap.myData.Replace("tile-index", 12);
    EXPECT_DEATH(myHandler->ReceiveMessage(offMap), "tile-index 12, which is off the map");
    Message noFrames = EffectEvent(0, true);
    // SetUp makes no sprite under this prefix, so the search for frames comes back empty. The
    // refusal comes as the message is received, before any update or drawing.
    noFrames.myData.Replace("animation-path", std::string("Data\\EffectTest\\nothing_"));
    EXPECT_DEATH(myHandler->ReceiveMessage(noFrames), "has no frames");
}

// Both effects play the same three frames at the same speed, so the replay flag is what decides
// that one leaves and the other stays.
TEST_F(AnimationHandlerTest, AOneShotLeavesAtTheStepAfterItsLastFrameWhileALoopStays)
{
    myHandler->ReceiveMessage(EffectEvent(1, false));
    myHandler->ReceiveMessage(EffectEvent(2, true));
    int steps = 0;
    // The bound of 20 ends the loop if the one-shot never leaves; the check of the step count then
    // fails instead of the test hanging.
    while (myHandler->myEffects.Count() == 2 && steps < 20)
    {
        EXPECT_TRUE(myHandler->Update(STEP));
        ++steps;
    }
    // Frames 2 and 3 shown by two steps, the third step finds the end.
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(myHandler->myEffects.Count(), 1);
    EXPECT_EQ(myHandler->myEffects[0]->myTileIndex, 2);
    // Ten more steps take the three-frame loop past its last frame several times, so an effect
    // wrongly removed at the wrap would show up here.
    for (int i = 0; i < 10; ++i)
    {
        myHandler->Update(STEP);
    }
    EXPECT_EQ(myHandler->myEffects.Count(), 1);
}

TEST_F(AnimationHandlerTest, EffectsAreDrawnDarkOnFoggedTilesAtTheirDepth)
{
    // The fog is cleared everywhere first, so tile 4 is the one fogged tile and tile 5 is the
    // bright one to compare it with.
    myMap->ClearFogAllTiles();
    myMap->GetTile(4)->myIsFogged = true;
    Message onFog = EffectEvent(4, true);
    onFog.Set("sprite-offset", Vector2<float>(2.5f, -30.0f));
    myHandler->ReceiveMessage(onFog);
    myHandler->ReceiveMessage(EffectEvent(5, true));
    myHandler->Render();
    GrowingArray<RenderObject>& queued = myWorld.Queued();
    // Effects are queued in the order they were made: entry 0 is the one on the fogged tile 4,
    // entry 1 the one on tile 5.
    ASSERT_EQ(queued.Count(), 2);
    EXPECT_EQ(queued[0].myColour, 0xFF333355u);
    EXPECT_EQ(queued[1].myColour, 0xFFFFFFFFu);
    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(myMap->GetTilePosition(4));
    EXPECT_FLOAT_EQ(queued[0].myPosition.x, screen.x + 2.5f);
    EXPECT_FLOAT_EQ(queued[0].myPosition.y, screen.y - 30.0f);
    // The depth comes from the tile's screen position and the z-value of 2, without the sprite
    // offset. With a screen y of 60, for example, the sprite is drawn at 30 but its depth is 100 -
    // 60 + 2 = 42, so lifting the picture does not change what it is sorted against.
    EXPECT_EQ(queued[0].myDepth, static_cast<int>(100.0f - screen.y + 2.0f));
}

// Tile 3 holds the first and third effects, with one on tile 7 between them, so the test can tell
// an action on the first match from one on all matches.
TEST_F(AnimationHandlerTest, TheEditorQueriesResetTheFirstAndRemoveEveryEffectOfATile)
{
    myHandler->ReceiveMessage(EffectEvent(3, true));
    myHandler->ReceiveMessage(EffectEvent(7, true));
    myHandler->ReceiveMessage(EffectEvent(3, true));
    // Moves all three effects to frame 1; without this step a reset to frame 0 could not be seen.
    myHandler->Update(STEP);
    EXPECT_FALSE(myHandler->IsTileFree(3));
    EXPECT_TRUE(myHandler->IsTileFree(4));

    myHandler->ResetEffectAt(3);
    EXPECT_EQ(myHandler->myEffects[0]->myAnimation->myCurrentFrame, 0);
    EXPECT_EQ(myHandler->myEffects[2]->myAnimation->myCurrentFrame, 1);

    // Unlike the reset, removal takes both effects of tile 3, so a matching entry behind a kept
    // one must not be skipped.
    myHandler->RemoveEffectAt(3);
    ASSERT_EQ(myHandler->myEffects.Count(), 1);
    EXPECT_EQ(myHandler->myEffects[0]->myTileIndex, 7);
    EXPECT_TRUE(myHandler->IsTileFree(3));
}

TEST_F(AnimationHandlerTest, TheFileLoadsItsEffectsOnTheirTiles)
{
    WarningRecorder warnings;
    // The effects are fire at column 2, row 1, which is tile 1 * 4 + 2 = 6, and smoke at column 0,
    // row 2, which is tile 8. The smoke has an oddly spelt flag, no speed element, and start frame
    // 3, the last of its four.
    auto handler = LoadFile(EffectXml(2, 1, FIRE) + EffectXml(0, 2, SMOKE, "False", 3, ""));
    EXPECT_EQ(handler->myFilePath, EFFECTS_FILE);
    EXPECT_EQ(warnings.CountContaining({"[replay] flag [False] of animated-effect 2", "replays", "line "}),
              1);
    // One warning in all: the flag is reported, while the missing speed takes its default silently
    // and the start frame is accepted.
    EXPECT_EQ(warnings.Lines().size(), 1u);
    ASSERT_EQ(handler->myEffects.Count(), 2);
    const AnimatedEffect& fire = *handler->myEffects[0];
    EXPECT_EQ(fire.myTileIndex, 6);
    EXPECT_EQ(fire.myPosition.x, myMap->GetTilePosition(6).x);
    EXPECT_EQ(fire.myZ, 3);
    EXPECT_TRUE(fire.myAnimation->myReplay);
    EXPECT_EQ(fire.myAnimation->myFPS, 12);
    EXPECT_EQ(fire.mySpriteOffset.x, -4.5f);
    EXPECT_EQ(fire.mySpriteOffset.y, -40.0f);
    const AnimatedEffect& smoke = *handler->myEffects[1];
    EXPECT_EQ(smoke.myTileIndex, 8);
    // Only exactly "false" stops the replay; a missing speed is 24.
    EXPECT_TRUE(smoke.myAnimation->myReplay);
    EXPECT_EQ(smoke.myAnimation->myFPS, 24);
    EXPECT_EQ(smoke.myAnimation->myCurrentFrame, 3);
}

// The save writes each effect's start frame (the file's, or the message's), not the frame it plays
// at that moment: saving twice must not move every effect's start on.
TEST_F(AnimationHandlerTest, SavedEffectsLoadBackEqualEachAtItsStartFrame)
{
    // The start frames are 1 for the fire, 0 for the smoke and, from the message below, 2 for a
    // second fire.
    auto handler = LoadFile(EffectXml(2, 1, FIRE, "true", 1) + EffectXml(3, 2, SMOKE, "false", 0));
    Message event = EffectEvent(4, true);
    event.Set("animation-start-frame", 2);
    handler->ReceiveMessage(event);
    // An update moves an animation on by at most one frame, so the three now stand at 2, 1 and 0
    // (the last has wrapped round). None is at its start frame any more, so a save of the playing
    // frame would be wrong for all three.
    handler->Update(0.1f); // one frame at 12 frames per second
    std::string error;
    ASSERT_TRUE(handler->SaveAnimatedEffects(error)) << error;

    auto reloaded = std::make_unique<AnimationHandler>(myWorld.myContext.get(), myMap.get());
    reloaded->LoadAnimatedEffects(EFFECTS_FILE);
    ASSERT_EQ(reloaded->myEffects.Count(), handler->myEffects.Count());
    for (int i = 0; i < handler->myEffects.Count(); ++i)
    {
        const AnimatedEffect& saved = *handler->myEffects[i];
        const AnimatedEffect& loaded = *reloaded->myEffects[i];
        EXPECT_EQ(loaded.myTileIndex, saved.myTileIndex) << i;
        EXPECT_EQ(loaded.myZ, saved.myZ) << i;
        EXPECT_EQ(loaded.myAnimation->myReplay, saved.myAnimation->myReplay) << i;
        EXPECT_EQ(loaded.myAnimation->myPath, saved.myAnimation->myPath) << i;
        EXPECT_EQ(loaded.myAnimation->myFPS, saved.myAnimation->myFPS) << i;
        // The loaded frame is compared with the saved start frame, not with the saved effect's
        // current frame, which the update has moved on.
        EXPECT_EQ(loaded.myAnimation->myCurrentFrame, saved.myStartFrame) << i;
        EXPECT_EQ(loaded.myStartFrame, saved.myStartFrame) << i;
        EXPECT_EQ(loaded.mySpriteOffset.x, saved.mySpriteOffset.x) << i;
        EXPECT_EQ(loaded.mySpriteOffset.y, saved.mySpriteOffset.y) << i;
        EXPECT_EQ(loaded.myPosition.x, saved.myPosition.x) << i;
        EXPECT_EQ(loaded.myPosition.y, saved.myPosition.y) << i;
    }
    const std::string text = testsupport::ReadFile(EFFECTS_FILE);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    // The writer puts a space before the closing slash, which EffectXml does not, so a match shows
    // that the save rewrote the file and that this is not the text the test put there.
    EXPECT_NE(text.find("<position col=\"2\" row=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<sprite-offset x=\"-4.5\" y=\"-40\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<animation-start-frame frame=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<animation-start-frame frame=\"2\" />"), std::string::npos) << text;
    // The first and the last match being at the same place means that the text occurs at most
    // once.
    EXPECT_EQ(text.find("<animation-start-frame frame=\"0\" />"),
              text.rfind("<animation-start-frame frame=\"0\" />"))
        << "only the smoke starts at 0: " << text;
}

// The expected texts are regular expressions, hence the escaped brackets. They name the element at
// fault and, for a bad position, the file too.
TEST_F(AnimationHandlerTest, AnEffectTheFileCannotPlaceOrPlayIsRefusedNamingIt)
{
    const struct
    {
        std::string myEffects;
        std::string myError;
    } cases[] = {
        {EffectXml(4, 1, FIRE), "row 1, col 4 of \\[position\\] in \\[animated-effect\\] in "
                                "\\[scenes/effects/animatedeffects.xml\\] is off the map"},
        {EffectXml(1, 1, "Data\\EffectTest\\none_"), "has no frames"},
        {"<animated-effect><position col=\"1\" row=\"1\"/></animated-effect>", "Could not find .*z-value"},
        {"<animated-effect><position col=\"1\" row=\"1\"/><z-value value=\"2147483647\"/></animated-effect>",
         "Bad value \\[2147483647\\] of \\[z-value\\] in \\[animated-effect\\]"},
    };
    for (const auto& entry : cases)
    {
        EXPECT_DEATH(LoadFile(entry.myEffects), entry.myError) << entry.myEffects;
    }
}

// Speeds only scale the frame timer and offsets are added to float positions: any value loads and
// plays as written (a speed of 0 or less holds the first frame); only a depth no int holds is refused.
TEST_F(AnimationHandlerTest, AnySpeedOffsetAndDrawableDepthLoadsAndPlaysAsWritten)
{
    // One second is many frames at 24 or 5000 per second, but an update moves on by at most one,
    // so both reach frame 1. At 0 and -3 the animation stays on frame 0.
    const struct
    {
        int mySpeed;
        float myOffset;
        int myZ;
        int myFrameAfterASecond;
    } cases[] = {
        {0, 0.0f, 0, 0}, {-3, -1e10f, -999999999, 0}, {5000, 2.5e6f, 999999999, 1}, {24, 1e30f, 7, 1}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.mySpeed);
        std::string effect = EffectXml(1, 1, FIRE, "true", 0,
                                       "<animation-speed fps=\"" + std::to_string(entry.mySpeed) + "\"/>");
        // The counts 8 and 9 are the lengths of the replaced texts, quotes included.
        // std::to_string writes a float with six decimals and no exponent, so even 1e30 goes into
        // the file as a long row of digits.
        effect.replace(effect.find("x=\"-4.5\""), 8, "x=\"" + std::to_string(entry.myOffset) + "\"");
        effect.replace(effect.find("value=\"3\""), 9, "value=\"" + std::to_string(entry.myZ) + "\"");
        const std::unique_ptr<AnimationHandler> handler = LoadFile(effect);
        ASSERT_EQ(handler->myEffects.Count(), 1);
        // This reference is used again after the update. It stays valid because the effect replays
        // and so is not removed.
        const AnimatedEffect& loaded = *handler->myEffects[0];
        EXPECT_EQ(loaded.myAnimation->myFPS, entry.mySpeed);
        EXPECT_FLOAT_EQ(loaded.mySpriteOffset.x, entry.myOffset);
        EXPECT_EQ(loaded.myZ, entry.myZ);
        handler->Update(1.0f);
        EXPECT_EQ(loaded.myAnimation->myCurrentFrame, entry.myFrameAfterASecond);
        // Nothing is compared here: drawing has to get through the extreme offsets and depths
        // without stopping the program.
        handler->Render();
    }
}

TEST_F(AnimationHandlerTest, AStartFrameTheAnimationDoesNotHaveStartsAtFrameZeroWithAWarning)
{
    // FIRE has three frames: 0 to 2 apply, anything else starts at 0 and is reported once.
    const struct
    {
        int myStartFrame;
        int myExpectedFrame;
        bool myWarns;
    } cases[] = {{0, 0, false}, {2, 2, false}, {3, 0, true}, {1000, 0, true}, {-1, 0, true}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myStartFrame);
        WarningRecorder warnings;
        // The first effect is sound, so a warning must name number 2, which counts from 1 while
        // myEffects[1] counts from 0.
        auto handler = LoadFile(EffectXml(1, 1, FIRE) + EffectXml(2, 1, FIRE, "true", entry.myStartFrame));
        ASSERT_EQ(handler->myEffects.Count(), 2);
        EXPECT_EQ(handler->myEffects[1]->myAnimation->myCurrentFrame, entry.myExpectedFrame);
        EXPECT_EQ(
            warnings.CountContaining({"animation-start-frame [" + std::to_string(entry.myStartFrame) + "]",
                                      "animated-effect 2", "animatedeffects.xml", "line "}),
            entry.myWarns ? 1 : 0);
        // The total is checked as well as the matching text, so a warning about the sound effect,
        // or the same one given twice, fails the case.
        EXPECT_EQ(static_cast<int>(warnings.Lines().size()), entry.myWarns ? 1 : 0);
    }
}

// An empty list is an ordinary file and gives no effects, whereas a path that cannot be opened
// stops the program and is not taken as an empty list.
TEST_F(AnimationHandlerTest, AFileWithNoEffectsLoadsNoneAndAMissingOneStops)
{
    auto handler = LoadFile("");
    EXPECT_EQ(handler->myEffects.Count(), 0);
    EXPECT_DEATH(myHandler->LoadAnimatedEffects("scenes/nowhere/animatedeffects.xml"), "Could not open file");
}
} // namespace
