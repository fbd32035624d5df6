#pragma once
// The smallest GameContext a loader needs, over the recording engine and sound system: a sprite
// cache, a post office, a frame sync, and on request a sound manager (which reads the game's
// sound groups) and a render list (with its drawing thread and default font). Built and torn
// down for every input, the way the program shuts down. One thread.
#include "RecordingHge.h"
#include "RecordingSoundSystem.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <memory>

namespace fuzzsupport
{
class FuzzContext
{
public:
    explicit FuzzContext(bool aWithSound = false, bool aWithRenderList = false)
    {
        myHge = hgeCreateRecording();
        mySprites = std::make_unique<SpriteManager>(myHge);
        if (aWithSound)
        {
            mySoundSystem = RecordingSoundSystem::Install();
            mySounds = std::make_unique<SoundManager>();
        }
        if (aWithRenderList)
        {
            myRenderList = std::make_unique<RenderList>(myHge, &myFrameSync);
        }
        myContext =
            std::make_unique<GameContext>(&myStateStack, &myPostMaster, &mySettings, myRenderList.get(),
                                          &myFrameSync, mySprites.get(), nullptr, mySounds.get());
    }

    ~FuzzContext()
    {
        if (myRenderList)
        {
            myRenderList->Stop();
            myRenderList->ReleaseFonts();
        }
        myContext.reset();
        mySounds.reset();
        mySprites->myReleaseAllowed = true;
        mySprites->ReleaseAll();
        mySprites.reset();
        myRenderList.reset();
        myPostMaster.ClearMessages();
        myHge->Release();
    }

    FuzzContext(const FuzzContext&) = delete;
    FuzzContext& operator=(const FuzzContext&) = delete;

    RecordingHge* myHge = nullptr;
    std::shared_ptr<RecordingSoundSystem> mySoundSystem;
    Stack<State*> myStateStack;
    PostMaster myPostMaster;
    ConfigSettings mySettings;
    FrameSync myFrameSync;
    std::unique_ptr<SpriteManager> mySprites;
    std::unique_ptr<SoundManager> mySounds;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<GameContext> myContext;
};
} // namespace fuzzsupport
