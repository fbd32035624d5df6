#pragma once
// The world of the harnesses that run the game's own paths (a scene built on its loading thread
// and played for a few frames, the menus, the campaign, the editor): what WinMain builds, over
// the recording engine and sound system, and a work folder the game runs in.
//
// The engine, the sprite cache and the render list with its render thread live for the whole
// process, as in the game; everything else (post office, sound manager, camera, the context and
// the objects GameSetup makes into it, the state stack) is built for each input by a FuzzInput
// and torn down in WinMain's order. The game runs in a work folder of real folders and links to
// the assembled game folder's files, made once; the input's file reaches the game's own reading
// from memory (platform's file overlay), so no input writes a file. A save the game makes replaces
// the link, never the game's file, and after the input each saved file is linked again (or, when
// the game added it, removed). The overlay also keeps the answers of the game's path look-ups,
// which only a save changes.
//
// An input's file list is chosen by its first byte (one harness may feed several files); the rest
// is the file. A designed fatal error (FatalError with its text, on the main thread or a loading
// thread) ends the input like a return; an assertion aborts, and so does the watchdog when an
// input outlasts its deadline, also while the main thread waits on a loading thread.
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Camera;
class GameContext;
class PostMaster;
class RecordingSoundSystem;
class Scene;
class SoundManager;
class State;
struct ConfigSettings;
template <typename Type> class Stack;

namespace fuzzsupport
{
// What of a scene's play an input gets. The opening frames always run: they update and draw
// what the scene's files placed. The rest is for the files whose data the mouse, the clicks or the
// other side's turn reach; a file that only sets what is drawn (a camera start, effects, music)
// has nothing more to give there.
enum ScenePlay : unsigned
{
    PLAY_OPENING = 0,
    PLAY_HOVER = 1,
    PLAY_CLICKS = 2,
    PLAY_TURNS = 4,
    PLAY_ALL = PLAY_HOVER | PLAY_CLICKS | PLAY_TURNS
};

// The game files one harness feeds: the input's first byte picks one (modulo the count).
struct FuzzTargets
{
    std::vector<std::string> myPaths;
    // The play each path's inputs get (PlayScene); none for all of it.
    std::function<unsigned(const std::string&)> myPlayOf;
};

// Once per process, from LLVMFuzzerInitialize: "--write-seeds=<folder>" among the arguments writes
// the seeds of aTargets there (each bundled file and each fixture of the same name, behind the
// byte that picks it) and ends the process; otherwise the work folder, the engine and the watchdog
// are set up and the process goes on into the fuzzer.
void SetupWorld(int* aArgc, char*** aArgv, const FuzzTargets& aTargets);

// The game path the input's first byte picks.
const std::string& PickTarget(const FuzzTargets& aTargets, const uint8_t* aData, size_t aSize);

// One input: its file held in the overlay, the world built, and on destruction everything torn
// down and what the game saved put back. Main thread.
class FuzzInput
{
public:
    static constexpr float FRAME = 1.0f / 30.0f;

    FuzzInput(const FuzzTargets& aTargets, const uint8_t* aData, size_t aSize);
    ~FuzzInput();

    FuzzInput(const FuzzInput&) = delete;
    FuzzInput& operator=(const FuzzInput&) = delete;

    // The context objects (factories, GUI manager, cutscene handler): a designed error here ends
    // the input, so they are built inside RunLoader by the harness.
    void BuildContextObjects();

    // The scene of aFolder loaded by the scene loader on a scene loading thread (the post office
    // locked meanwhile); the scene then lives in a state on the stack, which updates and draws it
    // as the campaign does. A designed error is passed on from the loading thread.
    Scene* LoadScene(const std::string& aFolder);

    // A state that stands in for the main menu beneath what a harness pushes.
    void PushBottomState();

    // One frame of the game's loop over the state stack, with the mouse input set before it, after
    // the render thread took the last one. False once the stack is empty.
    bool Frame(float aDeltaTime = FRAME);
    // Mouse input of the next frame: its position, a click, the left or the right button held.
    void MoveMouse(float aX, float aY);
    void Click(float aX, float aY, bool aLeft = true);
    void HoldLeft(bool aIsDown) { myLeftDown = aIsDown; }
    void HoldRight(bool aIsDown) { myRightDown = aIsDown; }
    void PressKey(int aKeyCode);
    // The keyboard table of the next frame, with these keys down.
    void HoldKeys(const std::vector<int>& aKeyCodes);

    // Frames (at most 300) until the camera stands still: while it sweeps over the map it takes
    // every click and key press, which then reach nothing else. False once the stack is empty.
    bool SettleCamera();

    // A few frames of play on a loaded scene: the opening frames, then as aPlay asks the mouse
    // over the map and over the HUD, a round of clicks on tiles, on the portraits, the weapon row
    // and the objectives panel and a right click, two ends of the players' turn, each followed by
    // the other side's frames, and the round of clicks once more, with the camera at rest first,
    // when the moving camera took any of the first. Ends early once the scene is over.
    void PlayScene(unsigned aPlay = PLAY_ALL);
    // The loaded scene while its state is on the stack, else null.
    Scene* GetScene() const { return myScene; }

    GameContext* Context() { return myContext.get(); }
    Stack<State*>& StateStack() { return *myStateStack; }
    PostMaster& Post() { return *myPostMaster; }

private:
    static constexpr size_t PLAY_POINTS = 12;

    void PostInput();
    // A click at each point (a right click after the third) with the frames after it; aTaken is
    // set when the camera was moving at any of them. False once the scene is over.
    bool ClickRound(const float (&aPoints)[PLAY_POINTS][2], bool& aTaken);

    std::shared_ptr<RecordingSoundSystem> mySoundSystem;
    std::unique_ptr<Stack<State*>> myStateStack;
    std::unique_ptr<PostMaster> myPostMaster;
    std::unique_ptr<SoundManager> mySoundManager;
    std::unique_ptr<Camera> myCamera;
    std::unique_ptr<GameContext> myContext;
    bool myHasContextObjects = false;
    Scene* myScene = nullptr;
    float myMouseX = 512.0f;
    float myMouseY = 384.0f;
    bool myLeftDown = false;
    bool myRightDown = false;
    std::vector<int> myHeldKeys;
};
// The input as most world harnesses take it: its file held, the context objects built, the
// scene of aSceneFolder loaded on its loading thread and played (PlayScene). Returns 0 for
// LLVMFuzzerTestOneInput.
int LoadAndPlayScene(const FuzzTargets& aTargets, const uint8_t* aData, size_t aSize,
                     const char* aSceneFolder);
} // namespace fuzzsupport
