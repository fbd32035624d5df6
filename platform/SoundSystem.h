#pragma once
// The sound library interface the game was written against: a system that is created, queried
// for its driver, started with a number of channels, and then creates sounds from files and plays
// them on channels. We keep the calls and their names; behind them stand two back ends of our
// own: SDL2_mixer (FMOD_System_Create, MixerSoundSystem.cpp) and, in the tests' builds only, a
// recording one that plays nothing and keeps every call (tests/recording/RecordingSoundSystem.h).
//
// A `FMOD::Sound` is a decoded file; a `FMOD::Channel` is one of the system's mixer channels
// and stays the same object for the life of the system, whatever it plays. A channel whose sound
// has ended reports no current sound (and FMOD_OK), so it can be asked about at any time.
//
// Threads. The system is created, started, updated and closed on the main thread. createSound
// may run on any thread (a loading thread loads sounds while the main thread plays others);
// playSound, stop and getCurrentSound run on the main thread. The mixer mixes on its own audio
// thread; the back ends keep their own bookkeeping safe against it.
#include <string>

enum FMOD_RESULT
{
    FMOD_OK = 0,
    FMOD_ERR_FILE_BAD = 20, // the file exists but could not be decoded
    FMOD_ERR_FILE_NOTFOUND = 23,
    FMOD_ERR_INVALID_PARAM = 30,      // a null pointer or a value out of range
    FMOD_ERR_UNINITIALIZED = 40,      // the call needs a started system
    FMOD_ERR_INITIALIZED = 41,        // the call must come before init
    FMOD_ERR_CHANNEL_ALLOC = 45,      // no channel could be had for the sound
    FMOD_ERR_OUTPUT_INIT = 55,        // the audio subsystem could not be started
    FMOD_ERR_OUTPUT_CREATEBUFFER = 56 // the audio device refused the output format
};

// The text of a result code, as the game shows it after "SOUND ERROR! - <code> - ".
const char* FMOD_ErrorString(FMOD_RESULT aResult);

// The interface level our layer gives (what getVersion reports): 4.40.06 and on.
const unsigned int FMOD_VERSION = 0x44006;

enum FMOD_OUTPUTTYPE
{
    FMOD_OUTPUTTYPE_AUTODETECT = 0, // the machine's audio device
    FMOD_OUTPUTTYPE_NOSOUND = 1     // mix into nothing: everything runs, nothing is heard
};

enum FMOD_SPEAKERMODE
{
    FMOD_SPEAKERMODE_RAW = 0,
    FMOD_SPEAKERMODE_MONO = 1,
    FMOD_SPEAKERMODE_STEREO = 2,
    FMOD_SPEAKERMODE_QUAD = 4,
    FMOD_SPEAKERMODE_5POINT1 = 6,
    FMOD_SPEAKERMODE_7POINT1 = 8
};

// Driver capabilities. SDL tells nothing of the kind, so the real back end reports none.
typedef unsigned int FMOD_CAPS;
const FMOD_CAPS FMOD_CAPS_NONE = 0;
const FMOD_CAPS FMOD_CAPS_HARDWARE_EMULATED = 0x1;

enum FMOD_SOUND_FORMAT
{
    FMOD_SOUND_FORMAT_PCM16 = 0,
    FMOD_SOUND_FORMAT_PCMFLOAT = 1
};

enum FMOD_DSP_RESAMPLER
{
    FMOD_DSP_RESAMPLER_LINEAR = 0
};

typedef unsigned int FMOD_INITFLAGS;
const FMOD_INITFLAGS FMOD_INIT_NORMAL = 0;

// Sound creation modes, or-ed together.
typedef unsigned int FMOD_MODE;
const FMOD_MODE FMOD_DEFAULT = 0;
const FMOD_MODE FMOD_LOOP_OFF = 0x1;
const FMOD_MODE FMOD_LOOP_NORMAL = 0x2;
const FMOD_MODE FMOD_HARDWARE = 0x20; // kept for the call; every sound is mixed in software

// Which channel playSound uses: a free one, stealing the one started longest ago when all are busy.
enum FMOD_CHANNELINDEX
{
    FMOD_CHANNEL_FREE = -1
};

namespace FMOD
{
class System;

class Sound
{
public:
    // Stops the channels playing it and frees it; the pointer is invalid afterwards.
    FMOD_RESULT release();

    const std::string& GetPath() const { return myPath; }
    FMOD_MODE GetMode() const { return myMode; }
    bool IsLooping() const { return (myMode & FMOD_LOOP_NORMAL) != 0; }

private:
    friend class System;
    Sound(System* aOwner, const std::string& aPath, FMOD_MODE aMode, void* aData);
    ~Sound() = default;

    System* myOwner;
    std::string myPath;
    FMOD_MODE myMode;
    void* myData; // the back end's decoded form
};

class Channel
{
public:
    // The sound it plays, or null (and FMOD_OK) when it has ended or was stopped.
    FMOD_RESULT getCurrentSound(Sound** aSound);
    FMOD_RESULT stop();

    int GetIndex() const { return myIndex; }

private:
    friend class System;
    Channel(System* aOwner, int aIndex);

    System* myOwner;
    int myIndex;
};

class System
{
public:
    // Closes the system when still open and deletes it.
    virtual FMOD_RESULT release() = 0;

    virtual FMOD_RESULT getVersion(unsigned int* aVersion) = 0;
    virtual FMOD_RESULT getNumDrivers(int* aNumDrivers) = 0;
    // Capabilities and the speaker mode the driver's device is set up for.
    virtual FMOD_RESULT getDriverCaps(int aDriver, FMOD_CAPS* aCaps, FMOD_SPEAKERMODE* aSpeakerMode) = 0;
    // The driver's name, cut to aNameLength - 1 characters and zero-terminated.
    virtual FMOD_RESULT getDriverInfo(int aDriver, char* aName, int aNameLength) = 0;
    // Before init.
    virtual FMOD_RESULT setOutput(FMOD_OUTPUTTYPE aOutput) = 0;
    virtual FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE aSpeakerMode) = 0;
    virtual FMOD_RESULT setDSPBufferSize(unsigned int aBufferLength, int aNumBuffers) = 0;
    virtual FMOD_RESULT setSoftwareFormat(int aSampleRate, FMOD_SOUND_FORMAT aFormat, int aOutputChannels,
                                          int aMaxInputChannels, FMOD_DSP_RESAMPLER aResampler) = 0;
    virtual FMOD_RESULT init(int aMaxChannels, FMOD_INITFLAGS aFlags, void* aExtraDriverData) = 0;

    // aPath is a game path ("Data\Sounds\x.mp3"), resolved as the game's data paths are.
    // aExtraInfo must be null.
    virtual FMOD_RESULT createSound(const char* aPath, FMOD_MODE aMode, void* aExtraInfo, Sound** aSound) = 0;
    virtual FMOD_RESULT playSound(FMOD_CHANNELINDEX aChannelIndex, Sound* aSound, bool aPaused,
                                  Channel** aChannel) = 0;
    virtual FMOD_RESULT update() = 0;
    // Stops every channel and shuts the output down; sounds still alive must not be played again.
    virtual FMOD_RESULT close() = 0;

protected:
    System() = default;
    virtual ~System() = default;

    // What Sound and Channel forward to.
    virtual FMOD_RESULT ReleaseSound(Sound* aSound) = 0;
    virtual FMOD_RESULT GetChannelSound(int aChannel, Sound** aSound) = 0;
    virtual FMOD_RESULT StopChannel(int aChannel) = 0;

    // For the back ends, which alone may make sounds and channels.
    static Sound* NewSound(const std::string& aPath, FMOD_MODE aMode, void* aData, System* aOwner);
    static void DeleteSound(Sound* aSound);
    static void* GetSoundData(const Sound* aSound) { return aSound->myData; }
    static Channel* NewChannel(System* aOwner, int aIndex);
    static void DeleteChannel(Channel* aChannel);

    friend class Sound;
    friend class Channel;
};
} // namespace FMOD

// Makes the process's sound system: the one TakeInstalledSoundSystem hands out, otherwise the
// SDL2_mixer one.
FMOD_RESULT FMOD_System_Create(FMOD::System** aSystem);

// What a build may put in place of the SDL2_mixer system. The shipped game defines none; the
// tests' builds link the recording system, whose definition hands out the one a test installed,
// once, or null. Called by FMOD_System_Create, on whatever thread creates the system.
[[gnu::weak]] FMOD::System* TakeInstalledSoundSystem();

namespace platform
{
// For the back ends: the file a game sound path names on this machine ("\" as "/", and the
// case-insensitive match of the game's data paths).
std::string ResolveSoundPath(const std::string& aPath);
// Whether a resolved path names a regular file.
bool IsSoundFile(const std::string& aResolvedPath);
} // namespace platform
