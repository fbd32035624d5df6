/*
 * Holds the steps of a loading wait without keeping state: cutscene, animation, text and finished
 * flag all come in as arguments. The animation is read once, handed to the caller and passed back
 * in for drawing. Drawing the animation and the text only queues entries in the context's render
 * list. The key and the sound stop go round the post office, one by polling the keyboard and the
 * other by calling the sound manager directly, so both work while it is locked.
 */
#include "LoadingScreen.h"

#include "FatalError.h"
#include "KeyCodes.h"
#include "KeyboardDevice.h"
#include "XmlDocument.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"
#include <tinyxml.h>

namespace
{
const int ANIMATION_DEPTH = 50;
const int TEXT_DEPTH = -5000;
const float NO_BOX = 5000.0f;
} // namespace

Animation* LoadingScreen::ReadLoadingAnimation(GameContext* aContext, Vector2<float>& aPosition)
{
    XmlDocument document(SETTINGS_FILE);
    document.GoToElement("Load-General-Settings");
    const std::string prefix = ReadAttribute<std::string>(document, "loading-animation", "path");
    // Any speed: it only scales the frame timer (0 or less holds the first frame).
    const int fps = ReadAttribute<int>(document, "loading-animation", "fps");
    Animation* animation = LoadAnimation(prefix, fps, aContext);
    if (animation->myFrames.Count() == 0)
    {
        // An animation without frames is freed here, because the fatal error takes only text and
        // the caller never receives the pointer.
        delete animation;
        FatalErrorAt("Could not find any frame of the loading animation [" + prefix + "] (" + prefix +
                         "01.dds): attribute [path] of [loading-animation] in [Load-General-Settings]",
                     SETTINGS_FILE, document.GetCurrentElement());
    }
    aPosition.x = ReadAttribute<float>(document, "loading-animation-pos", "x");
    aPosition.y = ReadAttribute<float>(document, "loading-animation-pos", "y");
    return animation;
}

void LoadingScreen::Render(GameContext* aContext, Cutscene* aCutscene, bool aCutsceneFinished,
                           Animation* aAnimation, const Vector2<float>& aAnimationPosition,
                           const std::string& aText, const Vector2<float>& aTextPosition)
{
    // While the flag is down, a null cutscene draws nothing and the animation does not step in for
    // it, so the text stands alone.
    if (!aCutsceneFinished)
    {
        if (aCutscene != nullptr)
        {
            aCutscene->Render();
        }
    }
    else if (aAnimation != nullptr)
    {
        aContext->myRenderList->Add(RenderObject(aAnimationPosition, aAnimation->GetCurrentFrame(),
                                                 ANIMATION_DEPTH, 0.0f, 0xFFFFFFFF, 1.0f));
    }
    // Queued on every path, so the text shows even when cutscene and animation are both null.
    aContext->myRenderList->AddText(
        0, RenderObject(aText, aTextPosition, TEXT_DEPTH, 0xFFFFFFFF, NO_BOX, NO_BOX, 1.0f), 0);
}

bool LoadingScreen::IsSkipKeyDown()
{
    return platform::KeyboardDevice::System().IsKeyDown(platform::KEY_SPACE);
}

void LoadingScreen::StopAllSoundsNow(GameContext* aContext)
{
    Message stop(STOP_ALL_SOUNDS);
    stop.Set("Stop", true);
    aContext->mySoundManager->ReceiveMessage(stop);
    // Cleared only after ReceiveMessage has returned, so the sound manager still finds "Stop" in
    // the data.
    stop.myData.Clear();
}
