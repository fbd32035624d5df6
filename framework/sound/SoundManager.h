#pragma once
// Plays every sound and piece of music of the game. Sounds are known by their file path: whoever
// owns a sound loads it once (LoadSound, called directly), and from then on anybody plays or stops
// it by posting PLAY_SOUND / STOP_SOUND with the path. Sound groups from
// "Data\Sounds\soundgroups.xml" play a random member on PLAY_SOUND_GROUP. One exists, a local of
// WinMain subscribed to the four sound message types and reachable as GameContext::mySoundManager;
// a few senders hand their messages straight to ReceiveMessage.
//
// Threads: messages, Update and the channel list belong to the main thread. LoadSound also runs
// on the scene-loading thread while the main thread plays and stops other sounds, so the sound map
// is guarded by a mutex; the sound system keeps itself safe against its mixing thread.
#include "DataOrigin.h"
#include "SoundSystem.h"
#include "containers/GrowingArray.h"
#include "messaging/Subscriber.h"
#include "sound/SoundGroup.h"

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class XmlDocument;

class SoundManager : public Subscriber
{
public:
    // Starts the sound system and loads the sound groups.
    SoundManager();
    // Stops every channel, releases every sound and closes the sound system. Does not
    // unsubscribe: the post office goes after it.
    ~SoundManager() override;

    // PLAY_SOUND "Path", STOP_SOUND "Path", STOP_ALL_SOUNDS, PLAY_SOUND_GROUP "Group"; always true.
    bool ReceiveMessage(Message aMessage) override;

    // Loads the file and files it under aPath, spelled as given; false, and nothing done, when
    // aPath is loaded already (whatever aLoop asks). A missing or broken file is fatal, naming the
    // path and, when the caller gives it, the data file that named the sound (aNamedIn).
    bool LoadSound(const std::string& aPath, bool aLoop, const std::string& aNamedIn = "");
    // The same, naming where the data named the sound: the file, the element, the attribute, the line.
    bool LoadSound(const std::string& aPath, bool aLoop, const platform::DataOrigin& aOrigin);
    // While a scene loads, on the thread that loads it: LoadSound from this thread returns without
    // waiting for the file to decode (a piece of music takes as long as the rest of a scene), each
    // sound decoding on a thread of its own beside the loading. FinishLoads waits for them and
    // files them in the order they were asked for, stopping with LoadSound's own fatal error at
    // the first that did not load; DropLoads, for a load given up, waits and files none. A sound
    // asked to play by the same thread meanwhile finishes the loads first.
    void DeferLoads();
    void FinishLoads();
    void DropLoads();
    // While this thread defers: starts decoding a sound that a LoadSound of the same path is
    // expected to ask for later in this load, which then takes it over; one that nobody asks for
    // is let go at FinishLoads, and what goes wrong with it is said by the LoadSound that asks.
    void Prefetch(const std::string& aPath, bool aLoop);
    // Plays the loaded sound on a free channel, a new one every time; true.
    bool PlaySound(const std::string& aPath);
    // Stops every listed channel that plays the sound; true when one was stopped.
    bool StopSound(const std::string& aPath);
    // Stops every listed channel; true.
    bool StopAllSounds();
    // Plays a random member of the group; the result of PlaySound.
    bool PlaySoundGroup(std::string aGroup);
    // Once a frame: lets the sound system work and forgets channels that have ended.
    void Update();

    // The channels started and not yet seen ended (read by tests).
    int GetChannelCount() const { return myChannels.Count(); }

private:
    struct Decoded
    {
        FMOD_RESULT myResult;
        FMOD::Sound* mySound;
    };
    struct Deferred
    {
        std::string myPath;
        platform::DataOrigin myOrigin;
        std::future<Decoded> myDecode;
        bool myLoops;
        // Started by Prefetch and not asked for by LoadSound yet.
        bool myIsPrefetch;
    };

    Decoded Decode(const std::string& aPath, bool aLoop);
    // Files aSound under aPath (false when another thread got there first), or stops with the
    // fatal error naming the path and aOrigin.
    bool File(const std::string& aPath, const Decoded& aSound, const platform::DataOrigin& aOrigin);
    // This thread's deferred loads, waited for, taken off the list; false when it defers none.
    bool TakeDeferred(std::vector<Deferred>& aLoads, std::vector<Decoded>& aSounds);
    bool IsDeferred(const std::string& aPath) const;
    // Stops the channels, releases the sounds and the system. Safe to call twice.
    void Release();
    void LoadSoundGroups(XmlDocument* aDocument);
    void InitFMOD();
    void ErrorCheck(FMOD_RESULT aResult);
    // The loaded sound, or fatal with aFatalText + the path + "]".
    FMOD::Sound* FindLoadedSound(const std::string& aPath, const char* aFatalText);

    FMOD::System* mySystem;
    std::map<std::string, FMOD::Sound*> mySounds;
    std::map<std::string, SoundGroup> mySoundGroups;
    GrowingArray<FMOD::Channel*> myChannels;
    // Per loading thread that defers its loads. Under mySoundsMutex, as mySounds is.
    std::map<std::thread::id, std::vector<Deferred>> myDeferred;
    mutable std::mutex mySoundsMutex;
};
