#pragma once
// A timed sequence that plays by itself: pictures that appear, glide and vanish at set times, a
// looping background music and sound cues at set times; after its duration it ends. It takes no
// input and cannot be skipped by itself.
//
// Loaded from its file by the CutsceneFactory; whoever loaded it owns it. Pushed on the state
// stack (the credits, or by the CutsceneHandler during play) it is updated and drawn by the frame
// loop, which deletes it when Update answers false; the loading and campaign states instead run
// their intro cutscenes inside themselves and delete them. Its sound messages go straight to the
// sound manager, past the post office, so they work while a loading thread holds the post office
// locked. Main thread.
#include "containers/GrowingArray.h"
#include "core/State.h"
#include "cutscenes/SoundCue.h"

#include <string>

class CutsceneObject;
class GameContext;

class Cutscene : public State
{
public:
    Cutscene(GameContext* aContext, const std::string& aId);
    // Deletes the pictures still alive.
    ~Cutscene() override;

    Cutscene(const Cutscene&) = delete;
    Cutscene& operator=(const Cutscene&) = delete;

    // A cutscene subscribes to nothing; true.
    bool ReceiveMessage(Message aMessage) override;
    // The first call only starts the music. Later calls advance the clock; once it reaches the
    // duration the music stops, the resume music (if any) starts, and the answer is false.
    bool Update(const float& aDeltaTime) override;
    // The pictures, and the clock when the debug flag is set. False: nothing beneath shows.
    bool Render() override;

    // Starts the background music, when there is one.
    void PlayMusic();
    // Takes ownership of the object.
    void AddObject(CutsceneObject* aObject);
    void AddSoundCue(const std::string& aPath, const float& aTime);

    void SetDuration(float aDuration) { myDuration = aDuration; }
    void SetBackgroundMusic(const std::string& aPath) { myBackgroundMusic = aPath; }
    // Played when the cutscene ends: the level music a scripted cutscene interrupted.
    void SetMusicToResume(const std::string& aPath) { myMusicToResume = aPath; }

    const std::string& GetId() const { return myId; }
    float GetDuration() const { return myDuration; }
    float GetClock() const { return myClock; }
    bool HasStarted() const { return myHasStarted; }
    const std::string& GetBackgroundMusic() const { return myBackgroundMusic; }
    const std::string& GetMusicToResume() const { return myMusicToResume; }
    const GrowingArray<CutsceneObject*>& GetObjects() const { return myObjects; }
    const GrowingArray<SoundCue>& GetSoundCues() const { return mySoundCues; }

private:
    // A PLAY_SOUND or STOP_SOUND for aPath, handed straight to the sound manager.
    void SendSound(int aType, const std::string& aPath);
    void UpdateObjects(const float& aDeltaTime);
    void PlayDueCues();

    GameContext* myContext;
    float myDuration;
    float myClock;
    std::string myId;
    std::string myMusicToResume;
    std::string myBackgroundMusic;
    GrowingArray<CutsceneObject*> myObjects;
    GrowingArray<SoundCue> mySoundCues;
    bool myHasStarted;
};
