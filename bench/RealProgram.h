#pragma once
// What WinMain builds, for the benchmarks that run the real program's objects on the real engine
// (the GL back end on SDL's offscreen surface, or the X server of DISPLAY): the config, the
// engine, the render list and its thread, the sprite cache, the sound manager, the camera, the
// context and the Game with its first state. Kept for the whole run; the process ends with
// std::_Exit after Stop, as the game leaves the rest to the operating system.
#include "../app/GameSetup.h"
#include "../app/WinMain.h"

#include "EventPump.h"
#include "HGE.h"
#include "XmlDocument.h"
#include "camera/Camera.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/Game.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace bench
{
// Draws on SDL's offscreen surface unless DISPLAY names an X server, plays no sound, and enters
// the game folder. Before RealProgram is built.
inline void EnterGameFolder()
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(GAME_DIR);
}

struct RealProgram
{
    // aFirstState pushes the first state, as the Game's start does.
    explicit RealProgram(const std::function<void(GameContext*)>& aFirstState) : config("Config.xml")
    {
        settings.Read(config);
        hge = CreateHge();
        if (hge == nullptr)
        {
            std::fprintf(stderr, "No window: set DISPLAY (xvfb-run) or leave SDL_VIDEODRIVER unset\n");
            std::exit(1);
        }
        renderList = new RenderList(hge, &frameSync);
        spriteManager = new SpriteManager(hge);
        soundManager = new SoundManager();
        for (int type : {PLAY_SOUND, STOP_SOUND, STOP_ALL_SOUNDS, PLAY_SOUND_GROUP})
        {
            postMaster.myPostLists[type].Subscribe(soundManager, 8);
        }
        camera = new Camera(&postMaster, Vector2<float>(0.0f, 0.0f), Vector2<float>(0.0f, 0.0f),
                            Vector2<float>(float(settings.myScreenWidth), float(settings.myScreenHeight)));
        context = new GameContext(&stateStack, &postMaster, &settings, renderList, &frameSync, spriteManager,
                                  camera, soundManager);
        GameSetup::CreateContextObjects(context);
        game = new Game(context, hge, aFirstState);
    }

    // Stops the render thread and the input poll, then ends the process with aResult.
    [[noreturn]] void End(int aResult)
    {
        std::fflush(stdout);
        renderList->Stop();
        game->StopInput();
        std::_Exit(aResult);
    }

    XmlDocument config;
    ConfigSettings settings;
    HGE* hge = nullptr;
    platform::EventPump eventPump;
    Stack<State*> stateStack;
    FrameSync frameSync;
    RenderList* renderList = nullptr;
    SpriteManager* spriteManager = nullptr;
    PostMaster postMaster;
    SoundManager* soundManager = nullptr;
    Camera* camera = nullptr;
    GameContext* context = nullptr;
    Game* game = nullptr;
};
} // namespace bench
