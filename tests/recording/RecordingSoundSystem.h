#pragma once
// The sound back end for tests: it decodes and plays nothing, and keeps every call that sets the
// system up, creates, plays, stops or releases a sound, in order, so that a test can check what
// the game asked to be heard. Sounds must name existing files (a missing one gives
// FMOD_ERR_FILE_NOTFOUND, as on the real back end); their content is not read.
//
// A channel plays its sound until the test ends it (FinishChannel, FinishSound) or the game stops
// it, looping or not. The start-up answers (version, number of drivers, speaker mode, the results
// of init) are scripted before the system is made.
//
// Built only for the tests and the fuzz harnesses, never into the shipped game. Install one before
// anything calls FMOD_System_Create: this unit defines the platform's TakeInstalledSoundSystem, so
// the next FMOD_System_Create hands out this system. The test keeps its own reference, so the
// record stays readable after the game has released the system. Safe to use from a loading thread
// and the test's thread at once.
#include "SoundSystem.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct RecordedSoundCall
{
    enum Kind
    {
        SET_OUTPUT,          // myValue: the output type
        SET_SPEAKER_MODE,    // myValue: the speaker mode
        SET_DSP_BUFFER_SIZE, // myValue: the buffer length
        SET_SOFTWARE_FORMAT, // myValue: the sample rate
        INIT,                // myValue: the number of channels; myResult what it answered
        CREATE_SOUND,        // myPath as given, myMode; myResult
        PLAY_SOUND,          // myPath, myChannel
        STOP_CHANNEL,        // myChannel, myPath of what it was playing (empty when nothing)
        RELEASE_SOUND,       // myPath
        UPDATE,
        CLOSE
    };
    Kind myKind;
    std::string myPath;
    int myChannel;
    int myValue;
    FMOD_MODE myMode;
    FMOD_RESULT myResult;
};

struct RecordingSoundScript
{
    unsigned int myVersion = FMOD_VERSION;
    int myNumDrivers = 1;
    FMOD_CAPS myCaps = FMOD_CAPS_NONE;
    FMOD_SPEAKERMODE mySpeakerMode = FMOD_SPEAKERMODE_STEREO;
    std::string myDriverName = "recording";
    // The answers of the first calls to init, in order; later calls answer FMOD_OK.
    std::vector<FMOD_RESULT> myInitResults;
};

class RecordingSoundSystem : public FMOD::System
{
public:
    static std::shared_ptr<RecordingSoundSystem>
    Install(const RecordingSoundScript& aScript = RecordingSoundScript());
    // Called through TakeInstalledSoundSystem by FMOD_System_Create: the installed system, once,
    // or null.
    static FMOD::System* TakeInstalled();

    std::vector<RecordedSoundCall> GetCalls() const;
    // The calls of one kind, in order.
    std::vector<RecordedSoundCall> GetCalls(RecordedSoundCall::Kind aKind) const;
    void ClearCalls();
    // The paths of the sounds playing now, one per busy channel, by channel.
    std::vector<std::string> GetPlayingPaths() const;
    int GetLiveSoundCount() const;
    bool IsReleased() const;
    bool IsClosed() const;

    // The sound on that channel ends as if it had played out.
    void FinishChannel(int aChannel);
    // Every channel playing a sound of that path ends.
    void FinishSound(const std::string& aPath);

    FMOD_RESULT release() override;
    FMOD_RESULT getVersion(unsigned int* aVersion) override;
    FMOD_RESULT getNumDrivers(int* aNumDrivers) override;
    FMOD_RESULT getDriverCaps(int aDriver, FMOD_CAPS* aCaps, FMOD_SPEAKERMODE* aSpeakerMode) override;
    FMOD_RESULT getDriverInfo(int aDriver, char* aName, int aNameLength) override;
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE aOutput) override;
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE aSpeakerMode) override;
    FMOD_RESULT setDSPBufferSize(unsigned int aBufferLength, int aNumBuffers) override;
    FMOD_RESULT setSoftwareFormat(int aSampleRate, FMOD_SOUND_FORMAT aFormat, int aOutputChannels,
                                  int aMaxInputChannels, FMOD_DSP_RESAMPLER aResampler) override;
    FMOD_RESULT init(int aMaxChannels, FMOD_INITFLAGS aFlags, void* aExtraDriverData) override;
    FMOD_RESULT createSound(const char* aPath, FMOD_MODE aMode, void* aExtraInfo,
                            FMOD::Sound** aSound) override;
    FMOD_RESULT playSound(FMOD_CHANNELINDEX aChannelIndex, FMOD::Sound* aSound, bool aPaused,
                          FMOD::Channel** aChannel) override;
    FMOD_RESULT update() override;
    FMOD_RESULT close() override;

    explicit RecordingSoundSystem(const RecordingSoundScript& aScript);
    ~RecordingSoundSystem() override;

protected:
    FMOD_RESULT ReleaseSound(FMOD::Sound* aSound) override;
    FMOD_RESULT GetChannelSound(int aChannel, FMOD::Sound** aSound) override;
    FMOD_RESULT StopChannel(int aChannel) override;

private:
    void Record(RecordedSoundCall::Kind aKind, const std::string& aPath = std::string(), int aChannel = -1,
                int aValue = 0, FMOD_MODE aMode = 0, FMOD_RESULT aResult = FMOD_OK);

    mutable std::mutex myMutex;
    RecordingSoundScript myScript;
    size_t myInitCalls;
    std::vector<RecordedSoundCall> myCalls;
    std::set<FMOD::Sound*> mySounds;
    std::vector<FMOD::Channel*> myChannels;
    std::vector<FMOD::Sound*> myChannelSounds; // null: free
    std::vector<uint64_t> myChannelStarts;
    uint64_t myPlayCounter;
    bool myIsOpen;
    bool myIsClosed;
    bool myIsReleased;
    std::shared_ptr<RecordingSoundSystem> mySelf; // the game's reference, dropped by release
};
