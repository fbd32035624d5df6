#pragma once
// The real sound back end, over SDL2_mixer: every sound is decoded whole into a mixer chunk
// (WAV, OGG and MP3) and played on one of the mixer's channels. Made by FMOD_System_Create;
// one per process at a time, since the mixer itself is global.
//
// No audio device: getNumDrivers reports none when SDL's driver cannot open a device, and the
// caller then asks for the silent output; that runs the same mixer on SDL's dummy driver, so
// channels play and end in real time with nothing heard. A device that opens for the query but
// refuses the format twice at init ends up on the silent output as well: the game never stops
// for a missing sound card.
//
// Threads: see SoundSystem.h. The live-sound list is guarded by a mutex (createSound runs on
// loading threads); channel state is read through the mixer's own lock (Mix_Playing), and no
// mixer callback is used, so nothing runs on the audio thread but the mixing.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "SoundSystem.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

class MixerSoundSystem : public FMOD::System
{
public:
    MixerSoundSystem();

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

    // Whether the output is the silent one (no device, or asked for).
    bool IsSilent() const { return myIsSilent; }

protected:
    FMOD_RESULT ReleaseSound(FMOD::Sound* aSound) override;
    FMOD_RESULT GetChannelSound(int aChannel, FMOD::Sound** aSound) override;
    FMOD_RESULT StopChannel(int aChannel) override;

private:
    ~MixerSoundSystem() override;
    bool StartAudio();
    void StopAudio();
    bool OpenMixer();
    bool SwitchToSilentDriver();
    int PickChannelToSteal() const;

    std::mutex myMutex;
    std::set<FMOD::Sound*> mySounds;
    std::vector<FMOD::Channel*> myChannels;
    std::vector<FMOD::Sound*> myChannelSounds; // what each channel was last started with
    std::vector<uint64_t> myChannelStarts;     // play counter at each channel's last start
    uint64_t myPlayCounter;
    int myAudioStarts; // our references on SDL's audio subsystem
    bool myIsOpen;
    bool myIsMixerOpen;
    bool myIsSilent;
    int myOpenFailures;
    FMOD_OUTPUTTYPE myOutput;
    int myFrequency;
    bool myUseFloat;
    int myOutputChannels;
    int myChunkSize;
};
