/*
 * Stands in for the FMOD system: it answers from a script and its own bookkeeping, and writes the
 * game's calls to a list. Install parks a system in a slot shared by the process, and
 * TakeInstalled moves it out and makes it keep itself alive until release. A successful init opens
 * it and fills three parallel channel vectors; createSound adds to the set of live sounds and
 * playSound puts them on channels. Stopping, finishing, releasing and closing empty channels
 * again. One mutex per system guards the record, sounds and channels.
 */
#include "RecordingSoundSystem.h"

#include <cstring>

namespace
{
std::mutex theInstallMutex;
// Holds a system only between Install and TakeInstalled; a second Install before that replaces the
// first.
std::shared_ptr<RecordingSoundSystem> theInstalled;
} // namespace

std::shared_ptr<RecordingSoundSystem> RecordingSoundSystem::Install(const RecordingSoundScript& aScript)
{
    std::shared_ptr<RecordingSoundSystem> system = std::make_shared<RecordingSoundSystem>(aScript);
    std::lock_guard<std::mutex> lock(theInstallMutex);
    theInstalled = system;
    return system;
}

FMOD::System* RecordingSoundSystem::TakeInstalled()
{
    std::lock_guard<std::mutex> lock(theInstallMutex);
    if (!theInstalled)
    {
        return nullptr;
    }
    // The raw pointer has to be read before the move on the next line empties the slot.
    RecordingSoundSystem* system = theInstalled.get();
    // From here the system owns itself, so the pointer handed out stays valid even if the test
    // drops its reference. Only release breaks this cycle; without it the system is never
    // destroyed.
    system->mySelf = std::move(theInstalled);
    theInstalled.reset();
    return system;
}

// The slot of the platform's FMOD_System_Create: defined only where this system is linked.
FMOD::System* TakeInstalledSoundSystem()
{
    return RecordingSoundSystem::TakeInstalled();
}

RecordingSoundSystem::RecordingSoundSystem(const RecordingSoundScript& aScript)
    : myScript(aScript), myInitCalls(0), myPlayCounter(0), myIsOpen(false), myIsClosed(false),
      myIsReleased(false)
{
}

// Deletes the sounds nobody released and all channel handles. Channels are not deleted by close,
// so their pointers last as long as the system.
RecordingSoundSystem::~RecordingSoundSystem()
{
    for (FMOD::Sound* sound : mySounds)
    {
        DeleteSound(sound);
    }
    for (FMOD::Channel* channel : myChannels)
    {
        DeleteChannel(channel);
    }
}

// The caller must hold myMutex. Locking here as well would deadlock, since std::mutex is not
// recursive.
void RecordingSoundSystem::Record(RecordedSoundCall::Kind aKind, const std::string& aPath, int aChannel,
                                  int aValue, FMOD_MODE aMode, FMOD_RESULT aResult)
{
    myCalls.push_back(RecordedSoundCall{aKind, aPath, aChannel, aValue, aMode, aResult});
}

// Returns a copy, so the test can walk through it while another thread goes on recording.
std::vector<RecordedSoundCall> RecordingSoundSystem::GetCalls() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myCalls;
}

std::vector<RecordedSoundCall> RecordingSoundSystem::GetCalls(RecordedSoundCall::Kind aKind) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<RecordedSoundCall> calls;
    for (const RecordedSoundCall& call : myCalls)
    {
        if (call.myKind == aKind)
        {
            calls.push_back(call);
        }
    }
    return calls;
}

void RecordingSoundSystem::ClearCalls()
{
    std::lock_guard<std::mutex> lock(myMutex);
    myCalls.clear();
}

// Free channels are skipped, so a position in the result is not a channel number: with channels 0
// and 2 busy, the second entry belongs to channel 2. A sound playing on two channels is listed
// twice.
std::vector<std::string> RecordingSoundSystem::GetPlayingPaths() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<std::string> paths;
    for (FMOD::Sound* sound : myChannelSounds)
    {
        if (sound != nullptr)
        {
            paths.push_back(sound->GetPath());
        }
    }
    return paths;
}

// Counts sounds created and not yet released, playing or not; close does not change it.
int RecordingSoundSystem::GetLiveSoundCount() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return static_cast<int>(mySounds.size());
}

bool RecordingSoundSystem::IsReleased() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myIsReleased;
}

bool RecordingSoundSystem::IsClosed() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myIsClosed;
}

// Leaves no entry in the record, unlike StopChannel, because it is the test and not the game that
// acts. An index out of range is ignored.
void RecordingSoundSystem::FinishChannel(int aChannel)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (aChannel >= 0 && static_cast<size_t>(aChannel) < myChannelSounds.size())
    {
        myChannelSounds[static_cast<size_t>(aChannel)] = nullptr;
    }
}

void RecordingSoundSystem::FinishSound(const std::string& aPath)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // A reference to the slot, since setting a copy of the pointer to null would leave the channel
    // busy.
    for (FMOD::Sound*& sound : myChannelSounds)
    {
        if (sound != nullptr && sound->GetPath() == aPath)
        {
            sound = nullptr;
        }
    }
}

FMOD_RESULT RecordingSoundSystem::release()
{
    // Declared outside the locked block on purpose. If this is the last reference, the system and
    // its mutex are destroyed when the function returns, after the lock is gone. No member may be
    // touched after the block.
    std::shared_ptr<RecordingSoundSystem> self;
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myIsReleased = true;
        myIsOpen = false;
        self = std::move(mySelf);
    }
    // The test's reference (if any) keeps the record; the last one deletes the system.
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getVersion(unsigned int* aVersion)
{
    if (aVersion == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aVersion = myScript.myVersion;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getNumDrivers(int* aNumDrivers)
{
    if (aNumDrivers == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aNumDrivers = myScript.myNumDrivers;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDriverCaps(int aDriver, FMOD_CAPS* aCaps, FMOD_SPEAKERMODE* aSpeakerMode)
{
    if (aDriver < 0 || aDriver >= myScript.myNumDrivers || aCaps == nullptr || aSpeakerMode == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aCaps = myScript.myCaps;
    *aSpeakerMode = myScript.mySpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDriverInfo(int aDriver, char* aName, int aNameLength)
{
    // Drivers are numbered from 0, so a script with no drivers refuses every index.
    if (aDriver < 0 || aDriver >= myScript.myNumDrivers || aName == nullptr || aNameLength <= 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
    // A length of 4 turns "recording" into "rec".
    std::strncpy(aName, myScript.myDriverName.c_str(), static_cast<size_t>(aNameLength - 1));
    aName[aNameLength - 1] = '\0';
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setOutput(FMOD_OUTPUTTYPE aOutput)
{
    std::lock_guard<std::mutex> lock(myMutex);
    Record(RecordedSoundCall::SET_OUTPUT, "", -1, aOutput);
    // Refused once the system is open, so this belongs before init, like the other set-up calls.
    // The attempt is recorded either way; the refusal shows only in the return value.
    return myIsOpen ? FMOD_ERR_INITIALIZED : FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setSpeakerMode(FMOD_SPEAKERMODE aSpeakerMode)
{
    std::lock_guard<std::mutex> lock(myMutex);
    Record(RecordedSoundCall::SET_SPEAKER_MODE, "", -1, aSpeakerMode);
    return myIsOpen ? FMOD_ERR_INITIALIZED : FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setDSPBufferSize(unsigned int aBufferLength, int)
{
    std::lock_guard<std::mutex> lock(myMutex);
    Record(RecordedSoundCall::SET_DSP_BUFFER_SIZE, "", -1, static_cast<int>(aBufferLength));
    return myIsOpen ? FMOD_ERR_INITIALIZED : FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setSoftwareFormat(int aSampleRate, FMOD_SOUND_FORMAT, int, int,
                                                    FMOD_DSP_RESAMPLER)
{
    std::lock_guard<std::mutex> lock(myMutex);
    Record(RecordedSoundCall::SET_SOFTWARE_FORMAT, "", -1, aSampleRate);
    return myIsOpen ? FMOD_ERR_INITIALIZED : FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::init(int aMaxChannels, FMOD_INITFLAGS, void*)
{
    std::lock_guard<std::mutex> lock(myMutex);
    FMOD_RESULT result = FMOD_OK;
    // An open system or a bad channel count outranks the scripted answer.
    if (myIsOpen)
    {
        result = FMOD_ERR_INITIALIZED;
    }
    else if (aMaxChannels <= 0)
    {
        result = FMOD_ERR_INVALID_PARAM;
    }
    else if (myInitCalls < myScript.myInitResults.size())
    {
        result = myScript.myInitResults[myInitCalls];
    }
    // Counts refused calls too, so each call uses up its place in the script. With one scripted
    // failure, the first call fails and a valid second one succeeds.
    ++myInitCalls;
    Record(RecordedSoundCall::INIT, "", -1, aMaxChannels, 0, result);
    if (result == FMOD_OK)
    {
        // The three vectors grow together, so playSound can use one index for all of them.
        for (int i = 0; i < aMaxChannels; ++i)
        {
            myChannels.push_back(NewChannel(this, i));
            myChannelSounds.push_back(nullptr);
            myChannelStarts.push_back(0);
        }
        myIsOpen = true;
    }
    return result;
}

FMOD_RESULT RecordingSoundSystem::createSound(const char* aPath, FMOD_MODE aMode, void* aExtraInfo,
                                              FMOD::Sound** aSound)
{
    if (aPath == nullptr || aSound == nullptr || aExtraInfo != nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aSound = nullptr;
    FMOD_RESULT result = FMOD_OK;
    // The file is looked up before the lock is taken, so disk access holds up no other thread. An
    // unopened system still overrides this result below.
    if (!platform::IsSoundFile(platform::ResolveSoundPath(aPath)))
    {
        result = FMOD_ERR_FILE_NOTFOUND;
    }
    std::lock_guard<std::mutex> lock(myMutex);
    if (!myIsOpen)
    {
        result = FMOD_ERR_UNINITIALIZED;
    }
    // Failed attempts are recorded as well, with the path as the caller gave it, not the resolved
    // one.
    Record(RecordedSoundCall::CREATE_SOUND, aPath, -1, 0, aMode, result);
    if (result == FMOD_OK)
    {
        *aSound = NewSound(aPath, aMode, nullptr, this);
        // Membership in this set is how playSound and ReleaseSound recognise a valid pointer
        // without reading through it.
        mySounds.insert(*aSound);
    }
    return result;
}

FMOD_RESULT RecordingSoundSystem::playSound(FMOD_CHANNELINDEX aChannelIndex, FMOD::Sound* aSound, bool,
                                            FMOD::Channel** aChannel)
{
    // Only FMOD_CHANNEL_FREE is supported. Calls refused in this function leave no entry in the
    // record.
    if (aSound == nullptr || aChannel == nullptr || aChannelIndex != FMOD_CHANNEL_FREE)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    std::lock_guard<std::mutex> lock(myMutex);
    *aChannel = nullptr;
    if (!myIsOpen)
    {
        return FMOD_ERR_UNINITIALIZED;
    }
    if (mySounds.count(aSound) == 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // The lowest free channel; all busy: the oldest non-looping one, then the oldest of all.
    int channel = -1;
    for (size_t i = 0; i < myChannelSounds.size() && channel < 0; ++i)
    {
        if (myChannelSounds[i] == nullptr)
        {
            channel = static_cast<int>(i);
        }
    }
    if (channel < 0)
    {
        // The first channel is taken whatever this says, as channel is still -1. Example: channel
        // 0 loops with start 1, channel 1 does not loop with start 3, channel 2 does not loop with
        // start 2. Channel 0 is picked first, 1 replaces it for not looping, and 2 replaces that
        // for being older.
        bool bestLoops = true;
        for (size_t i = 0; i < myChannelSounds.size(); ++i)
        {
            // No slot is null here, or the search above would have found it.
            const bool loops = myChannelSounds[i]->IsLooping();
            if (channel < 0 || (bestLoops && !loops) ||
                (bestLoops == loops && myChannelStarts[i] < myChannelStarts[static_cast<size_t>(channel)]))
            {
                channel = static_cast<int>(i);
                bestLoops = loops;
            }
        }
    }
    if (channel < 0)
    {
        return FMOD_ERR_CHANNEL_ALLOC;
    }
    // Taking over a busy channel ends its sound without a STOP_CHANNEL entry. The paused argument
    // is ignored, so the sound counts as playing at once.
    myChannelSounds[static_cast<size_t>(channel)] = aSound;
    // Start numbers begin at 1 and never repeat, so a smaller one means an older sound and there
    // are no ties.
    myChannelStarts[static_cast<size_t>(channel)] = ++myPlayCounter;
    Record(RecordedSoundCall::PLAY_SOUND, aSound->GetPath(), channel, 0, aSound->GetMode());
    *aChannel = myChannels[static_cast<size_t>(channel)];
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::update()
{
    std::lock_guard<std::mutex> lock(myMutex);
    Record(RecordedSoundCall::UPDATE);
    return myIsOpen ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

FMOD_RESULT RecordingSoundSystem::close()
{
    std::lock_guard<std::mutex> lock(myMutex);
    Record(RecordedSoundCall::CLOSE);
    // Ends playback only; the sounds stay alive until each is released or the system is destroyed.
    for (FMOD::Sound*& sound : myChannelSounds)
    {
        sound = nullptr;
    }
    myIsOpen = false;
    myIsClosed = true;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::ReleaseSound(FMOD::Sound* aSound)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // Erasing first turns away an unknown or already released pointer before anything reads
    // through it.
    if (mySounds.erase(aSound) == 0)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // The sound may be on several channels; one left behind would point to deleted memory.
    for (FMOD::Sound*& sound : myChannelSounds)
    {
        if (sound == aSound)
        {
            sound = nullptr;
        }
    }
    // The path has to be read before the sound is deleted.
    Record(RecordedSoundCall::RELEASE_SOUND, aSound->GetPath());
    DeleteSound(aSound);
    return FMOD_OK;
}

// A free channel is no error: the answer is FMOD_OK with a null sound.
FMOD_RESULT RecordingSoundSystem::GetChannelSound(int aChannel, FMOD::Sound** aSound)
{
    std::lock_guard<std::mutex> lock(myMutex);
    *aSound = nullptr;
    if (aChannel < 0 || static_cast<size_t>(aChannel) >= myChannelSounds.size())
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    *aSound = myChannelSounds[static_cast<size_t>(aChannel)];
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::StopChannel(int aChannel)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (aChannel < 0 || static_cast<size_t>(aChannel) >= myChannelSounds.size())
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    FMOD::Sound*& sound = myChannelSounds[static_cast<size_t>(aChannel)];
    // Recorded before the slot is cleared, while the path can still be read. Stopping a free
    // channel is recorded too, with an empty path.
    Record(RecordedSoundCall::STOP_CHANNEL, sound != nullptr ? sound->GetPath() : std::string(), aChannel);
    sound = nullptr;
    return FMOD_OK;
}
