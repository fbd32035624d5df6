#pragma once
// The one object that ties the engine-level objects together. WinMain builds it on its
// stack after the post office, the render list, the sprite cache, the sound manager and the
// camera, and nearly every constructor of the game is handed a pointer to it. The factory
// holder, the GUI manager and the cutscene handler belong to the game layer above this one:
// the start-up code (GameSetup) creates them into the context and deletes them at shutdown;
// everything else the context only points at. Main thread, and loading threads read it.

class State;
class PostMaster;
class RenderList;
class SpriteManager;
class FactoryWrapper;
class Camera;
class CutsceneHandler;
class GuiManager;
class SoundManager;
struct ConfigSettings;
struct FrameSync;
template <typename Type> class Stack;

class GameContext
{
public:
    GameContext(Stack<State*>* aStateStack, PostMaster* aPostMaster, ConfigSettings* aSettings,
                RenderList* aRenderList, FrameSync* aFrameSync, SpriteManager* aSpriteManager,
                Camera* aCamera, SoundManager* aSoundManager);

    static const int NR_OF_MOONSHINE_COUNTERS = 3;

    Stack<State*>* myStateStack;
    PostMaster* myPostMaster;
    ConfigSettings* mySettings;
    RenderList* myRenderList;
    FrameSync* myFrameSync;
    SpriteManager* mySpriteManager;
    FactoryWrapper* myFactoryWrapper;
    Camera* myCamera;
    CutsceneHandler* myCutsceneHandler;
    GuiManager* myGuiManager;
    float myDeltaTime;
    SoundManager* mySoundManager;
    int myMoonshineCounters[NR_OF_MOONSHINE_COUNTERS];
};
