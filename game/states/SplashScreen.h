#pragma once
// The first state the player sees: the logos of "Data\SplashScreen\SplashScreen.xml", one after
// another, each fading in, standing and fading out, each starting with its own sound (which first
// stops every other sound). Game pushes it last, above the main menu; when the last logo has faded
// out its Update returns false and the frame loop deletes it. It takes no input, so it cannot be
// skipped. Main thread only.
#include "containers/GrowingArray.h"
#include "core/State.h"

class GameContext;
struct SplashLogo;

class SplashScreen : public State
{
public:
    // Reads the logo file and loads every logo's image and sound.
    explicit SplashScreen(GameContext* aContext);
    ~SplashScreen() override;

    // Ignores every message (it subscribes to nothing).
    bool ReceiveMessage(Message aMessage) override;
    // True while a logo is still running.
    bool Update(const float& aDeltaTime) override;
    // Queues the current logo; always false: nothing beneath shows through.
    bool Render() override;

    // Advances one logo; true once it has faded out.
    bool UpdateLogo(SplashLogo* aLogo, const float& aDeltaTime);
    // Starts the current logo's sound.
    void PlayLogoSound();

    int GetCurrentLogo() const { return myCurrentLogo; }
    const GrowingArray<SplashLogo*>& GetLogos() const { return myLogos; }

private:
    GameContext* myContext;
    int myCurrentLogo;
    GrowingArray<SplashLogo*> myLogos;
};
