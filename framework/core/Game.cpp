#include "core/Game.h"

#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "hgeFont.h"
#include "input/InputHandler.h"
#include "log/DebugLogger.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"
#include "time/Timer.h"

#include <vector>

Game::Game(GameContext* aContext, HGE* aHge, const std::function<void(GameContext*)>& aPushFirstStates)
    : myContext(aContext), myHge(aHge), myFpsFont(nullptr), myInputHandler(nullptr), myTimerManager(),
      myFpsTime(0.0f), myFrameCount(0), myFps(0)
{
    DebugLogger::Create("DebugLogger.txt");
    myInputHandler = new InputHandler(myContext, myHge);
    myFpsFont = new hgeFont("Data\\Gui\\Font\\pixelFont.fnt", false);
    // The first frame's time is measured from here.
    myTimerManager.Init();
    myFpsTime = 0.0f;
    myFrameCount = 0;
    myFps = 0;

    aPushFirstStates(myContext);
}

Game::~Game()
{
    StopInput();
    delete myInputHandler;
    // The render thread has stopped by now (WinMain stops it first), so nothing draws it any more.
    delete myFpsFont;
}

void Game::StopInput()
{
    myInputHandler->Stop();
}

bool Game::Update()
{
    Stack<State*>& stateStack = *myContext->myStateStack;
    FrameSync& frameSync = *myContext->myFrameSync;
    // Nothing happens until the render thread has taken the last frame: the frame loop sleeps
    // here meanwhile, which paces it to the display as the render thread's presentation is.
    frameSync.WaitUntilTaken();

    myTimerManager.Update();
    const float deltaTime = static_cast<float>(myTimerManager.GetGameTimer()->GetElapsedTime());
    myContext->myDeltaTime = deltaTime;

    myInputHandler->Update();
    myContext->mySoundManager->Update();

    State* top = stateStack.Top();
    if (!top->Update(deltaTime))
    {
        RemoveState(top);
    }
    else
    {
        for (int i = 0; i < stateStack.myTop; ++i)
        {
            if (!stateStack.GetFromTop(i)->Render())
            {
                break;
            }
        }
    }

    if (myContext->mySettings->myIsDebug)
    {
        CountFrame(deltaTime);
        myContext->myRenderList->Add(
            RenderObject(myFpsFont, Vector2<float>(0.0f, 0.0f), -900, "FPS: %d", myFps));
    }

    myContext->myPostMaster->DeliverMessages();
    frameSync.HandOver();
    return stateStack.myTop > 0;
}

void Game::CountFrame(float aDeltaTime)
{
    myFpsTime += aDeltaTime;
    ++myFrameCount;
    if (myFpsTime > 1.0f)
    {
        myFps = myFrameCount;
        myFpsTime = 0.0f;
        myFrameCount = 0;
    }
}

void Game::RemoveState(State* aState)
{
    // A state may have pushed another one during its last update; that one stays.
    Stack<State*>& stateStack = *myContext->myStateStack;
    int depth = 0;
    while (depth < stateStack.myTop && stateStack.GetFromTop(depth) != aState)
    {
        ++depth;
    }
    if (depth == stateStack.myTop)
    {
        // It took itself off the stack already, and whoever did so owns it now.
        return;
    }
    std::vector<State*> above;
    for (int i = 0; i < depth; ++i)
    {
        above.push_back(stateStack.Pop());
    }
    stateStack.Pop();
    for (int i = depth - 1; i >= 0; --i)
    {
        stateStack.Push(above[i]);
    }
    delete aState;
}
