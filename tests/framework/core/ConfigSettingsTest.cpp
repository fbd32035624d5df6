// Config.xml: the settings WinMain keeps, the window CreateHge asks the engine for, and the
// error boxes of a broken file. Each fixture of tests/fixtures/config is copied into the
// working directory as Config.xml, where the program reads it.
#include "core/ConfigSettings.h"
#include "HGE.h"
#include "RecordingHge.h"
#include "WinMain.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Overwrites the Config.xml that an earlier test may have left. A fixture that does not exist
// makes copy_file throw, which fails the test.
void UseConfig(const std::string& aFixture)
{
    std::filesystem::copy_file(std::string(TEST_FIXTURES_DIR) + "/config/" + aFixture + "/Config.xml",
                               "Config.xml", std::filesystem::copy_options::overwrite_existing);
}

// The document is needed only while Read runs, as the settings are returned by value. With a
// broken fixture the process stops in here, so such a call belongs inside EXPECT_DEATH.
ConfigSettings ReadSettings(const std::string& aFixture)
{
    UseConfig(aFixture);
    XmlDocument config("Config.xml");
    ConfigSettings settings;
    settings.Read(config);
    return settings;
}

// The fixtures differ in size and in both flags, so a setting that was ignored or swapped with
// another shows up. The fixture's name is added to a failure, because the loop runs the same
// checks for each.
TEST(ConfigSettings, ReadsEachSetting)
{
    struct Case
    {
        const char* myFixture;
        unsigned int myWidth, myHeight;
        bool myIsFullscreen, myIsDebug;
    };
    const Case cases[] = {
        {"windowed", 800, 600, false, false},
        {"fullscreen-debug", 1280, 720, true, true},
        {"named-attributes", 640, 480, false, true},
        {"e2e-debug", 1024, 768, false, true},
    };
    for (const Case& config : cases)
    {
        const ConfigSettings settings = ReadSettings(config.myFixture);
        EXPECT_EQ(settings.myScreenWidth, config.myWidth) << config.myFixture;
        EXPECT_EQ(settings.myScreenHeight, config.myHeight) << config.myFixture;
        EXPECT_EQ(settings.myIsFullscreen, config.myIsFullscreen) << config.myFixture;
        EXPECT_EQ(settings.myIsDebug, config.myIsDebug) << config.myFixture;
    }
}

TEST(ConfigSettings, BrokenFileStopsWithTheReadersText)
{
    // The brackets are escaped because the expected text is a regular expression, where a bare [
    // would open a character set.
    EXPECT_DEATH(ReadSettings("missing-resolution"),
                 "Could not find attribute \\[Resolution\\] in \\[Settings\\] in \\[Config.xml\\]");
    EXPECT_DEATH(ReadSettings("missing-debug-value"),
                 "Could not make attribute \\[Debug\\] in \\[Settings\\] in \\[Config.xml\\]");
    // The death-test children share the working directory, so the file copied by the last one is
    // still there and has to go before the missing-file check.
    std::filesystem::remove("Config.xml");
    EXPECT_DEATH({ XmlDocument config("Config.xml"); }, "Could not open file \\[Config.xml\\]");
}

// Writes a file in which just the resolution varies. The other settings hold usable values, so a
// stop can be put down to the size. The stream closes when the function returns, which puts the
// text on disk before a reader opens it.
void WriteConfig(const std::string& aWidth, const std::string& aHeight)
{
    std::ofstream file("Config.xml", std::ios::trunc);
    file << "<Global><Settings><Title text=\"T\" /><Resolution width=\"" << aWidth << "\" height=\""
         << aHeight << "\" /><Fullscreen value=\"0\" /><Debug value=\"0\" /></Settings></Global>\n";
}

// A size no window can have used to open a silent, cut-off window, or to end in "NO HGE".
TEST(ConfigSettings, UnusableResolutionStopsNamingTheValue)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* myWidth;
        const char* myHeight;
        const char* myMessage;
    };
    // The values cover text, zero, a negative number and numbers that are too large. 16385 is the
    // first one above the limit, and 16384 is accepted further down, which pins the edge from both
    // sides.
    const Case cases[] = {
        {"abc", "600",
         "Could not convert \\[abc\\] to a whole number: attribute \\[width\\] of \\[Resolution\\] in "
         "\\[Settings\\] in \\[Config.xml\\]"},
        {"0", "600", "Bad value \\[0\\] of attribute \\[width\\] of \\[Resolution\\]"},
        {"-5", "600", "Bad value \\[-5\\] of attribute \\[width\\] of \\[Resolution\\]"},
        {"100000", "600", "Bad value \\[100000\\] of attribute \\[width\\] of \\[Resolution\\]"},
        {"16385", "600",
         "Bad value \\[16385\\] of attribute \\[width\\] of \\[Resolution\\].*from 1 to 16384"},
        {"800", "-5", "Bad value \\[-5\\] of attribute \\[height\\] of \\[Resolution\\]"},
        {"800", "100000",
         "Bad value \\[100000\\] of attribute \\[height\\] of \\[Resolution\\] in \\[Settings\\] in "
         "\\[Config.xml\\]"},
    };
    for (const Case& test : cases)
    {
        // A child in threadsafe style runs this test again from the top, so it rewrites the file
        // for each case up to its own and reads the right one.
        WriteConfig(test.myWidth, test.myHeight);
        EXPECT_DEATH(
            {
                XmlDocument config("Config.xml");
                ConfigSettings settings;
                settings.Read(config);
            },
            test.myMessage)
            << test.myWidth << " x " << test.myHeight;
        // Start-up reads the same file, so CreateHge must stop with the same message before any
        // window is asked for.
        EXPECT_DEATH(
            {
                hgeCreateRecording();
                CreateHge();
            },
            test.myMessage)
            << test.myWidth << " x " << test.myHeight;
    }
    // A small screen shows less of the menus and the HUD, which is no fault: only what no window
    // can be is refused.
    const unsigned int sizes[][2] = {{1, 1}, {100, 80}, {16384, 16384}};
    // Both ends of the accepted range, 1 and 16384, and a small size in between.
    for (const auto& size : sizes)
    {
        WriteConfig(std::to_string(size[0]), std::to_string(size[1]));
        XmlDocument config("Config.xml");
        ConfigSettings settings;
        settings.Read(config);
        EXPECT_EQ(settings.myScreenWidth, size[0]);
        EXPECT_EQ(settings.myScreenHeight, size[1]);
    }
}

// A missing, an empty and a malformed file used to say the same; the two that exist say why they
// do not parse, with the parser's line and column.
TEST(ConfigSettings, AFileThatDoesNotParseSaysWhereAndWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Constructing the document already opens and parses the file, so the broken files below stop
    // there and Read is not reached.
    auto read = []
    {
        XmlDocument config("Config.xml");
        ConfigSettings settings;
        settings.Read(config);
    };
    std::filesystem::remove("Config.xml");
    // The end anchor allows only line breaks after the message: a file that is not there has no
    // parser text to add.
    EXPECT_DEATH(read(), "Could not open file \\[Config.xml\\]\n*$");
    // Opening with trunc creates an empty file, and the temporary stream closes it at the end of
    // the statement.
    std::ofstream("Config.xml", std::ios::trunc).flush();
    EXPECT_DEATH(read(), "Could not open file \\[Config.xml\\]\nAt \\[Config.xml\\]: Error document empty");
    // The unquoted 800 is not valid XML, and the open tags are not closed either.
    std::ofstream("Config.xml", std::ios::trunc) << "<Global>\n<Settings>\n<Resolution width=800 />\n";
    // Line and column are matched as any digits, so the check does not depend on where exactly the
    // parser gives up.
    EXPECT_DEATH(
        read(),
        "Could not open file \\[Config.xml\\]\nAt \\[Config.xml\\], line [0-9]+, column [0-9]+: Error");
}

TEST(CreateHge, AsksTheEngineForTheConfiguredWindow)
{
    struct Case
    {
        const char* myFixture;
        const char* myTitle;
        int myWidth, myHeight;
        bool myIsWindowed;
    };
    const Case cases[] = {
        {"windowed", "Fixture Window", 800, 600, true},
        {"fullscreen-debug", "Fixture Full Screen", 1280, 720, false},
        {"named-attributes", "Any Name", 640, 480, true},
    };
    for (const Case& config : cases)
    {
        UseConfig(config.myFixture);
        // Created before CreateHge, which then returns this same object with a reference of its
        // own. That is why two releases follow, one for each holder.
        RecordingHge* recording = hgeCreateRecording();
        HGE* hge = CreateHge();
        ASSERT_EQ(hge, recording);
        EXPECT_STREQ(hge->System_GetState(HGE_TITLE), config.myTitle);
        EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), config.myWidth) << config.myFixture;
        EXPECT_EQ(hge->System_GetState(HGE_SCREENHEIGHT), config.myHeight) << config.myFixture;
        // The file states full screen and the engine is asked for windowed, so the flag arrives
        // inverted: fullscreen-debug must give false.
        EXPECT_EQ(hge->System_GetState(HGE_WINDOWED), config.myIsWindowed) << config.myFixture;
        // From here on the values are the same for each fixture, so they do not come from the
        // file.
        EXPECT_EQ(hge->System_GetState(HGE_SCREENBPP), 32);
        EXPECT_FALSE(hge->System_GetState(HGE_SHOWSPLASH));
        EXPECT_FALSE(hge->System_GetState(HGE_USESOUND));
        EXPECT_TRUE(hge->System_GetState(HGE_HIDEMOUSE));
        hge->System_Shutdown();
        hge->Release(); // CreateHge's reference
        recording->Release();
    }
}

TEST(CreateHge, WindowThatCannotOpenGivesNoEngine)
{
    UseConfig("windowed");
    // SDL reads its video driver from this variable, and a name it does not know makes opening the
    // window fail. The variable belongs to the whole process, so it is unset again or later tests
    // could not open a window.
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    EXPECT_EQ(CreateHge(), nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

TEST(WinMain, StopsWhenTheWindowCannotOpen)
{
    // A usable file, so the stop can only come from the window. The death-test child inherits the
    // driver variable set next.
    UseConfig("windowed");
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    EXPECT_DEATH(WinMain(), "NO HGE");
    unsetenv("SDL_VIDEODRIVER");
}
} // namespace
