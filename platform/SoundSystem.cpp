/*
 * Holds what the sound back ends share: the error texts, the forwarding of calls from sounds and
 * channels to the system that owns them, the making and deleting of both, and the choice of back
 * end. Sounds and channels keep a plain pointer to their owner, so they must not be used once it
 * is gone.
 */
#include "SoundSystem.h"

#include "MixerSoundSystem.h"
#include "Paths.h"

#include <sys/stat.h>

// The texts are string literals, so the caller may keep the pointer and must not free it.
const char* FMOD_ErrorString(FMOD_RESULT aResult)
{
    switch (aResult)
    {
    case FMOD_OK:
        return "No errors.";
    case FMOD_ERR_FILE_BAD:
        return "The sound file could not be decoded (damaged, or a format that is not WAV, OGG or MP3). ";
    case FMOD_ERR_FILE_NOTFOUND:
        return "File not found. ";
    case FMOD_ERR_INVALID_PARAM:
        return "A sound call was given an invalid argument. ";
    case FMOD_ERR_UNINITIALIZED:
        return "The sound system was used before it was started. ";
    case FMOD_ERR_INITIALIZED:
        return "The sound system was set up after it had been started. ";
    case FMOD_ERR_CHANNEL_ALLOC:
        return "No mixer channel could be had to play the sound. ";
    case FMOD_ERR_OUTPUT_INIT:
        return "The audio subsystem could not be started. ";
    case FMOD_ERR_OUTPUT_CREATEBUFFER:
        return "The audio device refused the requested output format. ";
    }
    return "Unknown sound error. ";
}

namespace FMOD
{
Sound::Sound(System* aOwner, const std::string& aPath, FMOD_MODE aMode, void* aData)
    : myOwner(aOwner), myPath(aPath), myMode(aMode), myData(aData)
{
}

FMOD_RESULT Sound::release()
{
    return myOwner->ReleaseSound(this);
}

Channel::Channel(System* aOwner, int aIndex) : myOwner(aOwner), myIndex(aIndex) {}

FMOD_RESULT Channel::getCurrentSound(Sound** aSound)
{
    if (aSound == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    return myOwner->GetChannelSound(myIndex, aSound);
}

FMOD_RESULT Channel::stop()
{
    return myOwner->StopChannel(myIndex);
}

// Friendship is not inherited: a back end derived from System cannot reach the private constructor
// and has to come through here.
Sound* System::NewSound(const std::string& aPath, FMOD_MODE aMode, void* aData, System* aOwner)
{
    return new Sound(aOwner, aPath, aMode, aData);
}

// Frees the object alone. myData is an untyped pointer, so the back end must release the decoded
// sound itself.
void System::DeleteSound(Sound* aSound)
{
    delete aSound;
}

Channel* System::NewChannel(System* aOwner, int aIndex)
{
    return new Channel(aOwner, aIndex);
}

void System::DeleteChannel(Channel* aChannel)
{
    delete aChannel;
}
} // namespace FMOD

FMOD_RESULT FMOD_System_Create(FMOD::System** aSystem)
{
    if (aSystem == nullptr)
    {
        return FMOD_ERR_INVALID_PARAM;
    }
    // A weak function that no build defines has a null address, so it is tested before the call.
    // It may also return null, and then the mixer is used.
    FMOD::System* installed = TakeInstalledSoundSystem != nullptr ? TakeInstalledSoundSystem() : nullptr;
    *aSystem = installed != nullptr ? installed : new MixerSoundSystem();
    return FMOD_OK;
}

namespace platform
{
std::string ResolveSoundPath(const std::string& aPath)
{
    return ResolvePath(aPath);
}

// stat follows links, so a link to a regular file counts; a folder or a missing file does not.
bool IsSoundFile(const std::string& aResolvedPath)
{
    struct stat info;
    return stat(aResolvedPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace platform
