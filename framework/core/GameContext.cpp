/*
 * Stores the engine-level pointers it is given without taking ownership, and leaves the game
 * layer's pointers null and its callbacks empty until they are filled in from outside.
 */
#include "core/GameContext.h"

// Calling one of the std::function members while it is still empty throws std::bad_function_call.
GameContext::GameContext(Stack<State*>* aStateStack, PostMaster* aPostMaster, ConfigSettings* aSettings,
                         RenderList* aRenderList, FrameSync* aFrameSync, SpriteManager* aSpriteManager,
                         Camera* aCamera, SoundManager* aSoundManager)
    : myStateStack(aStateStack), myPostMaster(aPostMaster), mySettings(aSettings), myRenderList(aRenderList),
      myFrameSync(aFrameSync), mySpriteManager(aSpriteManager), myFactoryWrapper(nullptr),
      myGuiFactory(nullptr), myCutsceneFactory(nullptr), myCamera(aCamera), myCutsceneHandler(nullptr),
      myGuiManager(nullptr), myDeltaTime(0.0f), mySoundManager(aSoundManager),
      myWidgetIds(nullptr), myMoonshineCounters{1, 1, 2}
{
}
