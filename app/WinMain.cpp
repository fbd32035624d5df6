#include "WinMain.h"

#include "GameSetup.h"
#include "StartupHooks.h"

#include "Assert.h"
#include "EventPump.h"
#include "HGE.h"
#include "XmlDocument.h"
#include "camera/Camera.h"
#include "containers/Stack.h"
#include "containers/Vector2.h"
#include "core/ConfigSettings.h"
#include "core/Game.h"
#include "core/GameContext.h"
#include "core/MessagePump.h"
#include "core/State.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "random/Random.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <cstdint>
#include <ctime>

int WinMain()
{
    Random::Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    if (RunStartupHooks != nullptr)
    {
        RunStartupHooks();
    }

    XmlDocument config("Config.xml");
    ConfigSettings settings;
    settings.Read(config);

    HGE* hge = CreateHge();
    ASSERT(hge != nullptr && "NO HGE");
    platform::EventPump eventPump;

    Stack<State*>* stateStack = new Stack<State*>();
    FrameSync frameSync;
    RenderList* renderList = new RenderList(hge, &frameSync);
    SpriteManager* spriteManager = new SpriteManager(hge);
    PostMaster* postMaster = new PostMaster();
    SoundManager* soundManager = new SoundManager();
    for (int type : {PLAY_SOUND, STOP_SOUND, STOP_ALL_SOUNDS, PLAY_SOUND_GROUP})
    {
        postMaster->myPostLists[type].Subscribe(soundManager, 8);
    }
    Camera* camera = new Camera(postMaster, Vector2<float>(0.0f, 0.0f), Vector2<float>(0.0f, 0.0f),
                                Vector2<float>(static_cast<float>(settings.myScreenWidth),
                                               static_cast<float>(settings.myScreenHeight)));
    GameContext context(stateStack, postMaster, &settings, renderList, &frameSync, spriteManager, camera,
                        soundManager);
    GameSetup::CreateContextObjects(&context);
    Game* game = new Game(&context, hge, GameSetup::PushFirstStates);

    RunMessagePump(eventPump, hge->System_GetState(HGE_HWND), [game]() { return game->Update(); });

    renderList->Stop();
    // States still on the stack go next, top first: after the render thread, which may still be
    // drawing their sprites, and while everything else they may use still exists; a state that
    // runs a thread of its own waits for it here.
    while (stateStack->myTop > 0)
    {
        delete stateStack->Pop();
    }

    renderList->ReleaseFonts();
    spriteManager->myReleaseAllowed = true;
    spriteManager->ReleaseAll();
    // The poll thread goes before the window it reads input for.
    game->StopInput();
    hge->System_Shutdown();
    hge->Release();

    delete game;
    GameSetup::DeleteContextObjects(&context);
    delete camera;
    delete soundManager;
    delete postMaster;
    delete spriteManager;
    delete renderList;
    delete stateStack;
    config.Close();
    return 0;
}
