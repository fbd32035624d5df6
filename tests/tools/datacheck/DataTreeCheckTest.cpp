// The data check on small Data trees written in the test's folder: a sound tree gives no fault
// (letter case resolved as the game does, frame series, folders, sounds that decode, events
// answered by events, spawners, conditions, end-of-scene conditions and the game); each kind of
// fault is named with its file, line, element and attribute; scene folders come from scenes.xml
// in its order and from every folder under Data\Scenes that holds a scene.xml.
#include "DataTreeCheck.h"

#include "SoundSystem.h"
#include "TestDds.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

void Write(const std::string& aPath, const std::string& aText)
{
    fs::create_directories(fs::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

void WriteBytes(const std::string& aPath, const std::vector<uint8_t>& aBytes)
{
    fs::create_directories(fs::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(aBytes.data()), static_cast<std::streamsize>(aBytes.size()));
}

std::string Global(const std::string& aBody)
{
    return "<?xml version=\"1.0\" ?>\n<Global>\n" + aBody + "</Global>\n";
}

class DataTreeCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::remove_all("Data");
        ASSERT_EQ(FMOD_System_Create(&mySound), FMOD_OK);
        ASSERT_EQ(mySound->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
        ASSERT_EQ(mySound->init(8, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
        WriteSoundTree();
    }

    void TearDown() override
    {
        mySound->release();
        fs::remove_all("Data");
    }

    // A tree with one listed scene and every kind of reference, all of them sound.
    static void WriteSoundTree()
    {
        testsupport::WriteSolidDds("Data/Tiles/Grass.dds", 4, 4, 0xFF30A030);
        testsupport::WriteSolidDds("Data/Fire/flame_01.dds", 4, 4, 0xFFFF8000);
        WriteBytes("Data/Sounds/bell.wav", assetgen::MakeWav(std::vector<int16_t>(800, 100), 22050, 1));
        Write("Data/Menu.xml", Global("<background prefix=\"Data\\Fire\\flame_\"/>\n"
                                      "<tile sprite=\"data\\tiles\\grass.DDS\"/>\n"
                                      "<sound path=\"Data\\Sounds\\bell.wav\"/>\n"
                                      "<folder path=\"Data\\Tiles\\\"/><types path=\"Data\\Tiles\"/>\n"
                                      "<note text=\"Database of nothing\"/>\n"
                                      "<filepath-to-save-to path=\"Data\\Tiles\\flag.xml\"/>\n"));
        Write("Data/Scenes/scenes.xml",
              Global("<scenes><scene><scene id=\"Data\\Scenes\\yard\\\"/></scene></scenes>\n"));
        Write("Data/Scenes/yard/scene.xml", Global("<size/>\n"));
        Write("Data/Scenes/yard/objects.xml",
              Global("<object><event-id value=\"keg_blown\"/></object>\n"
                     "<object><event-id value=\"zone_reached\"/></object>\n"));
        Write("Data/Scenes/yard/endconditions.xml",
              Global("<endscene-conditions><endscene-condition><condition id=\"zone_reached\"/>"
                     "</endscene-condition></endscene-conditions>\n"));
        Write(
            "Data/Scenes/yard/events.xml",
            Global(
                "<enemy-spawners><enemy-spawner><event-id "
                "id=\"reinforce\"/></enemy-spawner></enemy-spawners>\n"
                "<events>\n"
                "<play-sound-event><event-id id=\"keg_blown\"/></play-sound-event>\n"
                "<trigger-chain><event-id id=\"start_event\"/>"
                "<event><event-id id=\"reinforce\"/></event></trigger-chain>\n"
                "<camera-event><event-id id=\"start_event\"/><waypoints><waypoint>"
                "<event-id-to-send-on-arrival id=\"\"/><event-id-to-send-before-leaving id=\"damage_boss\"/>"
                "</waypoint></waypoints></camera-event>\n"
                "<conditional-event><event-id-to-send-to id=\"reinforce\"/>"
                "<condition><condition-id id=\"keg_blown\"/></condition></conditional-event>\n"
                "<restart-level><condition><event-id id=\"all_died\"/></condition></restart-level>\n"
                "</events>\n"));
    }

    std::string Run()
    {
        DataTreeCheck check(mySound);
        check.Run();
        mySceneFolders = check.GetSceneFolders();
        return check.Report();
    }

    FMOD::System* mySound = nullptr;
    std::vector<std::string> mySceneFolders;
};

TEST_F(DataTreeCheckTest, ASoundTreeHasNoFault)
{
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(mySceneFolders, std::vector<std::string>{"Data\\Scenes\\yard\\"});
}

TEST_F(DataTreeCheckTest, EachFaultNamesItsFileLineElementAndWhatIsWrong)
{
    struct Case
    {
        const char* myName;
        const char* myFile;
        std::string myText;
        const char* myExpected;
    };
    const Case cases[] = {
        {"missing file", "Data/Gui.xml",
         Global("<image>\n<sprite filepath=\"Data\\Gui\\none.dds\"/></image>\n"),
         "[Data\\Gui.xml], line 4, <sprite filepath>: names the file [Data\\Gui\\none.dds], which is not "
         "there"},
        {"picture that does not decode", "Data/Gui.xml",
         Global("<sprite filepath=\"Data\\Gui\\bad.dds\"/>\n"),
         "[Data\\Gui.xml], line 3, <sprite filepath>: names the file [Data\\Gui\\bad.dds], which does not "
         "decode "
         "as a DDS picture"},
        {"sound that does not decode", "Data/Gui.xml", Global("<click path=\"Data\\Gui\\bad.wav\"/>\n"),
         "[Data\\Gui.xml], line 3, <click path>: names the file [Data\\Gui\\bad.wav], which does not load as "
         "a "
         "sound"},
        {"named file that does not parse", "Data/Gui.xml",
         Global("<index file=\"Data\\Gui\\broken.xml\"/>\n"),
         "[Data\\Gui.xml], line 3, <index file>: names the file [Data\\Gui\\broken.xml], which does not "
         "parse"},
        {"file that does not parse", "Data/Gui/broken.xml", "<Global>\n<open attribute=>\n</Global>\n",
         "[Data\\Gui\\broken.xml], line 3: does not parse: Error reading end tag."},
        {"root that is not Global", "Data/Other.xml", "<Root>\n</Root>\n",
         "[Data\\Other.xml], line 1, <Root>: the root element is not \"Global\""},
        {"missing folder", "Data/Gui.xml", Global("<folder path=\"Data\\Nowhere\\\"/>\n"),
         "[Data\\Gui.xml], line 3, <folder path>: names the folder [Data\\Nowhere\\], which is not there"},
        {"frame series without its first frame", "Data/Gui.xml",
         Global("<anim prefix=\"Data\\Fire\\smoke_\"/>\n"),
         "[Data\\Gui.xml], line 3, <anim prefix>: names [Data\\Fire\\smoke_], which is neither a file nor a "
         "folder, and as frames its first frame [Data\\Fire\\smoke_01.dds] is not there"},
        {"file written into a folder that is not there", "Data/Gui.xml",
         Global("<save>\n<filepath-to-save-to path=\"Data\\Flags\\gate.xml\"/></save>\n"),
         "[Data\\Gui.xml], line 4, <filepath-to-save-to path>: writes [Data\\Flags\\gate.xml], whose folder "
         "[Data\\Flags] is not there"},
        {"listed scene folder without its map", "Data/Scenes/scenes.xml",
         Global("<scenes><scene><scene id=\"Data\\Scenes\\yard\\\"/></scene>\n"
                "<scene><scene id=\"Data\\Scenes\\Cutscenes\\\"/></scene></scenes>\n"),
         "[Data\\Scenes\\scenes.xml], line 4, <scene id>: lists the scene folder "
         "[Data\\Scenes\\Cutscenes\\], "
         "which has no scene.xml"},
        {"raised id nobody answers", "Data/Scenes/yard/objects.xml",
         Global("<object><event-id value=\"keg_blown\"/></object>\n<object><event-id "
                "value=\"keg_blwon\"/></object>\n"),
         "[Data\\Scenes\\yard\\objects.xml], line 4, <event-id value>: raises the event id [keg_blwon], "
         "which no "
         "event, spawner, condition or end-of-scene condition of the scene answers"},
        {"condition waiting for an id nobody raises", "Data/Scenes/yard/endconditions.xml",
         Global(
             "<endscene-conditions><endscene-condition><condition id=\"zone_reached\"/></endscene-condition>"
             "</endscene-conditions>\n<conditional-event><event-id-to-send-to id=\"reinforce\"/>\n"
             "<condition><condition-id id=\"door_kicked\"/></condition></conditional-event>\n"),
         "[Data\\Scenes\\yard\\endconditions.xml], line 5, <condition-id id>: waits for the event id "
         "[door_kicked], "
         "which nothing in the scene or the game itself ever raises"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myName);
        WriteSoundTree();
        Write("Data/Gui/bad.wav", "RIFF but no sound");
        testsupport::WriteBrokenDds("Data/Gui/bad.dds");
        Write("Data/Gui/broken.xml", Global("<open>\n"));
        Write(entry.myFile, entry.myText);
        const std::string report = Run();
        EXPECT_NE(report.find(entry.myExpected), std::string::npos) << report;
        fs::remove_all("Data");
    }
}

TEST_F(DataTreeCheckTest, SceneFoldersComeFromTheListAndFromEveryFolderWithAMap)
{
    Write("Data/Scenes/scenes.xml", Global("<scenes><scene><scene id=\"Data\\Scenes\\yard\\\"/></scene>"
                                           "<scene><scene id=\"Data\\Scenes\\Mill\\\"/></scene></scenes>\n"));
    Write("Data/Scenes/mill/scene.xml", Global(""));
    Write("Data/Scenes/attic/scene.xml", Global(""));
    Write("Data/Scenes/attic/events.xml",
          Global(
              "<events><trigger-chain><event-id id=\"start_event\"/><event><event-id id=\"nowhere\"/></event>"
              "</trigger-chain></events>\n"));
    Write("Data/Scenes/Cutscenes/intro.xml", Global(""));
    const std::string report = Run();
    // The list's own spelling is kept; a folder found twice is one scene.
    EXPECT_EQ(mySceneFolders, (std::vector<std::string>{"Data\\Scenes\\yard\\", "Data\\Scenes\\Mill\\",
                                                        "Data\\Scenes\\attic\\"}));
    EXPECT_NE(report.find(
                  "[Data\\Scenes\\attic\\events.xml], line 3, <event-id id>: raises the event id [nowhere]"),
              std::string::npos)
        << report;
}

TEST_F(DataTreeCheckTest, ATreeWithoutDataIsOneFault)
{
    fs::remove_all("Data");
    EXPECT_EQ(Run(), "[Data]: there is no Data folder in the game folder\n");
}
} // namespace
