// The XML layer: the cursor, the typed readers and their fatal texts, the writers and saving.
#include "XmlDocument.h"
#include "Fatal.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "WarningRecorder.h"
#include "XmlFileAndPathOverlay.h"
#include "XmlRangeReaders.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
void WriteText(const std::string& aPath, const std::string& aText)
{
    std::ofstream(aPath, std::ios::trunc) << aText;
}

std::vector<std::string> FolderEntries(const std::string& aFolder)
{
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(aFolder.c_str()))
    {
        while (dirent* entry = ::readdir(folder))
        {
            if (entry->d_name[0] != '.')
            {
                names.push_back(entry->d_name);
            }
        }
        ::closedir(folder);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const char* CONFIG = R"(<?xml version="1.0" ?>
<Global>
    <Settings>
        <Title text="Moonshine" />
        <Resolution width="800" height="600" />
        <Fullscreen value="0" />
        <Debug value="1" />
        <Empty />
        <Odd number="12px" fraction="1.5" word="abc" flag="true" />
    </Settings>
    <List>
        <Item value="1" />
        <!-- a note between items -->
        <Item value="2" />
        <Item value="3" />
    </List>
</Global>
)";

// Each test works in a folder of its own: ctest runs the tests of this program side by side in
// one working folder, and a Config.xml rewritten by one test's set-up would be read half written
// by another.
class XmlDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myFolder = testsupport::EnterTestFolder(TEST_WORK_DIR, true).string();
        WriteText("Config.xml", CONFIG);
    }
    void TearDown() override { ASSERT_EQ(::chdir(TEST_WORK_DIR), 0); }

    std::string myFolder;
};
} // namespace

TEST_F(XmlDocumentTest, ReadsTypedAttributesByNameAndByFirstAttribute)
{
    XmlDocument document("Config.xml");
    document.GoToElement("Settings");
    EXPECT_EQ(ReadAttribute<int>(document, "Resolution", "width"), 800);
    EXPECT_EQ(ReadAttribute<int>(document, "Resolution", "height"), 600);
    EXPECT_EQ(ReadAttribute<int>(document, "Resolution", ""), 800);
    EXPECT_EQ(ReadAttribute<std::string>(document, "Title", ""), "Moonshine");
    EXPECT_TRUE(ReadAttribute<bool>(document, "Debug", ""));
    EXPECT_FALSE(ReadAttribute<bool>(document, "Fullscreen", ""));
    EXPECT_FLOAT_EQ(ReadAttribute<float>(document, "Odd", "fraction"), 1.5f);
}

TEST_F(XmlDocumentTest, ConvertsLikeStreamExtraction)
{
    XmlDocument document("Config.xml");
    document.GoToElement("Settings");
    EXPECT_EQ(ReadAttribute<int>(document, "Odd", "number"), 12);
    EXPECT_EQ(ReadAttribute<int>(document, "Odd", "fraction"), 1);
    EXPECT_FLOAT_EQ(ReadAttribute<float>(document, "Odd", "number"), 12.0f);
}

// A number with text after it reads up to the text, and says so once for each value, however
// often it is read (a menu reads its file each time it is entered).
TEST_F(XmlDocumentTest, ANumberWithTextAfterItIsReadAndWarnedOfOncePerValue)
{
    WriteText("trailing.xml",
              "<Global><Settings>\n<timing fps=\"1e9\" speed=\"6,5\" range=\"3 tiles\" "
              "spaced=\" 7 \" fraction=\"1.5\"/>\n<position col=\"11.9\"/>\n</Settings></Global>\n");
    XmlDocument document("trailing.xml");
    document.GoToElement("Settings");
    WarningRecorder warnings;
    struct Case
    {
        const char* myChild;
        const char* myAttribute;
        int myRead;
        const char* myWarning; // null: the value reads without a word
    };
    const Case cases[] = {
        {"timing", "fps", 1,
         "data: The value [1e9] of attribute [fps] of [timing] in [Settings] in [trailing.xml] has text "
         "after "
         "its number: it is read as 1. At [trailing.xml], line 2"},
        {"timing", "speed", 6, "The value [6,5] of attribute [speed] of [timing]"},
        {"timing", "range", 3, "The value [3 tiles] of attribute [range] of [timing]"},
        {"position", "col", 11,
         "The value [11.9] of attribute [col] of [position] in [Settings] in [trailing.xml] has text after "
         "its "
         "number: it is read as 11. At [trailing.xml], line 3"},
        {"timing", "spaced", 7, nullptr},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myAttribute);
        warnings.Clear();
        // Read by every reader, again and again: one warning.
        int quiet = 0;
        EXPECT_EQ(ReadAttribute<int>(document, entry.myChild, entry.myAttribute), entry.myRead);
        EXPECT_EQ(ReadAttribute<int>(document, entry.myChild, entry.myAttribute), entry.myRead);
        EXPECT_TRUE(TryReadAttribute<int>(document, entry.myChild, quiet, entry.myAttribute));
        EXPECT_EQ(quiet, entry.myRead);
        EXPECT_EQ(ReadIntInRange(document, entry.myChild, entry.myAttribute, 0, 100), entry.myRead);
        const std::vector<std::string> lines = warnings.Lines();
        if (entry.myWarning == nullptr)
        {
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines.front().find(entry.myWarning), std::string::npos) << lines.front();
    }
    // As a fraction "1e9" and "1.5" are whole; "6,5" is not, and was told of already.
    warnings.Clear();
    EXPECT_FLOAT_EQ(ReadAttribute<float>(document, "timing", "fps"), 1e9f);
    EXPECT_FLOAT_EQ(ReadAttribute<float>(document, "timing", "fraction"), 1.5f);
    EXPECT_FLOAT_EQ(ReadAttribute<float>(document, "timing", "speed"), 6.0f);
    EXPECT_TRUE(warnings.Lines().empty());
}

// Text that does not convert read as 0 without a word (a camera speed of "x" never arrived):
// where a number is read, it stops the program naming the file, the elements, the attribute and
// the text, in the quiet readers as well; only a missing value keeps its default.
TEST_F(XmlDocumentTest, TextThatIsNotANumberStopsWhereItIsRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteText("bad.xml", "<Global>\n<settings>\n<speed max=\"\" min=\"x\" big=\"99999999999\" huge=\"1e39\" "
                         "inf=\"inf\" />\n<flag value=\"true\" two=\"2\" />\n</settings>\n</Global>\n");
    XmlDocument document("bad.xml");
    document.GoToElement("settings");
    int number = 7;
    float real = 7.0f;
    const char* const where =
        "\\] of \\[speed\\] in \\[settings\\] in \\[bad.xml\\]\nAt \\[bad.xml\\], line 3";
    EXPECT_DEATH(ReadAttribute<float>(document, "speed", "max"),
                 std::string("Could not convert \\[\\] to a number: attribute \\[max") + where);
    EXPECT_DEATH(ReadAttribute<float>(document, "speed", ""),
                 std::string("Could not convert \\[\\] to a number: attribute \\[max") + where);
    EXPECT_DEATH(ReadAttribute<int>(document, "speed", "min"),
                 std::string("Could not convert \\[x\\] to a whole number: attribute \\[min") + where);
    EXPECT_DEATH(TryReadAttribute<int>(document, "speed", number, "min"), "Could not convert \\[x\\]");
    EXPECT_DEATH(TryReadAttribute<float>(document, "speed", real, "min"), "Could not convert \\[x\\]");
    EXPECT_DEATH(ReadAttribute<int>(document, "speed", "big"), "Could not convert \\[99999999999\\]");
    EXPECT_DEATH(ReadAttribute<float>(document, "speed", "huge"), "Could not convert \\[1e39\\]");
    EXPECT_DEATH(ReadAttribute<float>(document, "speed", "inf"), "Could not convert \\[inf\\]");
    EXPECT_DEATH(ReadAttribute<bool>(document, "flag", "value"),
                 "Could not convert \\[true\\] to a flag \\(0 or 1\\): attribute \\[value\\] of \\[flag\\]");
    EXPECT_DEATH(ReadAttribute<bool>(document, "flag", "two"), "Could not convert \\[2\\] to a flag");
    // A value that is not there keeps the caller's default.
    EXPECT_FALSE(TryReadAttribute<int>(document, "speed", number, "absent"));
    EXPECT_EQ(number, 7);
}

TEST_F(XmlDocumentTest, QuietReadersLeaveTheOutValueWhenAnythingIsMissing)
{
    XmlDocument document("Config.xml");
    int number = 42;
    float fraction = 4.5f;
    std::string text = "kept";
    EXPECT_FALSE(TryReadAttribute<int>(document, "Resolution", number, "width")); // no cursor yet
    document.GoToElement("Settings");
    EXPECT_FALSE(TryReadAttribute<int>(document, "Missing", number, ""));
    EXPECT_FALSE(TryReadAttribute<float>(document, "Empty", fraction, ""));
    EXPECT_FALSE(TryReadAttribute<std::string>(document, "Resolution", text, "depth"));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(fraction, 4.5f);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(TryReadAttribute<int>(document, "Resolution", number, "height"));
    EXPECT_EQ(number, 600);
}

TEST_F(XmlDocumentTest, GoToElementIgnoresAThirdNameAfterAnEmptySecond)
{
    XmlDocument document("Config.xml");
    document.GoToElement("Settings", "", "Title");
    ASSERT_NE(document.GetCurrentElement(), nullptr);
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "Settings");
    document.GoToElement("Settings", "Resolution");
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "Resolution");
}

TEST_F(XmlDocumentTest, WalksAListAndReturnsToItsParent)
{
    XmlDocument document("Config.xml");
    document.GoToElement("List");
    ASSERT_TRUE(document.TryChildElement("Item"));
    std::string values;
    do
    {
        values += document.GetCurrentElement()->Attribute("value");
    } while (document.NextSiblingElement("Item"));
    EXPECT_EQ(values, "123");
    EXPECT_EQ(document.GetCurrentNode(), nullptr);
    document.GoToParentElement();
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "List");
    EXPECT_FALSE(document.TryChildElement("Nothing"));
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "List");
}

TEST_F(XmlDocumentTest, UnnamedNextSiblingStopsOnAComment)
{
    XmlDocument document("Config.xml");
    document.GoToElement("List", "Item");
    ASSERT_TRUE(document.NextSiblingElement());
    EXPECT_EQ(document.GetCurrentElement(), nullptr);
    EXPECT_EQ(document.GetCurrentNode()->Type(), TiXmlNode::TINYXML_COMMENT);
}

TEST_F(XmlDocumentTest, ParentOfGlobalIsTheDocument)
{
    XmlDocument document("Config.xml");
    document.GoToElement("Settings");
    document.GoToParentElement();
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "Global");
    document.GoToParentElement();
    EXPECT_EQ(document.GetCurrentNode()->Type(), TiXmlNode::TINYXML_DOCUMENT);
}

TEST_F(XmlDocumentTest, WritersCreateAtTheEndAndKeepThePlaceOfExistingAttributes)
{
    TiXmlElement element("Item");
    WriteAttribute<std::string>(&element, "a", "x");
    WriteAttribute<int>(&element, "b", -7);
    WriteAttribute<float>(&element, "c", 0.1f);
    WriteAttribute<float>(&element, "d", 1.0e9f);
    WriteAttribute<std::string>(&element, "a", "y");
    const TiXmlAttribute* attribute = element.FirstAttribute();
    EXPECT_STREQ(attribute->Name(), "a");
    EXPECT_STREQ(attribute->Value(), "y");
    EXPECT_STREQ(element.Attribute("b"), "-7");
    EXPECT_STREQ(element.Attribute("c"), "0.1");
    EXPECT_STREQ(element.Attribute("d"), "1e+09");
}

TEST_F(XmlDocumentTest, CreateFileKeepsTheOldFileUntilTheSaveAndTheSaveReadsBack)
{
    WriteText("saved.xml", "<Global><Old /></Global>");
    XmlDocument document("saved.xml");
    document.CreateFile();
    EXPECT_NE(testsupport::ReadFile("saved.xml").find("Old"), std::string::npos);

    ASSERT_NE(document.GetCurrentElement(), nullptr);
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "Global");
    TiXmlElement* attributes = document.NewElement("attributes");
    TiXmlElement* tag = document.NewElement("data-tag");
    WriteAttribute<std::string>(tag, "attribute", "1");
    document.InsertInto(attributes, tag);
    document.InsertElement(attributes, true);
    delete tag;
    delete attributes;

    XmlDocument reread("saved.xml");
    reread.GoToElement("attributes");
    EXPECT_TRUE(ReadAttribute<bool>(reread, "data-tag", ""));
    EXPECT_EQ(testsupport::ReadFile("saved.xml").find("Old"), std::string::npos);
}

TEST_F(XmlDocumentTest, AFreshDocumentReplacesWhatIsThereUnreadAndTrySaveSaysWhyAWriteFails)
{
    // The file is not read, so one that does not parse is replaced all the same.
    WriteText("map.xml", "<Global><Unclosed>");
    XmlDocument fresh("map.xml", XmlDocument::Fresh());
    TiXmlElement* element = fresh.NewElement("size");
    fresh.InsertElement(element, false);
    delete element;
    std::string error;
    EXPECT_TRUE(fresh.TrySave(error)) << error;
    XmlDocument reread("map.xml");
    reread.GoToElement("size");

    // A folder that is not there: the text Save would stop with, and the program goes on.
    XmlDocument nowhere("nowhere/map.xml", XmlDocument::Fresh());
    EXPECT_FALSE(nowhere.TrySave(error));
    EXPECT_EQ(error, "Could not save file [nowhere/map.xml]\n" + std::string(std::strerror(ENOENT)));
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

TEST_F(XmlDocumentTest, AFailedSaveLeavesTheOldFileWhole)
{
    const std::string old = "<Global><Old /></Global>";
    WriteText("map.xml", old);
    XmlDocument document("map.xml");
    document.CreateFile();
    for (int i = 0; i < 40; ++i)
    {
        TiXmlElement* element = document.NewElement("an-element-that-makes-the-file-larger-than-the-limit");
        document.InsertElement(element, false);
        delete element;
    }
    // A file size limit stands in for a full disk: the write fails part way (the limit leaves room
    // for the death test's own capture of the message).
    EXPECT_DEATH(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 512;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            document.Save();
        },
        "Could not save file \\[map.xml\\]\n.+");
    EXPECT_EQ(testsupport::ReadFile("map.xml"), old);
    // Nor is the half-written temporary file left beside it.
    EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"Config.xml", "map.xml"}));
}

TEST_F(XmlDocumentTest, SavingOutsideTheGameFolderIsRefused)
{
    ::mkdir("inner", 0755);
    WriteText("inner/doc.xml", "<Global />");
    ASSERT_EQ(::chdir("inner"), 0);
    XmlDocument escape("../Config.xml");
    EXPECT_DEATH(escape.Save(), "Could not save file \\[../Config.xml\\]");
    ASSERT_EQ(::chdir(".."), 0);
    EXPECT_EQ(testsupport::ReadFile("Config.xml"), CONFIG);
}

using XmlDocumentDeathTest = XmlDocumentTest;

TEST_F(XmlDocumentDeathTest, EveryNavigationErrorNamesTheFileAndElements)
{
    EXPECT_DEATH(XmlDocument("missing.xml"), "Could not open file \\[missing.xml\\]");
    WriteText("broken.xml", "<Global><Unclosed></Global>");
    EXPECT_DEATH(XmlDocument("broken.xml"), "Could not open file \\[broken.xml\\]");

    XmlDocument document("Config.xml");
    EXPECT_DEATH(document.GoToElement("Nothing"), "Could not find element \\[Nothing\\] in \\[Config.xml\\]");
    EXPECT_DEATH(document.GoToElement("Settings", "Nothing"),
                 "Could not find second element \\[Nothing\\] in \\[ Settings\\] in \\[Config.xml\\]");
    EXPECT_DEATH(document.GoToElement("Settings", "Resolution", "Nothing"),
                 "Could not find third element \\[Nothing\\] in \\[Resolution\\] in \\[ Settings\\] in "
                 "\\[Config.xml\\]");
    WriteText("rootless.xml", "<Other><Settings /></Other>");
    XmlDocument rootless("rootless.xml");
    EXPECT_DEATH(rootless.GoToElement("Settings"),
                 "Could not find element \\[Settings\\] in \\[rootless.xml\\]");
}

TEST_F(XmlDocumentDeathTest, EveryReaderErrorInItsOrder)
{
    XmlDocument document("Config.xml");
    EXPECT_DEATH(ReadAttribute<int>(document, "Resolution", "width"), "No Element. \\[Resolution\\]");
    document.GoToElement("Settings");
    EXPECT_DEATH(ReadAttribute<int>(document, "Missing", ""),
                 "Could not find attribute \\[Missing\\] in \\[Settings\\] in \\[Config.xml\\]");
    EXPECT_DEATH(ReadAttribute<std::string>(document, "Empty", ""),
                 "Could not make attribute \\[Empty\\] in \\[Settings\\] in \\[Config.xml\\]");
    EXPECT_DEATH(ReadAttribute<float>(document, "Resolution", "depth"),
                 "Could not find name \\[depth\\] in \\[Resolution\\] in \\[Settings\\] in \\[Config.xml\\]");
}

// The first line stays the text above; the second says where in the file to look.
TEST_F(XmlDocumentDeathTest, ReadErrorsNameTheFileAndLineOnASecondLine)
{
    XmlDocument document("Config.xml");
    EXPECT_DEATH(document.GoToElement("Nothing"), "in \\[Config.xml\\]\nAt \\[Config.xml\\], line 2\n");
    EXPECT_DEATH(document.GoToElement("Settings", "Resolution", "Nothing"),
                 "in \\[Config.xml\\]\nAt \\[Config.xml\\], line 5\n");
    EXPECT_DEATH(ReadAttribute<int>(document, "Resolution", "width"),
                 "No Element. \\[Resolution\\]\nAt \\[Config.xml\\]\n");
    document.GoToElement("Settings");
    EXPECT_DEATH(ReadAttribute<int>(document, "Missing", ""), "\nAt \\[Config.xml\\], line 3\n");
    EXPECT_DEATH(ReadAttribute<std::string>(document, "Empty", ""), "\nAt \\[Config.xml\\], line 8\n");
    EXPECT_DEATH(ReadAttribute<float>(document, "Resolution", "depth"), "\nAt \\[Config.xml\\], line 5\n");
    // A file that does not parse: where the parser gave up.
    WriteText("broken.xml", "<Global>\n  <Unclosed>\n</Global>\n");
    EXPECT_DEATH(XmlDocument("broken.xml"),
                 "Could not open file \\[broken.xml\\]\nAt \\[broken.xml\\], line [0-9]+, column [0-9]+: ");
    // Nor does a missing file get a line.
    EXPECT_DEATH(XmlDocument("missing.xml"), "Could not open file \\[missing.xml\\]\n(Error|$)");
}

TEST_F(XmlDocumentDeathTest, InsertErrors)
{
    XmlDocument document("Config.xml");
    TiXmlElement* element = document.NewElement("thing");
    EXPECT_DEATH(document.InsertElement(element, false),
                 "Could not insert element \\[thing\\] in file \\[Config.xml\\]");
    TiXmlElement* parent = nullptr;
    EXPECT_DEATH(document.InsertInto(parent, element),
                 "Could not insert element \\[thing\\] into element \\[\\]");
    delete element;
}

TEST_F(XmlDocumentTest, TypedWritersRoundTripThroughASave)
{
    WriteText("roundtrip.xml", "<Global />");
    XmlDocument document("roundtrip.xml");
    document.CreateFile();
    TiXmlElement* tile = document.NewElement("Tile");
    TiXmlElement* position = document.NewElement("Position");
    WriteAttribute<int>(position, "row", -12);
    WriteAttribute<float>(position, "height", 2.75f);
    WriteAttribute<std::string>(position, "name", "door <a> & \"b\"");
    document.InsertInto(tile, position);
    document.InsertElement(tile, false);
    document.Save();
    delete position;
    delete tile;

    XmlDocument reread("roundtrip.xml");
    reread.GoToElement("Tile");
    EXPECT_EQ(ReadAttribute<int>(reread, "Position", ""), -12);
    EXPECT_EQ(ReadAttribute<int>(reread, "Position", "row"), -12);
    EXPECT_FLOAT_EQ(ReadAttribute<float>(reread, "Position", "height"), 2.75f);
    EXPECT_EQ(ReadAttribute<std::string>(reread, "Position", "name"), "door <a> & \"b\"");
}

TEST_F(XmlDocumentTest, RunningOffTheEndTwiceStillReturnsToTheList)
{
    XmlDocument document("Config.xml");
    document.GoToElement("List", "Item");
    while (document.NextSiblingElement("Item"))
    {
    }
    EXPECT_FALSE(document.NextSiblingElement("Item"));
    document.GoToParentElement();
    ASSERT_NE(document.GetCurrentElement(), nullptr);
    EXPECT_STREQ(document.GetCurrentElement()->Value(), "List");
}

TEST_F(XmlDocumentDeathTest, SavesOutsideTheGameFolderSayWhy)
{
    XmlDocument absolute(myFolder + "/Config.xml");
    EXPECT_DEATH(absolute.Save(),
                 "Could not save file \\[.*/Config.xml\\]\nrefused to write outside the game folder");
    EXPECT_EQ(testsupport::ReadFile("Config.xml"), CONFIG);
}

TEST_F(XmlDocumentDeathTest, TheDocumentHasNoParent)
{
    XmlDocument document("Config.xml");
    document.GoToElement("Settings");
    document.GoToParentElement();
    document.GoToParentElement();
    EXPECT_DEATH(document.GoToParentElement(), "Could not find element \\[Config.xml\\] in \\[Config.xml\\]");
}

// A path that names a folder (an empty file attribute after a folder name) is no file to read;
// an empty or broken file says that it does not parse, and where.
TEST_F(XmlDocumentDeathTest, WhatIsNotAReadableDocumentSaysWhy)
{
    ::mkdir("Sounds", 0755);
    EXPECT_DEATH(XmlDocument("Sounds\\"), "Could not open file \\[Sounds\\\\\\]\nit is a folder, not a file");
    EXPECT_DEATH(XmlDocument("Sounds"), "Could not open file \\[Sounds\\]\nit is a folder, not a file");
    WriteText("empty.xml", "");
    EXPECT_DEATH(XmlDocument("empty.xml"),
                 "Could not open file \\[empty.xml\\]\nAt \\[empty.xml\\]: .*empty");
    WriteText("empty.xml", "  \n");
    EXPECT_DEATH(XmlDocument("empty.xml"), "Could not open file \\[empty.xml\\]\nAt \\[empty.xml\\].*empty");
    WriteText("broken.xml", "<Global>\n  <Settings>\n    <Title text=\"x />\n</Global>\n");
    EXPECT_DEATH(
        XmlDocument("broken.xml"),
        "Could not open file \\[broken.xml\\]\nAt \\[broken.xml\\], line 3, column [0-9]+: Error parsing");
}

// A file saved 16 or 32 bits a character is named by its encoding, not called empty; the quiet
// read says what the open would stop with, and leaves the document empty, whatever stands there.
TEST_F(XmlDocumentTest, AWideFileIsNamedByItsEncodingAndTheQuietReadSaysWhatTheOpenWould)
{
    const std::string text = "<Global>\n<Settings/>\n</Global>\n";
    const auto wide = [&](const std::string& aMark, bool aLittle, size_t aWidth)
    {
        std::string bytes = aMark;
        for (char character : text)
        {
            std::string unit(aWidth, '\0');
            unit[aLittle ? 0 : aWidth - 1] = character;
            bytes += unit;
        }
        return bytes;
    };
    struct Case
    {
        const char* myName;
        std::string myBytes;
        const char* myEncoding;
    };
    const Case cases[] = {
        {"UTF-16 with its mark", wide("\xFF\xFE", true, 2), "UTF-16 (little-endian)"},
        {"UTF-16 without one", wide("", true, 2), "UTF-16 (little-endian)"},
        {"big-endian UTF-16", wide("\xFE\xFF", false, 2), "UTF-16 (big-endian)"},
        {"UTF-32", wide(std::string("\xFF\xFE\0\0", 4), true, 4), "UTF-32 (little-endian)"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.myName);
        WriteText("wide.xml", entry.myBytes);
        TiXmlDocument document;
        std::string error;
        EXPECT_FALSE(XmlDocument::TryParse("wide.xml", document, error));
        EXPECT_EQ(error,
                  std::string("Could not open file [wide.xml]\nAt [wide.xml], line 1: it is saved as ") +
                      entry.myEncoding + "; the game reads only UTF-8 (or plain ASCII) files");
        EXPECT_EQ(document.RootElement(), nullptr);
    }

    ::mkdir("Sounds", 0755);
    WriteText("broken.xml", "<Global>\n  <Settings>\n    <Title text=\"x />\n</Global>\n");
    WriteText("good.xml", text);
    struct Read
    {
        const char* myPath;
        bool myIsRead;
        const char* myError;
    };
    for (const Read& read :
         {Read{"Sounds", false, "Could not open file [Sounds]\nit is a folder, not a file"},
          Read{"gone.xml", false, "Could not open file [gone.xml]"},
          Read{"broken.xml", false, "Could not open file [broken.xml]\nAt [broken.xml], line 3"},
          Read{"good.xml", true, ""}})
    {
        SCOPED_TRACE(read.myPath);
        TiXmlDocument document;
        std::string error;
        EXPECT_EQ(XmlDocument::TryParse(read.myPath, document, error), read.myIsRead);
        EXPECT_EQ(error.rfind(read.myError, 0), 0u) << error;
        EXPECT_EQ(document.RootElement() != nullptr, read.myIsRead);
    }
}

// A file that ends inside a UTF-8 sequence, or holds Windows line ends, parses from the game's
// own padded copy as it did from the parser's.
TEST_F(XmlDocumentTest, FilesEndingInsideALetterOrWithWindowsLineEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* end : {"\xc3", "\xe2\x82", "\xf0\x9f\x98"})
    {
        WriteText("cut.xml", std::string("<Global><Title text=\"caf") + end);
        EXPECT_DEATH(XmlDocument("cut.xml"), "Could not open file \\[cut.xml\\]\nAt \\[cut.xml\\]");
    }
    WriteText("windows.xml",
              "<Global>\r\n<Map>\r\n<Size rows=\"3\" />\r<Title text=\"a\" />\r\n</Map>\r\n</Global>\r\n");
    XmlDocument document("windows.xml");
    document.GoToElement("Map");
    EXPECT_EQ(ReadAttribute<int>(document, "Size", "rows"), 3);
    EXPECT_EQ(ReadAttribute<std::string>(document, "Title", "text"), "a");
    // Lines are counted as the editor shows them.
    EXPECT_DEATH(ReadAttribute<int>(document, "Title", "none"), "At \\[windows.xml\\], line 4\n");
}

namespace
{
class HeldFiles : public platform::XmlFileAndPathOverlay
{
public:
    bool Read(const std::string& aPath, std::string& aBytes) override
    {
        const auto found = myFiles.find(aPath);
        if (found == myFiles.end())
        {
            return false;
        }
        aBytes = found->second;
        return true;
    }
    void Written(const std::string& aPath) override { myWritten.push_back(aPath); }

    std::map<std::string, std::string> myFiles;
    std::vector<std::string> myWritten;
};
} // namespace

// A harness's overlay: a file it holds is read from it, by the path the game resolves (whatever
// the disk holds there, and with the line ends and the end of the text handled as the disk's
// are); any other file is read from the disk, and every save goes to the disk and is reported by
// the path it was written to.
TEST_F(XmlDocumentTest, AnOverlayIsReadInsteadOfTheDiskAndHearsOfEverySave)
{
    ::mkdir("Sub", 0755);
    WriteText("Sub/held.xml", "<Global><Item value=\"1\" /></Global>");
    WriteText("disk.xml", "<Global><List><Item value=\"2\" /></List></Global>");
    HeldFiles held;
    held.myFiles["Sub/held.xml"] =
        "<Global>\r\n<List>\r\n<Item value=\"3\" />\r<Next value=\"4\" /></List></Global>";
    held.myFiles["Sub/only-held.xml"] = std::string("<Global><Title text=\"caf\xc3");
    platform::SetXmlFileAndPathOverlay(&held);
    struct Unset
    {
        ~Unset() { platform::SetXmlFileAndPathOverlay(nullptr); }
    } unset;

    XmlDocument document("sub\\Held.XML");
    document.GoToElement("List");
    EXPECT_EQ(ReadAttribute<int>(document, "Item", "value"), 3);
    ASSERT_TRUE(document.TryChildElement("Next"));
    EXPECT_EQ(document.GetCurrentElement()->Row(), 4);
    XmlDocument disk("disk.xml");
    disk.GoToElement("List");
    EXPECT_EQ(ReadAttribute<int>(disk, "Item", "value"), 2);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(XmlDocument("Sub/only-held.xml"), "Could not open file \\[Sub/only-held.xml\\]\nAt");

    XmlDocument saved("Sub/saved.xml", XmlDocument::Fresh());
    saved.Save();
    EXPECT_EQ(held.myWritten, std::vector<std::string>{"Sub/saved.xml"});
    EXPECT_EQ(FolderEntries("Sub"), (std::vector<std::string>{"held.xml", "saved.xml"}));
    EXPECT_NE(testsupport::ReadFile("Sub/held.xml").find("value=\"1\""), std::string::npos);
}

// The refused save keeps its text exact, with the reason on a line of its own; a save removes
// the temporary files that killed saves of the same file left, and no one else's.
TEST_F(XmlDocumentTest, SavesRemoveStaleTemporaryFilesOfTheirTarget)
{
    WriteText("map.xml", "<Global />");
    WriteText("map.xml.tmp2147480000-3", "left by a save that was killed");
    WriteText("map.xml.tmp1-0", "a running process's save");
    WriteText("map.xml.tmpnotes", "not a temporary file of ours");
    WriteText("other.xml.tmp2147480000-1", "another file's");
    XmlDocument document("map.xml");
    document.Save();
    EXPECT_EQ(FolderEntries("."),
              (std::vector<std::string>{"Config.xml", "map.xml", "map.xml.tmp1-0", "map.xml.tmpnotes",
                                        "other.xml.tmp2147480000-1"}));
}

struct OpenStopped
{
};

// A fatal hook that gives control back (by throwing, as the fuzz harnesses do) must not leave a
// half-opened document behind: none is kept (and, under ASan, none leaks) whether the file is
// missing or does not parse, and a reopened document holds none either.
TEST_F(XmlDocumentTest, AStoppedOpenKeepsNoDocument)
{
    WriteText("broken.xml", "<Global><open");
    platform::SetMessageBoxEnabled(false);
    platform::SetFatalLogHook([](const std::string&) { throw OpenStopped(); });
    for (const char* path : {"missing.xml", "broken.xml"})
    {
        EXPECT_THROW(XmlDocument document(path), OpenStopped) << path;
        XmlDocument reopened("Config.xml");
        EXPECT_THROW(reopened.Open(path), OpenStopped) << path;
        EXPECT_FALSE(reopened.IsOpen()) << path;
    }
    platform::SetFatalLogHook(nullptr);
}

// The parser reads a few bytes past the end of its text when a UTF-8 file ends inside a letter.
// Run under valgrind (which sees reads of the parser library, not built by us), a document opened
// from such a file reads nothing past the game's own padded copy.
void OpenUnderValgrind()
{
    WriteText("cut.xml", std::getenv("XML_OVERREAD_TEXT"));
    platform::SetMessageBoxEnabled(false);
    platform::SetFatalLogHook([](const std::string&) { std::_Exit(0); });
    XmlDocument document("cut.xml");
    std::_Exit(0);
}

TEST(XmlParsing, NeverReadsPastTheEndOfTheFile)
{
    if (std::getenv("XML_OVERREAD_TEXT") != nullptr)
    {
        OpenUnderValgrind();
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "valgrind does not run sanitizer builds";
#endif
    if (std::system("valgrind --version >/dev/null 2>&1") != 0)
    {
        GTEST_SKIP() << "valgrind is not installed";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char* text :
         {"\xef\xbb\xbf<Global>x\xf0", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Global><a b=\"x\xe2\x82"})
    {
        setenv("XML_OVERREAD_TEXT", text, 1);
        const std::string command =
            "valgrind -q --error-exitcode=9 " + self +
            " --gtest_filter=XmlParsing.NeverReadsPastTheEndOfTheFile >valgrind.txt 2>&1";
        const int status = std::system(command.c_str());
        unsetenv("XML_OVERREAD_TEXT");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::ReadFile("valgrind.txt");
    }
}
