// The SDL2_mixer back end: real decoding and mixing on SDL's disk and dummy drivers, so the same
// code path runs as on a machine with a sound card.
#include "SoundSystem.h"
#include "WavWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Every file these tests write goes under this folder, whose value comes from a TEST_WORK_DIR
// macro that has to be defined for the build.
const std::string WORK_DIR = TEST_WORK_DIR;

// Builds a 16-bit mono sine wave in memory, wraps it as a WAV file and returns the path. A file of
// the same name is overwritten, so each test picks its own name.
std::string WriteTone(const std::string& aName, float aSeconds, float aFrequency)
{
    const int rate = 22050;
    // The product is truncated to whole samples: 0.3 s at 22050 Hz gives 6615.
    std::vector<int16_t> samples(static_cast<size_t>(aSeconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // The peak of 12000 fits an int16_t without overflow and lies well above the loudness
        // threshold of 4000 that the disk test counts against.
        samples[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * aFrequency * i / rate));
    }
    const std::vector<uint8_t> wav = assetgen::MakeWav(samples, rate, 1);
    const std::string path = WORK_DIR + "/" + aName;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    return path;
}

// Waits (bounded) for the audio thread to play a channel out.
bool WaitUntilEnded(FMOD::Channel* aChannel)
{
    // At most 1000 polls of 10 ms, so a channel that never finishes fails the test after roughly
    // ten seconds instead of hanging it.
    for (int i = 0; i < 1000; ++i)
    {
        // Reset on each pass, so a pointer from the previous poll cannot be mistaken for a sound
        // that is still playing.
        FMOD::Sound* current = nullptr;
        aChannel->getCurrentSound(&current);
        if (current == nullptr)
        {
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

// GoogleTest builds a new fixture object for each test, so mySystem starts out null every time. A
// test fills it through Start, or calls FMOD_System_Create itself when it has to check something
// before init or leave init out.
class MixerSoundSystemTest : public ::testing::Test
{
protected:
    // Also runs after a failed ASSERT or a skip, hence the null check. Close comes before release,
    // because release gives up the object that close is called on.
    void TearDown() override
    {
        if (mySystem != nullptr)
        {
            mySystem->close();
            mySystem->release();
        }
    }

    // The output type has to be chosen between creation and init. The function returns void
    // because the ASSERT macros leave the enclosing function with a plain return.
    void Start(FMOD_OUTPUTTYPE aOutput, int aChannels)
    {
        ASSERT_EQ(FMOD_System_Create(&mySystem), FMOD_OK);
        if (aOutput != FMOD_OUTPUTTYPE_AUTODETECT)
        {
            ASSERT_EQ(mySystem->setOutput(aOutput), FMOD_OK);
        }
        ASSERT_EQ(mySystem->init(aChannels, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    }

    FMOD::System* mySystem = nullptr;
};
} // namespace

TEST_F(MixerSoundSystemTest, DiskDriverReceivesThePcmOfAPlayedSound)
{
    const std::string output = WORK_DIR + "/disk-output.raw";
    // A file left by an earlier run could otherwise satisfy the sample count below.
    std::remove(output.c_str());
    // SDL picks its audio driver from the environment when audio is initialised, so these
    // variables are set before the system exists.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // The disk driver waits this many milliseconds between buffers, so the tone is written out
    // faster than real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    const std::string tone = WriteTone("tone.wav", 0.3f, 440.0f);

    ASSERT_EQ(FMOD_System_Create(&mySystem), FMOD_OK);
    int drivers = 0;
    ASSERT_EQ(mySystem->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_GE(drivers, 1);
    ASSERT_EQ(mySystem->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(mySystem->createSound(tone.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    FMOD::Sound* current = nullptr;
    EXPECT_EQ(channel->getCurrentSound(&current), FMOD_OK);
    EXPECT_EQ(current, sound);
    EXPECT_TRUE(WaitUntilEnded(channel));
    EXPECT_EQ(sound->release(), FMOD_OK);
    mySystem->close();
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // disk driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(output, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    int loudSamples = 0;
    // Steps over whole 16-bit samples; the i + 1 bound drops an odd trailing byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        // Low byte first. The uint8_t casts stop a negative char from sign-extending over the
        // other byte: 0x20, 0xD1 becomes 0xD120, which is -12000 as int16_t and counts as loud.
        const int16_t sample =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        loudSamples += std::abs(sample) > 4000 ? 1 : 0;
    }
    // A sine is above a third of its peak for about 78% of the time, so the 6615 source samples
    // hold about 5180 loud ones. The limit of 1000 leaves room for conversion, while silence
    // scores 0.
    EXPECT_GT(loudSamples, 1000);
}

TEST_F(MixerSoundSystemTest, SilentOutputStillPlaysAndStopsChannels)
{
    Start(FMOD_OUTPUTTYPE_NOSOUND, 32);
    // Two seconds, looped below, so neither channel can run out before the checks.
    const std::string tone = WriteTone("long.wav", 2.0f, 220.0f);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(mySystem->createSound(tone.c_str(), FMOD_HARDWARE | FMOD_LOOP_NORMAL, nullptr, &sound),
              FMOD_OK);
    FMOD::Channel* first = nullptr;
    FMOD::Channel* second = nullptr;
    ASSERT_EQ(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &first), FMOD_OK);
    ASSERT_EQ(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &second), FMOD_OK);
    EXPECT_NE(first, second);
    EXPECT_EQ(mySystem->update(), FMOD_OK);
    FMOD::Sound* current = nullptr;
    first->getCurrentSound(&current);
    EXPECT_EQ(current, sound);
    EXPECT_EQ(first->stop(), FMOD_OK);
    // The variable still holds the sound from the check above, so the next line passes only if the
    // call itself stores null for a stopped channel.
    first->getCurrentSound(&current);
    EXPECT_EQ(current, nullptr);
    // Both channels play the same sound, and stopping one must leave the other running.
    second->getCurrentSound(&current);
    EXPECT_EQ(current, sound);
}

TEST_F(MixerSoundSystemTest, AllChannelsBusyTakesOverTheOldest)
{
    // Two channels for three plays, with a tone long enough that none has ended when the third
    // starts.
    Start(FMOD_OUTPUTTYPE_NOSOUND, 2);
    const std::string tone = WriteTone("busy.wav", 2.0f, 330.0f);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(mySystem->createSound(tone.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_OK);
    FMOD::Channel* channels[3] = {};
    for (FMOD::Channel*& channel : channels)
    {
        ASSERT_EQ(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    }
    EXPECT_NE(channels[0], channels[1]);
    // The first channel started is the one reused, and the caller gets the same pointer back for
    // it.
    EXPECT_EQ(channels[2], channels[0]);
}

TEST_F(MixerSoundSystemTest, FileErrors)
{
    Start(FMOD_OUTPUTTYPE_NOSOUND, 4);
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(mySystem->createSound("Data\\Sounds\\no-such-file.wav", FMOD_HARDWARE, nullptr, &sound),
              FMOD_ERR_FILE_NOTFOUND);
    EXPECT_EQ(sound, nullptr);
    // This file exists but cannot be decoded, which must give a different error from a missing
    // one.
    const std::string garbage = WORK_DIR + "/garbage.wav";
    std::ofstream(garbage) << "this is not a sound file at all";
    EXPECT_EQ(mySystem->createSound(garbage.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_ERR_FILE_BAD);
    // The trailing space is part of the expected text.
    EXPECT_STREQ(FMOD_ErrorString(FMOD_ERR_FILE_NOTFOUND), "File not found. ");
}

TEST_F(MixerSoundSystemTest, DecodesTheGamesMp3ThroughAWindowsPathInAnyCase)
{
    Start(FMOD_OUTPUTTYPE_NOSOUND, 4);
    // Backslashes and altered letter case are mixed in on purpose; the file itself has to be
    // present under GAME_DIR.
    const std::string mp3 = std::string(GAME_DIR) + "\\DATA\\Sounds\\LJUD\\Pling.MP3";
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(mySystem->createSound(mp3.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    EXPECT_EQ(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
}

TEST_F(MixerSoundSystemTest, UseBeforeInitIsRefused)
{
    ASSERT_EQ(FMOD_System_Create(&mySystem), FMOD_OK);
    FMOD::Sound* sound = nullptr;
    // The file really exists, so the error can only come from the missing init and not from the
    // path.
    const std::string tone = WriteTone("early.wav", 0.1f, 440.0f);
    EXPECT_EQ(mySystem->createSound(tone.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_ERR_UNINITIALIZED);
    unsigned int version = 0;
    EXPECT_EQ(mySystem->getVersion(&version), FMOD_OK);
    EXPECT_GE(version, 0x44006u);
}

TEST_F(MixerSoundSystemTest, NoUsableDeviceReportsNoDriverAndTheSilentOutputWorks)
{
    // Set before creation, so that SDL finds no driver of this name when the devices are counted.
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    ASSERT_EQ(FMOD_System_Create(&mySystem), FMOD_OK);
    // Starts at -1 so that the expected 0 must have been written by the call.
    int drivers = -1;
    EXPECT_EQ(mySystem->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_EQ(drivers, 0);
    EXPECT_EQ(mySystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    EXPECT_EQ(mySystem->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string tone = WriteTone("nodevice.wav", 1.0f, 440.0f);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(mySystem->createSound(tone.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    EXPECT_EQ(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    FMOD::Sound* current = nullptr;
    channel->getCurrentSound(&current);
    EXPECT_EQ(current, sound);
}

TEST_F(MixerSoundSystemTest, DecodesOgg)
{
    const std::string ogg = WORK_DIR + "/tone.ogg";
    // The path is quoted for the shell, and sox's own output is discarded so that only its exit
    // status matters.
    const std::string command = "sox -n -r 22050 -c 1 \"" + ogg + "\" synth 0.3 sine 440 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
    {
        GTEST_SKIP() << "sox with Ogg Vorbis output is not installed";
    }
    // Started only after the skip check, so a skipped test leaves no system to tear down.
    Start(FMOD_OUTPUTTYPE_NOSOUND, 4);
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(mySystem->createSound(ogg.c_str(), FMOD_HARDWARE, nullptr, &sound), FMOD_OK);
}
