/*
 * Plays sound files through SDL_mixer behind an FMOD-style interface, and goes on answering when
 * there is no audio output. The setters only record values; init opens the mixer with them,
 * createSound decodes files into chunks, playSound puts those on channels, and close takes the
 * mixer and the channels down again. A mixer channel's number is also its index in three parallel
 * vectors, which hold its handle, its sound and the order of its start. The mutex guards the set
 * of live sounds. When the device will not open, init can fall back to SDL's dummy driver, and
 * failing that to no mixer at all.
 */
#include "MixerSoundSystem.h"

#include "Warning.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

namespace
{
const int DEFAULT_FREQUENCY = 44100;
const int DEFAULT_CHUNK_SIZE = 1024;

// A sound carries its chunk as an untyped pointer; this restores the type that createSound put in.
// The result is null for a sound made while no mixer was open.
Mix_Chunk* ChunkOf(void* aData)
{
    return static_cast<Mix_Chunk*>(aData);
}
} // namespace

MixerSoundSystem::MixerSoundSystem()
    : myPlayCounter(0), myAudioStarts(0), myIsOpen(false), myIsMixerOpen(false), myIsSilent(false),
      myOpenFailures(0), myOutput(FMOD_OUTPUTTYPE_AUTODETECT), myFrequency(DEFAULT_FREQUENCY),
      myUseFloat(false), myOutputChannels(2), myChunkSize(DEFAULT_CHUNK_SIZE)
{
}

// Frees the sounds the caller never released. close runs first so that no channel is still playing
// a chunk when it is freed, and the chunk goes before its sound because the pointer to it is read
// from the sound.
MixerSoundSystem::~MixerSoundSystem()
{
    close();
    std::lock_guard<std::mutex> lock(myMutex);
    for (FMOD::Sound* sound : mySounds)
    {
        if (GetSoundData(sound) != nullptr)
        {
            Mix_FreeChunk(ChunkOf(GetSoundData(sound)));
        }
        DeleteSound(sound);
    }
    mySounds.clear();
}

FMOD_RESULT MixerSoundSystem::release()
{
    // The object must have been made with new, and neither it nor its channels and sounds may be
    // used after this call.
    delete this;
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::getVersion(unsigned int* aVersion)
{
    if (aVersion == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // We implement the interface level the game asks for on any SDL2_mixer 2.x.
    *aVersion = FMOD_VERSION;
    return FMOD_OK;
}

bool MixerSoundSystem::StartAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        platform::Warning("sound", std::string("SDL audio could not be started: ") + SDL_GetError());
        return false;
    }
    ++myAudioStarts;
    return true;
}

// SDL counts the starts of a subsystem and shuts it down when the count reaches zero. This gives
// back as many starts as StartAudio counted here, so audio that other code started keeps running.
void MixerSoundSystem::StopAudio()
{
    for (; myAudioStarts > 0; --myAudioStarts)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

FMOD_RESULT MixerSoundSystem::getNumDrivers(int* aNumDrivers)
{
    if (aNumDrivers == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aNumDrivers = 0;
    // The subsystem stays started after this call: getDriverCaps and getDriverInfo query devices
    // only while myAudioStarts is above 0, and init then needs no start of its own. A failed start
    // is reported as zero drivers, not as an error.
    if (myAudioStarts == 0 && !StartAudio())
    {
        return FMOD_OK;
    }
    // SDL's drivers start even where no device exists (ALSA with no card); only opening one
    // tells, so a driver counts when its default device opens.
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = DEFAULT_FREQUENCY;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = DEFAULT_CHUNK_SIZE;
    SDL_AudioSpec obtained;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0)
    {
        platform::Warning(
            "sound", std::string("no audio device (") +
                         (SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "none") +
                         "): " + SDL_GetError() + "; the game plays silently");
        return FMOD_OK;
    }
    SDL_CloseAudioDevice(device);
    // SDL returns -1 when it cannot list the devices. The default one has just opened, so at least
    // one is reported.
    const int devices = SDL_GetNumAudioDevices(0);
    *aNumDrivers = devices > 0 ? devices : 1;
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::getDriverCaps(int aDriver, FMOD_CAPS* aCaps, FMOD_SPEAKERMODE* aSpeakerMode)
{
    if (aDriver < 0 || aCaps == nullptr || aSpeakerMode == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aCaps = FMOD_CAPS_NONE;
    *aSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    // Stereo, set above, stands when audio is not started, when SDL does not know the device, or
    // when the channel count has no case below, such as 3.
    SDL_AudioSpec deviceFormat;
    if (myAudioStarts > 0 && SDL_GetAudioDeviceSpec(aDriver, 0, &deviceFormat) == 0)
    {
        switch (deviceFormat.channels)
        {
        case 1:
            *aSpeakerMode = FMOD_SPEAKERMODE_MONO;
            break;
        case 4:
            *aSpeakerMode = FMOD_SPEAKERMODE_QUAD;
            break;
        case 6:
            *aSpeakerMode = FMOD_SPEAKERMODE_5POINT1;
            break;
        case 8:
            *aSpeakerMode = FMOD_SPEAKERMODE_7POINT1;
            break;
        default:
            break;
        }
    }
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::getDriverInfo(int aDriver, char* aName, int aNameLength)
{
    if (aDriver < 0 || aName == nullptr || aNameLength <= 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    const char* name = myAudioStarts > 0 ? SDL_GetAudioDeviceName(aDriver, 0) : nullptr;
    if (name == nullptr)
    {
        name = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "";
    }
    // strncpy writes no terminator when the name fills the space, hence the explicit one. With
    // aNameLength 8, at most seven characters of the name are kept.
    std::strncpy(aName, name, static_cast<size_t>(aNameLength - 1));
    aName[aNameLength - 1] = '\0';
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::setOutput(FMOD_OUTPUTTYPE aOutput)
{
    if (myIsOpen)
    {
        return FMOD_ERR_INITIALIZED;
    }
    myOutput = aOutput;
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::setSpeakerMode(FMOD_SPEAKERMODE aSpeakerMode)
{
    if (myIsOpen)
    {
        return FMOD_ERR_INITIALIZED;
    }
    // Shares myOutputChannels with setSoftwareFormat, so whichever of the two sets it last before
    // init decides.
    myOutputChannels = aSpeakerMode == FMOD_SPEAKERMODE_RAW ? 2 : static_cast<int>(aSpeakerMode);
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::setDSPBufferSize(unsigned int aBufferLength, int aNumBuffers)
{
    if (myIsOpen)
    {
        return FMOD_ERR_INITIALIZED;
    }
    if (aBufferLength == 0 || aNumBuffers <= 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // SDL keeps its own number of buffers; the length is the mixer's chunk.
    myChunkSize = static_cast<int>(aBufferLength);
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::setSoftwareFormat(int aSampleRate, FMOD_SOUND_FORMAT aFormat,
                                                int aOutputChannels, int, FMOD_DSP_RESAMPLER)
{
    if (myIsOpen)
    {
        return FMOD_ERR_INITIALIZED;
    }
    if (aSampleRate <= 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    myFrequency = aSampleRate;
    // Any format other than PCMFLOAT ends up as signed 16-bit output in OpenMixer.
    myUseFloat = aFormat == FMOD_SOUND_FORMAT_PCMFLOAT;
    // A count of 0 or less leaves the number of channels as setSpeakerMode or the constructor set
    // it.
    if (aOutputChannels > 0)
    {
        myOutputChannels = aOutputChannels;
    }
    return FMOD_OK;
}

bool MixerSoundSystem::OpenMixer()
{
    const Uint16 format = myUseFloat ? AUDIO_F32SYS : AUDIO_S16SYS;
    if (Mix_OpenAudio(myFrequency, format, myOutputChannels, myChunkSize) != 0)
    {
        platform::Warning("sound", "the audio device could not be opened (" + std::to_string(myFrequency) +
                                       " Hz, " + std::to_string(myOutputChannels) +
                                       " channels): " + Mix_GetError());
        return false;
    }
    myIsMixerOpen = true;
    return true;
}

bool MixerSoundSystem::SwitchToSilentDriver()
{
    // SDL reads the driver hint when the audio subsystem starts, so a running one must be stopped
    // first or the hint would change nothing.
    StopAudio();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    myIsSilent = true;
    const bool started = StartAudio();
    // Only this start is silent: a later system looks for a device again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return started;
}

// Opens the output in steps: the real device, then on a later try the dummy driver, then no mixer.
// The first failure to open a real device returns with myIsOpen still false, so the setters still
// accept new values and init may be called again. With FMOD_OUTPUTTYPE_NOSOUND the dummy driver is
// used from the start.
FMOD_RESULT MixerSoundSystem::init(int aMaxChannels, FMOD_INITFLAGS, void*)
{
    if (myIsOpen)
    {
        return FMOD_ERR_INITIALIZED;
    }
    if (aMaxChannels <= 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    bool started = false;
    if (myOutput == FMOD_OUTPUTTYPE_NOSOUND)
    {
        started = SwitchToSilentDriver();
    }
    else
    {
        started = myAudioStarts > 0 || StartAudio();
    }
    if (started)
    {
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (!OpenMixer())
        {
            ++myOpenFailures;
            // Example: a first init that fails with 6 channels sets myOpenFailures to 1 and
            // returns the error. If the caller retries with 2 and that fails too, the count is 2
            // and the silent driver takes over.
            if (!myIsSilent && myOpenFailures == 1)
            {
                // The caller may retry in another speaker mode.
                return FMOD_ERR_OUTPUT_CREATEBUFFER;
            }
            if (!myIsSilent && SwitchToSilentDriver())
            {
                OpenMixer();
            }
        }
    }
    if (!myIsMixerOpen)
    {
        // Not even the dummy driver: sounds are still checked and made, channels end at once.
        platform::Warning("sound", "no mixer output at all; sounds are loaded but not played");
        myIsSilent = true;
    }
    else
    {
        // Sizes the mixer to match the vectors filled below, so that any channel number
        // Mix_PlayChannel returns is a valid index into them.
        Mix_AllocateChannels(aMaxChannels);
    }
    // Done even without a mixer: playSound then uses channel 0, which exists because aMaxChannels
    // is at least 1.
    for (int i = 0; i < aMaxChannels; ++i)
    {
        myChannels.push_back(NewChannel(this, i));
        myChannelSounds.push_back(nullptr);
        myChannelStarts.push_back(0);
    }
    myIsOpen = true;
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::createSound(const char* aPath, FMOD_MODE aMode, void* aExtraInfo,
                                          FMOD::Sound** aSound)
{
    if (aPath == nullptr || aSound == nullptr || aExtraInfo != nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aSound = nullptr;
    if (!myIsOpen)
    {
        return FMOD_ERR_UNINITIALIZED;
    }
    // The file is looked up before the mixer is considered, so a missing file gives the same error
    // with and without audio output.
    const std::string file = platform::ResolveSoundPath(aPath);
    if (!platform::IsSoundFile(file))
    {
        return FMOD_ERR_FILE_NOTFOUND;
    }
    Mix_Chunk* chunk = nullptr;
    if (myIsMixerOpen)
    {
        chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr)
        {
            // The path as the data wrote it, which the caller's error names too.
            platform::Warning("sound",
                              "Could not decode the sound [" + std::string(aPath) + "]: " + Mix_GetError());
            return FMOD_ERR_FILE_BAD;
        }
    }
    // From here the sound owns the chunk, which is freed in ReleaseSound or, at the latest, in the
    // destructor.
    FMOD::Sound* sound = NewSound(aPath, aMode, chunk, this);
    std::lock_guard<std::mutex> lock(myMutex);
    mySounds.insert(sound);
    *aSound = sound;
    return FMOD_OK;
}

int MixerSoundSystem::PickChannelToSteal() const
{
    // The one started longest ago, a non-looping one before any looping one (the music).
    int best = -1;
    bool bestLoops = true;
    for (size_t i = 0; i < myChannels.size(); ++i)
    {
        // A channel with no recorded sound counts as not looping. Example: channel 0 loops with
        // start 5, channels 1 and 2 do not and have starts 7 and 6. Channel 1 replaces 0 for not
        // looping, then 2 replaces 1 because 6 is below 7, so 2 is returned.
        const bool loops = myChannelSounds[i] != nullptr && myChannelSounds[i]->IsLooping();
        if (best < 0 || (bestLoops && !loops) ||
            (bestLoops == loops && myChannelStarts[i] < myChannelStarts[static_cast<size_t>(best)]))
        {
            best = static_cast<int>(i);
            bestLoops = loops;
        }
    }
    return best;
}

FMOD_RESULT MixerSoundSystem::playSound(FMOD_CHANNELINDEX aChannelIndex, FMOD::Sound* aSound, bool aPaused,
                                        FMOD::Channel** aChannel)
{
    if (aSound == nullptr || aChannel == nullptr || aChannelIndex != FMOD_CHANNEL_FREE)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aChannel = nullptr;
    if (!myIsOpen)
    {
        return FMOD_ERR_UNINITIALIZED;
    }
    {
        // Looks the pointer up by value before anything reads through it, so a sound that was
        // already released is refused without being touched.
        std::lock_guard<std::mutex> lock(myMutex);
        if (mySounds.count(aSound) == 0)
        {
            return FMOD_ERR_INVALID_PARAM;
        }
    }
    int channel = -1;
    if (myIsMixerOpen)
    {
        // SDL_mixer takes the number of repeats after the first pass: -1 repeats without end, 0
        // plays once.
        const int loops = aSound->IsLooping() ? -1 : 0;
        Mix_Chunk* chunk = ChunkOf(GetSoundData(aSound));
        channel = Mix_PlayChannel(-1, chunk, loops);
        if (channel < 0)
        {
            // Every channel busy: like the old library, take over the oldest.
            channel = PickChannelToSteal();
            if (channel < 0)
            {
                return FMOD_ERR_CHANNEL_ALLOC;
            }
            Mix_HaltChannel(channel);
            channel = Mix_PlayChannel(channel, chunk, loops);
            if (channel < 0)
            {
                return FMOD_ERR_CHANNEL_ALLOC;
            }
        }
        if (aPaused)
        {
            Mix_Pause(channel);
        }
    }
    else
    {
        // No output at all: the sound ends at once on the first channel.
        channel = 0;
    }
    myChannelSounds[static_cast<size_t>(channel)] = aSound;
    // A higher number means a later start, which is what PickChannelToSteal compares. Channels not
    // used since init hold 0 and so count as oldest.
    myChannelStarts[static_cast<size_t>(channel)] = ++myPlayCounter;
    *aChannel = myChannels[static_cast<size_t>(channel)];
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::update()
{
    // The mixer works on its own audio thread; nothing to pump.
    return myIsOpen ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

// Channel handles given out earlier are deleted here and must not be used afterwards. Sounds stay
// in mySounds until they are released or the system is destroyed. Closing a system that is not
// open succeeds, so the destructor can call this after an explicit close.
FMOD_RESULT MixerSoundSystem::close()
{
    if (!myIsOpen)
    {
        return FMOD_OK;
    }
    if (myIsMixerOpen)
    {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        myIsMixerOpen = false;
    }
    StopAudio();
    for (FMOD::Channel* channel : myChannels)
    {
        DeleteChannel(channel);
    }
    myChannels.clear();
    myChannelSounds.clear();
    myChannelStarts.clear();
    myIsOpen = false;
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::ReleaseSound(FMOD::Sound* aSound)
{
    {
        std::lock_guard<std::mutex> lock(myMutex);
        // Removing the pointer from the set first makes a second release of the same sound fail
        // here, before anything is freed twice.
        if (mySounds.erase(aSound) == 0)
        {
            return FMOD_ERR_INVALID_PARAM;
        }
    }
    // One sound may be on several channels, so all are checked. An entry left behind would have
    // PickChannelToSteal call IsLooping on a deleted sound, or GetChannelSound hand it out.
    for (size_t i = 0; i < myChannelSounds.size(); ++i)
    {
        if (myChannelSounds[i] == aSound)
        {
            if (myIsMixerOpen)
            {
                Mix_HaltChannel(static_cast<int>(i));
            }
            myChannelSounds[i] = nullptr;
        }
    }
    if (GetSoundData(aSound) != nullptr)
    {
        // Halts any channel still on it, under the mixer's lock.
        Mix_FreeChunk(ChunkOf(GetSoundData(aSound)));
    }
    DeleteSound(aSound);
    return FMOD_OK;
}

// A channel that has finished gives FMOD_OK with a null sound; only a channel number out of range
// is an error. Mix_Playing counts a paused channel as playing, so its sound is still returned.
FMOD_RESULT MixerSoundSystem::GetChannelSound(int aChannel, FMOD::Sound** aSound)
{
    *aSound = nullptr;
    if (aChannel < 0 || static_cast<size_t>(aChannel) >= myChannelSounds.size())
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // Mix_Playing reads the channel under the mixer's lock; a channel that ended on the audio
    // thread is seen ended here, with no callback to race with.
    if (myIsMixerOpen && Mix_Playing(aChannel) != 0)
    {
        *aSound = myChannelSounds[static_cast<size_t>(aChannel)];
    }
    return FMOD_OK;
}

FMOD_RESULT MixerSoundSystem::StopChannel(int aChannel)
{
    if (aChannel < 0 || static_cast<size_t>(aChannel) >= myChannelSounds.size())
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    if (myIsMixerOpen)
    {
        Mix_HaltChannel(aChannel);
    }
    // With its sound forgotten, the channel no longer counts as looping when one has to be taken
    // over.
    myChannelSounds[static_cast<size_t>(aChannel)] = nullptr;
    return FMOD_OK;
}
