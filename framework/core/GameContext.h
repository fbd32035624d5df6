#pragma once
// The one object that ties the engine-level objects together. WinMain builds it on its
// stack after the post office, the render list, the sprite cache, the sound manager and the
// camera, and nearly every constructor of the game is handed a pointer to it. The factory
// holder, the GUI manager and the cutscene handler belong to the game layer above this one:
// the start-up code (GameSetup) creates them into the context and deletes them at shutdown, points
// the context at the GUI's own factories in the holder, and hands in the makers of the menus the
// scene opens and what the objects on the map use of the GUI factory; everything else the context
// only points at. Main thread, and loading threads read it.

#include <functional>
#include <string>

class State;
class AutoGeneratorID;
class CutsceneFactory;
class GuiFactory;
class Message;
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
    // The GUI's own factories, held by the factory holder, which sits on a floor above the GUI.
    GuiFactory* myGuiFactory;
    CutsceneFactory* myCutsceneFactory;
    Camera* myCamera;
    CutsceneHandler* myCutsceneHandler;
    GuiManager* myGuiManager;
    float myDeltaTime;
    SoundManager* mySoundManager;
    // The menus of the front-end flow that the scene opens above itself: the pause menu (Escape)
    // and the game-over menu with its text (a restart event). The scene sees neither state, so it
    // is handed their makers; the state stack owns what they make.
    std::function<State*(GameContext*)> myMakePauseMenu;
    std::function<State*(GameContext*, const std::string&)> myMakeGameOverMenu;
    // What the objects on the map take from the GUI factory, which they do not see: a text widget's
    // description from its definition (a damage number), written into the message as the factory
    // writes it, and the run's widget id generator (a pick-up text's id). Main thread.
    std::function<void(const std::string&, Message&)> myDescribeText;
    AutoGeneratorID* myWidgetIds;
    int myMoonshineCounters[NR_OF_MOONSHINE_COUNTERS];
};
