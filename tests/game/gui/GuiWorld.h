#pragma once
// The world of the GUI tests: each test runs in a folder of its own holding the GUI fixture's
// definitions and the small images they name (made at test time), over a recording context with a
// render list, a camera at the origin and a sound manager on the recording sound system. Widgets
// draw into the render list's fill buffer, which the tests read and empty frame by frame; the
// render thread never sees it, because no frame is handed over.
#include "MessageRecorder.h"
#include "RecordingContext.h"
#include "RecordingSoundSystem.h"
#include "TestDds.h"
#include "TestGameData.h"
#include "camera/Camera.h"
#include "manager/GuiManager.h"
#include "messaging/PostMaster.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace guitest
{
// The images the fixture definitions name, each a small solid square.
inline const std::vector<std::string>& FixtureImages()
{
    static const std::vector<std::string> images = {"button",
                                                    "dead",
                                                    "weapon",
                                                    "frame",
                                                    "ap",
                                                    "heart",
                                                    "anim_01",
                                                    "anim_02",
                                                    "top-left",
                                                    "top-middle",
                                                    "top-right",
                                                    "middle-right",
                                                    "middle-left",
                                                    "bot-right",
                                                    "bot-middle",
                                                    "bot-left",
                                                    "c-crosshair",
                                                    "c-idle",
                                                    "c-trap",
                                                    "c-health",
                                                    "c-fire",
                                                    "c-lockpick",
                                                    "c-kick",
                                                    "c-end-scene",
                                                    "c-on-path",
                                                    "c-door",
                                                    "c-interact",
                                                    "c-walk-highlight",
                                                    "c-active-highlight-health",
                                                    "c-hoover-button"};
    return images;
}

class GuiWorld
{
public:
    GuiWorld()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder = std::filesystem::path(TEST_WORK_DIR) /
                                             (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::current_path(TEST_WORK_DIR);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/gui/Data", folder / "Data",
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder);
        // What the render list, the camera, the sound manager and the factories read when they are
        // built.
        const std::string data = std::string(GAME_DIR) + "/Data";
        std::error_code ignored;
        std::filesystem::create_directory_symlink(data + "/Sounds", "Data/Sounds", ignored);
        std::filesystem::create_directory_symlink(data + "/Gui/Font", "Data/Gui/Font", ignored);
        std::filesystem::create_symlink(data + "/camerasettings.xml", "Data/camerasettings.xml", ignored);
        testsupport::LinkFactoryData(GAME_DIR);
        // What a player character reads when it is built: its selection ring and its path marker.
        std::filesystem::create_directories("Data/Animations", ignored);
        std::filesystem::create_directories("Data/Tiles", ignored);
        std::filesystem::create_directory_symlink(data + "/Animations/OnScreenSelect",
                                                  "Data/Animations/OnScreenSelect", ignored);
        std::filesystem::create_directory_symlink(data + "/Tiles/Highlight", "Data/Tiles/Highlight", ignored);
        for (const std::string& image : FixtureImages())
        {
            testsupport::WriteSolidDds("Data/Gui/Img/" + image + ".dds", 4, 4, 0xFF336699u);
        }
        testsupport::WriteBrokenDds("Data/Gui/Img/broken.dds");
        // The default pointer, which the game names with a lower-case "mouse" folder.
        testsupport::WriteSolidDds("Data/Gui/Mouse/cursor.dds", 16, 16, 0xFFEEEEEEu);

        mySoundSystem = RecordingSoundSystem::Install();
        myRecording = std::make_unique<testsupport::RecordingContext>();
        myRenderList = std::make_unique<RenderList>(myRecording->myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myRecording->myPostMaster, Vector2<float>(0.0f, 0.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        mySounds = std::make_unique<SoundManager>();
        GameContext* context = myRecording->myContext.get();
        context->myRenderList = myRenderList.get();
        context->myFrameSync = &myFrameSync;
        context->myCamera = myCamera.get();
        context->mySoundManager = mySounds.get();
    }

    ~GuiWorld()
    {
        // The widgets the GUI manager still holds go before the sound manager and the camera.
        myRecording->myContext->myGuiManager->Clear();
        mySounds.reset();
        myCamera.reset();
        myRenderList.reset();
        myRecording.reset();
        std::filesystem::current_path(TEST_WORK_DIR);
    }

    GuiWorld(const GuiWorld&) = delete;
    GuiWorld& operator=(const GuiWorld&) = delete;

    // The game's own GUI definitions, settings and pictures in place of the fixture's.
    void UseGameGui()
    {
        std::filesystem::remove_all("Data/Gui");
        std::filesystem::create_directory_symlink(std::string(GAME_DIR) + "/Data/Gui", "Data/Gui");
    }

    GameContext* Context() { return myRecording->myContext.get(); }
    PostMaster& Post() { return myRecording->myPostMaster; }
    ConfigSettings& Settings() { return myRecording->mySettings; }
    GrowingArray<RenderObject>& Items() { return myRenderList->myBuffers[myRenderList->myFillIndex]; }
    void ClearItems() { Items().RemoveAll(); }
    void SetFrameTime(float aSeconds) { Context()->myDeltaTime = aSeconds; }

    std::shared_ptr<RecordingSoundSystem> mySoundSystem;
    std::unique_ptr<testsupport::RecordingContext> myRecording;
    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    std::unique_ptr<SoundManager> mySounds;
};

// Keeps every message of the types it is subscribed to, in delivery order.
using MessageLog = testsupport::MessageRecorder;
} // namespace guitest
