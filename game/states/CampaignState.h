#pragma once
// Plays the campaign of "Data\Scenes\scenes.xml": its scenes in order, each one after the first
// built on a LoadingSceneThread while its intro cutscene plays (entry i of the intro list
// belongs to scene i), and after the last scene the remaining entries of the intro list as the
// closing cutscenes. It owns the running Scene, which is not on the state stack: the campaign
// updates and draws it. EXIT_LEVEL leaves for the main menu ("exit_to_menu") or loads the current
// scene again behind its intro cutscene ("restart_level").
//
// Built whole, with its first scene loaded, by the LoadingThread's worker (which runs the
// constructor while the post office is locked); after the hand-over it lives on the state stack
// above the main menu and runs on the main thread; the frame loop deletes it when Update answers
// false. Leaving the game during a later load waits for that load's worker.
#include "containers/Stack.h"
#include "containers/Vector2.h"
#include "core/State.h"

#include <string>

class Animation;
class Cutscene;
class GameContext;
class LoadingSceneThread;
class Scene;
class XmlDocument;

class CampaignState : public State
{
public:
    static constexpr const char* SCENES_FILE = "Data\\Scenes\\scenes.xml";
    static constexpr const char* LOADING_TEXT = "LOADING";

    enum Phase
    {
        SCENE_RUNNING = 0,
        LOADING_NEXT_SCENE = 1,
        CLOSING_CUTSCENES = 2
    };

    // Reads the campaign and the loading settings and loads the first scene. A file with fewer
    // intro cutscenes than scenes is fatal, naming the file.
    explicit CampaignState(GameContext* aContext);
    // Unsubscribes unless the post office is locked; waits for a running load; deletes the
    // cutscene and the loading animation.
    ~CampaignState() override;

    CampaignState(const CampaignState&) = delete;
    CampaignState& operator=(const CampaignState&) = delete;

    // EXIT_LEVEL: "exit_to_menu" ends the campaign when true; otherwise "restart_level" asks for
    // the scene again. True, so the scene sees it too.
    bool ReceiveMessage(Message aMessage) override;
    // One frame of the phase; false once the campaign is over or left.
    bool Update(const float& aDeltaTime) override;
    // What the phase shows; false: nothing beneath is drawn.
    bool Render() override;

    // Starts building the scene on top of the scene list behind the intro on top of the intro
    // list; both entries stay until the scene is over.
    void LoadNextScene();
    // The next closing cutscene (it leaves the list); false when none is left.
    bool StartNextCutscene();
    // The loading animation and its place, from the loading settings file.
    void LoadGeneralSettings();

    int GetPhase() const { return myPhase; }
    Scene* GetCurrentScene() const { return myCurrentScene; }
    const Stack<std::string>& GetScenes() const { return myScenes; }
    const Stack<std::string>& GetIntroCutscenes() const { return myIntroCutscenes; }
    Cutscene* GetCutscene() const { return myCutscene; }
    Animation* GetLoadingAnimation() const { return myLoadingAnimation; }
    bool IsCutsceneFinished() const { return myCutsceneFinished; }
    bool IsSceneLoadDone() const;

private:
    // The "aList" entries under "scenes", each the aAttribute of its child of the same name, in
    // file order. With aAreFolders each entry must name an existing folder: a scene folder that is
    // not there is reported against this file and its line, not as a file missing from it.
    static void ReadList(XmlDocument& aDocument, const char* aList, const char* aAttribute,
                         Stack<std::string>& aStack, bool aAreFolders = false);
    void DeleteScene();

    GameContext* myContext;
    Stack<std::string> myScenes;
    Stack<std::string> myIntroCutscenes;
    Scene* myCurrentScene;
    bool myHasUpdatedScene;
    bool myIsRunning;
    bool myRestartRequested;
    int myPhase;
    LoadingSceneThread* mySceneLoader;
    // The intro or closing cutscene shown.
    Cutscene* myCutscene;
    // Shown once an intro has ended before its scene is built.
    Animation* myLoadingAnimation;
    Vector2<float> myLoadingAnimationPosition;
    bool myCutsceneFinished;
    Vector2<float> myTextPosition;
    std::string myText;
    bool myCanSkip;
    bool mySkipRequested;
};
