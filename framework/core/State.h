#pragma once
// The base of every game state: splash screen, menus, loading, campaign, cutscenes, the
// editor. The states live on the state stack (GameContext::myStateStack); once a frame
// Game::Update calls Update on the top state and then Render from the top down. Everything
// here runs on the main thread.
#include "messaging/Subscriber.h"

class State : public Subscriber
{
public:
    ~State() override {}

    // One frame of the state. False asks the frame loop to pop and delete it.
    virtual bool Update(const float& aDeltaTime) = 0;

    // Queues the state's render items. True lets the state beneath it render in the same
    // frame (a pause menu over the scene); false hides everything beneath.
    virtual bool Render() = 0;
};
