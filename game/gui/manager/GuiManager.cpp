#include "gui/manager/GuiManager.h"

GuiManager::GuiManager(GameContext* aContext) : myContext(aContext) {}

GuiManager::~GuiManager() {}

bool GuiManager::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

void GuiManager::Init(SceneCharacterHandler* /*aCharacterHandler*/) {}

void GuiManager::Update(const float& /*aDeltaTime*/) {}

bool GuiManager::Render()
{
    return true;
}

void GuiManager::Clear() {}
