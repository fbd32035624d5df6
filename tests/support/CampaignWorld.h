#pragma once
// What a campaign test needs beside the front-end world: the game's Data mirrored into the test's
// own folder by links (everything the test has not written itself, except the campaign's two
// files, which each test writes), the loader's fixture scene as "scenes\loader\", a camera, small
// cutscene files outside Data, and a wait for a worker. Whatever a test writes goes outside Data
// or is written before MirrorGameData, so nothing is ever written through a link into the game.
#include "FrontEndWorld.h"

#include "camera/Camera.h"
#include "containers/Vector2.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport
{
const char* const FIXTURE_SCENE = "scenes\\loader\\";

// Links each entry of aSource missing from aTarget, and goes into folders both have as real
// folders; the campaign's files are never linked.
inline void MirrorFolder(const std::filesystem::path& aSource, const std::filesystem::path& aTarget)
{
    std::filesystem::create_directories(aTarget);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(aSource))
    {
        const std::string name = entry.path().filename().string();
        if (name == "scenes.xml" || name == "load-general-settings.xml")
        {
            continue;
        }
        const std::filesystem::path target = aTarget / name;
        if (!std::filesystem::exists(std::filesystem::symlink_status(target)))
        {
            if (entry.is_directory())
            {
                std::filesystem::create_directory_symlink(entry.path(), target);
            }
            else
            {
                std::filesystem::create_symlink(entry.path(), target);
            }
        }
        else if (entry.is_directory() && !std::filesystem::is_symlink(target))
        {
            MirrorFolder(entry.path(), target);
        }
    }
}

// The game's Data beside what the test wrote, with the game's sound groups in place of the
// front-end world's; the fixture scene; Data\Scenes as a folder of its own.
inline void MirrorGameData()
{
    std::filesystem::remove("Data/Sounds/soundgroups.xml");
    std::filesystem::create_directories("Data/Scenes");
    MirrorFolder(std::filesystem::path(GAME_DIR) / "Data", "Data");
    std::filesystem::remove_all("scenes/loader");
    std::filesystem::create_directories("scenes");
    std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/scenes/loader", "scenes/loader",
                          std::filesystem::copy_options::recursive);
}

// Data\Scenes\scenes.xml with these scene folders and intro cutscene files.
inline void WriteCampaign(const std::vector<std::string>& aScenes, const std::vector<std::string>& aIntros)
{
    std::string xml = "<Global><scenes>";
    for (const std::string& scene : aScenes)
    {
        xml += "<scene><scene id=\"" + scene + "\"/></scene>";
    }
    for (const std::string& intro : aIntros)
    {
        xml += "<intro-cutscene><intro-cutscene cutscene-path=\"" + intro + "\"/></intro-cutscene>";
    }
    FrontEndWorld::WriteText("Data\\Scenes\\scenes.xml", xml + "</scenes></Global>");
}

const char* const LOADING_FRAMES = "frames\\loading_";

// Data\Scenes\load-general-settings.xml: two loading frames drawn at (300, 200).
inline void WriteLoadSettings()
{
    FrontEndWorld::WriteImage(std::string(LOADING_FRAMES) + "01.dds", 8, 8, 0xFF00FF00);
    FrontEndWorld::WriteImage(std::string(LOADING_FRAMES) + "02.dds", 8, 8, 0xFF00FF01);
    FrontEndWorld::WriteText("Data\\Scenes\\load-general-settings.xml",
                             std::string("<Global><Load-General-Settings><loading-animation path=\"") +
                                 LOADING_FRAMES +
                                 "\" fps=\"4\"/><loading-animation-pos x=\"300\" y=\"200\"/>"
                                 "</Load-General-Settings></Global>");
}

// "cutscenes\<aId>.xml": aSeconds long, its own music and one picture, shown throughout; returns
// the file's path. The picture is "cutscenes\<aId>.dds".
inline std::string WriteCutscene(const std::string& aId, float aSeconds)
{
    const std::string picture = FrontEndWorld::WriteImage("cutscenes\\" + aId + ".dds", 4, 4, 0xFF336699);
    const std::string music = FrontEndWorld::WriteSound("cutscenes\\" + aId + ".wav");
    return FrontEndWorld::WriteText(
        "cutscenes\\" + aId + ".xml",
        "<Global><cutscenes><cutscene><cutscene-id id=\"" + aId + "\"/><cutscene-duration s=\"" +
            std::to_string(aSeconds) + "\"/><background-music path=\"" + music +
            "\"/><object><sprite path=\"" + picture +
            "\"/><z-value v=\"1\"/><start-position x=\"10\" y=\"10\"/><end-position x=\"10\" y=\"10\"/>"
            "<start-speed v=\"0\"/><max-speed v=\"0\"/><acceleration v=\"0\"/>"
            "<total-cutscene-time-for-activation v=\"0\"/><total-cutscene-time-for-movement-to-start "
            "v=\"0\"/>"
            "<total-cutscene-time-for-removal v=\"1000\"/></object></cutscene></cutscenes></Global>");
}

// Polls aIsDone as the frames do, for at most two minutes (a sanitizer build loads slowly).
inline bool WaitUntil(const std::function<bool()>& aIsDone)
{
    for (int i = 0; i < 12000 && !aIsDone(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return aIsDone();
}

class CampaignWorld
{
public:
    CampaignWorld() = default;
    ~CampaignWorld()
    {
        // The states go first, while the camera they use still exists.
        while (myWorld.myStack.myTop > 0)
        {
            delete myWorld.myStack.Pop();
        }
        if (myWorld.myContext)
        {
            myWorld.myContext->myCamera = nullptr;
        }
        myCamera.reset();
    }

    // After the test has written its files.
    void Build()
    {
        MirrorGameData();
        myWorld.Build();
        myCamera = std::make_unique<Camera>(myWorld.myPostMaster.get(), Vector2<float>(0.0f, 0.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        myWorld.myContext->myCamera = myCamera.get();
    }

    GameContext* Context() { return myWorld.myContext.get(); }

    FrontEndWorld myWorld;
    std::unique_ptr<Camera> myCamera;
};
} // namespace testsupport
