#include "GameSetup.h"

#include "FactoryWrapper.h"
#include "core/GameContext.h"
#include "containers/Stack.h"
#include "cutscenes/CutsceneHandler.h"
#include "manager/GuiManager.h"
#include "MenuState.h"
#include "SplashScreen.h"
#include "messaging/PostMaster.h"

void GameSetup::CreateContextObjects(GameContext* aContext)
{
    aContext->myFactoryWrapper = new FactoryWrapper(aContext);
    aContext->myGuiManager = new GuiManager(aContext);
    aContext->myCutsceneHandler = new CutsceneHandler(aContext);
}

void GameSetup::DeleteContextObjects(GameContext* aContext)
{
    delete aContext->myFactoryWrapper;
    aContext->myFactoryWrapper = nullptr;
    delete aContext->myGuiManager;
    aContext->myGuiManager = nullptr;
    delete aContext->myCutsceneHandler;
    aContext->myCutsceneHandler = nullptr;
}

void GameSetup::PushFirstStates(GameContext* aContext)
{
    aContext->myPostMaster->myIsLocked = false;
    aContext->myStateStack->Push(new MenuState(aContext));
    aContext->myPostMaster->myIsLocked = false;
    aContext->myStateStack->Push(new SplashScreen(aContext));
}
