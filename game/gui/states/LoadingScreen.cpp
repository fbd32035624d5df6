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

LoadingScreen::LoadingScreen(GameContext* aContext)
    : myContext(aContext), myCutscene(nullptr), myLoadingAnimation(nullptr),
      myLoadingAnimationPosition(0.0f, 0.0f), myTextPosition(0.0f, 0.0f), myText(), mySkipRequested(false),
      myCanSkip(false), myCutsceneFinished(false)
{
}

LoadingScreen::~LoadingScreen()
{
    delete myCutscene;
    delete myLoadingAnimation;
}

void LoadingScreen::LoadGeneralSettings()
{
    XmlDocument document(SETTINGS_FILE);
    document.GoToElement("Load-General-Settings");
    const std::string prefix = ReadAttribute<std::string>(document, "loading-animation", "path");
    const int fps = ReadIntInRange(document, "loading-animation", "fps", 1, MOST_FPS);
    Animation* animation = LoadAnimation(prefix, fps, myContext);
    if (animation->myFrames.Count() == 0)
    {
        delete animation;
        FatalErrorAt("Could not find any frame of the loading animation [" + prefix + "] (" + prefix +
                         "01.dds): attribute [path] of [loading-animation] in [Load-General-Settings]",
                     SETTINGS_FILE, document.GetCurrentElement());
    }
    delete myLoadingAnimation;
    myLoadingAnimation = animation;
    myLoadingAnimationPosition.x =
        ReadFloatInRange(document, "loading-animation-pos", "x", -MOST_POSITION, MOST_POSITION);
    myLoadingAnimationPosition.y =
        ReadFloatInRange(document, "loading-animation-pos", "y", -MOST_POSITION, MOST_POSITION);
}

void LoadingScreen::Begin(Cutscene* aCutscene, const std::string& aText, const Vector2<float>& aTextPosition)
{
    SetCutscene(aCutscene);
    myText = aText;
    myTextPosition = aTextPosition;
    mySkipRequested = false;
    myCanSkip = false;
    myCutsceneFinished = false;
}

void LoadingScreen::SetCutscene(Cutscene* aCutscene)
{
    if (aCutscene != myCutscene)
    {
        delete myCutscene;
        myCutscene = aCutscene;
    }
}

bool LoadingScreen::Update(const float& aDeltaTime, bool aIsBuildDone)
{
    if (myCutscene != nullptr && !myCutscene->Update(aDeltaTime))
    {
        myCutsceneFinished = true;
    }
    if (myLoadingAnimation != nullptr)
    {
        myLoadingAnimation->Update(aDeltaTime);
    }
    if (aIsBuildDone)
    {
        myCanSkip = true;
        myText = SKIP_TEXT;
    }
    if (myCanSkip && IsSkipKeyDown())
    {
        mySkipRequested = true;
    }
    return aIsBuildDone && (mySkipRequested || myCutsceneFinished);
}

void LoadingScreen::Render()
{
    if (!myCutsceneFinished)
    {
        if (myCutscene != nullptr)
        {
            myCutscene->Render();
        }
    }
    else if (myLoadingAnimation != nullptr)
    {
        myContext->myRenderList->Add(RenderObject(myLoadingAnimationPosition,
                                                  myLoadingAnimation->GetCurrentFrame(), ANIMATION_DEPTH,
                                                  0.0f, 0xFFFFFFFF, 1.0f));
    }
    myContext->myRenderList->AddText(
        0, RenderObject(myText, myTextPosition, TEXT_DEPTH, 0xFFFFFFFF, NO_BOX, NO_BOX, 1.0f), 0);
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
