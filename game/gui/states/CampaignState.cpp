/*
 * Plays a list of scenes in order, with a cutscene covering each load between them and any spare
 * cutscenes after the last one. Two stacks filled from SCENES_FILE are popped together, so their
 * tops belong to the same scene. Update drives the phases: a finished scene leads to LoadNextScene
 * or, after the last, to StartNextCutscene, and false means the campaign is over. EXIT_LEVEL only
 * sets flags, which the next Update acts on.
 */
#include "gui/states/CampaignState.h"

#include "FactoryWrapper.h"
#include "FatalError.h"
#include "Paths.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "gui/cutscenes/Cutscene.h"
#include "gui/manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "scene/loading/LoadScene.h"
#include "scene/loading/SceneLoadingThread.h"
#include "scene/state/Scene.h"
#include <tinyxml.h>

#include <filesystem>
#include <system_error>
#include <vector>

CampaignState::CampaignState(GameContext* aContext)
    : myContext(aContext), myScenes(), myIntroCutscenes(), myCurrentScene(nullptr), myHasUpdatedScene(false),
      myIsRunning(true), myRestartRequested(false), myPhase(SCENE_RUNNING), mySceneLoader(nullptr),
      myScreen(aContext)
{
    // Before the first scene subscribes: at equal priority the campaign hears EXIT_LEVEL first.
    myContext->myPostMaster->myPostLists[EXIT_LEVEL].Subscribe(this, 8);
    mySceneLoader = new SceneLoadingThread(myContext->myPostMaster);
    {
        XmlDocument document(SCENES_FILE);
        ReadList(document, "scene", "id", myScenes, true);
        ReadList(document, "intro-cutscene", "cutscene-path", myIntroCutscenes);
        // Entries are popped in pairs, so the surplus is what plays at the end: 5 scenes with 7
        // cutscenes leave 2 for the closing.
        if (myIntroCutscenes.myTop < myScenes.myTop)
        {
            document.GoToElement("scenes");
            // Each scene's intro plays while that scene loads, so the list must reach the last scene.
            FatalErrorAt("Fewer intro cutscenes than scenes: " + std::to_string(myIntroCutscenes.myTop) +
                             " [intro-cutscene] for " + std::to_string(myScenes.myTop) +
                             " [scene] in [scenes]; every scene needs its intro cutscene",
                         SCENES_FILE, document.GetCurrentElement());
        }
    }
    myScreen.LoadGeneralSettings();
    // Top and not Pop: the entry stays until its scene is finished, so a restart can load it
    // again.
    myCurrentScene = LoadScene(myScenes.Top(), myContext->myFactoryWrapper->mySceneLoader);
}

CampaignState::~CampaignState()
{
    // A load still running is waited for; its scene, never taken, goes with the loader.
    delete mySceneLoader;
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[EXIT_LEVEL].Unsubscribe(this);
    }
    DeleteScene();
}

// Collects the values in file order, then pushes them backwards: a, b, c goes in as c, b, a, and
// Top gives a. With aAreFolders each value must also be an existing directory, so a wrong path
// stops the program here and not when its scene is reached.
void CampaignState::ReadList(XmlDocument& aDocument, const char* aList, const char* aAttribute,
                             Stack<std::string>& aStack, bool aAreFolders)
{
    aDocument.GoToElement("scenes", aList);
    std::vector<std::string> values;
    do
    {
        values.push_back(ReadAttribute<std::string>(aDocument, aList, aAttribute));
        // With an error code is_directory returns false instead of throwing, so a failed lookup
        // also ends in the message below.
        std::error_code error;
        if (aAreFolders && !std::filesystem::is_directory(platform::ResolvePath(values.back()), error))
        {
            FatalError("The scene folder [" + values.back() + "] of attribute [" + aAttribute + "] of [" +
                       aList + "] in [scenes] in [" + aDocument.GetFileName() + "] does not exist\n" +
                       ChildLocation(aDocument, aList));
        }
    } while (aDocument.NextSiblingElement(aList));
    // The first of the file on top.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
    {
        aStack.Push(*it);
    }
}

bool CampaignState::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType != EXIT_LEVEL)
    {
        return true;
    }
    bool value = false;
    // A message that carries both keys counts as an exit request only.
    if (aMessage.TryGet("exit_to_menu", value))
    {
        myIsRunning = !value;
    }
    else if (aMessage.TryGet("restart_level", value))
    {
        myRestartRequested = value;
    }
    return true;
}

void CampaignState::DeleteScene()
{
    delete myCurrentScene;
    myCurrentScene = nullptr;
}

bool CampaignState::IsSceneLoadDone() const
{
    return mySceneLoader->IsDone();
}

bool CampaignState::Update(const float& aDeltaTime)
{
    // Neither stack is popped, so the same scene loads again behind the same cutscene. This comes
    // before the exit check: with both flags set, this call starts the load and the next one
    // returns false.
    if (myRestartRequested)
    {
        DeleteScene();
        LoadNextScene();
        myHasUpdatedScene = false;
        myRestartRequested = false;
        return true;
    }
    if (!myIsRunning)
    {
        DeleteScene();
        return false;
    }
    switch (myPhase)
    {
    case SCENE_RUNNING:
    {
        myHasUpdatedScene = true;
        if (myCurrentScene->Update(aDeltaTime))
        {
            return true;
        }
        DeleteScene();
        // Read before the pops, while the finished scene still counts: 1 means nothing follows it.
        const bool wasLast = myScenes.myTop == 1;
        myIntroCutscenes.Pop();
        myScenes.Pop();
        if (wasLast)
        {
            return StartNextCutscene();
        }
        LoadNextScene();
        return true;
    }
    case LOADING_NEXT_SCENE:
        if (myScreen.Update(aDeltaTime, mySceneLoader->IsDone()))
        {
            LoadingScreen::StopAllSoundsNow(myContext);
            // Joins the worker and unlocks the post office.
            myCurrentScene = mySceneLoader->TakeScene();
            myContext->myPostMaster->myIsLocked = false;
            myPhase = SCENE_RUNNING;
        }
        return true;
    // Closing cutscenes run one after another; once the stack is empty, StartNextCutscene returns
    // false and so ends the campaign.
    default:
        if (!myScreen.GetCutscene()->Update(aDeltaTime))
        {
            return StartNextCutscene();
        }
        return true;
    }
}

// Expects the old scene to be deleted and the tops of both stacks to name what comes next.
void CampaignState::LoadNextScene()
{
    PostMaster& postMaster = *myContext->myPostMaster;
    // Must come before the lock, because GuiManager leaves its subscriptions in place while the
    // post office is locked.
    myContext->myGuiManager->Clear();
    postMaster.DeliverMessages();
    postMaster.ClearMessages();
    postMaster.myIsLocked = true;
    LoadingScreen::StopAllSoundsNow(myContext);
    myContext->myGuiManager->Clear();
    myScreen.Begin(myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(myIntroCutscenes.Top()),
                   LOADING_TEXT, Vector2<float>(850.0f, 740.0f));
    myPhase = LOADING_NEXT_SCENE;
    // Started last, once the queue is emptied and the lock is set, because the worker builds the
    // scene while Update and Render go on showing the screen.
    mySceneLoader->Start(myScenes.Top(), myContext->myFactoryWrapper->mySceneLoader);
    myHasUpdatedScene = false;
}

bool CampaignState::StartNextCutscene()
{
    if (myIntroCutscenes.myTop == 0)
    {
        return false;
    }
    const std::string path = myIntroCutscenes.Pop();
    myScreen.SetCutscene(myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(path));
    myPhase = CLOSING_CUTSCENES;
    return true;
}

bool CampaignState::Render()
{
    switch (myPhase)
    {
    case SCENE_RUNNING:
        // When a load ends, the phase is SCENE_RUNNING before the new scene has had an Update, so
        // that frame draws nothing. The pointer is null once the last scene is deleted and no
        // cutscene follows.
        if (myHasUpdatedScene && myCurrentScene != nullptr)
        {
            myCurrentScene->Render();
        }
        break;
    case LOADING_NEXT_SCENE:
        myScreen.Render();
        break;
    default:
        myScreen.GetCutscene()->Render();
        break;
    }
    return false;
}
