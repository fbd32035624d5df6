#pragma once
// A scripted event that, when its id is raised, raises several events at once: one type-50
// message per stored event id with its action, in ascending byte order of the ids. It then
// deactivates, though until the scene handler deletes it a second message with its id fires it
// again. The events loader creates and fills it; the scene handler owns it. Main thread once loaded.
#include "events/Event.h"

#include <map>
#include <string>

class TriggerChain : public Event
{
public:
    TriggerChain(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~TriggerChain() override;

    bool ReceiveMessage(Message aMessage) override;

    // An id stored twice is fatal, and so is the chain's own id: the chain would raise itself for
    // ever inside one frame.
    void AddEventID(const std::string& aEventId, const std::string& aAction);
    // Posts every stored pair, in ascending order of event id.
    void FireAll();
    // The ids it raises with their actions, for the events file's reference check.
    const std::map<std::string, std::string>& GetEvents() const { return myEvents; }

private:
    std::map<std::string, std::string> myEvents;
};
