#pragma once
// A scripted event that opens the game-over menu when one of its conditions is raised (typically
// "all_died"), with the text stored for that condition. It has no id of its own (the empty text):
// it listens to every type-50 message. When it fires it pushes the game-over menu above the scene,
// drops every message still queued in the delivery pass, so that no other scripted event reacts to
// what caused it, and is done. The events loader creates and fills it; the scene handler owns it;
// the state stack owns the game-over state it pushes. Main thread once loaded.
#include "events/Event.h"

#include <map>
#include <string>

class RestartLevel : public Event
{
public:
    RestartLevel(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~RestartLevel() override;

    bool ReceiveMessage(Message aMessage) override;

    // A condition added again takes the later text.
    void AddCondition(const std::string& aEventId, const std::string& aText);
    // True and the stored text when the id is a condition; false and aText unchanged otherwise.
    bool TryGetText(const std::string& aEventId, std::string& aText) const;
    // The conditions with their texts, for the events file's reference check.
    const std::map<std::string, std::string>& GetConditions() const { return myTexts; }

private:
    std::map<std::string, std::string> myTexts;
};
