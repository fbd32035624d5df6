#pragma once
// A scripted event that reports a secondary objective as failed or succeeded to the objectives
// panel: its id with the action "fail" or "succeed" posts SECONDARY_OBJECTIVE_STATUS for its
// objective key; other actions do nothing. It never deactivates, so every raise reports again. The
// events loader creates and fills it; the scene handler owns it. Main thread once loaded.
#include "events/Event.h"

#include <string>

class ObjectiveProgress : public Event
{
public:
    ObjectiveProgress(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~ObjectiveProgress() override;

    bool ReceiveMessage(Message aMessage) override;

    void SetObjectiveId(const std::string& aObjectiveId) { myObjectiveId = aObjectiveId; }

private:
    std::string myObjectiveId;
};
