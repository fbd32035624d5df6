#include "FuzzWorld.h"

#include "FactoryWrapper.h"
#include "FuzzSupport.h"
#include "GameSetup.h"
#include "KeyCodes.h"
#include "Paths.h"
#include "RecordingHge.h"
#include "RecordingSoundSystem.h"
#include "XmlDocument.h"
#include "XmlFileAndPathOverlay.h"
#include "camera/Camera.h"
#include "containers/Stack.h"
#include "containers/Vector2.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "input/Keyboard.h"
#include "loading/LoadingSceneThread.h"
#include "loading/SceneLoader.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "random/Random.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"
#include "state/Scene.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace fuzzsupport
{
namespace
{
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// The game files of the harness's targets as the input gives them, and the files the game saved
// during the input. Read and written by loading threads too, so guarded.
class InputOverlay : public platform::XmlFileAndPathOverlay
{
public:
    bool Read(const std::string& aPath, std::string& aBytes) override
    {
        std::lock_guard<std::mutex> lock(myMutex);
        const auto found = myFiles.find(Key(aPath));
        if (found == myFiles.end())
        {
            return false;
        }
        aBytes = found->second;
        return true;
    }

    void Written(const std::string& aPath) override
    {
        {
            std::lock_guard<std::mutex> lock(myMutex);
            const std::string key = Key(aPath);
            // What the game saved is what it reads back, as it would from the file it replaced.
            myFiles.erase(key);
            myWritten.insert(key);
        }
        ForgetResolved();
    }

    // The work folder changes only by the game's saves and by putting them back, so a path
    // resolves the same until then: the scene's thousands of look-ups of unchanged files (each
    // animation frame is looked for) go to the disk once per process.
    std::string Resolve(const std::string& aPath, std::string (*aResolve)(const std::string&)) override
    {
        unsigned generation = 0;
        {
            std::shared_lock<std::shared_mutex> lock(myResolvedMutex);
            const auto found = myResolved.find(aPath);
            if (found != myResolved.end())
            {
                return found->second;
            }
            generation = myGeneration;
        }
        std::string resolved = aResolve(aPath);
        std::unique_lock<std::shared_mutex> lock(myResolvedMutex);
        // Mutated inputs name new paths all the time; a long run must not grow without bound.
        if (myResolved.size() >= MOST_RESOLVED)
        {
            myResolved.clear();
        }
        // An answer found on disk while a save changed it is not kept.
        if (generation == myGeneration)
        {
            myResolved.emplace(aPath, resolved);
        }
        return resolved;
    }

    void ForgetResolved()
    {
        std::unique_lock<std::shared_mutex> lock(myResolvedMutex);
        myResolved.clear();
        ++myGeneration;
    }

    void Hold(const std::string& aPath, std::string aBytes)
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myFiles[Key(aPath)] = std::move(aBytes);
    }

    // The files saved since the last call; the held files are dropped.
    std::set<std::string> TakeWritten()
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myFiles.clear();
        return std::exchange(myWritten, {});
    }

    static std::string Key(const std::string& aPath) { return fs::path(aPath).lexically_normal().string(); }

private:
    std::mutex myMutex;
    std::map<std::string, std::string> myFiles;
    std::set<std::string> myWritten;
    static constexpr size_t MOST_RESOLVED = 200000;
    std::shared_mutex myResolvedMutex;
    std::unordered_map<std::string, std::string> myResolved;
    unsigned myGeneration = 0;
};

// The process-wide part of the world: made once, never torn down before the process ends (the
// render thread is stopped at exit).
struct World
{
    fs::path myRoot;
    // Each file of the work folder as it was made, by its path relative to it: its source.
    std::map<std::string, fs::path> myLinks;
    InputOverlay myOverlay;
    RecordingHge* myHge = nullptr;
    SpriteManager* mySprites = nullptr;
    FrameSync* myFrameSync = nullptr;
    RenderList* myRenderList = nullptr;
    ConfigSettings* mySettings = nullptr;
    int myDeadlineSeconds = 60;
    // When the running input started (steady clock ticks), 0 between inputs.
    std::atomic<Clock::rep> myInputStart{0};
};

World& TheWorld()
{
    static World* world = new World();
    return *world;
}

std::string Lower(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return aText;
}

std::string ToFile(const std::string& aGamePath)
{
    std::string path = aGamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A hard link where the game folder is on the same disk (a look-up then ends here, not at a second
// path), else a symbolic one. A save replaces the link itself (a new file renamed over it), so the
// game folder's file is never written.
void Link(const fs::path& aSource, const fs::path& aTarget)
{
    std::error_code error;
    fs::create_hard_link(aSource, aTarget, error);
    if (error)
    {
        fs::create_symlink(fs::absolute(aSource), aTarget);
    }
}

// Real folders, and a link to every file of aSource, each noted.
void Mirror(const fs::path& aSource, const fs::path& aTarget, World& aWorld)
{
    if (fs::is_directory(aSource))
    {
        fs::create_directories(aTarget);
        for (const fs::directory_entry& entry : fs::directory_iterator(aSource))
        {
            Mirror(entry.path(), aTarget / entry.path().filename(), aWorld);
        }
        return;
    }
    Link(aSource, aTarget);
    aWorld.myLinks[aTarget.lexically_normal().string()] = aSource;
}

// Puts back what the game saved during the input: a file it replaced is linked again, one it
// added goes. Saves make no folders, and the game removes no file but its own temporaries.
void RestoreWritten()
{
    World& world = TheWorld();
    const std::set<std::string> written = world.myOverlay.TakeWritten();
    for (const std::string& path : written)
    {
        std::error_code ignored;
        fs::remove(path, ignored);
        const auto found = world.myLinks.find(path);
        if (found != world.myLinks.end())
        {
            Link(found->second, path);
        }
    }
    if (!written.empty())
    {
        world.myOverlay.ForgetResolved();
    }
}

void Watchdog()
{
    World& world = TheWorld();
    for (;;)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const Clock::rep start = world.myInputStart.load();
        if (start == 0)
        {
            continue;
        }
        const auto elapsed = Clock::now() - Clock::time_point(Clock::duration(start));
        if (elapsed > std::chrono::seconds(world.myDeadlineSeconds))
        {
            // On both: the fuzzer may have closed stderr to keep the designed errors quiet.
            for (FILE* out : {stdout, stderr})
            {
                std::fprintf(out, "==fuzz== an input ran past its deadline of %d s (a hang)\n",
                             world.myDeadlineSeconds);
                std::fflush(out);
            }
            std::abort();
        }
    }
}

void StopRenderThread()
{
    World& world = TheWorld();
    if (world.myRenderList != nullptr)
    {
        world.myRenderList->Stop();
    }
    std::error_code ignored;
    fs::current_path("/", ignored);
    if (!world.myRoot.empty())
    {
        fs::remove_all(world.myRoot, ignored);
    }
}

std::vector<fs::path> FixturesNamed(const std::string& aName)
{
    std::vector<fs::path> found;
    const std::string wanted = Lower(aName);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(TEST_FIXTURES_DIR))
    {
        if (entry.is_regular_file() && Lower(entry.path().filename().string()) == wanted)
        {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void WriteSeeds(const FuzzTargets& aTargets, const fs::path& aFolder)
{
    fs::create_directories(aFolder);
    int count = 0;
    for (size_t i = 0; i < aTargets.myPaths.size(); ++i)
    {
        std::vector<fs::path> sources = {fs::path(GAME_DIR) / ToFile(aTargets.myPaths[i])};
        for (const fs::path& fixture : FixturesNamed(sources[0].filename().string()))
        {
            sources.push_back(fixture);
        }
        for (const fs::path& source : sources)
        {
            std::ifstream in(source, std::ios::binary);
            if (!in)
            {
                continue;
            }
            const std::string name = "seed-" + std::to_string(count++);
            std::ofstream out(aFolder / name, std::ios::binary);
            out.put(static_cast<char>(i));
            out << in.rdbuf();
            // Which file each seed is, for whoever reads a finding.
            std::printf("%s %s %s\n", name.c_str(), aTargets.myPaths[i].c_str(), source.c_str());
        }
    }
}

// Holds a loaded scene as the campaign does: updated and drawn by the state that owns it.
class SceneHost : public State
{
public:
    SceneHost(Scene* aScene, Scene** aAlive) : myScene(aScene), myAlive(aAlive) { *myAlive = aScene; }
    ~SceneHost() override
    {
        delete myScene;
        *myAlive = nullptr;
    }
    bool ReceiveMessage(Message) override { return true; }
    bool Update(const float& aDeltaTime) override { return myScene->Update(aDeltaTime); }
    bool Render() override
    {
        myScene->Render();
        return false;
    }

private:
    Scene* myScene;
    // The input's pointer to the scene, cleared when the frame loop deletes the host.
    Scene** myAlive;
};

// In the main menu's place at the bottom of the stack: takes every message, draws nothing.
class BottomState : public State
{
public:
    bool ReceiveMessage(Message) override { return true; }
    bool Update(const float&) override { return true; }
    bool Render() override { return false; }
};

// Waits for the render thread to take the last frame; the watchdog bounds the wait.
void WaitForFrameTaken()
{
    TheWorld().myFrameSync->WaitUntilTaken();
}
} // namespace

void SetupWorld(int* aArgc, char*** aArgv, const FuzzTargets& aTargets)
{
    World& world = TheWorld();
    bool leaksNamed = false;
    for (int i = 1; i < *aArgc; ++i)
    {
        const std::string argument = (*aArgv)[i];
        const std::string seeds = "--write-seeds=";
        if (argument.rfind(seeds, 0) == 0)
        {
            WriteSeeds(aTargets, argument.substr(seeds.size()));
            std::exit(0);
        }
        // The fuzzer's own deadline holds in the waits on loading threads too.
        if (argument.rfind("-timeout=", 0) == 0)
        {
            world.myDeadlineSeconds = std::max(1, std::atoi(argument.c_str() + 9));
        }
        leaksNamed = leaksNamed || argument.rfind("-detect_leaks=", 0) == 0;
    }
    // The caches that outlive an input make every input allocate more than it frees, and the
    // fuzzer would run each a second time to look for a leak: half of all the time, for a leak
    // that is the cache. Asked for on the command line, it is still done.
    if (!leaksNamed)
    {
        static std::string noLeakRuns = "-detect_leaks=0";
        static std::vector<char*> arguments;
        arguments.assign(*aArgv, *aArgv + *aArgc);
        arguments.insert(arguments.begin() + 1, noLeakRuns.data());
        arguments.push_back(nullptr);
        *aArgc = static_cast<int>(arguments.size()) - 1;
        *aArgv = arguments.data();
    }

    char folder[] = "/tmp/moonshine-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        std::perror("mkdtemp");
        std::abort();
    }
    world.myRoot = folder;
    fs::current_path(folder);
    Mirror(fs::path(GAME_DIR) / "Config.xml", "Config.xml", world);
    Mirror(fs::path(GAME_DIR) / "Data", "Data", world);
    platform::SetXmlFileAndPathOverlay(&world.myOverlay);
    InstallFatalHook();

    world.mySettings = new ConfigSettings();
    {
        XmlDocument config("Config.xml");
        world.mySettings->Read(config);
    }
    world.myHge = hgeCreateRecording();
    world.myFrameSync = new FrameSync();
    world.myRenderList = new RenderList(world.myHge, world.myFrameSync);
    world.mySprites = new SpriteManager(world.myHge);
    std::atexit(StopRenderThread);
    std::thread(Watchdog).detach();
}

const std::string& PickTarget(const FuzzTargets& aTargets, const uint8_t* aData, size_t aSize)
{
    return aTargets.myPaths[aSize > 0 ? aData[0] % aTargets.myPaths.size() : 0];
}

FuzzInput::FuzzInput(const FuzzTargets& aTargets, const uint8_t* aData, size_t aSize)
{
    World& world = TheWorld();
    world.myInputStart = Clock::now().time_since_epoch().count();
    Random::Seed(7);
    // The game reads the file by the path it resolves to, whatever case or slashes it names it by.
    const std::string& target = PickTarget(aTargets, aData, aSize);
    const uint8_t* file = aSize > 0 ? aData + 1 : aData;
    world.myOverlay.Hold(platform::ResolvePath(target),
                         std::string(reinterpret_cast<const char*>(file), aSize > 0 ? aSize - 1 : 0));

    mySoundSystem = RecordingSoundSystem::Install();
    myStateStack = std::make_unique<Stack<State*>>();
    myPostMaster = std::make_unique<PostMaster>();
    mySoundManager = std::make_unique<SoundManager>();
    for (int type : {PLAY_SOUND, STOP_SOUND, STOP_ALL_SOUNDS, PLAY_SOUND_GROUP})
    {
        myPostMaster->myPostLists[type].Subscribe(mySoundManager.get(), 8);
    }
    const ConfigSettings& settings = *world.mySettings;
    myCamera =
        std::make_unique<Camera>(myPostMaster.get(), Vector2<float>(0.0f, 0.0f), Vector2<float>(0.0f, 0.0f),
                                 Vector2<float>(static_cast<float>(settings.myScreenWidth),
                                                static_cast<float>(settings.myScreenHeight)));
    myContext = std::make_unique<GameContext>(myStateStack.get(), myPostMaster.get(), world.mySettings,
                                              world.myRenderList, world.myFrameSync, world.mySprites,
                                              myCamera.get(), mySoundManager.get());
}

FuzzInput::~FuzzInput()
{
    World& world = TheWorld();
    WaitForFrameTaken();
    // An empty frame goes over in its place, so that the next input's first frame finds the last
    // one taken, as a frame loop always does.
    world.myFrameSync->HandOver();
    // A state that waits on a loading thread of its own does so here, under the deadline.
    while (myStateStack->myTop > 0)
    {
        delete myStateStack->Pop();
    }
    if (myHasContextObjects)
    {
        GameSetup::DeleteContextObjects(myContext.get());
    }
    myContext.reset();
    myCamera.reset();
    mySoundManager.reset();
    myPostMaster->ClearMessages();
    myPostMaster.reset();
    myStateStack.reset();
    mySoundSystem.reset();
    world.myRenderList->myBuffers[world.myRenderList->myFillIndex].RemoveAll();
    world.myHge->ClearCalls();
    RestoreWritten();
    world.myInputStart = 0;
}

void FuzzInput::BuildContextObjects()
{
    // What the factory holder's constructor built before a designed error went with it; the
    // context's pointers are set only when each object is whole.
    myHasContextObjects = true;
    GameSetup::CreateContextObjects(myContext.get());
}

Scene* FuzzInput::LoadScene(const std::string& aFolder)
{
    LoadingSceneThread thread(myContext.get());
    thread.Start(aFolder);
    while (!thread.IsDone())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Scene* scene = thread.TakeScene();
    myStateStack->Push(new SceneHost(scene, &myScene));
    return scene;
}

void FuzzInput::PushBottomState()
{
    myStateStack->Push(new BottomState());
}

void FuzzInput::MoveMouse(float aX, float aY)
{
    myMouseX = aX;
    myMouseY = aY;
}

void FuzzInput::Click(float aX, float aY, bool aLeft)
{
    MoveMouse(aX, aY);
    Message click(MOUSE_CLICK);
    click.Set("Button", std::string(aLeft ? "LEFT" : "RIGHT"));
    click.Set("Position", Vector2<float>(aX, aY));
    myPostMaster->Post(click);
}

void FuzzInput::PressKey(int aKeyCode)
{
    Message pressed(KEY_PRESSED);
    pressed.Set("Key", aKeyCode);
    myPostMaster->Post(pressed);
}

void FuzzInput::HoldKeys(const std::vector<int>& aKeyCodes)
{
    myHeldKeys = aKeyCodes;
}

void FuzzInput::PostInput()
{
    for (const char* button : {"LEFT", "RIGHT", "MIDDLE"})
    {
        Message state(MOUSE_BUTTON_STATE);
        state.Set("Button", std::string(button));
        state.Set("IsDown", (myLeftDown && std::strcmp(button, "LEFT") == 0) ||
                                (myRightDown && std::strcmp(button, "RIGHT") == 0));
        myPostMaster->Post(state);
    }
    unsigned char keys[Keyboard::NR_OF_KEYS] = {};
    for (int key : myHeldKeys)
    {
        if (key >= 0 && key < Keyboard::NR_OF_KEYS)
        {
            keys[key] = 1;
        }
    }
    Message keyboard(KEYBOARD_STATE);
    keyboard.Set("Keys", keys);
    myPostMaster->Post(keyboard);
    Message position(MOUSE_POSITION);
    position.Set("Position", Vector2<float>(myMouseX, myMouseY));
    myPostMaster->Post(position);
}

bool FuzzInput::Frame(float aDeltaTime)
{
    FrameSync& sync = *TheWorld().myFrameSync;
    WaitForFrameTaken();
    // The engine records every call it is given; nobody here reads them back.
    TheWorld().myHge->ClearCalls();
    // Handed over also when a designed error leaves the frame half-way, so the next wait ends.
    struct HandOver
    {
        FrameSync& mySync;
        ~HandOver() { mySync.HandOver(); }
    } handOver{sync};
    myContext->myDeltaTime = aDeltaTime;
    PostInput();
    mySoundManager->Update();
    Stack<State*>& stack = *myStateStack;
    if (stack.myTop > 0)
    {
        State* top = stack.Top();
        if (!top->Update(aDeltaTime))
        {
            // As the frame loop does: taken off wherever it stands now, and deleted.
            std::vector<State*> above;
            while (stack.myTop > 0 && stack.Top() != top)
            {
                above.push_back(stack.Pop());
            }
            if (stack.myTop > 0)
            {
                stack.Pop();
                delete top;
            }
            for (auto it = above.rbegin(); it != above.rend(); ++it)
            {
                stack.Push(*it);
            }
        }
        else
        {
            for (int i = 0; i < stack.myTop; ++i)
            {
                if (!stack.GetFromTop(i)->Render())
                {
                    break;
                }
            }
        }
    }
    myPostMaster->DeliverMessages();
    return stack.myTop > 0;
}

bool FuzzInput::SettleCamera()
{
    for (int i = 0; i < 300 && myContext->myCamera->myIsMoving; ++i)
    {
        if (!Frame())
        {
            return false;
        }
    }
    return true;
}

bool FuzzInput::ClickRound(const float (&aPoints)[PLAY_POINTS][2], bool& aTaken)
{
    const ConfigSettings& settings = *TheWorld().mySettings;
    const float width = static_cast<float>(settings.myScreenWidth);
    const float height = static_cast<float>(settings.myScreenHeight);
    for (const auto& point : aPoints)
    {
        aTaken = aTaken || myContext->myCamera->myIsMoving;
        Click(point[0] * width, point[1] * height);
        HoldLeft(true);
        if (!Frame() || myScene == nullptr)
        {
            return false;
        }
        HoldLeft(false);
        for (int i = 0; i < 3; ++i)
        {
            if (!Frame() || myScene == nullptr)
            {
                return false;
            }
        }
        if (&point == &aPoints[2])
        {
            Click(point[0] * width, point[1] * height, false);
        }
    }
    return true;
}

void FuzzInput::PlayScene(unsigned aPlay)
{
    const ConfigSettings& settings = *TheWorld().mySettings;
    const float width = static_cast<float>(settings.myScreenWidth);
    const float height = static_cast<float>(settings.myScreenHeight);
    // The opening frames (a camera sweep may run), the mouse resting in the middle.
    for (int i = 0; i < 10; ++i)
    {
        if (!Frame() || myScene == nullptr)
        {
            return;
        }
    }
    // Over the map and the HUD: the portraits, the weapon row, the end-turn button, the panel.
    const float points[PLAY_POINTS][2] = {{0.5f, 0.5f},   {0.3f, 0.4f},   {0.7f, 0.6f},   {0.05f, 0.93f},
                                          {0.12f, 0.93f}, {0.4f, 0.94f},  {0.47f, 0.94f}, {0.54f, 0.94f},
                                          {0.92f, 0.93f}, {0.985f, 0.4f}, {0.6f, 0.3f},   {0.0f, 0.0f}};
    for (const auto& point : points)
    {
        if ((aPlay & PLAY_HOVER) == 0)
        {
            break;
        }
        MoveMouse(point[0] * width, point[1] * height);
        if (!Frame() || myScene == nullptr)
        {
            return;
        }
    }
    // Clicks: tiles near the squad twice (a path planned, then confirmed), the HUD, a right click.
    bool taken = false;
    if ((aPlay & PLAY_CLICKS) != 0 && !ClickRound(points, taken))
    {
        return;
    }
    // Two ends of turn, each with the other side's frames (bounded: a side may well not end).
    for (int turn = 0; turn < 2 && (aPlay & PLAY_TURNS) != 0; ++turn)
    {
        if (myScene->myIsPlayersTurn)
        {
            myScene->EndTurn();
        }
        for (int i = 0; i < 150 && !myScene->myIsPlayersTurn; ++i)
        {
            if (!Frame(0.2f) || myScene == nullptr)
            {
                return;
            }
        }
        MoveMouse(0.5f * width, 0.45f * height);
        for (int i = 0; i < 5; ++i)
        {
            if (!Frame() || myScene == nullptr)
            {
                return;
            }
        }
    }
    // The camera takes every click but the menu button's while it moves (its opening sweep, or on
    // its way to a character a portrait's click chose): when it took any, the round is given once
    // more with the camera at rest.
    if (taken && SettleCamera() && myScene != nullptr)
    {
        ClickRound(points, taken);
    }
}

int LoadAndPlayScene(const FuzzTargets& aTargets, const uint8_t* aData, size_t aSize,
                     const char* aSceneFolder)
{
    FuzzInput input(aTargets, aData, aSize);
    RunLoader(
        [&]
        {
            input.BuildContextObjects();
            input.LoadScene(aSceneFolder);
            input.PlayScene(aTargets.myPlayOf ? aTargets.myPlayOf(PickTarget(aTargets, aData, aSize))
                                              : PLAY_ALL);
        });
    return 0;
}
} // namespace fuzzsupport
