#pragma once
// A scripted event that replaces an objective's text in the objectives panel: its id, with any
// action, posts CHANGE_OBJECTIVE_TEXT with the new text, and the event is done (until the scene
// handler deletes it, a second raise posts again). The events loader creates and fills it; the
// scene handler owns it. Main thread once loaded.
#include "events/Event.h"

#include <string>

class ChangeObjectiveText : public Event
{
public:
    ChangeObjectiveText(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~ChangeObjectiveText() override;

    bool ReceiveMessage(Message aMessage) override;

    void SetObjective(const std::string& aObjectiveId, const std::string& aText);

    // The panel's message that gives the objective with that key a new text.
    static void PostText(GameContext* aContext, const std::string& aObjectiveId, const std::string& aText);

private:
    std::string myObjectiveId;
    std::string myText;
};
