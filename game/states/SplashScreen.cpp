#include "SplashScreen.h"

#include "SplashLogo.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace
{
const char* SPLASH_FILE = "Data\\SplashScreen\\SplashScreen.xml";
const float OPAQUE = 255.0f;

// The alpha step of a fade, at most a whole fade: a fade of a tiny length would otherwise step
// by an infinite amount (or by infinity times a zero frame time, which is not a number).
float FadeStep(float aFadeTime, float aDeltaTime)
{
    return std::min(OPAQUE, OPAQUE * aDeltaTime / aFadeTime);
}
} // namespace

SplashScreen::SplashScreen(GameContext* aContext) : myContext(aContext), myCurrentLogo(-1)
{
    myLogos.Init(2, 1);
    XmlDocument document(SPLASH_FILE);
    document.GoToElement("Details");
    if (!document.TryChildElement("Logo"))
    {
        return;
    }
    do
    {
        SplashLogo* logo = new SplashLogo();
        const std::string spritePath = ReadAttribute<std::string>(document, "sprite", "");
        logo->mySoundPath = ReadAttribute<std::string>(document, "sound", "");
        // Any numbers: the times are only compared (the fade's step is held to a whole fade and the
        // alpha to 0..255 before its cast), the position is drawn as a float.
        logo->myPosition.y = ReadAttribute<float>(document, "position", "y");
        logo->myPosition.x = ReadAttribute<float>(document, "position", "x");
        logo->myFadeInTime = ReadAttribute<float>(document, "fade-in");
        logo->myLifetime = ReadAttribute<float>(document, "lifetime");
        logo->myFadeOutTime = ReadAttribute<float>(document, "fade-out");
        // A logo may be silent; an empty path names no file to load.
        if (!logo->mySoundPath.empty())
        {
            myContext->mySoundManager->LoadSound(logo->mySoundPath, false, SPLASH_FILE);
        }
        // A logo whose picture does not load keeps its times and its sound; it is drawn as nothing.
        logo->mySprite =
            myContext->mySpriteManager->GetSprite(spritePath, false, XmlOrigin(document, "sprite"));
        myLogos.Add(logo);
    } while (document.NextSiblingElement("Logo"));
}

SplashScreen::~SplashScreen()
{
    myLogos.DeleteAll();
}

bool SplashScreen::ReceiveMessage(Message)
{
    return true;
}

bool SplashScreen::Update(const float& aDeltaTime)
{
    for (int i = 0; i < myLogos.Count(); ++i)
    {
        SplashLogo* logo = myLogos[i];
        if (logo->myIsDone)
        {
            continue;
        }
        myCurrentLogo = i;
        if (logo->myHasSoundPending)
        {
            PlayLogoSound();
            logo->myHasSoundPending = false;
        }
        logo->myIsDone = UpdateLogo(logo, aDeltaTime);
        if (!logo->myIsDone)
        {
            return true;
        }
    }
    return false;
}

bool SplashScreen::UpdateLogo(SplashLogo* aLogo, const float& aDeltaTime)
{
    // A frame this long is a stall (the first frame after loading), not time the player saw.
    if (aDeltaTime > 1.0f)
    {
        return false;
    }
    aLogo->myPhaseTimes[aLogo->myPhase] += aDeltaTime;
    if (aLogo->myPhaseTimes[0] < aLogo->myFadeInTime)
    {
        aLogo->myAlpha += FadeStep(aLogo->myFadeInTime, aDeltaTime);
        return false;
    }
    aLogo->myPhase = 1;
    if (aLogo->myPhaseTimes[1] < aLogo->myLifetime)
    {
        return false;
    }
    aLogo->myPhase = 2;
    if (aLogo->myPhaseTimes[2] < aLogo->myFadeOutTime)
    {
        aLogo->myAlpha -= FadeStep(aLogo->myFadeOutTime, aDeltaTime);
        return false;
    }
    return true;
}

void SplashScreen::PlayLogoSound()
{
    const SplashLogo* logo = myLogos[myCurrentLogo];
    if (logo->mySoundPath.empty())
    {
        return;
    }
    Message stopAll(STOP_ALL_SOUNDS);
    stopAll.Set("Stop", true);
    myContext->myPostMaster->Post(stopAll);
    Message play(PLAY_SOUND);
    play.Set("Path", logo->mySoundPath);
    myContext->myPostMaster->Post(play);
}

bool SplashScreen::Render()
{
    if (myCurrentLogo < 0)
    {
        return false;
    }
    const SplashLogo* logo = myLogos[myCurrentLogo];
    // Held within range before the cast: a float outside an int's range has no int value.
    const int alpha = static_cast<int>(std::clamp(logo->myAlpha, 0.0f, OPAQUE));
    const DWORD colour = 0x00FFFFFF + (static_cast<DWORD>(alpha) << 24);
    myContext->myRenderList->Add(RenderObject(logo->myPosition, logo->mySprite, 0, 0.0f, colour, 1.0f));
    return false;
}
