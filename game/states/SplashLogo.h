#pragma once
// One logo of the splash screen: its image, its sound, where it stands, how long it fades in,
// stays and fades out, and how far it has got. A plain record that the SplashScreen reads from
// its file, owns and advances; main thread only.
#include "containers/Vector2.h"

#include <string>

class hgeSprite;

struct SplashLogo
{
    static const int NR_OF_PHASES = 3;

    // The image; held by the sprite cache, not owned.
    hgeSprite* mySprite = nullptr;
    std::string mySoundPath;
    Vector2<float> myPosition;
    // Seconds spent so far in fade-in, display and fade-out.
    float myPhaseTimes[NR_OF_PHASES] = {0.0f, 0.0f, 0.0f};
    float myFadeInTime = 0.0f;
    float myLifetime = 0.0f;
    float myFadeOutTime = 0.0f;
    // Opacity, 0 to 255.
    float myAlpha = 0.0f;
    // 0 fade-in, 1 display, 2 fade-out.
    int myPhase = 0;
    bool myIsDone = false;
    bool myHasSoundPending = true;
};
