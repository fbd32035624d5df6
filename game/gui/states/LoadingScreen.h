#pragma once
// The screen shown while a worker thread builds what comes next (the campaign with its first
// scene, or a later scene): the intro cutscene of that scene and, should it end before the build
// is done, a looping loading animation; above either a line of text, "Loading" or "LOADING" until
// the build is done and "Press SPACE to SKIP!" after. Once the build is done, the space bar or the
// end of the cutscene asks for the hand-over, which the owner then makes.
//
// Owned by the LoadingState and by the CampaignState (which also plays its closing cutscenes
// through it); it owns the cutscene it shows and the loading animation. The animation comes from
// "Data\Scenes\load-general-settings.xml". Update and Render on the main thread; the settings may
// be read on a loading thread, before the screen is shown.
#include "containers/Vector2.h"

#include <string>

class Animation;
class Cutscene;
class GameContext;

class LoadingScreen
{
public:
    static constexpr const char* SETTINGS_FILE = "Data\\Scenes\\load-general-settings.xml";
    static constexpr const char* SKIP_TEXT = "Press SPACE to SKIP!";

    explicit LoadingScreen(GameContext* aContext);
    // Deletes the cutscene and the loading animation.
    ~LoadingScreen();

    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Reads the loading animation and its position from the settings file.
    void LoadGeneralSettings();

    // Replaces the cutscene shown (the earlier one is deleted; null shows none) and starts a new
    // wait: nothing skipped, the cutscene not finished, aText at aTextPosition.
    void Begin(Cutscene* aCutscene, const std::string& aText, const Vector2<float>& aTextPosition);
    // Replaces the cutscene only.
    void SetCutscene(Cutscene* aCutscene);

    // One frame of the wait: the cutscene (also after its end) and the animation advance; once
    // aIsBuildDone the skip text shows and the space bar, down at this moment, asks for the skip.
    // True when the hand-over is due: the build is done and skipped or the cutscene is over.
    bool Update(const float& aDeltaTime, bool aIsBuildDone);
    // The cutscene until it has finished, the loading animation after; the text above either.
    void Render();

    // The space bar as the keyboard is now, read on the main thread after the frame's events
    // were pumped; the post office builds no key messages while a load holds it locked.
    static bool IsSkipKeyDown();
    // STOP_ALL_SOUNDS {"Stop": true} handed straight to the sound manager: it takes effect at once,
    // also while the post office is locked.
    static void StopAllSoundsNow(GameContext* aContext);

    Cutscene* GetCutscene() const { return myCutscene; }
    Animation* GetLoadingAnimation() const { return myLoadingAnimation; }
    const Vector2<float>& GetLoadingAnimationPosition() const { return myLoadingAnimationPosition; }
    const std::string& GetText() const { return myText; }
    const Vector2<float>& GetTextPosition() const { return myTextPosition; }
    bool CanSkip() const { return myCanSkip; }
    bool IsSkipRequested() const { return mySkipRequested; }
    bool IsCutsceneFinished() const { return myCutsceneFinished; }

private:
    GameContext* myContext;
    Cutscene* myCutscene;
    Animation* myLoadingAnimation;
    Vector2<float> myLoadingAnimationPosition;
    Vector2<float> myTextPosition;
    std::string myText;
    bool mySkipRequested;
    bool myCanSkip;
    bool myCutsceneFinished;
};
