/*
 * Keeps the screen alive while a worker builds, then swaps itself for the result. The constructor
 * loads what the wait shows, StartThread locks the post office and launches the build, and Update
 * polls the worker once a frame. The hand-over needs a finished build plus either the space bar or
 * the end of the cutscene. Without StartThread the worker never reports done and Update keeps
 * answering true.
 */
#include "LoadingState.h"

#include "CampaignState.h"
#include "FactoryWrapper.h"
#include "LoadingScreen.h"
#include "LoadingThread.h"
#include "XmlDocument.h"
#include "animation/Animation.h"
#include "containers/Stack.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "manager/GuiManager.h"
#include "messaging/PostMaster.h"

LoadingState::LoadingState(GameContext* aContext)
    : myLoadingThread(new LoadingThread(aContext)), myContext(aContext), myIntroCutscene(nullptr),
      myLoadingAnimation(nullptr), myLoadingAnimationPosition(0.0f, 0.0f), myTextPosition(0.0f, 0.0f),
      myText(), mySkipRequested(false), myCanSkip(false), myCutsceneFinished(false)
{
    LoadIntroAndSettings();
    myText = LOADING_TEXT;
    myTextPosition = Vector2<float>(825.0f, 740.0f);
}

LoadingState::~LoadingState()
{
    // A build still running is waited for; its campaign state, never taken, goes with it.
    delete myLoadingThread;
    delete myIntroCutscene;
    delete myLoadingAnimation;
}

void LoadingState::LoadIntroAndSettings()
{
    LoadingScreen::StopAllSoundsNow(myContext);
    myContext->myGuiManager->Clear();
    std::string introPath;
    {
        // The inner scope closes the scenes document before the cutscene is loaded; only the path
        // outlives it.
        XmlDocument scenes(SCENES_FILE);
        scenes.GoToElement("scenes", "intro-cutscene");
        introPath = ReadAttribute<std::string>(scenes, "intro-cutscene", "cutscene-path");
    }
    myIntroCutscene = myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(introPath);
    myLoadingAnimation = LoadingScreen::ReadLoadingAnimation(myContext, myLoadingAnimationPosition);
}

bool LoadingState::ReceiveMessage(Message)
{
    return false;
}

bool LoadingState::Update(const float& aDeltaTime)
{
    // The flag is latched: nothing lowers it again, whatever later updates of the cutscene answer.
    if (myIntroCutscene != nullptr && !myIntroCutscene->Update(aDeltaTime))
    {
        myCutsceneFinished = true;
    }
    myLoadingAnimation->Update(aDeltaTime);
    // Read once, because the worker may finish in the middle of this function; the text and the
    // hand-over below then act on the same answer.
    const bool isDone = myLoadingThread->IsDone();
    if (isDone)
    {
        myCanSkip = true;
        myText = LoadingScreen::SKIP_TEXT;
    }
    // A press before the build is done is not remembered; the key counts only if it is down in a
    // frame where myCanSkip is set.
    if (myCanSkip && LoadingScreen::IsSkipKeyDown())
    {
        mySkipRequested = true;
    }
    // If the cutscene ends first, the wait goes on with the loading animation, and the frame that
    // finds the build done hands over without any key.
    if (!isDone || !(mySkipRequested || myCutsceneFinished))
    {
        return true;
    }
    LoadingScreen::StopAllSoundsNow(myContext);
    CampaignState* campaign = myLoadingThread->TakeCampaignState();
    // Unlocked only after TakeCampaignState has joined the worker, so the build is over before
    // messages flow again.
    myContext->myPostMaster->myIsLocked = false;
    myContext->myStateStack->Push(campaign);
    return false;
}

bool LoadingState::Render()
{
    LoadingScreen::Render(myContext, myIntroCutscene, myCutsceneFinished, myLoadingAnimation,
                          myLoadingAnimationPosition, myText, myTextPosition);
    return false;
}

void LoadingState::StartThread()
{
    StartThread(std::function<CampaignState*()>());
}

void LoadingState::StartThread(const std::function<CampaignState*()>& aBuild)
{
    myContext->myGuiManager->Clear();
    myContext->myPostMaster->myIsLocked = true;
    myLoadingThread->Start(aBuild);
}
