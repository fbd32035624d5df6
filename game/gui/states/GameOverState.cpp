/*
 * Stores its context and text, then answers true to messages, updates and rendering alike without
 * reading any of their arguments.
 */
#include "gui/states/GameOverState.h"

GameOverState::GameOverState(GameContext* aContext, const std::string& aText)
    : myContext(aContext), myText(aText)
{
}

GameOverState::~GameOverState() {}

bool GameOverState::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

bool GameOverState::Update(const float& /*aDeltaTime*/)
{
    return true;
}

bool GameOverState::Render()
{
    return true;
}
