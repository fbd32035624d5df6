/*
 * Reads the loading animation and its place from the settings file, and queues what the wait shows
 * on the render list. One flag decides the picture: the cutscene before it has finished, the
 * animation after, with the text added in both cases. Two helpers go around the post office, one
 * reading the space bar from the device and one silencing the sound manager.
 */
#include "gui/states/LoadingScreen.h"

#include "FatalError.h"
#include "KeyCodes.h"
#include "KeyboardDevice.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "gui/cutscenes/Cutscene.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"
#include <tinyxml.h>

namespace
{
const int MOST_FPS = 1000;
const float MOST_POSITION = 100000.0f;
const int ANIMATION_DEPTH = 50;
const int TEXT_DEPTH = -5000;
const float NO_BOX = 5000.0f;
} // namespace

// Ownership of the animation goes to the caller, and aPosition is written only once the animation
// has proved to hold a frame.
Animation* LoadingScreen::ReadLoadingAnimation(GameContext* aContext, Vector2<float>& aPosition)
{
    XmlDocument document(SETTINGS_FILE);
    document.GoToElement("Load-General-Settings");
    const std::string prefix = ReadAttribute<std::string>(document, "loading-animation", "path");
    const int fps = ReadIntInRange(document, "loading-animation", "fps", 1, MOST_FPS);
    Animation* animation = LoadAnimation(prefix, fps, aContext);
    if (animation->myFrames.Count() == 0)
    {
        delete animation;
        // The empty animation is already deleted here, so this relies on the fatal error not
        // returning: the lines below would hand out a dangling pointer.
        FatalErrorAt("Could not find any frame of the loading animation [" + prefix + "] (" + prefix +
                         "01.dds): attribute [path] of [loading-animation] in [Load-General-Settings]",
                     SETTINGS_FILE, document.GetCurrentElement());
    }
    aPosition.x = ReadFloatInRange(document, "loading-animation-pos", "x", -MOST_POSITION, MOST_POSITION);
    aPosition.y = ReadFloatInRange(document, "loading-animation-pos", "y", -MOST_POSITION, MOST_POSITION);
    return animation;
}

void LoadingScreen::Render(GameContext* aContext, Cutscene* aCutscene, bool aCutsceneFinished,
                           Animation* aAnimation, const Vector2<float>& aAnimationPosition,
                           const std::string& aText, const Vector2<float>& aTextPosition)
{
    if (!aCutsceneFinished)
    {
        // A wait without a cutscene shows the text alone until aCutsceneFinished is set; the
        // animation does not step in for a null cutscene.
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
    stop.myData.Clear();
}
