#pragma once
// A scripted event that waits until each of several event ids has been raised and then raises one
// event of its own. It has no id to answer to (its id is always "nothing"): it listens to every
// type-50 message and marks the conditions it names. Once all are marked it posts its event and
// deactivates; until the scene handler deletes it, every further message naming a condition posts
// again. The events loader creates and fills it; the scene handler owns it. Main thread once loaded.
#include "events/Event.h"

#include <map>
#include <string>

class ConditionalEvent : public Event
{
public:
    ConditionalEvent(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~ConditionalEvent() override;

    bool ReceiveMessage(Message aMessage) override;

    // The event to raise. Naming one of its own conditions as the target is fatal: raising it would
    // mark that condition again and raise it again, for ever, inside one frame.
    void SetEventToSend(const std::string& aEventId, const std::string& aAction);
    // A condition named twice, or the target named as a condition, is fatal.
    void AddCondition(const std::string& aConditionId);
    // False when the id is not a condition; otherwise marks it raised (again, if it was).
    bool SetConditionMet(const std::string& aConditionId);
    // True when every condition is raised, and for an event without conditions.
    bool AllConditionsMet() const;
    // For the events file's reference check.
    const std::map<std::string, bool>& GetConditions() const { return myConditions; }
    const std::string& GetEventIdToSendTo() const { return myEventIdToSendTo; }

private:
    [[noreturn]] void RefuseLoop(const std::string& aConditionId) const;

    std::map<std::string, bool> myConditions;
    std::string myEventIdToSendTo;
    std::string myEventAction;
};
