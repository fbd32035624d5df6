#pragma once
// What a front-end test (cutscenes, menus) needs: its own working folder holding a small Data
// tree that the test writes, the recording engine and sound system behind a real post office,
// sprite cache, render list and sound manager, the context with the objects GameSetup makes, and
// a frame step that does what the game's frame loop does with the state stack. The render thread
// is never handed a frame, so what a frame queued stays in the fill buffer until the next frame
// begins. Sound messages that go through the post office are logged as "<type>:<path>"; the
// recording sound system shows what was really played, also what was handed over directly.
#include "GameSetup.h"
#include "KeyCodes.h"
#include "KeyboardDevice.h"
#include "RecordingHge.h"
#include "RecordingSoundSystem.h"
#include "TestDds.h"
#include "TestFolder.h"
#include "TestGameData.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testsupport
{
class SoundMessageLog : public Subscriber
{
public:
    bool ReceiveMessage(Message aMessage) override
    {
        std::string path;
        aMessage.TryGet("Path", path);
        myEntries.push_back(std::to_string(aMessage.myType) + ":" + path);
        return true;
    }
    std::vector<std::string> myEntries;
};

inline std::string PlayEntry(const std::string& aPath)
{
    return std::to_string(PLAY_SOUND) + ":" + aPath;
}
inline std::string StopEntry(const std::string& aPath)
{
    return std::to_string(STOP_SOUND) + ":" + aPath;
}
inline std::string StopAllEntry()
{
    return std::to_string(STOP_ALL_SOUNDS) + ":";
}

// A state that takes every message and draws nothing, in the main menu's place at the bottom of
// the stack.
class BottomState : public State
{
public:
    bool ReceiveMessage(Message) override { return true; }
    bool Update(const float&) override { return true; }
    bool Render() override { return false; }
};

// The space bar held down or let go, as the keyboard device sees it.
inline void SetSpace(bool aIsDown)
{
    platform::KeyboardDevice::System().HandleKey(platform::ScancodeFromKeyCode(platform::KEY_SPACE), aIsDown);
}

class FrontEndWorld
{
public:
    // Moves into the running test's own folder and writes the sound groups file the sound
    // manager reads at its start. Build makes the objects, once the test has written its data.
    FrontEndWorld()
    {
        myFolder = EnterTestFolder(TEST_WORK_DIR);
        LinkFactoryData(GAME_DIR);
        WriteSound("Data\\Sounds\\group.wav");
        WriteText("Data\\Sounds\\soundgroups.xml",
                  "<Global><sound-groups><sound-group><sound><file path=\"Data\\Sounds\\group.wav\"/></sound>"
                  "<ID name=\"g\"/></sound-group></sound-groups></Global>");
        // The render list's default font, for the texts a state draws. A folder left from an older
        // run as a link to the game's own is unlinked first, so the font is not copied onto itself.
        if (std::filesystem::is_symlink(myFolder / "Data" / "Gui"))
        {
            std::filesystem::remove(myFolder / "Data" / "Gui");
        }
        std::filesystem::create_directories(myFolder / "Data" / "Gui");
        std::filesystem::copy(
            std::filesystem::path(GAME_DIR) / "Data" / "Gui" / "Font", myFolder / "Data" / "Gui" / "Font",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        mySettings.myScreenWidth = 1024;
        mySettings.myScreenHeight = 768;
    }

    ~FrontEndWorld()
    {
        // States left on the stack go first, as at the program's shutdown.
        while (myStack.myTop > 0)
        {
            delete myStack.Pop();
        }
        if (myContext)
        {
            GameSetup::DeleteContextObjects(myContext.get());
        }
        myContext.reset();
        mySounds.reset();
        myRenderList.reset();
        if (mySprites)
        {
            mySprites->myReleaseAllowed = true;
            mySprites->ReleaseAll();
        }
        mySprites.reset();
        myPostMaster.reset();
        if (myHge != nullptr)
        {
            myHge->Release();
        }
        std::filesystem::current_path(TEST_WORK_DIR);
    }

    FrontEndWorld(const FrontEndWorld&) = delete;
    FrontEndWorld& operator=(const FrontEndWorld&) = delete;

    void Build()
    {
        mySoundSystem = RecordingSoundSystem::Install();
        myHge = hgeCreateRecording();
        myPostMaster = std::make_unique<PostMaster>();
        mySprites = std::make_unique<SpriteManager>(myHge);
        myRenderList = std::make_unique<RenderList>(myHge, &myFrameSync);
        mySounds = std::make_unique<SoundManager>();
        myContext =
            std::make_unique<GameContext>(&myStack, myPostMaster.get(), &mySettings, myRenderList.get(),
                                          &myFrameSync, mySprites.get(), nullptr, mySounds.get());
        GameSetup::CreateContextObjects(myContext.get());
        for (int type : {PLAY_SOUND, STOP_SOUND, STOP_ALL_SOUNDS, PLAY_SOUND_GROUP})
        {
            myPostMaster->myPostLists[type].Subscribe(&mySoundLog);
            myPostMaster->myPostLists[type].Subscribe(mySounds.get());
        }
    }

    // aPath in the game's spelling ("Data\Menu\x.xml"), below the test's folder.
    static std::string WriteText(const std::string& aPath, const std::string& aText)
    {
        const std::filesystem::path file = FilePath(aPath);
        if (PrepareWrite(file, aPath))
        {
            std::ofstream(file, std::ios::trunc) << aText;
        }
        return aPath;
    }
    // A file the recording sound system accepts as a sound.
    static std::string WriteSound(const std::string& aPath) { return WriteText(aPath, "sound"); }
    static std::string WriteImage(const std::string& aPath, int aWidth, int aHeight,
                                  uint32_t aColour = 0xFFFFFFFF)
    {
        if (PrepareWrite(FilePath(aPath), aPath))
        {
            WriteSolidDds(FilePath(aPath).string(), aWidth, aHeight, aColour);
        }
        return aPath;
    }
    // Makes the file's folders. A link in the file's place (a test that runs again, as a death
    // test's child does, over a folder whose Data was linked to the game's) is replaced, never
    // written through; a path through a linked folder is refused.
    static bool PrepareWrite(const std::filesystem::path& aFile, const std::string& aPath)
    {
        for (std::filesystem::path folder = aFile.parent_path(); !folder.empty();
             folder = folder.parent_path())
        {
            if (std::filesystem::is_symlink(folder))
            {
                ADD_FAILURE() << "not written through the linked folder " << folder << ": " << aPath;
                return false;
            }
        }
        if (std::filesystem::is_symlink(aFile))
        {
            std::filesystem::remove(aFile);
        }
        std::filesystem::create_directories(aFile.parent_path());
        return true;
    }
    static std::filesystem::path FilePath(const std::string& aPath)
    {
        std::string path = aPath;
        for (char& c : path)
        {
            if (c == '\\')
            {
                c = '/';
            }
        }
        return std::filesystem::path(path);
    }

    // One frame of the game's loop over the state stack: the top state's update (false: it is
    // taken off wherever it stands and deleted, and nothing is drawn), otherwise the drawing from
    // the top down, then the delivery of the queued messages. False once the stack is empty.
    bool StackFrame(float aDeltaTime)
    {
        FillBuffer().RemoveAll();
        myContext->myDeltaTime = aDeltaTime;
        State* top = myStack.Top();
        if (!top->Update(aDeltaTime))
        {
            RemoveState(top);
        }
        else
        {
            for (int i = 0; i < myStack.myTop; ++i)
            {
                if (!myStack.GetFromTop(i)->Render())
                {
                    break;
                }
            }
        }
        myPostMaster->DeliverMessages();
        return myStack.myTop > 0;
    }

    void RemoveState(State* aState)
    {
        std::vector<State*> above;
        while (myStack.myTop > 0 && myStack.Top() != aState)
        {
            above.push_back(myStack.Pop());
        }
        if (myStack.myTop > 0)
        {
            myStack.Pop();
            delete aState;
        }
        for (auto it = above.rbegin(); it != above.rend(); ++it)
        {
            myStack.Push(*it);
        }
    }

    GrowingArray<RenderObject>& FillBuffer() { return myRenderList->myBuffers[myRenderList->myFillIndex]; }

    // The sprite items of the fill buffer that show aSprite.
    std::vector<RenderObject> ItemsOf(hgeSprite* aSprite)
    {
        std::vector<RenderObject> items;
        GrowingArray<RenderObject>& buffer = FillBuffer();
        for (int i = 0; i < buffer.Count(); ++i)
        {
            if (buffer[i].mySprite == aSprite && aSprite != nullptr)
            {
                items.push_back(buffer[i]);
            }
        }
        return items;
    }

    // The sound files loaded after the sound manager's start, in order, with their modes.
    std::vector<RecordedSoundCall> CreatedSounds() const
    {
        std::vector<RecordedSoundCall> created = mySoundSystem->GetCalls(RecordedSoundCall::CREATE_SOUND);
        created.erase(created.begin()); // the sound group's
        return created;
    }
    // The cursor a menu draws: "Data\Gui\Mouse\mouse.xml" naming one small image for every kind.
    static void WriteCursorData()
    {
        const std::string cursor = WriteImage("Data\\Gui\\Mouse\\cursor.dds", 16, 16, 0xFFFFFF00);
        std::string xml = "<Global><mouse-settings>";
        for (const char* kind :
             {"crosshair", "idle", "trap", "health", "fire", "lockpick", "kick", "end-scene", "on-path",
              "door", "interact", "walk-highlight", "active-highlight-health", "hoover-button"})
        {
            xml += std::string("<") + kind + " path=\"" + cursor + "\"/>";
        }
        WriteText("Data\\Gui\\Mouse\\mouse.xml", xml + "</mouse-settings></Global>");
    }

    // The paths the sound system was asked to play, in order, also those handed over directly.
    std::vector<std::string> PlayedPaths() const
    {
        std::vector<std::string> paths;
        for (const RecordedSoundCall& call : mySoundSystem->GetCalls(RecordedSoundCall::PLAY_SOUND))
        {
            paths.push_back(call.myPath);
        }
        return paths;
    }
    // The paths of the channels stopped, in order.
    std::vector<std::string> StoppedPaths() const
    {
        std::vector<std::string> paths;
        for (const RecordedSoundCall& call : mySoundSystem->GetCalls(RecordedSoundCall::STOP_CHANNEL))
        {
            paths.push_back(call.myPath);
        }
        return paths;
    }

    std::filesystem::path myFolder;
    std::shared_ptr<RecordingSoundSystem> mySoundSystem;
    RecordingHge* myHge = nullptr;
    FrameSync myFrameSync;
    Stack<State*> myStack;
    ConfigSettings mySettings;
    std::unique_ptr<PostMaster> myPostMaster;
    std::unique_ptr<SpriteManager> mySprites;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<SoundManager> mySounds;
    std::unique_ptr<GameContext> myContext;
    SoundMessageLog mySoundLog;
};
} // namespace testsupport
