/*
 * Decodes sound files through FMOD, keeps them by path and plays them on channels it lists until
 * they end or are stopped. LoadSound either decodes and files a sound at once or, on a thread that
 * called DeferLoads, queues a background decode that FinishLoads files later; PlaySound and
 * StopSound then look it up through FindLoadedSound. mySoundsMutex guards the sound map and the
 * deferred lists, and is not held while a decode runs or is waited for. The channel list has no
 * lock, so playing, stopping and Update must not overlap.
 */
#include "sound/SoundManager.h"

#include "XmlDocument.h"
#include "messaging/MessageType.h"

#include <algorithm>
#include <string>

namespace
{
const char* SOUND_GROUPS_FILE = "Data\\Sounds\\soundgroups.xml";
// Passed to both init attempts. A 33rd sound at the same moment needs a channel that another
// holds, and FMOD settles that by priority.
const int NR_OF_CHANNELS = 32;

std::string SoundErrorText(FMOD_RESULT aResult)
{
    return "SOUND ERROR! - " + std::to_string(static_cast<int>(aResult)) + " - " + FMOD_ErrorString(aResult);
}
} // namespace

SoundManager::SoundManager() : mySystem(nullptr)
{
    myChannels.Init(100, 100);
    try
    {
        // The system has to run before the groups load, because loading a group creates its sounds
        // in it. No thread defers yet, so each file is decoded before the constructor goes on.
        InitFMOD();
        XmlDocument document(SOUND_GROUPS_FILE);
        LoadSoundGroups(&document);
        document.Close();
    }
    catch (...)
    {
        // A fatal stop whose hook returns to its caller (a test's) unwinds out of here, and no
        // destructor runs for a half-built manager: the sound system and its sounds go now.
        Release();
        throw;
    }
}

SoundManager::~SoundManager()
{
    Release();
}

// Takes things down in order of dependence: decodes that still use the system, channels that play
// the sounds, the sounds, then the system that made them. What is done is emptied or set to null,
// so a second call finds nothing left.
void SoundManager::Release()
{
    // Loads still decoding (a load given up without DropLoads) end before the system does.
    std::map<std::thread::id, std::vector<Deferred>> deferred;
    {
        std::lock_guard<std::mutex> lock(mySoundsMutex);
        // Swapped out so that the waiting below happens without the mutex.
        deferred.swap(myDeferred);
    }
    for (auto& thread : deferred)
    {
        for (Deferred& load : thread.second)
        {
            const Decoded sound = load.myDecode.get();
            if (sound.myResult == FMOD_OK)
            {
                sound.mySound->release();
            }
        }
    }
    for (int i = 0; i < myChannels.Count(); ++i)
    {
        FMOD::Sound* current = nullptr;
        myChannels[i]->getCurrentSound(&current);
        if (current != nullptr)
        {
            myChannels[i]->stop();
        }
    }
    myChannels.RemoveAll();
    std::lock_guard<std::mutex> lock(mySoundsMutex);
    for (auto& entry : mySounds)
    {
        entry.second->release();
    }
    mySounds.clear();
    if (mySystem != nullptr)
    {
        mySystem->close();
        mySystem->release();
        mySystem = nullptr;
    }
}

// Acts at once on the caller's thread, so a path that was never loaded ends in the fatal error of
// FindLoadedSound. Other message types are passed over.
bool SoundManager::ReceiveMessage(Message aMessage)
{
    switch (aMessage.myType)
    {
    case PLAY_SOUND:
    {
        std::string path;
        aMessage.TryGet("Path", path);
        PlaySound(path);
        break;
    }
    case STOP_SOUND:
    {
        std::string path;
        aMessage.TryGet("Path", path);
        StopSound(path);
        break;
    }
    case STOP_ALL_SOUNDS:
    {
        bool stop = true;
        aMessage.TryGet("Stop", stop);
        StopAllSounds();
        break;
    }
    case PLAY_SOUND_GROUP:
    {
        std::string group;
        aMessage.TryGet("Group", group);
        PlaySoundGroup(group);
        break;
    }
    default:
        break;
    }
    return true;
}

bool SoundManager::LoadSound(const std::string& aPath, bool aLoop, const std::string& aNamedIn)
{
    platform::DataOrigin origin;
    origin.myFile = aNamedIn;
    return LoadSound(aPath, aLoop, origin);
}

// On a deferring thread true means only that the load is queued; a file that does not decode shows
// up in FinishLoads.
bool SoundManager::LoadSound(const std::string& aPath, bool aLoop, const platform::DataOrigin& aOrigin)
{
    {
        std::lock_guard<std::mutex> lock(mySoundsMutex);
        // Looks at the queues of all threads, but a prefetch does not count as asked for, so the
        // request gets through to take it over below.
        if (mySounds.count(aPath) != 0 || IsDeferred(aPath))
        {
            return false;
        }
        const auto deferred = myDeferred.find(std::this_thread::get_id());
        if (deferred != myDeferred.end())
        {
            std::vector<Deferred>& loads = deferred->second;
            for (auto load = loads.begin(); load != loads.end(); ++load)
            {
                // The loop flag must match too, since it is fixed when the sound is created. On a
                // mismatch a new decode starts and FinishLoads lets the prefetch go.
                if (load->myIsPrefetch && load->myPath == aPath && load->myLoops == aLoop)
                {
                    // From here FinishLoads files the sound instead of releasing it. With P
                    // prefetched ahead of X and Y, the rotation gives X, Y, P.
                    load->myIsPrefetch = false;
                    load->myOrigin = aOrigin;
                    // Filed in the order it was asked for, as any other load.
                    std::rotate(load, load + 1, loads.end());
                    return true;
                }
            }
            // The lambda copies the path, as the caller's string may be gone before the new thread
            // reads it. It also uses this manager, which is why Release waits for every decode.
            deferred->second.push_back(
                {aPath, aOrigin,
                 std::async(std::launch::async, [this, aPath, aLoop] { return Decode(aPath, aLoop); }), aLoop,
                 false});
            return true;
        }
    }
    // Decoded outside the lock, so that a long file on the loading thread does not hold up the
    // main thread's playing.
    return File(aPath, Decode(aPath, aLoop), aOrigin);
}

void SoundManager::Prefetch(const std::string& aPath, bool aLoop)
{
    std::lock_guard<std::mutex> lock(mySoundsMutex);
    const auto deferred = myDeferred.find(std::this_thread::get_id());
    if (deferred == myDeferred.end() || mySounds.count(aPath) != 0 || IsDeferred(aPath))
    {
        return;
    }
    deferred->second.push_back(
        {aPath, platform::DataOrigin(),
         std::async(std::launch::async, [this, aPath, aLoop] { return Decode(aPath, aLoop); }), aLoop, true});
}

// Runs on background threads without the mutex, so it must keep away from the maps. A failure is
// handed back rather than raised here, leaving the fatal error to the thread that files the sound.
SoundManager::Decoded SoundManager::Decode(const std::string& aPath, bool aLoop)
{
    Decoded decoded{FMOD_OK, nullptr};
    const FMOD_MODE mode = FMOD_HARDWARE | (aLoop ? FMOD_LOOP_NORMAL : FMOD_DEFAULT);
    decoded.myResult = mySystem->createSound(aPath.c_str(), mode, nullptr, &decoded.mySound);
    return decoded;
}

bool SoundManager::File(const std::string& aPath, const Decoded& aSound, const platform::DataOrigin& aOrigin)
{
    if (aSound.myResult != FMOD_OK)
    {
        // A file that is there but does not decode is named as well: the code alone says nothing
        // about which of the game's sounds is broken.
        FatalError(SoundErrorText(aSound.myResult) + "\nPath: [" + aPath + "]" + aOrigin.NamedBy());
    }
    std::lock_guard<std::mutex> lock(mySoundsMutex);
    // The check in LoadSound was made before the decode and may be out of date by now, so the
    // insertion itself decides who was first.
    if (!mySounds.emplace(aPath, aSound.mySound).second)
    {
        // Another thread loaded the same path meanwhile; its sound stays.
        aSound.mySound->release();
        return false;
    }
    return true;
}

// The caller must hold mySoundsMutex. It is not taken here because a std::mutex cannot be locked
// twice by the same thread.
bool SoundManager::IsDeferred(const std::string& aPath) const
{
    for (const auto& thread : myDeferred)
    {
        for (const Deferred& load : thread.second)
        {
            if (load.myPath == aPath && !load.myIsPrefetch)
            {
                return true;
            }
        }
    }
    return false;
}

void SoundManager::DeferLoads()
{
    std::lock_guard<std::mutex> lock(mySoundsMutex);
    // The entry itself, even with an empty list, marks the thread as deferring. Calling this again
    // keeps the loads already queued.
    myDeferred[std::this_thread::get_id()];
}

bool SoundManager::TakeDeferred(std::vector<Deferred>& aLoads, std::vector<Decoded>& aSounds)
{
    {
        std::lock_guard<std::mutex> lock(mySoundsMutex);
        const auto deferred = myDeferred.find(std::this_thread::get_id());
        if (deferred == myDeferred.end())
        {
            return false;
        }
        aLoads = std::move(deferred->second);
        // Ends the deferring: the thread's next LoadSound decodes in place again. Until File runs,
        // the paths taken are in neither the queue nor the map, so another thread may load one of
        // them; File then keeps whichever came first.
        myDeferred.erase(deferred);
    }
    for (Deferred& load : aLoads)
    {
        // Waits in queue order, so that aSounds[i] is the result of aLoads[i].
        aSounds.push_back(load.myDecode.get());
    }
    return true;
}

void SoundManager::FinishLoads()
{
    std::vector<Deferred> loads;
    std::vector<Decoded> sounds;
    TakeDeferred(loads, sounds);
    for (size_t i = 0; i < loads.size(); ++i)
    {
        if (loads[i].myIsPrefetch)
        {
            if (sounds[i].myResult == FMOD_OK)
            {
                sounds[i].mySound->release();
            }
            continue;
        }
        if (sounds[i].myResult != FMOD_OK)
        {
            // Those after it were never loaded, as LoadSound would have stopped before them.
            for (size_t later = i + 1; later < loads.size(); ++later)
            {
                if (sounds[later].myResult == FMOD_OK)
                {
                    sounds[later].mySound->release();
                }
            }
        }
        File(loads[i].myPath, sounds[i], loads[i].myOrigin);
    }
}

void SoundManager::DropLoads()
{
    std::vector<Deferred> loads;
    std::vector<Decoded> sounds;
    TakeDeferred(loads, sounds);
    for (const Decoded& sound : sounds)
    {
        if (sound.myResult == FMOD_OK)
        {
            sound.mySound->release();
        }
    }
}

// Only the calling thread's queue is finished for the lookup; a path still queued by another
// thread counts as not loaded. The pointer stays good after the lock is gone, because filed sounds
// are released only in Release.
FMOD::Sound* SoundManager::FindLoadedSound(const std::string& aPath, const char* aFatalText)
{
    bool deferredHere = false;
    {
        std::lock_guard<std::mutex> lock(mySoundsMutex);
        const auto deferred = myDeferred.find(std::this_thread::get_id());
        deferredHere = deferred != myDeferred.end() && mySounds.count(aPath) == 0 &&
                       std::any_of(deferred->second.begin(), deferred->second.end(),
                                   [&aPath](const Deferred& aLoad) { return aLoad.myPath == aPath; });
    }
    if (deferredHere)
    {
        // The mutex is free again here, as FinishLoads takes it itself. DeferLoads then puts the
        // thread back into deferring for the rest of its load.
        FinishLoads();
        DeferLoads();
    }
    std::lock_guard<std::mutex> lock(mySoundsMutex);
    const auto found = mySounds.find(aPath);
    if (found == mySounds.end())
    {
        FatalError(aFatalText + aPath + "]");
    }
    return found->second;
}

bool SoundManager::PlaySound(const std::string& aPath)
{
    FMOD::Sound* sound = FindLoadedSound(aPath, "Tried to play unloaded sound [");
    FMOD::Channel* channel = nullptr;
    ErrorCheck(mySystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
    // A handle already in the list is not added again, so each is stopped and forgotten once.
    for (int i = 0; i < myChannels.Count(); ++i)
    {
        if (myChannels[i] == channel)
        {
            return true;
        }
    }
    myChannels.Add(channel);
    return true;
}

bool SoundManager::StopSound(const std::string& aPath)
{
    FMOD::Sound* sound = FindLoadedSound(aPath, "Tried to stop unloaded sound [");
    bool stoppedAny = false;
    // Counts down so that removing entry i leaves the entries still to be visited, those below i,
    // at their index.
    for (int i = myChannels.Count() - 1; i >= 0; --i)
    {
        FMOD::Sound* current = nullptr;
        ErrorCheck(myChannels[i]->getCurrentSound(&current));
        if (current == sound)
        {
            myChannels[i]->stop();
            myChannels.RemoveBySwap(i);
            stoppedAny = true;
        }
    }
    return stoppedAny;
}

bool SoundManager::StopAllSounds()
{
    for (int i = myChannels.Count() - 1; i >= 0; --i)
    {
        myChannels[i]->stop();
        myChannels.RemoveBySwap(i);
    }
    return true;
}

bool SoundManager::PlaySoundGroup(std::string aGroup)
{
    const auto found = mySoundGroups.find(aGroup);
    if (found == mySoundGroups.end())
    {
        FatalError("Could not find Sound Group [" + aGroup + "]");
    }
    // Draws from the stored group rather than a copy, so that its last pick is remembered for the
    // next request.
    return PlaySound(found->second.GetRandomPath());
}

void SoundManager::Update()
{
    ErrorCheck(mySystem->update());
    for (int i = myChannels.Count() - 1; i >= 0; --i)
    {
        FMOD::Sound* current = nullptr;
        // The result is left unchecked: FMOD answers with an error for a handle whose channel has
        // ended, which is how a sound normally finishes.
        myChannels[i]->getCurrentSound(&current);
        if (current == nullptr)
        {
            myChannels.RemoveBySwap(i);
        }
    }
}

void SoundManager::LoadSoundGroups(XmlDocument* aDocument)
{
    aDocument->GoToElement("sound-groups", "sound-group");
    do
    {
        SoundGroup group;
        // A group without sounds is malformed: the cursor then stays on the group, which has no
        // "file", and the reader stops the program.
        aDocument->TryChildElement("sound");
        do
        {
            const std::string path = ReadAttribute<std::string>(*aDocument, "file", "");
            // False is no failure here: a path shared by two groups is loaded once and still
            // listed in both.
            LoadSound(path, false, aDocument->GetFileName());
            group.myPaths.Add(path);
        } while (aDocument->NextSiblingElement("sound"));
        // Up from the last sound to its group, whose ID is read next and whose siblings the outer
        // loop follows.
        aDocument->GoToParentElement();
        const std::string id = ReadAttribute<std::string>(*aDocument, "ID", "");
        // The first group of a name stays; a later one is dropped (its sounds stay loaded).
        mySoundGroups.emplace(id, group);
    } while (aDocument->NextSiblingElement("sound-group"));
}

// Output, speaker mode, buffer and format are all chosen before init, as FMOD takes these settings
// only until then.
void SoundManager::InitFMOD()
{
    ErrorCheck(FMOD_System_Create(&mySystem));
    unsigned int version = 0;
    ErrorCheck(mySystem->getVersion(&version));
    if (version < FMOD_VERSION)
    {
        FatalError("Error! You are using an old version of FMOD " + std::to_string(version) +
                   ". This program requires" + std::to_string(FMOD_VERSION));
    }
    int numDrivers = 0;
    ErrorCheck(mySystem->getNumDrivers(&numDrivers));
    if (numDrivers == 0)
    {
        // Without a sound device the game runs silently instead of stopping at init.
        ErrorCheck(mySystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND));
    }
    else
    {
        FMOD_CAPS caps = FMOD_CAPS_NONE;
        FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
        ErrorCheck(mySystem->getDriverCaps(0, &caps, &speakerMode));
        ErrorCheck(mySystem->setSpeakerMode(speakerMode));
        // Ten blocks of 1024 samples make 10240, about 213 ms at 48000 samples a second.
        if ((caps & FMOD_CAPS_HARDWARE_EMULATED) != 0)
        {
            // A driver that only emulates its hardware mixes late: a longer buffer keeps it from stuttering.
            ErrorCheck(mySystem->setDSPBufferSize(1024, 10));
        }
        char name[256] = {};
        ErrorCheck(mySystem->getDriverInfo(0, name, sizeof(name)));
        if (std::string(name).find("SigmaTel") != std::string::npos)
        {
            // These chips crackle at their default format.
            ErrorCheck(mySystem->setSoftwareFormat(48000, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 0,
                                                   FMOD_DSP_RESAMPLER_LINEAR));
        }
    }
    // Kept rather than checked at once, because one particular failure gets a second try.
    FMOD_RESULT result = mySystem->init(NR_OF_CHANNELS, FMOD_INIT_NORMAL, nullptr);
    if (result == FMOD_ERR_OUTPUT_CREATEBUFFER)
    {
        // The device refused its own speaker mode; plain stereo it takes.
        ErrorCheck(mySystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO));
        result = mySystem->init(NR_OF_CHANNELS, FMOD_INIT_NORMAL, nullptr);
    }
    // Judges the last attempt: the retry if there was one, otherwise the first.
    ErrorCheck(result);
}

// Does not return on an error, so callers may use what the checked call wrote, as PlaySound does
// with its channel.
void SoundManager::ErrorCheck(FMOD_RESULT aResult)
{
    if (aResult != FMOD_OK)
    {
        FatalError(SoundErrorText(aResult));
    }
}
