/*
 * Builds the engine objects in order of dependency and hands the context raw pointers to them,
 * while this object keeps the ownership. The destructor takes them down by hand: states, fonts and
 * sprites go before the recording engine is released, and the context's own objects before the
 * context.
 */
#include "HeadlessGame.h"

#include "GameSetup.h"
#include "RecordingHge.h"
#include "XmlDocument.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

HeadlessGame::HeadlessGame() : myHge(nullptr)
{
    {
        XmlDocument config("Config.xml");
        mySettings.Read(config);
    }
    myHge = hgeCreateRecording();
    myRenderList = std::make_unique<RenderList>(myHge, &myFrameSync);
    mySprites = std::make_unique<SpriteManager>(myHge);
    mySounds = std::make_unique<SoundManager>();
    for (int type : {PLAY_SOUND, STOP_SOUND, STOP_ALL_SOUNDS, PLAY_SOUND_GROUP})
    {
        myPostMaster.myPostLists[type].Subscribe(mySounds.get(), 8);
    }
    // The view takes its size from the settings, so the config has to be read by now.
    myCamera = std::make_unique<Camera>(&myPostMaster, Vector2<float>(0.0f, 0.0f), Vector2<float>(0.0f, 0.0f),
                                        Vector2<float>(static_cast<float>(mySettings.myScreenWidth),
                                                       static_cast<float>(mySettings.myScreenHeight)));
    myContext = std::make_unique<GameContext>(&myStateStack, &myPostMaster, &mySettings, myRenderList.get(),
                                              &myFrameSync, mySprites.get(), myCamera.get(), mySounds.get());
    myContext->myDeltaTime = FRAME_TIME;
    GameSetup::CreateContextObjects(myContext.get());
}

HeadlessGame::~HeadlessGame()
{
    // In the program's shutdown order.
    myRenderList->Stop();
    // The states are deleted while the context and the objects it was given still exist, so a
    // state's destructor can still reach them.
    while (myStateStack.myTop > 0)
    {
        delete myStateStack.Pop();
    }
    myRenderList->ReleaseFonts();
    mySprites->myReleaseAllowed = true;
    mySprites->ReleaseAll();
    myHge->Release();
    // Takes the context as its argument, so it has to run before the reset below.
    GameSetup::DeleteContextObjects(myContext.get());
    myContext.reset();
    myCamera.reset();
    mySounds.reset();
    myPostMaster.ClearMessages();
    mySprites.reset();
    myRenderList.reset();
}
