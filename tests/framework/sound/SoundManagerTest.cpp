// The sound manager over the recording sound system: loading by path, channels, stopping, sound
// groups, start-up branches, shutdown and the fatal texts.
#include "sound/SoundManager.h"
#include "Fatal.h"
#include "RecordingSoundSystem.h"
#include "TestFolder.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "random/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Kind = RecordedSoundCall::Kind;

// A regular expression matching aText literally.
std::string Literal(const std::string& aText)
{
    std::string out;
    for (char c : aText)
    {
        // Signs that mean something in a regular expression are escaped, so that [a.wav] becomes
        // \[a\.wav\].
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
        {
            out += '\\';
        }
        // A line break turns into '.', the sign for one character of any kind.
        out += c == '\n' ? '.' : c;
    }
    return out;
}

// Builds one group element: a sound with its file for each entry, then the ID with the group's
// name. The texts are pasted in unescaped, so they must hold no quotes or other signs special to
// XML.
std::string Group(const std::string& aId, const std::vector<std::string>& aFiles)
{
    std::string xml = "<sound-group>";
    for (const std::string& file : aFiles)
    {
        xml += "<sound><file path=\"Data\\Sounds\\" + file + "\"/></sound>";
    }
    return xml + "<ID name=\"" + aId + "\"/></sound-group>";
}

// The group file of SetUp names the five wav files and leaves out music.mp3, which gives the tests
// one file that exists but is not loaded by the constructor.
const std::vector<std::string> SOUND_FILES = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "music.mp3"};

// Each test runs in a folder of its own below the test program's work folder, holding
// Data/Sounds with the sound files (their content is never decoded here) and a group file.
class SoundManagerTest : public ::testing::Test
{
protected:
    // With the threadsafe style a death test starts the program again and runs that test from its
    // beginning, so this set-up is repeated in the child while the parent waits.
    void SetUp() override
    {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        const std::filesystem::path folder = testsupport::EnterTestFolder(TEST_WORK_DIR);
        std::filesystem::create_directories(folder / "Data" / "Sounds");
        for (const std::string& file : SOUND_FILES)
        {
            std::ofstream(folder / "Data" / "Sounds" / file) << "sound";
        }
        // a.wav stands in two groups, so that a path shared between groups is covered whenever a
        // manager is built from this file.
        WriteGroups(Group("three", {"a.wav", "b.wav", "c.wav"}) + Group("two", {"d.wav", "e.wav"}) +
                    Group("one", {"a.wav"}));
    }

    void TearDown() override { std::filesystem::current_path(TEST_WORK_DIR); }

    void WriteGroups(const std::string& aGroups)
    {
        // Replaces the whole file. The manager reads it in its constructor, so a test has to call
        // this before it builds one.
        std::ofstream("Data/Sounds/soundgroups.xml", std::ios::trunc)
            << "<?xml version=\"1.0\" ?><Global><sound-groups>" << aGroups << "</sound-groups></Global>";
    }

    // The paths played so far, in order.
    std::vector<std::string> Played() const
    {
        std::vector<std::string> paths;
        for (const RecordedSoundCall& call : mySystem->GetCalls(RecordedSoundCall::PLAY_SOUND))
        {
            paths.push_back(call.myPath);
        }
        return paths;
    }

    static Message Make(int aType, const std::string& aKey, const std::string& aValue)
    {
        Message message(aType);
        message.Set(aKey, aValue);
        return message;
    }

    // Installed while the fixture is constructed, ahead of any manager, which takes the installed
    // system when it starts. Holding a share here keeps the recording readable after the manager
    // has been destroyed.
    std::shared_ptr<RecordingSoundSystem> mySystem = RecordingSoundSystem::Install();
};

const std::string A = "Data\\Sounds\\a.wav";
const std::string B = "Data\\Sounds\\b.wav";
const std::string D = "Data\\Sounds\\d.wav";
const std::string MUSIC = "Data\\Sounds\\music.mp3";
} // namespace

TEST_F(SoundManagerTest, LoadsEachPathOnceWhateverTheLoopMode)
{
    SoundManager manager;
    mySystem->ClearCalls();
    // The result tells whether a new sound was made. The loop mode is no part of the key, so
    // asking for the music again without looping gives false and creates nothing.
    EXPECT_TRUE(manager.LoadSound(MUSIC, true));
    EXPECT_FALSE(manager.LoadSound(MUSIC, false));
    EXPECT_FALSE(manager.LoadSound(MUSIC, true));
    // The group file loaded A already; a spelling of its own is a sound of its own.
    EXPECT_FALSE(manager.LoadSound(A, false));
    EXPECT_TRUE(manager.LoadSound("Data/Sounds/a.wav", false));

    const std::vector<RecordedSoundCall> created = mySystem->GetCalls(RecordedSoundCall::CREATE_SOUND);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].myPath, MUSIC);
    EXPECT_EQ(created[0].myMode, FMOD_HARDWARE | FMOD_LOOP_NORMAL);
    EXPECT_EQ(created[1].myMode, FMOD_HARDWARE);
}

TEST_F(SoundManagerTest, GroupSoundsLoadOnceAndWithoutLooping)
{
    SoundManager manager;
    const std::vector<RecordedSoundCall> created = mySystem->GetCalls(RecordedSoundCall::CREATE_SOUND);
    std::set<std::string> paths;
    for (const RecordedSoundCall& call : created)
    {
        EXPECT_EQ(call.myMode, FMOD_HARDWARE) << call.myPath;
        paths.insert(call.myPath);
    }
    EXPECT_EQ(created.size(), 5u); // a.wav is in two groups
    // The groups hold 3 + 2 + 1 = 6 entries naming five files; equal sizes of the list and the set
    // mean that no path was created twice.
    EXPECT_EQ(paths.size(), 5u);
}

TEST_F(SoundManagerTest, EveryPlayStartsANewChannel)
{
    SoundManager manager;
    EXPECT_TRUE(manager.PlaySound(A));
    EXPECT_TRUE(manager.ReceiveMessage(Make(PLAY_SOUND, "Path", A)));
    const std::vector<RecordedSoundCall> plays = mySystem->GetCalls(RecordedSoundCall::PLAY_SOUND);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0].myChannel, plays[1].myChannel);
    EXPECT_EQ(manager.GetChannelCount(), 2);
    EXPECT_EQ(mySystem->GetPlayingPaths(), std::vector<std::string>({A, A}));
}

TEST_F(SoundManagerTest, StopStopsEveryChannelOfThatPathOnly)
{
    SoundManager manager;
    manager.PlaySound(A);
    manager.PlaySound(B);
    manager.PlaySound(A);
    EXPECT_TRUE(manager.ReceiveMessage(Make(STOP_SOUND, "Path", A)));
    EXPECT_EQ(mySystem->GetPlayingPaths(), std::vector<std::string>({B}));
    EXPECT_EQ(mySystem->GetCalls(RecordedSoundCall::STOP_CHANNEL).size(), 2u);
    EXPECT_EQ(manager.GetChannelCount(), 1);
    // Loaded and no longer playing: nothing to stop.
    EXPECT_FALSE(manager.StopSound(A));
    // D was loaded with its group and never played. False means that no channel was found for a
    // loaded sound; a path that is not loaded is fatal instead.
    EXPECT_FALSE(manager.StopSound(D));
    EXPECT_TRUE(manager.StopSound(B));
}

TEST_F(SoundManagerTest, StopAllStopsEverythingWhateverTheFlagSays)
{
    for (bool flag : {true, false})
    {
        SoundManager manager;
        manager.PlaySound(A);
        manager.PlaySound(B);
        manager.PlaySound(D);
        Message stop(STOP_ALL_SOUNDS);
        stop.Set("Stop", flag);
        EXPECT_TRUE(manager.ReceiveMessage(stop));
        EXPECT_TRUE(mySystem->GetPlayingPaths().empty()) << flag;
        EXPECT_EQ(manager.GetChannelCount(), 0);
        EXPECT_TRUE(manager.StopAllSounds());
        mySystem = RecordingSoundSystem::Install();
    }
}

TEST_F(SoundManagerTest, UpdateForgetsEndedChannels)
{
    SoundManager manager;
    manager.PlaySound(A);
    manager.PlaySound(B);
    mySystem->FinishSound(A);
    // An ended channel stays in the count until Update sees that it has ended.
    EXPECT_EQ(manager.GetChannelCount(), 2);
    manager.Update();
    EXPECT_EQ(manager.GetChannelCount(), 1);
    EXPECT_EQ(mySystem->GetCalls(RecordedSoundCall::UPDATE).size(), 1u);
    mySystem->ClearCalls();
    EXPECT_FALSE(manager.StopSound(A));
    EXPECT_TRUE(mySystem->GetCalls(RecordedSoundCall::STOP_CHANNEL).empty());
}

TEST_F(SoundManagerTest, AReusedChannelIsListedOnce)
{
    SoundManager manager;
    manager.PlaySound(A);
    mySystem->FinishSound(A);
    // Not yet seen ended: the freed channel comes back for B and stays one entry.
    manager.PlaySound(B);
    // Playing B must replace the entry A had for this channel. With both kept, one channel would
    // be counted twice and would still be found under A.
    EXPECT_EQ(manager.GetChannelCount(), 1);
    EXPECT_TRUE(manager.StopSound(B));
    EXPECT_EQ(manager.GetChannelCount(), 0);
}

TEST_F(SoundManagerTest, GroupPicksNeverRepeatAndFollowTheSeed)
{
    struct Case
    {
        std::string myGroup;
        size_t myDistinct;
    };
    for (const Case& groupCase : {Case{"three", 3}, Case{"two", 2}, Case{"one", 1}})
    {
        std::vector<std::vector<std::string>> runs;
        for (int run = 0; run < 2; ++run)
        {
            mySystem = RecordingSoundSystem::Install();
            SoundManager manager;
            // Seeded after the manager is built, so that the picks start from the seed whatever
            // the constructor may have drawn.
            Random::Seed(1234);
            for (int i = 0; i < 60; ++i)
            {
                EXPECT_TRUE(manager.ReceiveMessage(Make(PLAY_SOUND_GROUP, "Group", groupCase.myGroup)));
                manager.StopAllSounds();
            }
            runs.push_back(Played());
        }
        const std::vector<std::string>& picks = runs[0];
        ASSERT_EQ(picks.size(), 60u);
        EXPECT_EQ(picks, runs[1]) << groupCase.myGroup << ": the same seed gives the same picks";
        EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()).size(), groupCase.myDistinct)
            << groupCase.myGroup;
        // A group of one sound has nothing else to pick and must repeat, so the comparison is
        // skipped for it. Only neighbours are compared: a, b, a is allowed.
        for (size_t i = 1; i < picks.size() && groupCase.myDistinct > 1; ++i)
        {
            EXPECT_NE(picks[i], picks[i - 1]) << groupCase.myGroup << " pick " << i;
        }
    }
}

TEST_F(SoundManagerTest, TheFirstGroupOfANameIsKept)
{
    WriteGroups(Group("dup", {"a.wav"}) + Group("dup", {"b.wav"}));
    SoundManager manager;
    // Both groups have their sounds loaded, though the name leads to the first group's a.wav each
    // time it is played.
    EXPECT_EQ(mySystem->GetCalls(RecordedSoundCall::CREATE_SOUND).size(), 2u);
    EXPECT_TRUE(manager.PlaySoundGroup("dup"));
    EXPECT_TRUE(manager.PlaySoundGroup("dup"));
    EXPECT_EQ(Played(), std::vector<std::string>({A, A}));
}

TEST_F(SoundManagerTest, ShutdownStopsReleasesAndCloses)
{
    {
        SoundManager manager;
        manager.LoadSound(MUSIC, true);
        manager.PlaySound(MUSIC);
        manager.PlaySound(A);
        // Ended without an Update, so the manager still lists the channel; shutdown has to find
        // out that it is no longer playing and leave it alone.
        mySystem->FinishSound(A);
        // The inner block ends next and destroys the manager, so what is recorded from here on is
        // the shutdown alone.
        mySystem->ClearCalls();
    }
    const std::vector<RecordedSoundCall> calls = mySystem->GetCalls();
    ASSERT_FALSE(calls.empty());
    // Only the channel still playing is stopped; then every sound goes, then the system.
    const std::vector<RecordedSoundCall> stops = mySystem->GetCalls(RecordedSoundCall::STOP_CHANNEL);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].myPath, MUSIC);
    // Five sounds from the groups and the music. The closing call must be the last one recorded,
    // since the sounds belong to the system.
    EXPECT_EQ(mySystem->GetCalls(RecordedSoundCall::RELEASE_SOUND).size(), 6u);
    EXPECT_EQ(calls.back().myKind, RecordedSoundCall::CLOSE);
    EXPECT_EQ(mySystem->GetLiveSoundCount(), 0);
    EXPECT_TRUE(mySystem->IsReleased());
}

// The fuzz harnesses and tools that read the files themselves let a fatal stop return to them as
// an exception; a manager that stops half-built must not keep the sound system and its sounds.
TEST_F(SoundManagerTest, AStopThatReturnsDuringStartUpReleasesTheSystem)
{
    struct Stop
    {
    };
    // The good group gives the constructor a sound to release when the broken one stops it.
    WriteGroups(Group("good", {"a.wav"}) + Group("broken", {"not-there.wav"}));
    // The exception leaves through the hook before the process is ended. C++ runs no destructor
    // for an object whose constructor threw, so the clean-up cannot be left to the manager's own
    // destructor.
    platform::SetFatalLogHook([](const std::string&) { throw Stop{}; });
    EXPECT_THROW(SoundManager(), Stop);
    // The hook is shared by the whole program; left in place, it would turn later fatal stops into
    // exceptions.
    platform::SetFatalLogHook(nullptr);
    EXPECT_TRUE(mySystem->IsReleased());
    EXPECT_EQ(mySystem->GetLiveSoundCount(), 0);
}

TEST_F(SoundManagerTest, StartUpFollowsTheDriver)
{
    struct Case
    {
        const char* myName;
        int myDrivers;
        FMOD_CAPS myCaps;
        std::string myDriverName;
        // What the first calls of INIT return, in order; with the list used up, as in the rows
        // where it is empty, INIT succeeds.
        std::vector<FMOD_RESULT> myInitResults;
        std::vector<std::pair<Kind, int>> myExpected; // the set-up calls and their values, in order
    };
    // FMOD takes the speaker mode, the buffer size and the software format before it is
    // initialised, so those calls stand ahead of INIT. Without a driver the output is switched to
    // no sound and the speaker mode is left alone. In the last row the first INIT is refused, the
    // mode falls back from 5.1 to stereo and INIT is tried once more.
    const std::vector<Case> cases = {
        {"no driver",
         0,
         FMOD_CAPS_NONE,
         "x",
         {},
         {{Kind::SET_OUTPUT, FMOD_OUTPUTTYPE_NOSOUND}, {Kind::INIT, 32}}},
        {"plain driver",
         1,
         FMOD_CAPS_NONE,
         "Generic",
         {},
         {{Kind::SET_SPEAKER_MODE, FMOD_SPEAKERMODE_5POINT1}, {Kind::INIT, 32}}},
        {"emulated",
         1,
         FMOD_CAPS_HARDWARE_EMULATED,
         "Generic",
         {},
         {{Kind::SET_SPEAKER_MODE, FMOD_SPEAKERMODE_5POINT1},
          {Kind::SET_DSP_BUFFER_SIZE, 1024},
          {Kind::INIT, 32}}},
        {"SigmaTel",
         1,
         FMOD_CAPS_NONE,
         "SigmaTel Audio",
         {},
         {{Kind::SET_SPEAKER_MODE, FMOD_SPEAKERMODE_5POINT1},
          {Kind::SET_SOFTWARE_FORMAT, 48000},
          {Kind::INIT, 32}}},
        {"format refused once",
         1,
         FMOD_CAPS_NONE,
         "Generic",
         {FMOD_ERR_OUTPUT_CREATEBUFFER},
         {{Kind::SET_SPEAKER_MODE, FMOD_SPEAKERMODE_5POINT1},
          {Kind::INIT, 32},
          {Kind::SET_SPEAKER_MODE, FMOD_SPEAKERMODE_STEREO},
          {Kind::INIT, 32}}},
    };
    for (const Case& startCase : cases)
    {
        RecordingSoundScript script;
        script.myNumDrivers = startCase.myDrivers;
        script.myCaps = startCase.myCaps;
        script.mySpeakerMode = FMOD_SPEAKERMODE_5POINT1;
        script.myDriverName = startCase.myDriverName;
        script.myInitResults = startCase.myInitResults;
        mySystem = RecordingSoundSystem::Install(script);
        SoundManager manager;
        std::vector<std::pair<Kind, int>> setUp;
        for (const RecordedSoundCall& call : mySystem->GetCalls())
        {
            // The loads for the group file are recorded in the same list and are left out, as the
            // table covers the set-up calls.
            if (call.myKind != RecordedSoundCall::CREATE_SOUND)
            {
                setUp.emplace_back(call.myKind, call.myValue);
            }
        }
        EXPECT_EQ(setUp, startCase.myExpected) << startCase.myName;
    }
}

TEST_F(SoundManagerTest, ALoadingThreadLoadsWhileTheMainThreadPlays)
{
    const int count = 40;
    // The files are written before the loader starts, since a missing one would be fatal on its
    // thread.
    for (int i = 0; i < count; ++i)
    {
        std::ofstream("Data/Sounds/t" + std::to_string(i) + ".wav") << "sound";
    }
    SoundManager manager;
    std::thread loader(
        [&manager]
        {
            for (int i = 0; i < count; ++i)
            {
                manager.LoadSound("Data\\Sounds\\t" + std::to_string(i) + ".wav", false);
            }
        });
    // Play, stop and update look up A and change the channel list while the loader adds sounds to
    // the same manager, so a table without a lock would be read while it changes.
    for (int i = 0; i < 200; ++i)
    {
        manager.PlaySound(A);
        manager.StopSound(A);
        manager.Update();
    }
    loader.join();
    for (int i = 0; i < count; ++i)
    {
        EXPECT_FALSE(manager.LoadSound("Data\\Sounds\\t" + std::to_string(i) + ".wav", false));
    }
}

using SoundManagerDeathTest = SoundManagerTest;

TEST_F(SoundManagerDeathTest, UnknownPathsAndGroupsAreFatal)
{
    SoundManager manager;
    // Each statement dies in a child process, so the parent's manager is unchanged and serves all
    // the checks here. gtest runs suites whose names end in DeathTest ahead of the others, before
    // those have started threads.
    EXPECT_DEATH(manager.PlaySound("Data\\Sounds\\x.wav"),
                 Literal("Tried to play unloaded sound [Data\\Sounds\\x.wav]"));
    EXPECT_DEATH(manager.StopSound("Data\\Sounds\\x.wav"),
                 Literal("Tried to stop unloaded sound [Data\\Sounds\\x.wav]"));
    EXPECT_DEATH(manager.PlaySoundGroup("nope"), Literal("Could not find Sound Group [nope]"));
    // A message without "Path" asks for the empty path.
    EXPECT_DEATH(manager.ReceiveMessage(Message(PLAY_SOUND)), Literal("Tried to play unloaded sound []"));
    EXPECT_DEATH(manager.ReceiveMessage(Message(PLAY_SOUND_GROUP)), Literal("Could not find Sound Group []"));
}

TEST_F(SoundManagerDeathTest, AMissingFileIsFatalWithItsPath)
{
    SoundManager manager;
    EXPECT_DEATH(manager.LoadSound("Data\\Sounds\\missing.mp3", false),
                 Literal("SOUND ERROR! - 23 - File not found. \nPath: [Data\\Sounds\\missing.mp3]"));
}

TEST_F(SoundManagerDeathTest, AMissingGroupSoundIsFatalAtStartUp)
{
    // The constructor itself has to die, so no manager is built in the parent. Compared with a
    // direct load, the text gains a line that says which file named the sound.
    WriteGroups(Group("broken", {"not-there.wav"}));
    EXPECT_DEATH(SoundManager(),
                 Literal("SOUND ERROR! - 23 - File not found. \nPath: [Data\\Sounds\\not-there.wav]\n"
                         "Named in [Data\\Sounds\\soundgroups.xml]"));
}

// A file that is there but does not decode names its path too, and the file that named it; the
// real sound system decodes (the test files hold the word "sound", no sound data).
TEST_F(SoundManagerDeathTest, ASoundThatDoesNotDecodeIsFatalWithItsPath)
{
    // Taking the recording out belongs inside the statement, so that it happens in the child. The
    // text of error 20 is matched by .* between its number and the path.
    EXPECT_DEATH(
        {
            RecordingSoundSystem::TakeInstalled(); // the real sound system instead
            SoundManager();
        },
        Literal("SOUND ERROR! - 20 - ") + ".*" +
            Literal("\nPath: [Data\\Sounds\\a.wav]\nNamed in [Data\\Sounds\\soundgroups.xml]"));
}

TEST_F(SoundManagerDeathTest, AGroupWithoutSoundsIsFatal)
{
    // The same text Group makes from an empty list: a name with no sound to pick. It stops the
    // constructor, so a group that can be played has at least one sound.
    WriteGroups("<sound-group><ID name=\"empty\"/></sound-group>");
    EXPECT_DEATH(SoundManager(), "file");
}

TEST_F(SoundManagerDeathTest, StartUpFailures)
{
    RecordingSoundScript old;
    // 0x44005 is 278533, one below the required 278534; the message prints both in decimal.
    old.myVersion = 0x44005;
    mySystem = RecordingSoundSystem::Install(old);
    EXPECT_DEATH(SoundManager(),
                 Literal("Error! You are using an old version of FMOD 278533. This program requires278534"));

    RecordingSoundScript refused;
    // One refusal is survived by the retry in stereo, so two are needed to reach the fatal stop,
    // whose number 56 belongs to the same result.
    refused.myInitResults = {FMOD_ERR_OUTPUT_CREATEBUFFER, FMOD_ERR_OUTPUT_CREATEBUFFER};
    mySystem = RecordingSoundSystem::Install(refused);
    EXPECT_DEATH(SoundManager(), Literal(std::string("SOUND ERROR! - 56 - ") +
                                         FMOD_ErrorString(FMOD_ERR_OUTPUT_CREATEBUFFER)));
}

TEST_F(SoundManagerTest, TheBundledGroupsLoadAndHoldEveryGroupTheGameAsksFor)
{
    std::filesystem::current_path(GAME_DIR);
    SoundManager manager;
    for (const char* group :
         {"end-turn-sounds", "character-switch-pa", "character-switch-jr", "character-switch-dora",
          "enemy-damage-taken", "enemy-death", "small-tentakle-appear", "small-tentakle-attack", "boss-death",
          "boss-take-damage", "buffer-tentakle-appear", "buffer-tentakle-attack", "buffer-tentakle-death",
          "footsteps", "player-damage-taken", "shot-hit", "weapon-aim"})
    {
        // A name the file does not hold would end the program with a fatal text and not return
        // false.
        EXPECT_TRUE(manager.PlaySoundGroup(group)) << group;
    }
    EXPECT_TRUE(manager.LoadSound("Data\\Sounds\\ljud\\pling.mp3", false));
}

// A scene's load defers its sounds: they decode beside it and are filed at its end, in the order
// asked for; a prefetched one is taken over by the load that asks for it, else let go.
// Spellings the group file does not load.
const std::string B2 = "Data/Sounds/b.wav";
const std::string D2 = "Data/Sounds/d.wav";

TEST_F(SoundManagerTest, DeferredLoadsAreFiledWhenTheLoadFinishes)
{
    SoundManager manager;
    mySystem->ClearCalls();
    manager.DeferLoads();
    manager.Prefetch(MUSIC, true);
    manager.Prefetch(D2, false);
    // A deferred load counts at once: true for the first request and false for the second, though
    // the sound need not be filed yet.
    EXPECT_TRUE(manager.LoadSound(B2, false));
    EXPECT_FALSE(manager.LoadSound(B2, false));
    EXPECT_TRUE(manager.LoadSound("Data/Sounds/e.wav", false));
    // Asked for as it was prefetched: the prefetch's decode is used.
    EXPECT_TRUE(manager.LoadSound(MUSIC, true));
    EXPECT_FALSE(manager.LoadSound(MUSIC, true));
    // Playing one on the loading thread files the loads first.
    manager.PlaySound(B2);
    EXPECT_EQ(Played(), (std::vector<std::string>{B2}));
    EXPECT_TRUE(manager.LoadSound("Data/Sounds/c.wav", false));
    manager.FinishLoads();

    // Decodes may start in any order, so the paths are compared as a multiset, which still counts
    // doubles: MUSIC appears once, though it was both prefetched and asked for.
    std::multiset<std::string> created;
    for (const RecordedSoundCall& call : mySystem->GetCalls(RecordedSoundCall::CREATE_SOUND))
    {
        created.insert(call.myPath);
    }
    EXPECT_EQ(created, (std::multiset<std::string>{B2, "Data/Sounds/e.wav", MUSIC, D2, "Data/Sounds/c.wav"}));
    // The prefetch nobody asked for is let go, and D2 is not loaded.
    const std::vector<RecordedSoundCall> released = mySystem->GetCalls(RecordedSoundCall::RELEASE_SOUND);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].myPath, D2);
    EXPECT_FALSE(manager.LoadSound(MUSIC, false));
    EXPECT_FALSE(manager.LoadSound("Data/Sounds/c.wav", false));
    EXPECT_TRUE(manager.LoadSound(D2, false));
    // Playing a sound that was never filed is fatal, so reaching the end shows that the deferred
    // e.wav was filed.
    manager.PlaySound("Data/Sounds/e.wav");
}

TEST_F(SoundManagerTest, ADroppedLoadFilesNothingAndLoadsAreDirectAgain)
{
    SoundManager manager;
    mySystem->ClearCalls();
    manager.DeferLoads();
    EXPECT_TRUE(manager.LoadSound(B2, false));
    manager.Prefetch(MUSIC, true);
    manager.DropLoads();
    // The load of B2 and the prefetch of MUSIC had both been decoded or begun, and both sounds are
    // released.
    EXPECT_EQ(mySystem->GetCalls(RecordedSoundCall::RELEASE_SOUND).size(), 2u);
    // Not deferred any more: loaded at once, and a prefetch outside a deferral does nothing.
    manager.Prefetch(D2, false);
    EXPECT_TRUE(manager.LoadSound(B2, false));
    // B2 and MUSIC from the dropped deferral and B2 again now make three; D2 was not created.
    EXPECT_EQ(mySystem->GetCalls(RecordedSoundCall::CREATE_SOUND).size(), 3u);
    manager.PlaySound(B2);
}

TEST_F(SoundManagerDeathTest, ADeferredLoadThatFailsIsFatalAtTheFinishWithItsOrigin)
{
    SoundManager manager;
    manager.DeferLoads();
    // Only file, element and line are filled in, so the expected text has no attribute and no
    // enclosing element.
    platform::DataOrigin origin;
    origin.myFile = "Data\\Scenes\\x\\general.xml";
    origin.myElement = "BackgroundMusic";
    origin.myLine = 4;
    // A prefetch that fails says nothing until it is asked for.
    manager.Prefetch("Data\\Sounds\\gone.mp3", true);
    manager.Prefetch("Data\\Sounds\\missing.mp3", true);
    EXPECT_TRUE(manager.LoadSound(B2, false));
    // True although the file is absent: the failure is held back until FinishLoads, which is why
    // the origin has to travel with the request.
    EXPECT_TRUE(manager.LoadSound("Data\\Sounds\\missing.mp3", true, origin));
    // FinishLoads runs in the child alone, so the parent's manager is destroyed with its loads
    // still pending.
    EXPECT_DEATH(manager.FinishLoads(),
                 Literal("SOUND ERROR! - 23 - File not found. \nPath: [Data\\Sounds\\missing.mp3]\n"
                         "Named by [BackgroundMusic] in [Data\\Scenes\\x\\general.xml], line 4"));
}
