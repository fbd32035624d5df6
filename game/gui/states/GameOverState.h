#pragma once
// The game-over menu, pushed above the scene by a restart-level event with the text that event
// chose. For now it only keeps the text: it draws nothing, takes no input and stays until the
// level is left, letting the scene beneath it draw. Owned by the state stack. Main thread only.
#include "app/State.h"

#include <string>

class GameContext;

class GameOverState : public State
{
public:
    GameOverState(GameContext* aContext, const std::string& aText);
    ~GameOverState() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Update(const float& aDeltaTime) override;
    bool Render() override;

    const std::string& GetText() const { return myText; }

private:
    GameContext* myContext;
    std::string myText;
};
