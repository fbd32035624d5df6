#pragma once
// What the loading state and the campaign state share while a worker thread builds what comes
// next (the campaign with its first scene, or a later scene): reading the loading animation and
// its position from "Data\Scenes\load-general-settings.xml", drawing the wait (the intro
// cutscene until it has finished, the loading animation after, and the loading text above
// either), the space bar that skips, and the sound stop that cannot wait for the post office.
// Each state owns its cutscene, its animation, its text and its flags; these are only the steps
// both take with them. Main thread; the settings may be read on a loading thread.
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

    // The loading animation of the settings file (the caller owns it) and where it is drawn. A
    // frame rate below 1 or a prefix without frames stops the program, naming the file.
    static Animation* ReadLoadingAnimation(GameContext* aContext, Vector2<float>& aPosition);

    // The cutscene while it has not finished, the loading animation's frame once it has; the
    // text above either.
    static void Render(GameContext* aContext, Cutscene* aCutscene, bool aCutsceneFinished,
                       Animation* aAnimation, const Vector2<float>& aAnimationPosition,
                       const std::string& aText, const Vector2<float>& aTextPosition);

    // The space bar as the keyboard is now, read on the main thread after the frame's events
    // were pumped; the post office builds no key messages while a load holds it locked.
    static bool IsSkipKeyDown();
    // STOP_ALL_SOUNDS {"Stop": true} handed straight to the sound manager: it takes effect at once,
    // also while the post office is locked.
    static void StopAllSoundsNow(GameContext* aContext);
};
