#pragma once
// A scripted event that starts a cutscene in the middle of a level: the first message with its id
// (any action) posts START_CUTSCENE naming the cutscene and the level's music, which the cutscene
// handler stops while the cutscene runs over the scene; the event is then done. The cutscene must
// be registered with the cutscene handler before that: the events loader does it when it reads the
// event, so that a cutscene the data names but nothing provides is an error at load.
//
// The events loader creates and fills it; the scene handler owns it and deletes it once it is done.
// Main thread once loaded.
#include "events/Event.h"

#include <string>

class CutsceneEvent : public Event
{
public:
    CutsceneEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~CutsceneEvent() override;

    bool ReceiveMessage(Message aMessage) override;

    std::string myCutsceneId;
};
