#pragma once
// A scripted event that counts the raises of its id down and shows the count in an objective's
// text: each raise lowers the count by one and posts CHANGE_OBJECTIVE_TEXT with the text followed
// by the new count (typically on "small_tentacle_died", "Tentacles left: " and the number). It has
// no floor and never deactivates. The events loader creates and fills it; the scene handler owns
// it. Main thread once loaded.
#include "events/Event.h"

#include <string>

class TentacleEventCounter : public Event
{
public:
    TentacleEventCounter(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~TentacleEventCounter() override;

    bool ReceiveMessage(Message aMessage) override;

    void SetCounter(const std::string& aObjectiveId, const std::string& aText, int aCount);

private:
    std::string myText;
    int myCount;
    std::string myObjectiveId;
};
