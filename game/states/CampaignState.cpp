/*
 * Drives a campaign from two stacks, scenes and intro cutscenes, whose tops belong to the scene
 * being played. Update is a small state machine: a running scene that ends pops both stacks,
 * LoadNextScene shows the next intro while a worker builds the scene, and the finished scene is
 * taken over once the intro ends or is skipped. When the last scene is over, StartNextCutscene
 * plays what is left of the intro stack. Messages only set flags, which the next Update acts on
 * before it looks at the phase.
 */
#include "CampaignState.h"

#include "FactoryWrapper.h"
#include "FatalError.h"
#include "LoadingScreen.h"
#include "Paths.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "loading/LoadScene.h"
#include "loading/LoadingSceneThread.h"
#include "manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "state/Scene.h"
#include <tinyxml.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

// The first scene is loaded right here on the calling thread, so the campaign begins in
// SCENE_RUNNING and that scene's intro is not shown before it. Its entry stays on the list all the
// same: it keeps the two stacks in step, and a restart of the first scene plays it.
CampaignState::CampaignState(GameContext* aContext)
    : myContext(aContext), myScenes(), myIntroCutscenes(), myCurrentScene(nullptr), myHasUpdatedScene(false),
      myIsRunning(true), myRestartRequested(false), myPhase(SCENE_RUNNING), mySceneLoader(nullptr),
      myCutscene(nullptr), myLoadingAnimation(nullptr), myLoadingAnimationPosition(0.0f, 0.0f),
      myCutsceneFinished(false), myTextPosition(0.0f, 0.0f), myText(), myCanSkip(false),
      mySkipRequested(false)
{
    // Before the first scene subscribes: at equal priority the campaign hears EXIT_LEVEL first.
    myContext->myPostMaster->myPostLists[EXIT_LEVEL].Subscribe(this, 8);
    mySceneLoader = new LoadingSceneThread(myContext);
    {
        XmlDocument document(SCENES_FILE);
        ReadList(document, "scene", "id", myScenes, true);
        ReadList(document, "intro-cutscene", "cutscene-path", myIntroCutscenes);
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
    LoadGeneralSettings();
    myCurrentScene = LoadScene(myScenes.Top(), myContext->myFactoryWrapper->mySceneLoader);
}

// The loader goes first, so no worker is still building a scene while the rest is taken down.
CampaignState::~CampaignState()
{
    // A load still running is waited for; its scene, never taken, goes with the loader.
    delete mySceneLoader;
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[EXIT_LEVEL].Unsubscribe(this);
    }
    DeleteScene();
    delete myCutscene;
    delete myLoadingAnimation;
}

void CampaignState::LoadGeneralSettings()
{
    delete myLoadingAnimation;
    myLoadingAnimation = LoadingScreen::ReadLoadingAnimation(myContext, myLoadingAnimationPosition);
}

// Values are gathered in file order and pushed backwards, because a stack hands out the last one
// pushed first: a, b, c in the file are pushed as c, b, a, and Top gives a. The loop tests at its
// end, so it counts on GoToElement having found a first entry.
void CampaignState::ReadList(XmlDocument& aDocument, const char* aList, const char* aAttribute,
                             Stack<std::string>& aStack, bool aAreFolders)
{
    aDocument.GoToElement("scenes", aList);
    std::vector<std::string> values;
    // Each folder as the file system knows it, with the line that listed it first.
    std::map<std::string, int> listed;
    do
    {
        values.push_back(ReadAttribute<std::string>(aDocument, aList, aAttribute));
        std::error_code error;
        const std::string where = "] of attribute [" + std::string(aAttribute) + "] of [" + aList +
                                  "] in [scenes] in [" + aDocument.GetFileName() + "]";
        if (aAreFolders && !std::filesystem::is_directory(platform::ResolvePath(values.back()), error))
        {
            FatalError("The scene folder [" + values.back() + where + " does not exist\n" +
                       ChildLocation(aDocument, aList));
        }
        if (!aAreFolders)
        {
            // In a do-while loop this jumps to the condition, so the step to the next sibling
            // still happens.
            continue;
        }
        // Resolved to one canonical form, so that two spellings of the same folder count as the
        // same entry.
        const std::string folder =
            std::filesystem::weakly_canonical(platform::ResolvePath(values.back()), error).string();
        const int row = ChildRow(aDocument, aList);
        // emplace leaves an existing entry alone, so a third listing is still reported against the
        // line of the first.
        const auto earlier = listed.emplace(folder, row);
        if (!earlier.second)
        {
            // Played twice, the second time from its start: rarely what a campaign means.
            platform::Warning("campaign",
                              "The scene folder [" + values.back() + where + " is listed before, at line " +
                                  std::to_string(earlier.first->second) + ": the campaign plays it twice. " +
                                  ChildLocation(aDocument, aList));
        }
    } while (aDocument.NextSiblingElement(aList));
    // The first of the file on top.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
    {
        aStack.Push(*it);
    }
}

// The scene is not deleted or reloaded from here, since it hears this message too and would vanish
// in the middle of the delivery. When "exit_to_menu" is present, even as false, "restart_level" is
// not looked at.
bool CampaignState::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType != EXIT_LEVEL)
    {
        return true;
    }
    bool value = false;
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
    // A restart leaves both stacks as they are, so LoadNextScene finds the same scene and intro on
    // top. If leaving was asked for as well, the restart starts first and the next Update ends the
    // campaign; the destructor then waits for the load.
    if (myRestartRequested)
    {
        DeleteScene();
        LoadNextScene();
        myHasUpdatedScene = false;
        // Cleared after LoadNextScene, which delivers the waiting messages: a second restart
        // request among them is dropped with the first.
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
        // Read before the pops below, which would change the count. With 3 scenes and 5 intros,
        // each scene that ends takes one intro with it, and 2 are left as closing cutscenes. With
        // equal counts none is left and the campaign ends at once.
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
    {
        myLoadingAnimation->Update(aDeltaTime);
        if (!myCutscene->Update(aDeltaTime))
        {
            myCutsceneFinished = true;
        }
        const bool isDone = mySceneLoader->IsDone();
        if (isDone)
        {
            myCanSkip = true;
            myText = LoadingScreen::SKIP_TEXT;
        }
        // Keys pressed while the scene is still loading do not count, since myCanSkip turns true
        // only once the load is done. From then on a key already held down is enough.
        if (myCanSkip && LoadingScreen::IsSkipKeyDown())
        {
            mySkipRequested = true;
        }
        if (isDone && (mySkipRequested || myCutsceneFinished))
        {
            LoadingScreen::StopAllSoundsNow(myContext);
            // Joins the worker and unlocks the post office.
            myCurrentScene = mySceneLoader->TakeScene();
            myContext->myPostMaster->myIsLocked = false;
            myPhase = SCENE_RUNNING;
        }
        return true;
    }
    default:
        if (!myCutscene->Update(aDeltaTime))
        {
            return StartNextCutscene();
        }
        return true;
    }
}

// The order matters. Waiting messages are delivered and the rest cleared before the post office is
// locked, so none is left over for the new scene. The worker is started last, after the cutscene
// is loaded, so the loading done here does not run beside it. The stacks are only read with Top,
// which lets a restart use the same entries again.
void CampaignState::LoadNextScene()
{
    PostMaster& postMaster = *myContext->myPostMaster;
    myContext->myGuiManager->Clear();
    postMaster.DeliverMessages();
    postMaster.ClearMessages();
    postMaster.myIsLocked = true;
    myCanSkip = false;
    mySkipRequested = false;
    myCutsceneFinished = false;
    myTextPosition = Vector2<float>(850.0f, 740.0f);
    LoadingScreen::StopAllSoundsNow(myContext);
    myText = LOADING_TEXT;
    myContext->myGuiManager->Clear();
    delete myCutscene;
    myCutscene = myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(myIntroCutscenes.Top());
    myCutsceneFinished = false;
    myPhase = LOADING_NEXT_SCENE;
    mySceneLoader->Start(myScenes.Top());
    myHasUpdatedScene = false;
}

// Unlike LoadNextScene it pops its entry, as a closing cutscene is shown once. On false the
// finished cutscene stays in myCutscene until the destructor deletes it.
bool CampaignState::StartNextCutscene()
{
    if (myIntroCutscenes.myTop == 0)
    {
        return false;
    }
    delete myCutscene;
    myCutscene = nullptr;
    const std::string path = myIntroCutscenes.Pop();
    myCutscene = myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(path);
    myPhase = CLOSING_CUTSCENES;
    return true;
}

bool CampaignState::Render()
{
    switch (myPhase)
    {
    case SCENE_RUNNING:
        // A newly taken scene is not drawn until it has been updated once. The null test covers
        // the time after DeleteScene.
        if (myHasUpdatedScene && myCurrentScene != nullptr)
        {
            myCurrentScene->Render();
        }
        break;
    case LOADING_NEXT_SCENE:
        LoadingScreen::Render(myContext, myCutscene, myCutsceneFinished, myLoadingAnimation,
                              myLoadingAnimationPosition, myText, myTextPosition);
        break;
    default:
        myCutscene->Render();
        break;
    }
    return false;
}
