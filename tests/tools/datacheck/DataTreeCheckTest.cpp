// The data check over a small game folder of the test's own: the game's start-up files, art and
// sounds linked from the built game folder, one small scene (the loader's fixture) as the whole
// campaign, and one intro cutscene. Every fault is made by changing one file of it, a copy, never
// the linked original. What the game refuses is an error in the game's own words under the read
// that met it, what it warns about a warning, and a folder the game loads gives nothing at all.
#include "DataTreeCheck.h"

#include "FatalError.h"
#include "TestFiles.h"
#include "Warning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Relative to TEST_WORK_DIR. SetUp deletes and rebuilds it, and the tests run with it as the
// working directory.
const char* const FOLDER = "game";
// The name under which the check reports what it meets while reading the yard. Tests build the
// head of a fault from it, as in "error reading " + YARD + ": ", so it has to match the check's
// own wording to the letter, backslashes included.
const char* const YARD = "the scene folder [Data\\Scenes\\yard\\]";
const char* const START_UP_READ = "the start-up";
// A sound of the test's own, which only the yard's script loads.
const char* const BELL = "Data\\Sounds\\yard\\bell.wav";

std::string Global(const std::string& aBody)
{
    return "<?xml version=\"1.0\" ?>\n<Global>\n" + aBody + "</Global>\n";
}

// Makes aPath a file of the test's own: every folder on the way that is a link into the game
// folder becomes a folder of links to what that one holds, and a link at aPath itself goes, so
// that writing there never reaches the game folder.
void OwnPath(const fs::path& aPath)
{
    // Walks down from the working directory one folder at a time, since a link can only be opened
    // up once its parent is a real folder. For Data/Gui/Button/End-Turn.xml, Data is real already,
    // Data/Gui is a link and becomes a folder of links, then the new link Data/Gui/Button does,
    // and last the link End-Turn.xml is removed.
    fs::path walked;
    for (const fs::path& part : aPath.parent_path())
    {
        walked /= part;
        if (fs::is_symlink(walked))
        {
            // The target has to be read before the link is removed. Removing a link leaves what it
            // points to alone, so the game folder keeps its files.
            const fs::path target = fs::read_symlink(walked);
            fs::remove(walked);
            fs::create_directory(walked);
            for (const fs::directory_entry& entry : fs::directory_iterator(target))
            {
                // The siblings of aPath stay links, so the rest of the folder still reads as the
                // game's.
                fs::create_symlink(entry.path(), walked / entry.path().filename());
            }
        }
    }
    // Makes folders that neither the test nor the game folder has yet, such as Data/Scenes/attic.
    fs::create_directories(aPath.parent_path());
    // Opening a link for writing would truncate the file it points to, so the link goes first.
    // When nothing is at aPath, remove does nothing; when a test's own file is there, it is
    // replaced.
    fs::remove(aPath);
}

// Binary, because the texts include half a picture, a sound and UTF-16, whose bytes must arrive
// unchanged. The temporary stream closes at the end of its statement, so the file is complete
// before the check reads it.
void Write(const fs::path& aPath, const std::string& aText)
{
    OwnPath(aPath);
    std::ofstream(aPath, std::ios::binary) << aText;
}

// The file with its first aFrom replaced by aTo; the test's premise fails when aFrom is not there.
void Replace(const fs::path& aPath, const std::string& aFrom, const std::string& aTo)
{
    std::string text = testsupport::ReadFile(aPath.string());
    const size_t at = text.find(aFrom);
    // ASSERT leaves Replace but not the test that called it, which goes on with the file
    // unchanged.
    ASSERT_NE(at, std::string::npos) << aFrom << " is not in " << aPath;
    // One place is changed even when aFrom occurs again, so a case has to pick text whose first
    // occurrence is the one it means.
    text.replace(at, aFrom.size(), aTo);
    Write(aPath, text);
}

// The fault of aReport that starts with aHead, with its further lines; empty when there is none.
std::string FaultOf(const std::string& aReport, const std::string& aHead)
{
    // aHead is found anywhere in the report, not just at the start of a line, so callers pass the
    // kind, the read and the colon together.
    const size_t start = aReport.find(aHead);
    if (start == std::string::npos)
    {
        return std::string();
    }
    size_t end = aReport.find('\n', start);
    // Lines that belong to a fault are indented by four spaces; the first line without them starts
    // the next fault. After a newline that ends the report, end + 1 equals the size, which compare
    // accepts and treats as empty text, so the loop stops there.
    while (end != std::string::npos && aReport.compare(end + 1, 4, "    ") == 0)
    {
        end = aReport.find('\n', end + 1);
    }
    // When no newline follows, end is npos and the count is still larger than what is left, so
    // substr runs to the end of the report.
    return aReport.substr(start, end - start);
}

// Each test gets a faultless game folder as its working directory and spoils it through Write,
// Replace or OwnPath. The table tests call SetUp again for each case, so one case's fault does not
// reach the next; SetUp therefore has to work from inside the folder of the case before.
class DataTreeCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Leaves the folder of the case before, so that the relative FOLDER means the same place
        // each time. As the working directory changes, TEST_WORK_DIR, GAME_DIR and
        // TEST_FIXTURES_DIR have to be absolute paths.
        fs::current_path(TEST_WORK_DIR);
        // remove_all deletes links without following them, so clearing this tree leaves the game
        // folder whole.
        fs::remove_all(FOLDER);
        fs::create_directories(fs::path(FOLDER) / "Data" / "Scenes");
        fs::current_path(FOLDER);
        const fs::path game(GAME_DIR);
        fs::copy_file(game / "Config.xml", "Config.xml");
        // Everything in Data is linked as it is except Scenes, which is put together below from
        // chosen pieces, as the game's own scenes must not be part of this campaign.
        for (const fs::directory_entry& entry : fs::directory_iterator(game / "Data"))
        {
            if (entry.path().filename() != "Scenes")
            {
                fs::create_symlink(entry.path(), "Data" / entry.path().filename());
            }
        }
        const fs::path scenes = game / "Data" / "Scenes";
        for (const char* file : {"GlobalCharacterData.xml", "editor.xml", "load-general-settings.xml"})
        {
            fs::create_symlink(scenes / file, fs::path("Data/Scenes") / file);
        }
        // What every scene reads of the boss's folder, without its map: it is no scene here.
        fs::create_directories("Data/Scenes/scene_boss");
        fs::create_symlink(scenes / "scene_boss" / "SmallTentacleHandler.xml",
                           "Data/Scenes/scene_boss/SmallTentacleHandler.xml");
        // Two cutscene files, the intro and the credits, with every cutscene's pictures.
        fs::create_directories("Data/Scenes/Cutscenes");
        for (const fs::directory_entry& entry : fs::directory_iterator(scenes / "Cutscenes"))
        {
            const fs::path name = entry.path().filename();
            if (entry.is_directory() || name == "FarmsteadIntro.xml" || name == "Credits.xml")
            {
                fs::create_symlink(entry.path(), "Data/Scenes/Cutscenes" / name);
            }
        }
        // A copy, not links: these files can be changed without touching the fixture. Without the
        // recursive option, copy takes the files of the fixture folder but not those of folders
        // inside it.
        fs::copy(fs::path(TEST_FIXTURES_DIR) / "scenes" / "loader", "Data/Scenes/yard");
        // The fixture's door says "True" for the loader's own test of that warning; here the scene
        // must load without a word.
        Replace("Data/Scenes/yard/objects.xml", "<locked value=\"True\"/>", "<locked value=\"true\"/>");
        // The bytes are those of a sound the game has, so the bell decodes until a case spoils it.
        // The path is BELL with forward slashes: the data files name it with backslashes, the test
        // reaches it through the file system.
        Write("Data/Sounds/yard/bell.wav",
              testsupport::ReadFile(std::string(GAME_DIR) + "/Data/Sounds/boss/boss_hurt_02.wav"));
        // Its lantern and the objective's barrel raise ids when they break that the loader's own
        // tests do not answer, and nothing raises its end condition "still_saved"; here the script
        // answers them and the lantern going out wins the scene, as a designer's would.
        Replace("Data/Scenes/yard/events.xml", "<events/>",
                "<events><play-sound-event><event-id id=\"lantern_out\"/><sound path=\"" + std::string(BELL) +
                    "\"/></play-sound-event><play-sound-event><event-id id=\"barrel_gone\"/><sound path=\"" +
                    BELL +
                    "\"/></play-sound-event><trigger-chain><event-id id=\"lantern_out\"/><event><event-id "
                    "id=\"still_saved\"/><action action=\"toggle\"/></event></trigger-chain></events>");
        // Its objectives name a map picture of the loader's own fixtures, which the game folder has
        // not; here it is one the game has.
        Replace("Data/Scenes/yard/objectives.xml", "Data\\Gui\\map_two.dds",
                "Data\\Gui\\Objectives\\Panel.dds");
        Write("Data/Scenes/scenes.xml",
              Global("<scenes><scene><scene id=\"Data\\Scenes\\yard\\\"/></scene>\n"
                     "<intro-cutscene><intro-cutscene "
                     "cutscene-path=\"Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml\"/>"
                     "</intro-cutscene></scenes>\n"));
    }

    void TearDown() override
    {
        fs::current_path(TEST_WORK_DIR);
        fs::remove_all(FOLDER);
    }

    std::string Run()
    {
        myCheck.Run();
        return myCheck.Report();
    }

    // One object serves all cases of a table test, and the counts expected after each Run are for
    // that case alone, so Run has to begin with an empty list of faults.
    DataTreeCheck myCheck;
};

TEST_F(DataTreeCheckTest, AFolderTheGameLoadsHasNoFaultThoughAnObjectWithAnEventIdAndNoActionRaisesNothing)
{
    // The premise: a destroyable object with an event id and no event action, which raises nothing
    // when it breaks, so that no event need answer its id.
    const std::string objects = testsupport::ReadFile("Data/Scenes/yard/objects.xml");
    // The object ends right after its event id, so it has no event-action element.
    ASSERT_NE(objects.find("<event-id value=\"crate_gone\"/></object>"), std::string::npos);
    ASSERT_EQ(testsupport::ReadFile("Data/Scenes/yard/events.xml").find("crate_gone"), std::string::npos);

    // SetUp's folder has to be silent: the other tests expect an exact number of faults, and a
    // stray one here would upset their counts.
    EXPECT_EQ(Run(), "");
    EXPECT_FALSE(myCheck.HasErrors());
    // scene_boss and Cutscenes lie in Data/Scenes as well but have no scene.xml, so neither counts
    // as a scene.
    EXPECT_EQ(myCheck.GetSceneFolders(), std::vector<std::string>{"Data\\Scenes\\yard\\"});
}

// Each case spoils one file, and the report must hold one error, under the named read, with the
// given text. The errors are compared in the game's wording and so follow any change of it.
TEST_F(DataTreeCheckTest, WhatTheGameRefusesIsAnErrorInTheGamesWordsUnderTheReadThatMetIt)
{
    struct Case
    {
        const char* myName;
        const char* myFile;
        // The first myFrom in the file becomes myTo; no myFrom: the file becomes myTo.
        const char* myFrom;
        // A string with a length, because the truncated picture holds binary data that may contain
        // zero bytes.
        std::string myTo;
        std::string myRead;
        // What the game's text says of the fault.
        const char* myText;
    };
    const std::string frame =
        testsupport::ReadFile(std::string(GAME_DIR) + "/Data/Animations/Fire/campfire_02.dds");
    // Three kinds of edit occur: a value put out of range or misspelt, new script put in after
    // <events>, and whole contents replaced where myFrom is null. Row 40 is off a grid that is 5
    // rows high; the grid case, which sets the 6 columns to 0, shows the size in its message, 0 x
    // 5.
    const Case cases[] = {
        {"an enemy off the grid", "Data/Scenes/yard/enemies.xml", "row=\"4\" col=\"5\"",
         "row=\"40\" col=\"5\"", YARD,
         "Tile position row 40, col 5 of [position] in [enemy] in [Data\\Scenes\\yard\\enemies.xml] is off "
         "the map"},
        {"an unknown object type", "Data/Scenes/yard/objects.xml", "crate_stack", "crate_stak", YARD,
         "Tried to create an unkown object type [crate_stak]"},
        {"an unknown enemy type", "Data/Scenes/yard/enemies.xml", "revenuer", "revenoor", YARD,
         "Tried to create an unknown enemy type: revenoor"},
        {"an unknown ability", "Data/Scenes/yard/characters.xml", "id=\"Kick\"", "id=\"Kik\"", YARD, "[Kik]"},
        {"a truncated frame of an animation", "Data/Animations/Fire/campfire_02.dds", nullptr,
         frame.substr(0, frame.size() / 2), YARD,
         "Could not load animation frame [Data\\Animations\\Fire\\campfire_02.dds]"},
        {"a sound that does not decode", "Data/Sounds/yard/bell.wav", nullptr, "not a sound", YARD,
         "Named by attribute [path] of [sound] in [play-sound-event] in [Data\\Scenes\\yard\\events.xml], "
         "line 5"},
        {"a map no tile wide", "Data/Scenes/yard/scene.xml", "cols=\"6\"", "cols=\"0\"", YARD,
         "The grid and tile sizes in [size] must be at least 1, got 0 x 5 tiles"},
        {"a chain that raises its own id", "Data/Scenes/yard/events.xml", "<events>",
         "<events><trigger-chain><event-id id=\"start_event\"/>"
         "<event><event-id id=\"start_event\"/><action action=\"toggle\"/></event></trigger-chain>",
         YARD, "A TriggerChain raises its own event id [start_event]: the script would loop for ever"},
        {"a flag file that is not there", "Data/Scenes/yard/events.xml", "<events>",
         "<events><save-to-file-event><event-id id=\"start_event\"/>"
         "<filepath-to-save-to path=\"Data\\Scenes\\yard\\gate.xml\"/><tag-to-save tag=\"data-tag\"/>"
         "<attribute-to-save value=\"1\"/></save-to-file-event>",
         YARD, "Could not open file [Data\\Scenes\\yard\\gate.xml]"},
        {"a scene file that does not parse", "Data/Scenes/yard/camera.xml", "</Global>", "<camera-data>",
         YARD, "Could not open file [Data\\Scenes\\yard\\camera.xml]"},
        {"a missing element", "Data/Scenes/yard/general.xml", "BackgroundMusic", "Music", YARD,
         "Could not find attribute [BackgroundMusic] in [sounds] in [Data\\Scenes\\yard\\general.xml]"},
        {"a listed scene folder that is not there", "Data/Scenes/scenes.xml", "yard", "barn",
         "the campaign [Data\\Scenes\\scenes.xml] with its first scene",
         "The scene folder [Data\\Scenes\\barn\\] of attribute [id] of [scene] in [scenes] in "
         "[Data\\Scenes\\scenes.xml] does not exist"},
        {"an empty cutscene file", "Data/Scenes/Cutscenes/FarmsteadIntro.xml", nullptr, "",
         "the cutscene file [Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml]",
         "Could not open file [Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml]"},
        {"a colour that is none of the nine", "Data/Gui/Text/Damage-Scrolling.xml", "<color-type value=\"",
         "<color-type value=\"9", "the GUI definitions", "Bad value [9"},
        {"a main menu that does not parse", "Data/Menu/Menu.xml", nullptr, "<Global>", "the main menu",
         "Could not open file [Data\\Menu\\Menu.xml]"},
        {"an editor without its mass-placement block", "Data/Scenes/editor.xml", "mass-create", "mass-made",
         "the tile editor's palettes [Data\\scenes\\editor.xml]", "mass-create"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myName);
        // gtest has called SetUp once already; calling it again gives this case a fresh folder and
        // returns to it as the working directory.
        SetUp();
        // A null myFrom stands for replacing the whole file, which Replace cannot do since it
        // needs text to find.
        if (entry.myFrom == nullptr)
        {
            Write(entry.myFile, entry.myTo);
        }
        else
        {
            Replace(entry.myFile, entry.myFrom, entry.myTo);
        }
        const std::string report = Run();
        // The one fault, though other reads meet it too (the campaign loads its first scene); a
        // picture or a sound that does not decode is the engine's warning as well, said before the
        // game stops.
        const std::string file = entry.myFile;
        const bool isPicture = file.find(".dds") != std::string::npos;
        const bool isSound = file.find(".wav") != std::string::npos;
        // A spoilt .dds or .wav gives two faults, the engine's warning and the game's error; the
        // other cases give one.
        EXPECT_EQ(myCheck.GetFaults().size(), isPicture || isSound ? 2u : 1u) << report;
        if (isPicture || isSound)
        {
            std::string path = file;
            std::replace(path.begin(), path.end(), '/', '\\');
            EXPECT_NE(report.find("warning reading " + entry.myRead +
                                  (isPicture ? ": picture: Could not load the picture [" + path + "]"
                                             : ": sound: Could not decode the sound [" + path + "]")),
                      std::string::npos)
                << report;
        }
        EXPECT_TRUE(myCheck.HasErrors()) << report;
        // The text is looked for inside the fault with this head alone. When the read reported no
        // error, FaultOf gives an empty string and the search fails.
        EXPECT_NE(FaultOf(report, "error reading " + entry.myRead + ": ").find(entry.myText),
                  std::string::npos)
            << report;
    }
}

// The game would load all of these folders, so no error may appear, and each has exactly one
// warning. A case therefore has to break one rule without brushing against another.
TEST_F(DataTreeCheckTest, WhatADesignerWantsToHearBeforePlayingIsOneWarningOfItsKindNamingTheFile)
{
    struct Case
    {
        const char* myName;
        const char* myFile;
        const char* myFrom;
        std::string myTo;
        std::string myRead;
        // What the warning says, after the read.
        std::string myText;
    };
    const std::string squad = testsupport::ReadFile("Data/Scenes/yard/characters.xml");
    const size_t first = squad.find("<character>");
    // Takes the first character element whole; 12 is the length of </character>. Added to the
    // three members in the file, it becomes the fourth.
    std::string member = squad.substr(first, squad.find("</character>") + 12 - first);
    const std::string tile = "<position row=\"0\" col=\"0\"/>";
    // The copy moves from tile (0, 0) to (1, 1). Left where it was, it would share a tile with the
    // first member and add a second warning.
    member.replace(member.find(tile), tile.size(), "<position row=\"1\" col=\"1\"/>");
    const std::string script = "the script of [Data\\Scenes\\yard\\]";
    const std::string placing = "the placing of [Data\\Scenes\\yard\\]";
    // Line numbers in the expected texts are those of the fixture after the edit, so a line added
    // to or taken from a fixture has to be followed here. In the last case the button is 68 x 24
    // pixels at (1872, 704): 704 + 24 is within 768, but 1872 is past the width of 1024.
    const Case cases[] = {
        {"an object that raises an id nothing waits for", "Data/Scenes/yard/objects.xml",
         "<event-id value=\"crate_gone\"/></object>",
         "<event-id value=\"crate_gone\"/><event-action value=\"toggle\"/></object>", script,
         "script: attribute [value] of [event-id] in [object] in [Data\\Scenes\\yard\\objects.xml], line "
         "16 raises the event id [crate_gone], which nothing in the scene waits for"},
        {"an event that waits for an id nothing raises", "Data/Scenes/yard/events.xml", "<events>",
         "<events><play-sound-event><event-id id=\"bell\"/><sound path=\"Data\\Sounds\\ljud\\pling.mp3\"/>"
         "</play-sound-event>",
         script,
         "script: attribute [id] of [event-id] in [play-sound-event] in [Data\\Scenes\\yard\\events.xml], "
         "line "},
        {"two objects on one tile", "Data/Scenes/yard/objects.xml",
         "<type name=\"crate_stack\"/><position row=\"3\" col=\"1\"/>",
         "<type name=\"crate_stack\"/><position row=\"2\" col=\"0\"/>", placing,
         "scene: [object] in [normal-objects] in [Data\\Scenes\\yard\\objects.xml], line 10 places an object "
         "on "
         "the tile (row 2, col 0) where [object] in [pickup-objects] in [Data\\Scenes\\yard\\objects.xml], "
         "line 7 places an object"},
        {"a fourth member of the squad", "Data/Scenes/yard/characters.xml", "    </player-characters>",
         member + "\n    </player-characters>", YARD,
         "scene: [Data\\Scenes\\yard\\characters.xml] holds more than 3 [character] elements: "
         "character 4 and those after it play, but the HUD shows only the first 3"},
        {"two characters on one tile", "Data/Scenes/yard/characters.xml", "<position row=\"0\" col=\"1\"/>",
         "<position row=\"0\" col=\"0\"/>", placing,
         "places a player character on the tile (row 0, col 0) where [character] in [player-characters] in "
         "[Data\\Scenes\\yard\\characters.xml], line 3 places a player character"},
        {"an enemy on a character's tile", "Data/Scenes/yard/enemies.xml", "row=\"4\" col=\"5\"",
         "row=\"1\" col=\"0\"", placing,
         "[enemy] in [enemies] in [Data\\Scenes\\yard\\enemies.xml], line 3 places an enemy on the tile (row "
         "1, col 0) where [character]"},
        {"an end-turn button off the screen", "Data/Gui/Button/End-Turn.xml", "x=\"872\"", "x=\"1872\"",
         "the widget boxes",
         "gui: [base-position] in [End-Turn] in [Data\\Gui\\Button\\End-Turn.xml], line 6 puts the widget "
         "[End-Turn] at (1872, 704) with a box of 68 x 24, which does not lie on the screen of 1024 x 768 "
         "pixels that Config.xml sets"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myName);
        SetUp();
        Replace(entry.myFile, entry.myFrom, entry.myTo);
        const std::string report = Run();
        EXPECT_FALSE(myCheck.HasErrors()) << report;
        EXPECT_EQ(myCheck.GetFaults().size(), 1u) << report;
        EXPECT_NE(FaultOf(report, "warning reading " + entry.myRead + ": ").find(entry.myText),
                  std::string::npos)
            << report;
    }

    // A frame past a missing one: the fire's series gets a frame that the game never reaches.
    SetUp();
    const std::string frame =
        testsupport::ReadFile(std::string(GAME_DIR) + "/Data/Animations/Fire/campfire_02.dds");
    // The fire has frames 01 to 08. Adding 12 leaves 09 missing, so the animation ends at frame 8
    // and 12 is out of its reach.
    Write("Data/Animations/Fire/campfire_12.dds", frame);
    const std::string report = Run();
    EXPECT_EQ(myCheck.GetFaults().size(), 1u) << report;
    EXPECT_EQ(
        FaultOf(report, "warning reading the frame series: "),
        "warning reading the frame series: animation: The frames [Data\\Animations\\Fire\\campfire_01.dds] "
        "and "
        "on miss [Data\\Animations\\Fire\\campfire_09.dds], so an animation of them stops at frame 8 and "
        "never shows [Data\\Animations\\Fire\\campfire_12.dds] or the frames after it")
        << report;
}

// What plays without a word and leaves a scene broken or odd: a number read up to text after it,
// things put where they cannot stand, ids and words that nothing answers, goals that can never be
// met, texts the game draws wrong, definitions made twice. Each is its one warning.
TEST_F(DataTreeCheckTest, WhatPlaysInSilenceButLeavesASceneBrokenIsOneWarningNamingTheFile)
{
    struct Edit
    {
        const char* myFile;
        std::string myFrom;
        std::string myTo;
    };
    struct Case
    {
        const char* myName;
        // Made in order, each on the result of the one before: the scene listed twice changes
        // scenes.xml two times. The spawner case needs two files, one to make tile (2, 2)
        // unwalkable and one to put a spawner's enemy on it.
        std::vector<Edit> myEdits;
        std::string myRead;
        // What the warning says, after the read.
        std::string myText;
    };
    const std::string campaign = "the campaign [Data\\Scenes\\scenes.xml] with its first scene";
    const std::string script = "the script of [Data\\Scenes\\yard\\]";
    const std::string placing = "the placing of [Data\\Scenes\\yard\\]";
    const std::string goals = "the goals of [Data\\Scenes\\yard\\]";
    const std::string objectives = "the objective texts of [Data\\Scenes\\yard\\]";
    const std::string enemies = testsupport::ReadFile("Data/enemytypes.xml");
    const size_t enemy = enemies.find("<enemy>");
    const std::string objects = testsupport::ReadFile("Data/objecttypes.xml");
    // The search begins at <normal-objects>, because the duplicate is put back into that section.
    const size_t object = objects.find("<object>", objects.find("<normal-objects>"));
    std::string lament;
    for (int i = 0; i < 6; ++i)
    {
        // Six times 51 characters makes a text of 306, too long for the window it is drawn across.
        lament += "The squad fell in the yard, and the still ran dry. ";
    }
    // The second listing of the scene gets an intro entry of its own, so the list keeps one intro
    // for each scene.
    const std::string intro =
        "<intro-cutscene cutscene-path=\"Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml\"/>";
    // Some values are chosen so that just one rule breaks. Column 5.9 is read as 5, the column the
    // enemy had before, so it stays on its tile. The zone starts at x = 5, y = 4, the last tile of
    // a grid 6 wide and 5 high, so one tile of it lies on the map, too few for three members. In
    // "%gHeld on 100%" the last '%' is character 14, counted from 1. A type is defined twice by
    // cutting out its element, with 8 for the length of </enemy> and 9 for </object>, and adding
    // it before the section's closing tag.
    const Case cases[] = {
        {"a column with a fraction",
         {{"Data/Scenes/yard/enemies.xml", "row=\"4\" col=\"5\"", "row=\"4\" col=\"5.9\""}},
         YARD,
         "data: The value [5.9] of attribute [col] of [position] in [enemy] in "
         "[Data\\Scenes\\yard\\enemies.xml] has text after its number: it is read as 5. At "
         "[Data\\Scenes\\yard\\enemies.xml], line 3"},
        {"two enemies on one tile",
         {{"Data/Scenes/yard/enemies.xml", "row=\"4\" col=\"4\"", "row=\"4\" col=\"5\""}},
         placing,
         "scene: [enemy] in [enemies] in [Data\\Scenes\\yard\\enemies.xml], line 4 places an enemy on the "
         "tile "
         "(row 4, col 5) where [enemy] in [enemies] in [Data\\Scenes\\yard\\enemies.xml], line 3 places an "
         "enemy"},
        {"an enemy on an object's tile",
         {{"Data/Scenes/yard/enemies.xml", "row=\"4\" col=\"4\"", "row=\"2\" col=\"5\""}},
         placing,
         "scene: [enemy] in [enemies] in [Data\\Scenes\\yard\\enemies.xml], line 4 places an enemy on the "
         "tile "
         "(row 2, col 5) where [object] in [destroyable-objects] in [Data\\Scenes\\yard\\objects.xml], line "
         "16 "
         "places an object"},
        {"a member of the squad on a tile that cannot be walked",
         {{"Data/Scenes/yard/scene.xml", "<tile-type type=\"walkable\"/>",
           "<tile-type type=\"not_walkable\"/>"}},
         placing,
         "scene: [character] in [player-characters] in [Data\\Scenes\\yard\\characters.xml], line 3 places a "
         "player character on the tile (row 0, col 0), which [tile] in [tiles] in "
         "[Data\\Scenes\\yard\\scene.xml], line 2 makes [not_walkable]: a tile that cannot be walked"},
        {"a spawner's enemy on a tile that cannot be walked",
         {{"Data/Scenes/yard/scene.xml",
           "<position col=\"2\" row=\"2\"/><sprite "
           "filepath=\"Data\\Tiles\\Floor\\grass.dds\"/><sprite-offsets "
           "x=\"0\" y=\"0\"/><z-value z=\"64\"/><tile-type type=\"walkable\"/>",
           "<position col=\"2\" row=\"2\"/><sprite "
           "filepath=\"Data\\Tiles\\Floor\\grass.dds\"/><sprite-offsets "
           "x=\"0\" y=\"0\"/><z-value z=\"64\"/><tile-type type=\"not_walkable\"/>"},
          {"Data/Scenes/yard/events.xml", "<enemy-spawners/>",
           "<enemy-spawners><enemy-spawner><spawn-ratio per-round=\"1\"/><event-id "
           "id=\"start_event\"/><enemy>"
           "<position row=\"2\" col=\"2\"/><id "
           "type=\"revenuer\"/></enemy></enemy-spawner></enemy-spawners>"}},
         placing,
         "scene: [enemy] in [enemy-spawner] in [Data\\Scenes\\yard\\events.xml], line 3 places an enemy on "
         "the "
         "tile (row 2, col 2), which [tile] in [tiles] in [Data\\Scenes\\yard\\scene.xml], line 16 makes "
         "[not_walkable]: a tile that cannot be walked"},
        {"an end condition that nothing raises",
         {{"Data/Scenes/yard/endconditions.xml", "<condition id=\"still_saved\"/></endscene-condition>",
           "<condition id=\"still_saved\"/></endscene-condition><endscene-condition><condition "
           "id=\"barn_burnt\"/></endscene-condition>"}},
         script,
         "script: attribute [id] of [condition] in [endscene-condition] in "
         "[Data\\Scenes\\yard\\endconditions.xml], line 5 names the end-of-scene condition [barn_burnt], "
         "which "
         "nothing in the scene raises"},
        {"a turn limit the rounds never reach",
         {{"Data/Scenes/yard/endconditions.xml", "turns=\"12\"", "turns=\"0\""}},
         goals,
         "scene: attribute [turns] of [condition] in [endscene-condition] in "
         "[Data\\Scenes\\yard\\endconditions.xml], line 3 gives the condition [turns_passed] the round [0], "
         "which the round count never equals (it counts from 1): the scene can never be won"},
        {"a zone mostly off the grid",
         {{"Data/Scenes/yard/endconditions.xml", "x=\"3\" y=\"3\"", "x=\"5\" y=\"4\""}},
         goals,
         "scene: [condition] in [endscene-condition] in [Data\\Scenes\\yard\\endconditions.xml], line 4 "
         "gives "
         "the condition [alive_charactes_in_zone] a zone that holds 1 tile of the map that can be walked, "
         "fewer "
         "than the squad's 3 members: the scene can never be won"},
        {"an objective id that no objective has",
         {{"Data/Scenes/yard/events.xml", "<events>",
           "<events><objective-progress><event-id id=\"lantern_out\"/><objective-id id=\"guard_the_barel\"/>"
           "</objective-progress>"}},
         goals,
         "scene: attribute [id] of [objective-id] in [objective-progress] in "
         "[Data\\Scenes\\yard\\events.xml], "
         "line 5 names the objective id [guard_the_barel], which no objective of "
         "[Data\\Scenes\\yard\\objectives.xml] has"},
        {"an action word that nothing answers to",
         {{"Data/Scenes/yard/events.xml", "<events>",
           "<events><objective-progress><event-id id=\"barrel_hit\"/><objective-id id=\"guard_the_barrel\"/>"
           "</objective-progress><trigger-chain><event-id id=\"lantern_out\"/><event><event-id "
           "id=\"barrel_hit\"/><action action=\"suceed\"/></event></trigger-chain>"}},
         script,
         "script: attribute [action] of [action] in [event] in [Data\\Scenes\\yard\\events.xml], line 5 "
         "raises "
         "the event id [barrel_hit] with the action [suceed], which nothing waiting for that id answers to: "
         "it "
         "answers to \"fail\", \"succeed\" alone"},
        {"a word-picking event on an id the game raises with another word",
         {{"Data/Scenes/yard/events.xml", "<events>",
           "<events><objective-progress><event-id id=\"start_event\"/><objective-id id=\"hold_on\"/>"
           "</objective-progress>"}},
         script,
         "script: attribute [id] of [event-id] in [objective-progress] in [Data\\Scenes\\yard\\events.xml], "
         "line "
         "5 waits for the event id [start_event], which the game raises with the action [toggle] alone, and "
         "answers to \"fail\", \"succeed\" alone"},
        {"an enemy type defined twice",
         {{"Data/enemytypes.xml", "</enemies>",
           enemies.substr(enemy, enemies.find("</enemy>", enemy) + 8 - enemy) + "\n</enemies>"}},
         START_UP_READ,
         "] of [enemy] in [enemies] in [Data\\enemytypes.xml], line "},
        {"an object type defined twice",
         {{"Data/objecttypes.xml", "</normal-objects>",
           objects.substr(object, objects.find("</object>", object) + 9 - object) + "\n</normal-objects>"}},
         START_UP_READ,
         "objects: The object type [crate_stack] of [object] in [normal-objects] in [Data\\objecttypes.xml], "
         "line "},
        {"a scene listed twice",
         {{"Data/Scenes/scenes.xml", "</scene>\n",
           "</scene><scene><scene id=\"Data\\Scenes\\yard\\\"/></scene>\n"},
          {"Data/Scenes/scenes.xml", "</intro-cutscene>",
           "</intro-cutscene><intro-cutscene>" + intro + "</intro-cutscene>"}},
         campaign,
         "campaign: The scene folder [Data\\Scenes\\yard\\] of attribute [id] of [scene] in [scenes] in "
         "[Data\\Scenes\\scenes.xml] is listed before, at line 3: the campaign plays it twice. At "
         "[Data\\Scenes\\scenes.xml], line 3"},
        {"a game-over text too long for its box",
         {{"Data/Scenes/yard/events.xml", "<events>",
           "<events><restart-level><condition><text-to-show text=\"" + lament +
               "\"/><event-id id=\"all_died\"/></condition></restart-level>"}},
         "the texts in their boxes",
         "texts: [Data\\Scenes\\yard\\events.xml], line 5, <text-to-show text>: the game-over text \"" +
             lament + "\" does not fit across the window of the game-over menu: it is "},
        {"an unknown colour code",
         {{"Data/Scenes/yard/objectives.xml", "%wHold on", "%qHold on"}},
         objectives,
         "objectives: [Data\\Scenes\\yard\\objectives.xml], line 13, <objective-output value>: the objective "
         "text \"%qHold on\" has the colour code [%q], which the objectives panel has no colour for"},
        {"a stray '%'",
         {{"Data/Scenes/yard/objectives.xml", "%gHeld on", "%gHeld on 100%"}},
         objectives,
         "objectives: [Data\\Scenes\\yard\\objectives.xml], line 14, <objective-won-output value>: the "
         "objective text \"%gHeld on 100%\" has a '%' at character 14 that starts no colour code"},
        {"a cutscene of negative duration",
         {{"Data/Scenes/Cutscenes/FarmsteadIntro.xml", "<cutscene-duration seconds=\"18\"/>",
           "<cutscene-duration seconds=\"-18\"/>"}},
         "the cutscene file [Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml]",
         "cutscene: The duration [-18] of [cutscene-duration] in [cutscene] in "
         "[Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml] is below 0: the cutscene ends as soon as it starts. "
         "At "
         "[Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml], line 9"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myName);
        SetUp();
        for (const Edit& edit : entry.myEdits)
        {
            Replace(edit.myFile, edit.myFrom, edit.myTo);
        }
        const std::string report = Run();
        EXPECT_FALSE(myCheck.HasErrors()) << report;
        EXPECT_EQ(myCheck.GetFaults().size(), 1u) << report;
        // Some expected texts stop just before a number that does not matter here, such as a line
        // in the game's own type files; the search accepts whatever follows.
        EXPECT_NE(FaultOf(report, "warning reading " + entry.myRead + ": ").find(entry.myText),
                  std::string::npos)
            << report;
    }
}

// The later reads stand on the start-up, so when it fails they must add nothing: the report starts
// with the start-up's error and holds no other.
TEST_F(DataTreeCheckTest, AFaultInWhatTheStartUpReadsIsTheOneFault)
{
    Replace("Data/objecttypes.xml", "</Global>", "");
    const std::string report = Run();
    // rfind with position 0 can match at the start alone, so this asks whether the report begins
    // with the text.
    EXPECT_EQ(report.rfind("error reading the start-up: Could not open file [Data\\objecttypes.xml]\n", 0),
              0u)
        << report;
    ASSERT_EQ(myCheck.GetFaults().size(), 1u) << report;
}

// Covers both kinds of fault. Besides the error or warning itself, many cases check the lines that
// follow it, which name the file, element and line that asked for the faulty thing.
TEST_F(DataTreeCheckTest, EachMistakeIsOneFaultNamingTheFileThatAskedAndAFolderInPlaceOfAFileStopsNothing)
{
    struct Case
    {
        const char* myName;
        const char* myFile;
        // The first myFrom in the file becomes myTo; no myFrom: the file becomes myTo, or a folder
        // when myTo is empty.
        const char* myFrom;
        // Empty together with a null myFrom means a folder; an empty file cannot be asked for in
        // this table.
        std::string myTo;
        DataFault::Kind myKind;
        std::string myRead;
        // What the fault says, after the read.
        std::string myText;
    };
    // Reading a folder as a file has to end as a file that could not be opened, with this reason
    // on the next line.
    const std::string folder = "it is a folder, not a file";
    const std::string events = "Data\\Scenes\\yard\\events.xml";
    // FF FE is the byte order mark of little-endian UTF-16. Each character of the file is followed
    // by a zero byte: '<' becomes 3C 00. This holds as long as the file is plain ASCII.
    std::string wide = "\xFF\xFE";
    for (char character : testsupport::ReadFile("Data/Scenes/yard/camera.xml"))
    {
        wide += character;
        // A char, since a string literal holding just a zero byte would count as empty and add
        // nothing.
        wide += '\0';
    }
    const Case cases[] = {
        {"the campaign's list a folder", "Data/Scenes/scenes.xml", nullptr, "", DataFault::ERROR,
         "the loading screen", "Could not open file [Data\\Scenes\\scenes.xml]\n    " + folder},
        {"the button index a folder", "Data/Gui/Button/Button.xml", nullptr, "", DataFault::ERROR,
         "the GUI definitions", "Could not open file [Data\\Gui\\Button\\Button.xml]\n    " + folder},
        {"the script a folder", "Data/Scenes/yard/events.xml", nullptr, "", DataFault::ERROR, YARD,
         "Could not open file [" + events + "]\n    " + folder},
        {"the objectives a folder", "Data/Scenes/yard/objectives.xml", nullptr, "", DataFault::ERROR, YARD,
         "Could not open file [Data\\Scenes\\yard\\objectives.xml]\n    " + folder},
        {"a file saved as UTF-16", "Data/Scenes/yard/camera.xml", nullptr, wide, DataFault::ERROR, YARD,
         "Could not open file [Data\\Scenes\\yard\\camera.xml]\n    At [Data\\Scenes\\yard\\camera.xml], "
         "line 1: "
         "it is saved as UTF-16 (little-endian)"},
        {"two objectives with one id", "Data/Scenes/yard/objectives.xml", "\"hold_on\"",
         "\"guard_the_barrel\"", DataFault::ERROR, YARD,
         "Two objectives have the id [guard_the_barrel]: attribute [value] of [objective-id] in [objective] "
         "in "
         "[Data\\Scenes\\yard\\objectives.xml], line 12 gives it again after attribute [value] of "
         "[objective-id] in [objective] in [Data\\Scenes\\yard\\objectives.xml], line 4"},
        {"two widgets with one id", "Data/Gui/Button/Character-Portrait-Two.xml",
         "\"character-portrait-two\"", "\"character-portrait-one\"", DataFault::WARNING,
         "the GUI definitions",
         "gui: The widget id [character-portrait-one] of attribute [map-id] of [unique-map-id] in "
         "[Character-Portrait-"},
        {"a chain that raises its own id", "Data/Scenes/yard/events.xml", "<events>",
         "<events><trigger-chain><event-id id=\"start_event\"/>"
         "<event><event-id id=\"start_event\"/><action action=\"toggle\"/></event></trigger-chain>",
         DataFault::ERROR, YARD,
         "A TriggerChain raises its own event id [start_event]: the script would loop for ever\n    At [" +
             events + "], line 5"},
        {"chains that raise each other", "Data/Scenes/yard/events.xml", "<events>",
         "<events>\n<trigger-chain><event-id id=\"start_event\"/>"
         "<event><event-id id=\"ring\"/><action action=\"toggle\"/></event></trigger-chain>\n"
         "<trigger-chain><event-id id=\"ring\"/>"
         "<event><event-id id=\"start_event\"/><action action=\"toggle\"/></event></trigger-chain>",
         DataFault::ERROR, YARD,
         "Trigger chains raise each other in a ring: the script would loop for ever once one of them is "
         "raised\n"
         "    the chain [ring] raises [start_event] at attribute [id] of [event-id] in [event] in [" +
             events +
             "], line 7\n"
             "    the chain [start_event] raises [ring] at attribute [id] of [event-id] in [event] in [" +
             events + "], line 6"},
        {"a cutscene's sound that does not load", "Data/Scenes/Cutscenes/FarmsteadIntro.xml",
         "Data\\Sounds\\cutscenes\\owl.wav", "Data\\Sounds\\cutscenes\\owl.wa", DataFault::ERROR,
         "the cutscene file [Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml]",
         "Named by attribute [path] of [sound] in [sound] in [Data\\Scenes\\Cutscenes\\FarmsteadIntro.xml], "
         "line "
         "104"},
        {"a misspelt character", "Data/Scenes/yard/characters.xml", "\"granny\"", "\"grany\"",
         DataFault::ERROR, YARD,
         "There is no animation folder [Data\\AnimationContainerTypes\\grany\\] for the name [grany]\n    "
         "Named by "
         "attribute [aName] of [Name] in [character] in [Data\\Scenes\\yard\\characters.xml], line 15"},
        {"a frame a folder", "Data/Animations/Fire/campfire_02.dds", nullptr, "", DataFault::ERROR, YARD,
         "Could not load animation frame [Data\\Animations\\Fire\\campfire_02.dds]\n    Named by attribute "
         "[filepath] of [animation] in [animated-effect] in [Data\\Scenes\\yard\\animatedeffects.xml], line "
         "3"},
        {"a half-made scene that the campaign does not list", "Data/Scenes/attic/scene.xml", nullptr,
         Global(""), DataFault::WARNING, "the scene folder [Data\\Scenes\\attic\\]",
         "the game never reads this, as [Data\\Scenes\\scenes.xml] does not list it; listed, it would stop "
         "the "
         "game:\n    Could not find element"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myName);
        SetUp();
        if (entry.myFrom != nullptr)
        {
            Replace(entry.myFile, entry.myFrom, entry.myTo);
        }
        else if (!entry.myTo.empty())
        {
            Write(entry.myFile, entry.myTo);
        }
        else
        {
            // OwnPath removes the file or link and makes the folders above it the test's own; the
            // new folder then takes the name that the game expects to be a file.
            OwnPath(entry.myFile);
            fs::create_directory(entry.myFile);
        }
        const std::string report = Run();
        const bool isError = entry.myKind == DataFault::ERROR;
        EXPECT_EQ(myCheck.HasErrors(), isError) << report;
        // A picture that does not load is the engine's warning as well, said before the game stops.
        const bool isPicture = std::string(entry.myFile).find(".dds") != std::string::npos;
        // The cutscene's sound file is missing rather than undecodable and gives its error alone,
        // so unlike the earlier table there is no count for sounds.
        EXPECT_EQ(myCheck.GetFaults().size(), isPicture ? 2u : 1u) << report;
        EXPECT_NE(FaultOf(report, (isError ? "error reading " : "warning reading ") + entry.myRead + ": ")
                      .find(entry.myText),
                  std::string::npos)
            << report;
    }
}

TEST_F(DataTreeCheckTest, WhatTheGameWarnsAboutIsAWarningAndNoError)
{
    // A tile picture that is not there: the tile is drawn without one.
    Replace("Data/Scenes/yard/scene.xml", "Data\\Tiles\\Floor\\grass.dds", "Data\\Tiles\\Floor\\grss.dds");
    const std::string report = Run();
    EXPECT_FALSE(myCheck.HasErrors()) << report;
    ASSERT_EQ(myCheck.GetFaults().size(), 1u) << report;
    // Named as the data wrote it, with the file, the element, the attribute and the line that named it.
    EXPECT_EQ(
        report.rfind(
            "warning reading " + std::string(YARD) +
                ": picture: Could not load the picture [Data\\Tiles\\Floor\\grss.dds]: Can't read "
                "texture file; it is not drawn\n    Named by attribute [filepath] of [sprite] in [tile] "
                "in [Data\\Scenes\\yard\\scene.xml], line ",
            0),
        0u)
        << report;
}

TEST_F(DataTreeCheckTest, AReadThatStopsCrashesHangsOrWarnsIsReportedAsSuchAndAWarningTwiceOnce)
{
    // Check is given reads made up here instead of Run's own, so how each one ends is known. A
    // raised SIGSEGV or an endless loop would take the test program with it if nothing kept them
    // apart, so the check has to outlive its reads. The second read repeats a warning of the first
    // and leaves no line of its own.
    DataTreeCheck check;
    check.Check({
        {"a read that warns",
         [](GameContext&)
         {
             platform::Warning("scene", "one");
             platform::Warning("scene", "two");
         }},
        {"a read that warns the same", [](GameContext&) { platform::Warning("scene", "two"); }},
        {"a read that stops", [](GameContext&) { FatalError("It stops here\nAt [Data\\x.xml], line 3"); }},
        {"a read that crashes", [](GameContext&) { std::raise(SIGSEGV); }},
    });
    // The whole report is compared, which fixes the order too: faults come in the order of their
    // reads, and the second line of the fatal message is indented by the four spaces FaultOf looks
    // for.
    EXPECT_EQ(check.Report(),
              "warning reading a read that warns: scene: one\n"
              "warning reading a read that warns: scene: two\n"
              "error reading a read that stops: It stops here\n"
              "    At [Data\\x.xml], line 3\n"
              "error reading a read that crashes: the game crashes while reading it (signal 11, "
              "Segmentation fault)\n");

    // The time counts again from the end of the start-up the read stands on.
    DataTreeCheck hurried(1.0);
    // The 1.0 given above is the time allowed in seconds; a read that goes past it is given up and
    // reported as an error instead of holding up the check.
    hurried.Check({{"a read that never ends", [](GameContext&)
                    {
                        // pause returns once a signal has been handled, so the loop is what makes
                        // this read endless; waiting in pause uses no processor time.
                        while (true)
                        {
                            ::pause();
                        }
                    }}});
    EXPECT_EQ(
        hurried.Report(),
        "error reading a read that never ends: the game is still reading after 1 seconds: it would hang "
        "there\n");
}

TEST_F(DataTreeCheckTest, SceneFoldersComeFromTheListAndFromEveryFolderWithAMap)
{
    // The list says Mill where the folder on disk is mill, so matching the two has to ignore case;
    // otherwise the folder would appear twice.
    Write("Data/Scenes/scenes.xml", Global("<scenes><scene><scene id=\"Data\\Scenes\\yard\\\"/></scene>"
                                           "<scene><scene id=\"Data\\Scenes\\Mill\\\"/></scene></scenes>\n"));
    Write("Data/Scenes/mill/scene.xml", Global(""));
    // Not in the list, so it is found by its scene.xml alone.
    Write("Data/Scenes/attic/scene.xml", Global(""));
    // A folder without a scene.xml, so it is not taken for a scene.
    Write("Data/Scenes/Cutscenes/intro.xml", Global(""));
    // The listed folders have to come first, in the order of the list, and the one found on disk
    // alone after them.
    const std::string report = Run();
    // The list's own spelling is kept; a folder found twice is one scene.
    EXPECT_EQ(
        myCheck.GetSceneFolders(),
        (std::vector<std::string>{"Data\\Scenes\\yard\\", "Data\\Scenes\\Mill\\", "Data\\Scenes\\attic\\"}));
    // A folder the campaign does not list is one the game never reads: what is wrong there is a warning.
    EXPECT_NE(
        report.find("warning reading the scene folder [Data\\Scenes\\attic\\]: the game never reads this"),
        std::string::npos)
        << report;
}

TEST_F(DataTreeCheckTest, AFolderWithoutDataIsOneFault)
{
    // The folder's links are deleted, not their targets. The reads have nothing to work on without
    // Data, yet a single fault has to say so.
    fs::remove_all("Data");
    EXPECT_EQ(Run(), "error reading the game folder: there is no Data folder in the game folder\n");
}
} // namespace
