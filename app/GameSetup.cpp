/*
 * Fills a GameContext with objects allocated here and with plain function pointers that build
 * menus, so code holding only the context can use them. The context must already carry its post
 * office and state stack before the first states are pushed. Creation and deletion form a pair
 * that can be repeated on one context, since deletion leaves every pointer it handles null.
 */
#include "GameSetup.h"

#include "FactoryWrapper.h"
#include "GameOverState.h"
#include "MenuState.h"
#include "PauseMenuState.h"
#include "SplashScreen.h"
#include "containers/Stack.h"
#include "core/GameContext.h"
#include "cutscenes/CutsceneHandler.h"
#include "manager/GuiManager.h"
#include "messaging/PostMaster.h"

#include <string>

namespace
{
// The menus the scene opens above itself; it sees neither, so it is handed these.
State* MakePauseMenu(GameContext* aContext)
{
    return new PauseMenuState(aContext);
}

State* MakeGameOverMenu(GameContext* aContext, const std::string& aText)
{
    return new GameOverState(aContext, aText);
}
} // namespace

void GameSetup::CreateContextObjects(GameContext* aContext)
{
    FactoryWrapper* factories = new FactoryWrapper(aContext);
    aContext->myFactoryWrapper = factories;
    // Points at a member inside the holder, as do the cutscene factory and widget ids below: they
    // live and die with it and are never deleted themselves.
    aContext->myGuiFactory = &factories->myGuiFactory;
    aContext->myCutsceneFactory = &factories->myCutsceneFactory;
    // Captures the raw holder pointer, so it must not be called once the holder is deleted.
    aContext->myDescribeText = [factories](const std::string& aName, Message& aDescription)
    { factories->myGuiFactory.CreateText(aName, aDescription); };
    aContext->myWidgetIds = &factories->myGuiFactory.GetIdGenerator();
    aContext->myMakePauseMenu = MakePauseMenu;
    aContext->myMakeGameOverMenu = MakeGameOverMenu;
    // Built after the factories and makers are set, so both constructors receive a context that
    // already has them.
    aContext->myGuiManager = new GuiManager(aContext);
    aContext->myCutsceneHandler = new CutsceneHandler(aContext);
}

void GameSetup::DeleteContextObjects(GameContext* aContext)
{
    // Everything that reaches into the holder is cleared before the holder goes, leaving nothing
    // dangling in the context.
    aContext->myDescribeText = nullptr;
    aContext->myWidgetIds = nullptr;
    aContext->myGuiFactory = nullptr;
    aContext->myCutsceneFactory = nullptr;
    delete aContext->myFactoryWrapper;
    // The GUI manager and cutscene handler are destroyed after this, so their destructors find no
    // factories in the context.
    aContext->myFactoryWrapper = nullptr;
    delete aContext->myGuiManager;
    aContext->myGuiManager = nullptr;
    delete aContext->myCutsceneHandler;
    aContext->myCutsceneHandler = nullptr;
    aContext->myMakePauseMenu = nullptr;
    aContext->myMakeGameOverMenu = nullptr;
}

void GameSetup::PushFirstStates(GameContext* aContext)
{
    aContext->myPostMaster->myIsLocked = false;
    aContext->myStateStack->Push(new MenuState(aContext));
    // Set again so that the splash screen's constructor and push start unlocked, whatever the
    // menu's did to the flag.
    aContext->myPostMaster->myIsLocked = false;
    aContext->myStateStack->Push(new SplashScreen(aContext));
}
