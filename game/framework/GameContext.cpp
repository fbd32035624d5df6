/*
 * Stores the pointers it is given, then builds three helpers that each receive this half-built
 * context, and later deletes them on request.
 */
#include "GameContext.h"

#include "CutsceneHandler.h"
#include "FactoryWrapper.h"
#include "GuiManager.h"

GameContext::GameContext(Stack<State*>* aStateStack, PostMaster* aPostMaster, ConfigSettings* aSettings,
                         RenderList* aRenderList, FrameSync* aFrameSync, SpriteManager* aSpriteManager,
                         Camera* aCamera, SoundManager* aSoundManager)
    : myStateStack(aStateStack), myPostMaster(aPostMaster), mySettings(aSettings), myRenderList(aRenderList),
      myFrameSync(aFrameSync), mySpriteManager(aSpriteManager), myFactoryWrapper(nullptr), myCamera(aCamera),
      myCutsceneHandler(nullptr), myGuiManager(nullptr), myDeltaTime(0.0f),
      mySoundManager(aSoundManager), myMoonshineCounters{1, 1, 2}
{
    // The initializer list nulled all three helper pointers, so a helper's constructor reading the
    // context finds null for itself and those after it; keep this order.
    myFactoryWrapper = new FactoryWrapper(this);
    myGuiManager = new GuiManager(this);
    myCutsceneHandler = new CutsceneHandler(this);
    myDeltaTime = 0.0f;
}

void GameContext::DeleteCreatedObjects()
{
    delete myFactoryWrapper;
    // Nulling makes a second call harmless, since deleting null does nothing.
    myFactoryWrapper = nullptr;
    delete myGuiManager;
    myGuiManager = nullptr;
    delete myCutsceneHandler;
    myCutsceneHandler = nullptr;
}
