/*
 * Holds the screen while a worker builds the campaign, then gives way to the result. The
 * constructor prepares the intro, StartThread locks the post office before it launches the build,
 * and Update asks the worker each frame until the screen reports the hand-over due. It then takes
 * the campaign, releases the lock and pushes the new state.
 */
#include "gui/states/LoadingState.h"

#include "FactoryWrapper.h"
#include "XmlDocument.h"
#include "containers/Stack.h"
#include "core/GameContext.h"
#include "gui/cutscenes/Cutscene.h"
#include "gui/manager/GuiManager.h"
#include "gui/states/CampaignState.h"
#include "messaging/PostMaster.h"

LoadingState::LoadingState(GameContext* aContext)
    : myLoadingThread(aContext), myContext(aContext), myScreen(aContext)
{
    LoadIntroAndSettings();
}

void LoadingState::LoadIntroAndSettings()
{
    LoadingScreen::StopAllSoundsNow(myContext);
    myContext->myGuiManager->Clear();
    std::string introPath;
    {
        XmlDocument scenes(SCENES_FILE);
        scenes.GoToElement("scenes", "intro-cutscene");
        introPath = ReadAttribute<std::string>(scenes, "intro-cutscene", "cutscene-path");
    }
    Cutscene* intro = myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(introPath);
    myScreen.LoadGeneralSettings();
    myScreen.Begin(intro, LOADING_TEXT, Vector2<float>(825.0f, 740.0f));
}

bool LoadingState::ReceiveMessage(Message)
{
    return false;
}

bool LoadingState::Update(const float& aDeltaTime)
{
    if (!myScreen.Update(aDeltaTime, myLoadingThread.IsDone()))
    {
        return true;
    }
    LoadingScreen::StopAllSoundsNow(myContext);
    // The campaign is taken before the lock is lifted, and the lock is lifted before the push, so
    // the campaign state goes on the stack with the post office open.
    CampaignState* campaign = myLoadingThread.TakeCampaignState();
    myContext->myPostMaster->myIsLocked = false;
    myContext->myStateStack->Push(campaign);
    return false;
}

bool LoadingState::Render()
{
    myScreen.Render();
    return false;
}

void LoadingState::StartThread()
{
    // The lambda copies the context pointer instead of capturing this, so the build does not reach
    // into this state from the worker.
    GameContext* context = myContext;
    StartThread([context]() { return new CampaignState(context); });
}

void LoadingState::StartThread(const std::function<CampaignState*()>& aBuild)
{
    myContext->myGuiManager->Clear();
    myContext->myPostMaster->myIsLocked = true;
    myLoadingThread.Start(aBuild);
}
