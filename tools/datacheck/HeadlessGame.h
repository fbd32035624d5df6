#pragma once
// The game's engine objects and context, built as the program builds them at start-up (Config.xml,
// the render list with its font, the sprite cache, the post office, the sound manager with its
// sound groups, the camera with its settings, then the factories, the GUI manager and the
// cutscene handler), but over the recording engine: no window and no input, while textures are
// decoded for real and sounds load through the sound layer. Whatever is wrong in the files the
// start-up reads stops or warns here exactly as it would in the game.
//
// For the data check's child processes: one is built on the child's main thread per read.
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"

#include <memory>

class Camera;
class GameContext;
class RecordingHge;
class RenderList;
class SoundManager;
class SpriteManager;
class State;

class HeadlessGame
{
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    HeadlessGame();
    ~HeadlessGame();

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    GameContext* GetContext() const { return myContext.get(); }
    PostMaster& GetPostMaster() { return myPostMaster; }

private:
    ConfigSettings mySettings;
    RecordingHge* myHge;
    Stack<State*> myStateStack;
    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<SpriteManager> mySprites;
    PostMaster myPostMaster;
    std::unique_ptr<SoundManager> mySounds;
    std::unique_ptr<Camera> myCamera;
    std::unique_ptr<GameContext> myContext;
};
