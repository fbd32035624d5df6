#include "gui/states/LoadingState.h"

#include "app/GameContext.h"
#include "messaging/PostMaster.h"

LoadingState::LoadingState(GameContext* aContext) : myContext(aContext) {}

bool LoadingState::ReceiveMessage(Message)
{
    return false;
}

bool LoadingState::Update(const float&)
{
    myContext->myPostMaster->myIsLocked = false;
    return false;
}

bool LoadingState::Render()
{
    return false;
}

void LoadingState::StartThread() {}
