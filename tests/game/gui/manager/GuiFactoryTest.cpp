// The GUI factory over a small tree of definitions: every family and kind it reads, the keys and
// values each definition yields, generated ids, the sprite preferred over the animation, and the
// definition errors that stop the program with the file and the element.
#include "manager/GuiFactory.h"
#include "../GuiWorld.h"
#include "Paths.h"
#include "WarningRecorder.h"
#include "containers/Vector2.h"
#include "messaging/Message.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace
{
using Value = std::variant<int, float, bool, std::string, Vector2<float>>;

// One expected entry of a message. The alternative held in myValue fixes the type that is read
// back as well as the number, so 2 and 2.0f are different expectations.
struct Key
{
    std::string myName;
    // Text has to be given as std::string("..."): under the older variant conversion rules a bare
    // literal is a const char* that turns into bool instead of a string.
    Value myValue;
};

// A definition with its complete list of keys. ExpectDescription compares the names exactly, so a
// key the factory gains or loses for this definition must change here too.
struct Case
{
    int myFamily;
    std::string myDefinition;
    std::vector<Key> myKeys;
};

const std::string IMG = "Data\\Gui\\Img\\";

// Gives table entries the exact Vector2<float> type, so the Value variant picks that alternative
// without a longer spelling in every row.
Vector2<float> V(float aX, float aY)
{
    return Vector2<float>(aX, aY);
}

// Checks in two passes: first that the names are the same, then that each expected value can be
// read with its type. The first pass catches keys the factory adds unasked, which the second would
// never look at.
void ExpectDescription(const Message& aMessage, const Case& aCase)
{
    SCOPED_TRACE(aCase.myDefinition);
    std::vector<std::string> expected;
    for (const Key& key : aCase.myKeys)
    {
        expected.push_back(key.myName);
    }
    // Both name lists are sorted because the order in which a message hands out its keys is no
    // part of the expectation. They stay vectors, so a name listed twice in a case still shows as
    // a difference.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> actual = aMessage.myData.GetKeys();
    std::sort(actual.begin(), actual.end());
    // An EXPECT and not an ASSERT, so that a wrong set of names is reported together with the
    // wrong values found below.
    EXPECT_EQ(actual, expected);

    for (const Key& key : aCase.myKeys)
    {
        SCOPED_TRACE(key.myName);
        // The visitor is instantiated once for each alternative of Value, so the stored type
        // chooses the TryGet call at compile time.
        std::visit(
            [&](const auto& aExpected)
            {
                using T = std::decay_t<decltype(aExpected)>;
                // decay_t has stripped the const and the reference from aExpected's type, which
                // leaves a plain object that TryGet can write to.
                T value{};
                // A failed ASSERT returns from the lambda alone: this key's comparison is skipped
                // and the loop goes on with the next key.
                ASSERT_TRUE(aMessage.TryGet(key.myName, value));
                // The branch must be constexpr, since an int or a string has no x and y to compile
                // against. Vectors are compared with a small float tolerance, while plain floats
                // such as 40.5f go through the exact comparison below.
                if constexpr (std::is_same<T, Vector2<float>>::value)
                {
                    EXPECT_FLOAT_EQ(value.x, aExpected.x);
                    EXPECT_FLOAT_EQ(value.y, aExpected.y);
                }
                else
                {
                    EXPECT_EQ(value, aExpected);
                }
            },
            key.myValue);
    }
}

// googletest builds a new fixture object for each test, so the world and the id counter of one
// test are not carried into the next. The tests edit files under the relative path Data/Gui and so
// depend on the working directory.
class GuiFactoryTest : public ::testing::Test
{
protected:
    // The threadsafe style starts the test program anew for each death check and runs the test
    // again up to that statement. Whatever a test does before EXPECT_DEATH, such as removing
    // files, is therefore done a second time in the child process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Starts from an empty message, so every key in the result was written by the factory. Tests
    // that need keys of the caller's own call myFactory directly.
    Message Create(int aFamily, const std::string& aName, int aType = ADD_GUI_COMPONENT)
    {
        Message message(aType);
        myFactory.Create(aFamily, aName, message);
        return message;
    }

    // Must stay above myFactory: members are built in declaration order and the factory's
    // initializer calls Context() on this one.
    guitest::GuiWorld myWorld;
    // A factory of its own, so that its generated ids start afresh in every test.
    GuiFactory myFactory{myWorld.Context()};
};

TEST_F(GuiFactoryTest, EachFamilyAndKindYieldsItsKeys)
{
    // A key appears only if the definition yields it: Portrait-Button lists no layer-index, as
    // nothing fills in a default. An empty text still counts as a key, as with its tooltip-output.
    // Sprite-And-Animation lists the sprite path alone, and with the exact name comparison that is
    // what proves the animation is passed over.
    const Case cases[] = {
        {GuiFactory::FAMILY_BUTTON,
         "Plain-Button",
         {{"gui-type", 0},
          {"layer-index", 2},
          {"base-position", V(100.0f, 40.5f)},
          {"unique-map-id", std::string("plain")},
          {"base-sprite-file-path", IMG + "button.dds"},
          {"button-widths", V(30.0f, 12.0f)},
          {"tooltip-output", std::string("Press me")},
          {"tooltip-width", 120.0f},
          {"tooltip-height", 40.0f}}},
        {GuiFactory::FAMILY_BUTTON,
         "Portrait-Button",
         {{"gui-type", 2},
          {"base-position", V(0.0f, 0.0f)},
          {"unique-map-id", std::string("portrait")},
          {"button-widths", V(40.0f, 40.0f)},
          {"tooltip-output", std::string("")},
          {"tooltip-width", 64.0f},
          {"tooltip-height", 20.0f},
          {"hitbox-position", V(7.0f, 9.0f)},
          {"character-id", 1},
          {"dead-sprite", IMG + "dead.dds"}}},
        {GuiFactory::FAMILY_BUTTON,
         "Weapon-Button",
         {{"gui-type", 7},
          {"base-position", V(0.0f, 12.0f)},
          {"unique-map-id", std::string("weapon")},
          {"base-sprite-file-path", IMG + "weapon.dds"},
          {"button-widths", V(20.0f, 20.0f)},
          {"tooltip-output", std::string("Shoot")},
          {"tooltip-width", 80.0f},
          {"tooltip-height", 30.0f},
          {"character-id", 2},
          {"character-change-state-type", 3},
          {"uses-moonshine", true},
          {"cursor-change", std::string("")}}},
        {GuiFactory::FAMILY_TEXT, "Other-Kind", {{"gui-type", 4}}},
        {GuiFactory::FAMILY_IMAGE,
         "Sprite-And-Animation",
         {{"gui-type", 6},
          {"base-position", V(512.0f, 700.0f)},
          {"unique-map-id", std::string("frame")},
          {"base-sprite-file-path", IMG + "frame.dds"}}},
        {GuiFactory::FAMILY_IMAGE,
         "Animation-Only",
         {{"gui-type", 6},
          {"base-position", V(0.0f, 0.0f)},
          {"unique-map-id", std::string("animated")},
          {"animation-file-path", IMG + "anim_"}}},
        {GuiFactory::FAMILY_PANEL,
         "AP-Panel",
         {{"gui-type", 9},
          {"base-position", V(0.0f, 0.0f)},
          {"unique-map-id", std::string("ap")},
          {"character-id", 0},
          {"ap-icon-path", IMG + "ap.dds"},
          {"min-pos", V(10.0f, 20.0f)},
          {"max-pos", V(110.0f, 20.0f)}}},
        {GuiFactory::FAMILY_PANEL,
         "Health-Panel",
         {{"gui-type", 10},
          {"base-position", V(0.0f, 0.0f)},
          {"layer-index", 1},
          {"unique-map-id", std::string("health")},
          {"base-sprite-file-path", IMG + "heart.dds"},
          {"base-image-type", IMG + "heart.dds"},
          {"character-id", 2},
          {"min-pos", V(1.0f, 2.0f)},
          {"max-pos", V(3.0f, 4.0f)},
          {"nr-of-active", 5}}},
        // One image a point of health: a 150-point character has a full bar.
        {GuiFactory::FAMILY_PANEL,
         "Long-Health-Bar",
         {{"gui-type", 10},
          {"base-position", V(0.0f, 0.0f)},
          {"layer-index", 1},
          {"unique-map-id", std::string("long-health")},
          {"base-sprite-file-path", IMG + "heart.dds"},
          {"base-image-type", IMG + "heart.dds"},
          {"character-id", 2},
          {"min-pos", V(1.0f, 2.0f)},
          {"max-pos", V(3.0f, 4.0f)},
          {"nr-of-active", 150}}},
        {GuiFactory::FAMILY_PANEL, "Other-Kind", {{"gui-type", 9}}},
    };
    for (const Case& entry : cases)
    {
        ExpectDescription(Create(entry.myFamily, entry.myDefinition), entry);
    }
}

TEST_F(GuiFactoryTest, FramePiecesComeFromTheBoarderElementWhenThereIsOne)
{
    // Each name serves both as the message key and as the stem of the image file: top-left is
    // expected to hold the image folder followed by top-left.dds.
    const char* pieces[] = {"top-left",    "top-middle", "top-right",  "middle-right",
                            "middle-left", "bot-right",  "bot-middle", "bot-left"};
    // The two definitions place the pieces differently but must give the same message, so both go
    // through the same checks.
    for (const char* definition : {"Frame-In-Boarder", "Frame-Flat"})
    {
        const Message message = Create(GuiFactory::FAMILY_PANEL, definition);
        for (const char* piece : pieces)
        {
            // Declared inside the loop, so a piece that is missing leaves an empty path and cannot
            // pass with the one read before it.
            std::string path;
            EXPECT_TRUE(message.TryGet(piece, path)) << definition << " " << piece;
            EXPECT_EQ(path, IMG + piece + ".dds") << definition;
        }
        int guiType = -1;
        EXPECT_TRUE(message.TryGet("gui-type", guiType));
        EXPECT_EQ(guiType, 11);
    }
}

TEST_F(GuiFactoryTest, GeneratedIdsAreFreshForEveryDescriptionStartingAtTwo)
{
    // The order of these two calls matters: the first takes number 2 from the new factory's
    // counter and the second takes 3. Another floating text created earlier in this test would
    // shift both.
    const Message first = Create(GuiFactory::FAMILY_TEXT, "Floating");
    const Message second = Create(GuiFactory::FAMILY_TEXT, "Floating");
    std::string firstId, secondId;
    first.TryGet("unique-map-id", firstId);
    second.TryGet("unique-map-id", secondId);
    EXPECT_EQ(firstId, "GENERATED_KEY2");
    EXPECT_EQ(secondId, "GENERATED_KEY3");

    // Checks the first message in full, with its generated id as a literal, because an id made up
    // by the factory has to appear under the same key as one written in a definition.
    ExpectDescription(first, {GuiFactory::FAMILY_TEXT,
                              "Floating",
                              {{"gui-type", 5},
                               {"base-position", V(3.0f, 4.0f)},
                               {"unique-map-id", std::string("GENERATED_KEY2")},
                               {"text-output", std::string("MISS")},
                               {"color-type", 1},
                               {"scrolling-speed", 40.0f},
                               {"scrolling-interval", 1.5f},
                               {"scrolling-direction", V(0.0f, -2.0f)}}});
}

TEST_F(GuiFactoryTest, TwoThreadsMakingFloatingTextsNeverShareAnId)
{
    const int perThread = 40;
    // Each thread appends to its own vector, so the lists need no lock and the factory is the
    // object under contention.
    std::vector<std::string> ids[2];
    auto make = [this, perThread](std::vector<std::string>& aIds)
    {
        for (int i = 0; i < perThread; ++i)
        {
            Message message(ADD_GUI_COMPONENT);
            myFactory.Create(GuiFactory::FAMILY_TEXT, "Floating", message);
            std::string id;
            message.TryGet("unique-map-id", id);
            aIds.push_back(id);
        }
    };
    // std::thread copies its arguments, so the list is wrapped in std::ref for the thread to fill
    // the original.
    std::thread loading(make, std::ref(ids[0]));
    // The test's own thread does the same work while the other one runs, which is what makes the
    // calls overlap.
    make(ids[1]);
    // The join has to come before ids[0] is read, as until then the other thread may still be
    // appending to it.
    loading.join();
    // A set keeps equal ids once. With 40 from each thread 80 are expected, and one id handed out
    // twice, within a list or across both, leaves 79.
    std::set<std::string> distinct(ids[0].begin(), ids[0].end());
    distinct.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(2 * perThread));
}

TEST_F(GuiFactoryTest, TheCallersKeysStayAndAnUnknownFamilyWritesNothing)
{
    Message message(ADD_CHARACTER_GUI_COMPONENT);
    message.Set("text-output", std::string("12"));
    // A key that the definition does not supply, so finding 77 afterwards shows that the factory
    // adds to the message and does not clear it.
    message.Set("z-value", 77);
    myFactory.Create(GuiFactory::FAMILY_TEXT, "Other-Kind", message);
    int z = 0;
    EXPECT_TRUE(message.TryGet("z-value", z));
    EXPECT_EQ(z, 77);
    EXPECT_EQ(message.myType, ADD_CHARACTER_GUI_COMPONENT);

    Message untouched(ADD_GUI_COMPONENT);
    // Plain-Button is a valid button definition, so the family number alone is the reason that
    // nothing is written, not even gui-type.
    myFactory.Create(4, "Plain-Button", untouched);
    myFactory.Create(-1, "Plain-Button", untouched);
    EXPECT_EQ(untouched.myData.Count(), 0);
}

// Positions and layers within what an int depth holds, negative sizes and a tooltip box of no
// width are what a definition may say: they load as written.
TEST_F(GuiFactoryTest, PositionsLayersAndSizesOfAnySizeAnIntDepthHoldsLoadAsWritten)
{
    // Only the definition is written here; its name must already be listed in the family's index.
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Create reads it. Opening it this way also replaces a file already there.
    std::ofstream("Data/Gui/Button/Far-Away.xml")
        << "<Global><Far-Away><gui-type type=\"0\" /><button-type type=\"0\" /><layer-index n=\"90000\" />"
           "<base-position x=\"5e8\" y=\"-5e8\" /><unique-map-id map-id=\"far-away\" /><button-widths "
           "x=\"-30\" y=\"2e6\" /><tooltip-output text=\"\" /><tooltip-box-dimensions width=\"-64\" "
           "height=\"4096\" /></Far-Away></Global>";
    const Message message = Create(GuiFactory::FAMILY_BUTTON, "Far-Away");
    // The second argument does two jobs: its type selects what TryGet reads, and it is the buffer
    // that receives the value. A missing key is reported by name and the untouched argument comes
    // back.
    const auto value = [&](const char* aKey, auto aNone)
    {
        EXPECT_TRUE(message.TryGet(aKey, aNone)) << aKey;
        return aNone;
    };
    // Exact comparison works because 5e8, 30 and 2e6 can all be held in a float without rounding.
    EXPECT_EQ(value("base-position", Vector2<float>()), Vector2<float>(5e8f, -5e8f));
    EXPECT_EQ(value("button-widths", Vector2<float>()), Vector2<float>(-30.0f, 2e6f));
    // 90000 lies inside the limits of -100000 to 100000 that the Deep-Layer case below expects in
    // its error.
    EXPECT_EQ(value("layer-index", 0), 90000);
    EXPECT_EQ(value("tooltip-width", 0.0f), -64.0f);
}

TEST_F(GuiFactoryTest, EveryCallReadsTheFilesAgain)
{
    // Loads the definition once while it is still good, so that a factory which kept it in memory
    // would be caught by the call after the swap.
    Create(GuiFactory::FAMILY_TEXT, "Other-Kind");
    // The old file has to go first: copy_file without an overwrite option fails when its target
    // exists.
    std::filesystem::remove("Data/Gui/Text/Other-Kind.xml");
    std::filesystem::copy_file("Data/Gui/Text/Still-Without-Scrolling.xml", "Data/Gui/Text/Other-Kind.xml");
    // The index still points at the file, which now holds another definition element.
    EXPECT_DEATH(Create(GuiFactory::FAMILY_TEXT, "Other-Kind"), "Could not find element \\[Other-Kind\\]");
}

using GuiFactoryDeathTest = GuiFactoryTest;

// The alias gives the same fixture a suite name ending in DeathTest, and googletest runs suites
// named like that before the others.
TEST_F(GuiFactoryDeathTest, BrokenDefinitionsStopWithTheFileAndTheElement)
{
    struct Fatal
    {
        int myFamily;
        std::string myDefinition;
        // A regular expression searched for in the error output. Brackets and backslashes are
        // escaped for the expression and again for C++, so four backslashes in the source stand
        // for the single one in Data\Gui.
        std::string myText;
    };
    // The first cases follow the lookup in order: an element that lacks an attribute, a name the
    // index does not list, and a listed name whose file is absent. The rest are values out of
    // range. Line numbers are matched as [0-9]+, so the layout of a definition may change without
    // touching this table.
    const Fatal cases[] = {
        {GuiFactory::FAMILY_BUTTON, "Missing-Widths",
         "Could not find attribute \\[button-widths\\] in \\[Missing-Widths\\] in "
         "\\[Data\\\\Gui\\\\Button\\\\Missing-Widths.xml\\]"},
        {GuiFactory::FAMILY_BUTTON, "Not-Listed",
         "Could not find attribute \\[Not-Listed\\] in \\[Button\\] in "
         "\\[Data\\\\Gui\\\\Button\\\\Button.xml\\]"},
        {GuiFactory::FAMILY_BUTTON, "Unlisted-File",
         "Could not open file \\[Data\\\\Gui\\\\Button\\\\No-Such-File.xml\\]"},
        {GuiFactory::FAMILY_BUTTON, "Bad-Character",
         "Bad value \\[3\\] of attribute \\[id\\] of \\[character-identifier\\] in \\[Bad-Character\\] in "
         "\\[Data\\\\Gui\\\\Button\\\\Bad-Character.xml\\]: it must be a number from 0 to 2\nAt "
         "\\[Data\\\\Gui\\\\Button\\\\Bad-Character.xml\\], line [0-9]+"},
        // Kinds that are none are data errors of the definition file, not of the code.
        {GuiFactory::FAMILY_BUTTON, "Invalid-Kind",
         "Bad value \\[4\\] of attribute \\[type\\] of \\[button-type\\] in \\[Invalid-Kind\\] in "
         "\\[Data\\\\Gui\\\\Button\\\\Invalid-Kind.xml\\]: it must be a number from 0 to 3\nAt .*line "
         "[0-9]+"},
        {GuiFactory::FAMILY_BUTTON, "No-Such-Gui-Type",
         "Bad value \\[3\\] of attribute \\[type\\] of \\[gui-type\\] in \\[No-Such-Gui-Type\\] in "
         "\\[Data\\\\Gui\\\\Button\\\\No-Such-Gui-Type.xml\\]: it must be a widget kind, a number from 0 to "
         "11 but 3\nAt .*line [0-9]+"},
        {GuiFactory::FAMILY_BUTTON, "Gui-Type-Past-The-Kinds",
         "Bad value \\[12\\] of attribute \\[type\\] of \\[gui-type\\].*from 0 to 11"},
        // Numbers that size, loop or are cast: a slip of a digit is refused where it is read.
        {GuiFactory::FAMILY_BUTTON, "Wide-Tooltip",
         "Bad value \\[100000000\\] of attribute \\[width\\] of \\[tooltip-box-dimensions\\] in "
         "\\[Wide-Tooltip\\].*from -4096 to 4096"},
        {GuiFactory::FAMILY_BUTTON, "Deep-Layer",
         "Bad value \\[2147483647\\] of \\[layer-index\\] in \\[Deep-Layer\\].*from -100000 to 100000"},
        {GuiFactory::FAMILY_BUTTON, "Far-Away",
         "Bad value \\[1e30\\] of attribute \\[x\\] of \\[base-position\\] in \\[Far-Away\\]"},
        {GuiFactory::FAMILY_PANEL, "Endless-Health-Bar",
         "Bad value \\[2147483647\\] of \\[nr-of-active-bar\\] in \\[Endless-Health-Bar\\].*from 0 to 16384"},
        {GuiFactory::FAMILY_TEXT, "Still-Without-Scrolling",
         "Could not find attribute \\[Scrolling-Speed\\]"},
        {GuiFactory::FAMILY_TEXT, "Bad-Colour",
         "Bad value \\[9\\] of \\[color-type\\] in \\[Bad-Colour\\] in "
         "\\[Data\\\\Gui\\\\Text\\\\Bad-Colour.xml\\]: it must be a number from 0 to 8"},
        {GuiFactory::FAMILY_IMAGE, "Bare",
         "Could not find attribute \\[animation-file-path\\] in \\[Bare\\]"},
    };
    for (const Fatal& entry : cases)
    {
        SCOPED_TRACE(entry.myDefinition);
        // The call dies in a child process, so this one survives and goes on to the next case. A
        // case fails both when the call returns and when it dies with another text.
        EXPECT_DEATH(Create(entry.myFamily, entry.myDefinition), entry.myText);
    }
}

TEST_F(GuiFactoryTest, AnImageThatDoesNotLoadLeavesTheWidgetWithoutItAndWarns)
{
    struct Tolerated
    {
        int myFamily;
        std::string myDefinition;
        std::string myLeftOutKey;
        // The file the warning has to name, which is not always the value of the key: for
        // Missing-Frames it is the first frame, nothing_01.dds.
        std::string myPath;
    };
    const Tolerated cases[] = {
        {GuiFactory::FAMILY_BUTTON, "Missing-Sprite", "base-sprite-file-path", IMG + "nowhere.dds"},
        {GuiFactory::FAMILY_IMAGE, "Broken-Sprite", "base-sprite-file-path", IMG + "broken.dds"},
        {GuiFactory::FAMILY_IMAGE, "Missing-Frames", "animation-file-path", IMG + "nothing_01.dds"},
    };
    for (const Tolerated& entry : cases)
    {
        SCOPED_TRACE(entry.myDefinition);
        // Made anew for each entry and before Create, so that the count below covers this
        // definition's warnings alone.
        WarningRecorder warnings;
        const Message message = Create(entry.myFamily, entry.myDefinition);
        std::string path;
        // The key has to be absent altogether, not present with an empty path.
        EXPECT_FALSE(message.TryGet(entry.myLeftOutKey, path));
        std::string id;
        EXPECT_TRUE(message.TryGet("unique-map-id", id)) << "the widget is still described";
        EXPECT_EQ(warnings.CountContaining({entry.myPath, entry.myDefinition + ".xml", "line "}), 1);
    }
}

// A scene loaded again finds its widgets' pictures in the sprite cache: one held there has loaded,
// and is not read from disk again to be checked.
TEST_F(GuiFactoryTest, APictureTheCacheHoldsCountsAsLoadedWithoutTheDisk)
{
    SpriteManager& sprites = *myWorld.Context()->mySpriteManager;
    // Puts the picture in the cache before its file is removed. An ASSERT, because without a
    // loaded sprite the rest of the test would prove nothing.
    ASSERT_NE(sprites.GetSprite(IMG + "button.dds", false), nullptr);
    // An animation is looked up by its first frame, anim_01.dds, although the message carries only
    // the prefix anim_.
    ASSERT_NE(sprites.GetSprite(IMG + "anim_01.dds", false), nullptr);
    // From here on the cache is the only place where these two pictures can still be found.
    std::filesystem::remove("Data/Gui/Img/button.dds");
    std::filesystem::remove("Data/Gui/Img/anim_01.dds");
    WarningRecorder warnings;
    const Message button = Create(GuiFactory::FAMILY_BUTTON, "Plain-Button");
    const Message animated = Create(GuiFactory::FAMILY_IMAGE, "Animation-Only");
    std::string path;
    EXPECT_TRUE(button.TryGet("base-sprite-file-path", path));
    EXPECT_EQ(path, IMG + "button.dds");
    EXPECT_TRUE(animated.TryGet("animation-file-path", path));
    EXPECT_EQ(path, IMG + "anim_");
    EXPECT_EQ(warnings.CountContaining({"Data\\Gui\\Img"}), 0);
    // One the cache does not hold is still looked at on disk.
    std::filesystem::remove("Data/Gui/Img/frame.dds");
    // Only the result of TryGet counts here; path is passed because the call needs somewhere to
    // write.
    EXPECT_FALSE(
        Create(GuiFactory::FAMILY_IMAGE, "Sprite-And-Animation").TryGet("base-sprite-file-path", path));
    EXPECT_EQ(warnings.CountContaining({IMG + "frame.dds"}), 1);
}

TEST_F(GuiFactoryTest, AKindItsFamilyDoesNotKnowReadsNothingMoreAndWarns)
{
    for (int family : {GuiFactory::FAMILY_TEXT, GuiFactory::FAMILY_PANEL})
    {
        SCOPED_TRACE(family);
        WarningRecorder warnings;
        const Message message = Create(family, "Other-Kind");
        // The one key is gui-type, which is written before the family finds that it does not know
        // the kind.
        EXPECT_EQ(message.myData.Count(), 1) << "the widget kind alone";
        EXPECT_EQ(warnings.CountContaining({"of definition [Other-Kind]", "Other-Kind.xml", "line "}), 1);
    }
}

TEST_F(GuiFactoryDeathTest, AMissingIndexFileIsFatal)
{
    // The removal is repeated in the child process of the death check. That does no harm, since
    // remove returns false for a path that is already gone.
    std::filesystem::remove("Data/Gui/Panel/Panel.xml");
    EXPECT_DEATH(Create(GuiFactory::FAMILY_PANEL, "AP-Panel"),
                 "Could not open file \\[Data\\\\Gui\\\\Panel\\\\Panel.xml\\]");
}

// The bundled Data tree, read from a folder of the test's own that links it.
class GuiFactoryGameDataTest : public ::testing::Test
{
protected:
    // myFolder is declared first, so Enter() has changed the working directory before the context
    // and the factory are built.
    GuiFactoryGameDataTest() : myFolder(Enter()), myFactory(myRecording.myContext.get()) {}
    // The body runs before the members are destroyed, so they are torn down with the working
    // directory already restored. Tests that run later rely on relative paths starting from there.
    ~GuiFactoryGameDataTest() override { std::filesystem::current_path(TEST_WORK_DIR); }

    // Static because it runs while the first member is being initialised, when the rest of the
    // object does not exist yet. An existing folder is simply reused.
    static std::filesystem::path Enter()
    {
        const std::filesystem::path folder = std::filesystem::path(TEST_WORK_DIR) / "bundled";
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        return folder;
    }

    std::filesystem::path myFolder;
    // Owns the context that the factory receives as a raw pointer. Being declared before
    // myFactory, it is also destroyed after it.
    testsupport::RecordingContext myRecording;
    GuiFactory myFactory;
};

// The bundled Data tree: every definition the game asks for by name is there and loads, and every
// floating text takes a generated id, so that any number of them can be on screen at once.
TEST_F(GuiFactoryGameDataTest, EveryDefinitionTheGameNamesLoads)
{

    // The list is kept by hand: a definition the game starts to ask for is covered only once its
    // name is added under its family.
    const std::vector<std::pair<int, std::vector<std::string>>> families = {
        {GuiFactory::FAMILY_BUTTON,
         {"Character-Portrait-One", "Character-Portrait-Two", "Character-Portrait-Three", "Ingame-Button",
          "End-Turn"}},
        {GuiFactory::FAMILY_TEXT,
         {"Scrolling-Text-One", "Damage-Scrolling", "Health-Scrolling", "NotEnoughAP-Scrolling",
          "Empty-Text"}},
        {GuiFactory::FAMILY_IMAGE, {"Gui-Boarder-Left", "Gui-Boarder-Middle", "Gui-Boarder-Right"}},
        {GuiFactory::FAMILY_PANEL,
         {"ActiveAPPanelCharacterOne", "ActiveAPPanelCharacterTwo", "ActiveAPPanelCharacterThree",
          "HealthBarCharacterOne", "HealthBarCharacterTwo", "HealthBarCharacterThree", "Gui-Tooltip"}},
    };
    for (const auto& family : families)
    {
        for (const std::string& name : family.second)
        {
            SCOPED_TRACE(name);
            Message message(ADD_GUI_COMPONENT);
            // A definition that is missing or broken stops the whole test program here instead of
            // failing one of the expectations below.
            myFactory.Create(family.first, name, message);
            int guiType = -1;
            EXPECT_TRUE(message.TryGet("gui-type", guiType));
            std::string id;
            EXPECT_TRUE(message.TryGet("unique-map-id", id));
            if (family.first == GuiFactory::FAMILY_TEXT)
            {
                EXPECT_EQ(guiType, 5);
                // rfind with position 0 can match only at the very start, so it returns 0 for an
                // id with this prefix and npos for one that lacks it.
                EXPECT_EQ(id.rfind("GENERATED_KEY", 0), 0u) << id;
            }
        }
    }
}

// Each health bar lights one segment per point of health, so it shows full only when it has as many
// segments as its character has health at full strength: in every scene of the campaign, the
// character the bar follows (by its place in the scene's characters.xml) has that much.
TEST_F(GuiFactoryGameDataTest, EachHealthBarHasOneSegmentPerPointOfItsCharactersFullHealth)
{

    std::vector<std::string> sceneFolders;
    TiXmlDocument campaign(platform::ResolvePath("Data\\Scenes\\scenes.xml"));
    ASSERT_TRUE(campaign.LoadFile());
    // The handle chain passes a missing element along as null, so a campaign without scenes gives
    // no rounds of the loop and no crash.
    for (TiXmlElement* scene =
             TiXmlHandle(&campaign).FirstChild("Global").FirstChild("scenes").FirstChild("scene").ToElement();
         scene != nullptr; scene = scene->NextSiblingElement("scene"))
    {
        // The id sits on an inner element that is also called scene, inside each scene of the
        // list.
        const TiXmlElement* id = scene->FirstChildElement("scene");
        ASSERT_NE(id, nullptr);
        sceneFolders.push_back(id->Attribute("id"));
    }
    // Without this check an empty list would let the test pass with no health bar compared.
    ASSERT_FALSE(sceneFolders.empty());

    for (const char* bar : {"HealthBarCharacterOne", "HealthBarCharacterTwo", "HealthBarCharacterThree"})
    {
        Message description(ADD_GUI_COMPONENT);
        myFactory.CreatePanel(bar, description);
        int character = -1;
        int segments = -1;
        // An ASSERT, because the value is used as an index below and -1 would select no character.
        ASSERT_TRUE(description.TryGet("character-id", character)) << bar;
        ASSERT_TRUE(description.TryGet("nr-of-active", segments)) << bar;
        for (const std::string& sceneFolder : sceneFolders)
        {
            SCOPED_TRACE(std::string(bar) + " in " + sceneFolder);
            // The file name is appended directly, so the id of a scene has to end with a path
            // separator.
            TiXmlDocument characters(platform::ResolvePath(sceneFolder + "characters.xml"));
            ASSERT_TRUE(characters.LoadFile());
            // Child counts from zero and only among elements named character, so a character-id of
            // 2 selects the third one in the file.
            TiXmlElement* member = TiXmlHandle(&characters)
                                       .FirstChild("Global")
                                       .FirstChild("player-characters")
                                       .Child("character", character)
                                       .ToElement();
            ASSERT_NE(member, nullptr);
            const TiXmlElement* maxHp = member->FirstChildElement("max-hp");
            ASSERT_NE(maxHp, nullptr);
            double fullHealth = 0.0;
            // The query tells a missing or unreadable amount apart from a real 0, which would
            // otherwise both read as 0.0.
            ASSERT_EQ(maxHp->QueryDoubleAttribute("amount", &fullHealth), TIXML_SUCCESS);
            EXPECT_EQ(segments, static_cast<int>(fullHealth));
            // Completes the comparison above, which drops any fraction: an amount of 150.5 would
            // match 150 segments there and fails here, since 150.0 is not 150.5.
            EXPECT_EQ(static_cast<double>(static_cast<int>(fullHealth)), fullHealth);
        }
    }
}
} // namespace
