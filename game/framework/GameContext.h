#pragma once
// The one object that ties the engine-level objects together. WinMain builds it on its
// stack after the post office, the render list, the sprite cache, the sound manager and the
// camera, and nearly every constructor of the game is handed a pointer to it. It creates the
// factory holder, the GUI manager and the cutscene handler, which WinMain deletes at
// shutdown; everything else it only points at. Main thread, and loading threads read it.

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

    // Deletes what the constructor created, in this order: the factory holder, the GUI
    // manager, the cutscene handler. WinMain calls it at shutdown; the destructor does not.
    void DeleteCreatedObjects();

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
