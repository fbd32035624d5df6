#pragma once
// What the events-file tests run on: a scene over a 6 x 4 floor with a sound manager in the
// context (the reader loads the sounds and cutscenes the file names), the game's Data linked, and
// events files read from the fixtures or written at test time.
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "loading/EventFileReader.h"
#include "sound/SoundManager.h"

#include <memory>
#include <string>

namespace eventfiletest
{
inline std::string FixturePath()
{
    return std::string(TEST_FIXTURES_DIR) + "/events/events.xml";
}

class EventFileWorld : public scenetest::SceneWorld
{
public:
    EventFileWorld()
    {
        mySounds = std::make_unique<SoundManager>();
        myContext->mySoundManager = mySounds.get();
        Build({"......", "......", "......", "......"});
    }

    ~EventFileWorld()
    {
        myScene.reset();
        myPostMaster.ClearMessages();
        myContext->mySoundManager = nullptr;
    }

    void Load(const std::string& aPath)
    {
        LoadEvents(myContext->myFactoryWrapper->mySceneLoader, myScene.get(), aPath);
    }

    // An events file written below the working directory from the three sections' contents.
    static std::string Write(const std::string& aEvents, const std::string& aEnemySpawners = "",
                             const std::string& aHentaiSpawners = "")
    {
        return tilemaptest::WriteText("scenes/events-test/events.xml",
                                      "<Global><enemy-spawners>" + aEnemySpawners +
                                          "</enemy-spawners><hentai-spawners>" + aHentaiSpawners +
                                          "</hentai-spawners><events>" + aEvents + "</events></Global>");
    }

    std::unique_ptr<SoundManager> mySounds;
};
} // namespace eventfiletest
