#pragma once
// Starts a cutscene in the middle of play when a START_CUTSCENE message names it: stops the
// music the message names and pushes the cutscene onto the state stack. One exists for the
// whole run: the GameContext creates it (it subscribes itself) and WinMain deletes it at
// shutdown. No cutscene is registered yet, so every named cutscene is unknown. Main thread,
// inside the post office's delivery.
#include "messaging/Subscriber.h"

class GameContext;

class CutsceneHandler : public Subscriber
{
public:
    explicit CutsceneHandler(GameContext* aContext);
    ~CutsceneHandler() override;

    bool ReceiveMessage(Message aMessage) override;

private:
    GameContext* myContext;
};
