#include "FuzzWorld.h"

#include "FactoryWrapper.h"
#include "FuzzSupport.h"
#include "GameSetup.h"
#include "KeyCodes.h"
#include "RecordingHge.h"
#include "RecordingSoundSystem.h"
#include "XmlDocument.h"
#include "camera/Camera.h"
#include "containers/Stack.h"
#include "containers/Vector2.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "input/Keyboard.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "random/Random.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "scene/loading/SceneLoader.h"
#include "scene/loading/LoadingSceneThread.h"
#include "scene/state/Scene.h"
#include "sound/SoundManager.h"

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
#include <thread>
#include <unistd.h>

namespace fuzzsupport
{
namespace
{
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// What the work folder held before the first input, by path relative to it.
struct MirrorEntry
{
    enum Kind
    {
        FOLDER,
        LINK,
        COPY
    } myKind;
    fs::path mySource;
    std::uintmax_t mySize = 0;
    fs::file_time_type myTime;
};

// The process-wide part of the world: made once, never torn down before the process ends (the
// render thread is stopped at exit).
struct World
{
    fs::path myRoot;
    std::map<std::string, MirrorEntry> myMirror;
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

bool IsXml(const fs::path& aPath)
{
    return Lower(aPath.extension().string()) == ".xml";
}

std::string ToFile(const std::string& aGamePath)
{
    std::string path = aGamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Copies every XML file of aSource, links everything else, and notes each in the mirror.
void Mirror(const fs::path& aSource, const fs::path& aTarget, World& aWorld)
{
    if (fs::is_directory(aSource))
    {
        fs::create_directories(aTarget);
        aWorld.myMirror[aTarget.string()] = MirrorEntry{MirrorEntry::FOLDER, aSource, 0, {}};
        for (const fs::directory_entry& entry : fs::directory_iterator(aSource))
        {
            Mirror(entry.path(), aTarget / entry.path().filename(), aWorld);
        }
        return;
    }
    MirrorEntry entry{IsXml(aSource) ? MirrorEntry::COPY : MirrorEntry::LINK, aSource, 0, {}};
    if (entry.myKind == MirrorEntry::COPY)
    {
        fs::copy_file(aSource, aTarget, fs::copy_options::overwrite_existing);
        entry.mySize = fs::file_size(aTarget);
        entry.myTime = fs::last_write_time(aTarget);
    }
    else
    {
        fs::create_symlink(fs::absolute(aSource), aTarget);
    }
    aWorld.myMirror[aTarget.string()] = entry;
}

void Recreate(const std::string& aPath, MirrorEntry& aEntry)
{
    std::error_code ignored;
    fs::remove_all(aPath, ignored);
    switch (aEntry.myKind)
    {
    case MirrorEntry::FOLDER:
        fs::create_directories(aPath);
        break;
    case MirrorEntry::LINK:
        fs::create_symlink(fs::absolute(aEntry.mySource), aPath);
        break;
    case MirrorEntry::COPY:
        fs::copy_file(aEntry.mySource, aPath, fs::copy_options::overwrite_existing);
        aEntry.mySize = fs::file_size(aPath);
        aEntry.myTime = fs::last_write_time(aPath);
        break;
    }
}

bool IsAsMirrored(const fs::path& aPath, const MirrorEntry& aEntry)
{
    const fs::file_status status = fs::symlink_status(aPath);
    switch (aEntry.myKind)
    {
    case MirrorEntry::FOLDER:
        return fs::is_directory(status);
    case MirrorEntry::LINK:
        return fs::is_symlink(status);
    case MirrorEntry::COPY:
        return fs::is_regular_file(status) && fs::file_size(aPath) == aEntry.mySize &&
               fs::last_write_time(aPath) == aEntry.myTime;
    }
    return false;
}

// Puts the work folder back as the mirror holds it: what an input wrote, added or replaced goes.
void RestoreWorkFolder()
{
    World& world = TheWorld();
    std::vector<fs::path> strangers;
    for (fs::recursive_directory_iterator it("."), end; it != end; ++it)
    {
        const std::string path = it->path().lexically_normal().string();
        auto found = world.myMirror.find(path);
        if (found == world.myMirror.end())
        {
            strangers.push_back(it->path());
            if (it->is_directory() && !it->is_symlink())
            {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!IsAsMirrored(it->path(), found->second))
        {
            Recreate(path, found->second);
            if (found->second.myKind != MirrorEntry::FOLDER)
            {
                it.disable_recursion_pending();
            }
        }
    }
    for (const fs::path& stranger : strangers)
    {
        std::error_code ignored;
        fs::remove_all(stranger, ignored);
    }
    // What an input removed (the map is sorted, so a folder comes before what it holds).
    for (auto& [path, entry] : world.myMirror)
    {
        if (!fs::exists(fs::symlink_status(path)))
        {
            Recreate(path, entry);
        }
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
    }

    char folder[] = "/tmp/moonshine-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        std::perror("mkdtemp");
        std::abort();
    }
    world.myRoot = folder;
    fs::current_path(folder);
    fs::copy_file(fs::path(GAME_DIR) / "Config.xml", "Config.xml");
    world.myMirror["Config.xml"] =
        MirrorEntry{MirrorEntry::COPY, fs::path(GAME_DIR) / "Config.xml", fs::file_size("Config.xml"),
                    fs::last_write_time("Config.xml")};
    Mirror(fs::path(GAME_DIR) / "Data", "Data", world);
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
    const std::string& target = PickTarget(aTargets, aData, aSize);
    if (aSize > 0)
    {
        WriteInput(target, aData + 1, aSize - 1);
    }
    else
    {
        WriteInput(target, aData, 0);
    }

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
    RestoreWorkFolder();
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
        state.Set("IsDown", myLeftDown && std::strcmp(button, "LEFT") == 0);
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

void FuzzInput::PlayScene()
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
    const float points[][2] = {{0.5f, 0.5f},   {0.3f, 0.4f},   {0.7f, 0.6f},   {0.05f, 0.93f},
                               {0.12f, 0.93f}, {0.4f, 0.94f},  {0.47f, 0.94f}, {0.54f, 0.94f},
                               {0.92f, 0.93f}, {0.985f, 0.4f}, {0.6f, 0.3f},   {0.0f, 0.0f}};
    for (const auto& point : points)
    {
        MoveMouse(point[0] * width, point[1] * height);
        if (!Frame() || myScene == nullptr)
        {
            return;
        }
    }
    // Clicks: tiles near the squad twice (a path planned, then confirmed), the HUD, a right click.
    for (const auto& point : points)
    {
        Click(point[0] * width, point[1] * height);
        HoldLeft(true);
        if (!Frame() || myScene == nullptr)
        {
            return;
        }
        HoldLeft(false);
        for (int i = 0; i < 3; ++i)
        {
            if (!Frame() || myScene == nullptr)
            {
                return;
            }
        }
        if (&point == &points[2])
        {
            Click(point[0] * width, point[1] * height, false);
        }
    }
    // Two ends of turn, each with the other side's frames (bounded: a side may well not end).
    for (int turn = 0; turn < 2; ++turn)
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
            input.PlayScene();
        });
    return 0;
}
} // namespace fuzzsupport
