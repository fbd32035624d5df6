// The front end's files, picked by the input's first byte: the three menus (each hovered and,
// but for the main menu, clicked over a grid of points), every cutscene file (played to its end or
// for a bounded time), and the campaign's list (scenes.xml) and the loading settings, read by the
// loading state and by the campaign state, which the loading thread builds with its first scene
// while the loading state plays the intro; the space bar then hands over to the campaign, which
// runs its scene for a few frames.
#include "FuzzWorld.h"

#include "CampaignState.h"
#include "FactoryWrapper.h"
#include "GameOverState.h"
#include "KeyCodes.h"
#include "KeyboardDevice.h"
#include "LoadingState.h"
#include "LoadingThread.h"
#include "MenuState.h"
#include "PauseMenuState.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{
const fuzzsupport::FuzzTargets TARGETS = {{
                                              "Data/Menu/Menu.xml",
                                              "Data/Menu/PauseMenu.xml",
                                              "Data/Menu/GameOverMenu.xml",
                                              "Data/Scenes/Cutscenes/BossIntro.xml",
                                              "Data/Scenes/Cutscenes/Credits.xml",
                                              "Data/Scenes/Cutscenes/DepotCellar.xml",
                                              "Data/Scenes/Cutscenes/DepotIntro.xml",
                                              "Data/Scenes/Cutscenes/FarmsteadIntro.xml",
                                              "Data/Scenes/Cutscenes/Homecoming.xml",
                                              "Data/Scenes/Cutscenes/SawmillIntro.xml",
                                              "Data/Scenes/scenes.xml",
                                              "Data/Scenes/load-general-settings.xml",
                                          },
                                          {}};

void SetSpace(bool aIsDown)
{
    platform::KeyboardDevice::System().HandleKey(platform::ScancodeFromKeyCode(platform::KEY_SPACE), aIsDown);
}

// The mouse over a grid of the screen, with a click at each point when aClicks.
void Sweep(fuzzsupport::FuzzInput& aInput, bool aClicks)
{
    const ConfigSettings& settings = *aInput.Context()->mySettings;
    for (int row = 1; row < 8; ++row)
    {
        for (int col = 1; col < 6; ++col)
        {
            const float x = settings.myScreenWidth * col / 6.0f;
            const float y = settings.myScreenHeight * row / 8.0f;
            aInput.MoveMouse(x, y);
            if (!aInput.Frame())
            {
                return;
            }
            if (aClicks)
            {
                aInput.Click(x, y);
                aInput.HoldLeft(true);
                const bool going = aInput.Frame();
                aInput.HoldLeft(false);
                if (!going || !aInput.Frame())
                {
                    return;
                }
            }
        }
    }
}

void PlayCutscene(fuzzsupport::FuzzInput& aInput, const std::string& aPath)
{
    aInput.PushBottomState();
    aInput.StateStack().Push(aInput.Context()->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(aPath));
    for (int i = 0; i < 300 && aInput.StateStack().myTop > 1; ++i)
    {
        aInput.Frame(0.25f);
    }
}

void PlayCampaign(fuzzsupport::FuzzInput& aInput)
{
    GameContext* context = aInput.Context();
    aInput.PushBottomState();
    LoadingState* loading = new LoadingState(context);
    aInput.StateStack().Push(loading);
    // The build's designed error ends the input once the worker is done, as it would end the game.
    std::atomic<bool> failed(false);
    loading->StartThread(
        [context, &failed]() -> CampaignState*
        {
            try
            {
                return new CampaignState(context);
            }
            catch (const fuzzsupport::DesignedFatal&)
            {
                failed = true;
                return nullptr;
            }
        });
    while (!loading->GetLoadingThread().IsDone())
    {
        aInput.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (failed)
    {
        return;
    }
    SetSpace(true);
    for (int i = 0; i < 3; ++i)
    {
        aInput.Frame();
    }
    SetSpace(false);
    for (int i = 0; i < 40 && aInput.StateStack().myTop > 1; ++i)
    {
        aInput.MoveMouse(20.0f * i, 15.0f * i);
        aInput.Frame();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* aArgc, char*** aArgv)
{
    fuzzsupport::SetupWorld(aArgc, aArgv, TARGETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::FuzzInput input(TARGETS, aData, aSize);
    const size_t pick = aSize > 0 ? aData[0] % TARGETS.myPaths.size() : 0;
    fuzzsupport::RunLoader(
        [&]
        {
            input.BuildContextObjects();
            GameContext* context = input.Context();
            switch (pick)
            {
            case 0:
                // "Play" would start a load outside this harness's hold: the main menu is hovered.
                input.StateStack().Push(new MenuState(context));
                Sweep(input, false);
                break;
            case 1:
                input.PushBottomState();
                input.StateStack().Push(new PauseMenuState(context));
                Sweep(input, true);
                break;
            case 2:
                input.PushBottomState();
                input.StateStack().Push(new GameOverState(context, "The squad is down"));
                Sweep(input, true);
                break;
            case 10:
            case 11:
                PlayCampaign(input);
                break;
            default:
                PlayCutscene(input, std::string(TARGETS.myPaths[pick]));
                break;
            }
        });
    return 0;
}
