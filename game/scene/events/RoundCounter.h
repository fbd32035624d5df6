#pragma once
// A scripted event that raises one event when the turn cycle reaches a given round: it fires on the
// type-50 message whose int "new-round" equals its limit (the turn cycle posts it without an event
// id) and then deactivates. Its own event id plays no part. The events loader creates and fills it;
// the scene handler owns it. Main thread once loaded.
#include "events/Event.h"

#include <string>

class RoundCounter : public Event
{
public:
    RoundCounter(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~RoundCounter() override;

    bool ReceiveMessage(Message aMessage) override;

    void SetRoundLimit(int aRoundLimit) { myRoundLimit = aRoundLimit; }
    void SetEventToSend(const std::string& aEventId, const std::string& aAction);
    // For the events file's reference check.
    const std::string& GetEventIdToSendTo() const { return myEventIdToSendTo; }

private:
    std::string myEventIdToSendTo;
    std::string myEventAction;
    int myRoundLimit;
};
