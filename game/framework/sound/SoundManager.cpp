#include "sound/SoundManager.h"

#include "XmlDocument.h"
#include "messaging/MessageType.h"

#include <string>

namespace
{
const char* SOUND_GROUPS_FILE = "Data\\Sounds\\soundgroups.xml";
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

void SoundManager::Release()
{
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

bool SoundManager::LoadSound(const std::string& aPath, bool aLoop, const platform::DataOrigin& aOrigin)
{
    {
        std::lock_guard<std::mutex> lock(mySoundsMutex);
        if (mySounds.count(aPath) != 0)
        {
            return false;
        }
    }
    // Decoded outside the lock, so that a long file on the loading thread does not hold up the
    // main thread's playing.
    FMOD::Sound* sound = nullptr;
    const FMOD_MODE mode = FMOD_HARDWARE | (aLoop ? FMOD_LOOP_NORMAL : FMOD_DEFAULT);
    const FMOD_RESULT result = mySystem->createSound(aPath.c_str(), mode, nullptr, &sound);
    if (result != FMOD_OK)
    {
        // A file that is there but does not decode is named as well: the code alone says nothing
        // about which of the game's sounds is broken.
        const std::string namedIn = !aOrigin.IsKnown()          ? std::string()
                                    : aOrigin.myElement.empty() ? "\nNamed in [" + aOrigin.myFile + "]"
                                                                : "\nNamed by " + aOrigin.Describe();
        FatalError(SoundErrorText(result) + "\nPath: [" + aPath + "]" + namedIn);
    }
    std::lock_guard<std::mutex> lock(mySoundsMutex);
    if (!mySounds.emplace(aPath, sound).second)
    {
        // Another thread loaded the same path meanwhile; its sound stays.
        sound->release();
        return false;
    }
    return true;
}

FMOD::Sound* SoundManager::FindLoadedSound(const std::string& aPath, const char* aFatalText)
{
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
    return PlaySound(found->second.GetRandomPath());
}

void SoundManager::Update()
{
    ErrorCheck(mySystem->update());
    for (int i = myChannels.Count() - 1; i >= 0; --i)
    {
        FMOD::Sound* current = nullptr;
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
            LoadSound(path, false, aDocument->GetFileName());
            group.myPaths.Add(path);
        } while (aDocument->NextSiblingElement("sound"));
        aDocument->GoToParentElement();
        const std::string id = ReadAttribute<std::string>(*aDocument, "ID", "");
        // The first group of a name stays; a later one is dropped (its sounds stay loaded).
        mySoundGroups.emplace(id, group);
    } while (aDocument->NextSiblingElement("sound-group"));
}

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
        ErrorCheck(mySystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND));
    }
    else
    {
        FMOD_CAPS caps = FMOD_CAPS_NONE;
        FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
        ErrorCheck(mySystem->getDriverCaps(0, &caps, &speakerMode));
        ErrorCheck(mySystem->setSpeakerMode(speakerMode));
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
    FMOD_RESULT result = mySystem->init(NR_OF_CHANNELS, FMOD_INIT_NORMAL, nullptr);
    if (result == FMOD_ERR_OUTPUT_CREATEBUFFER)
    {
        // The device refused its own speaker mode; plain stereo it takes.
        ErrorCheck(mySystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO));
        result = mySystem->init(NR_OF_CHANNELS, FMOD_INIT_NORMAL, nullptr);
    }
    ErrorCheck(result);
}

void SoundManager::ErrorCheck(FMOD_RESULT aResult)
{
    if (aResult != FMOD_OK)
    {
        FatalError(SoundErrorText(aResult));
    }
}
