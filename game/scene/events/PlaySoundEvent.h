#pragma once
// A scripted event that plays a sound, every time its id is raised, with any action: a door
// creaking open, an alarm, a voice. The events loader loads the sound into the sound manager when
// it reads the events file, so that playing it later only posts PLAY_SOUND. It never ends; the
// scene handler owns it until the scene ends. Main thread once loaded.
#include "events/Event.h"

#include <string>

class PlaySoundEvent : public Event
{
public:
    PlaySoundEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~PlaySoundEvent() override;

    bool ReceiveMessage(Message aMessage) override;

    std::string mySoundPath;
};
