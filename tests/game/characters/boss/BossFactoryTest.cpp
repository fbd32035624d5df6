// The boss loader over fixture boss files: the boss placed on its block with its numbers, the
// generator states from the flag files (saved, never written, broken), the tentacles' section read
// once per run and copied into every new tentacle, and the errors for files that cannot play.
#include "SceneWorld.h"
#include "TextEdits.h"
#include "WarningRecorder.h"

#include "boss/BossCharacter.h"
#include "boss/BossFactory.h"
#include "boss/BufferTentacleCharacter.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The number of columns; the map has 20 rows. Tile indices below are row * WIDTH + column.
const int WIDTH = 40;

// Builds a whole boss file in which only the place, the water zones and the tentacle art vary. The
// other numbers are read back by the tests, and the health test replaces both max-hp elements by
// their exact text, so a change here must be made there too. Zone corners are inclusive: the
// default water zone spans x 1 to 3 on y 1 and gives 3 tiles, and the attack zone gives 2 * 2 = 4.
std::string
BossXml(int aRow, int aCol,
        const std::string& aWaterZones = "<zone><data y1=\"1\" x1=\"1\" y2=\"1\" x2=\"3\"/></zone>",
        const std::string& aTentacleAnimation = "buffertentacle")
{
    return "<Global><settings><sprite-offset x=\"-192\" y=\"-416\"/><max-hp value=\"250\"/>"
           "<position row=\"" +
           std::to_string(aRow) + "\" col=\"" + std::to_string(aCol) +
           "\"/><animation name=\"boss\"/><hitbox width=\"300\" height=\"350\"/></settings>"
           "<buffer-tentacle><animation name=\"" +
           aTentacleAnimation +
           "\"/><max-hp value=\"60\"/><damage value=\"80\"/>"
           "<sprite-offset-north x=\"1\" y=\"2\"/><sprite-offset-south x=\"3\" y=\"4\"/>"
           "<sprite-offset-east x=\"5\" y=\"6\"/><sprite-offset-west x=\"7\" y=\"8\"/>"
           "<hitbox-standing width=\"70\" height=\"150\"/><hitbox-blocking width=\"150\" height=\"90\"/>"
           "<water-zone>" +
           aWaterZones +
           "</water-zone><attack-zone><zone><data y1=\"2\" x1=\"1\" y2=\"3\" x2=\"2\"/></zone></attack-zone>"
           "</buffer-tentacle></Global>";
}

// The value is written as given, so the tests can pass "0" and "1" for the two states.
std::string FlagXml(const std::string& aValue)
{
    return "<Global><attributes><data-tag attribute=\"" + aValue + "\"/></attributes></Global>";
}

class BossFactoryTest : public ::testing::Test
{
protected:
    // The factory gets the world's context, so myWorld has to be declared before it.
    BossFactoryTest() : myFactory(myWorld.myContext.get())
    {
        std::vector<std::string> rows(20, std::string(WIDTH, '.'));
        myWorld.Build(rows);
        // Drops what building the scene posted, so that the recorder does not hand it to the first
        // test.
        myWorld.myPostMaster.ClearMessages();
        myWorld.Record({SCRIPTED_EVENT});
        // WriteText returns the path it wrote, so the factory reads the fixture's file in place of
        // the game's.
        myFactory.myFilePath = tilemaptest::WriteText("boss/boss.xml", BossXml(10, 20));
        for (int i = 0; i < 3; ++i)
        {
            // The three flag files the game ships, each with its generator running.
            myFactory.myFlagFiles[i] =
                tilemaptest::WriteText("boss/flag" + std::to_string(i) + ".xml", FlagXml("1"));
        }
    }

    // CreateBoss returns a plain pointer that the fixture owns. The members outlive this body, so
    // the world is still there when the boss is destroyed.
    ~BossFactoryTest() override { delete myBoss; }

    BossCharacter& Create()
    {
        // The earlier boss goes first, so that there are never two bosses of this fixture
        // answering the same messages. References returned by an earlier call are invalid from
        // here on.
        delete myBoss;
        myBoss = myFactory.CreateBoss(*myWorld.myScene);
        return *myBoss;
    }

    std::vector<std::string> GeneratorEvents()
    {
        myWorld.myPostMaster.DeliverMessages();
        std::vector<std::string> ids;
        for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
        {
            std::string id;
            std::string action;
            // Other scripted events may be recorded as well, so only ids that begin with
            // "generator_" count; rfind with position 0 matches at the start alone.
            if (message.TryGet("event-id", id) && id.rfind("generator_", 0) == 0)
            {
                EXPECT_TRUE(message.TryGet("action", action));
                EXPECT_EQ(action, "toggle");
                ids.push_back(id);
            }
        }
        return ids;
    }

    // The scene's own map, the one the factory places the boss on, so changes made here before
    // Create are seen by the load.
    TileMap& Map() { return myWorld.myScene->myTileMap; }

    scenetest::SceneWorld myWorld;
    BossFactory myFactory;
    BossCharacter* myBoss = nullptr;
};

TEST_F(BossFactoryTest, TheBossStandsOnItsBlockWithTheNumbersOfTheFile)
{
    // A wall corner inside the block keeps its type underneath.
    Map().SetTileType(9 * WIDTH + 18, TILE_NW_CORNER);
    // The wall corner must be in place before this call, because creating the boss overwrites the
    // type of the tiles it covers.
    BossCharacter& boss = Create();
    EXPECT_EQ(boss.myTileIndex, 10 * WIDTH + 20);
    EXPECT_EQ(boss.GetPosition(), Map().GetTilePosition(10 * WIDTH + 20));
    EXPECT_FLOAT_EQ(boss.myZ, 0.0f);
    EXPECT_EQ(boss.mySpriteOffset, Vector2<float>(-192.0f, -416.0f));
    EXPECT_FLOAT_EQ(boss.myMaxHealth, 250.0f);
    EXPECT_FLOAT_EQ(boss.myHealth, 250.0f);
    EXPECT_TRUE(boss.myHasHitbox);
    EXPECT_EQ(boss.myHitboxSize, Vector2<float>(300.0f, 350.0f));
    EXPECT_EQ(boss.myOccupantTileType, TILE_CHARACTER);
    EXPECT_EQ(boss.myScene, myWorld.myScene.get());
    ASSERT_NE(boss.myAnimations, nullptr);
    // Looks two tiles past the block on every side, so a block that is too large or shifted is
    // noticed, not just one that is too small.
    for (int row = 5; row <= 12; ++row)
    {
        for (int col = 15; col <= 22; ++col)
        {
            const Tile& tile = *Map().GetTile(row * WIDTH + col);
            // The boss's tile, row 10 and column 20, is the last corner of a block of 4 by 4,
            // which reaches three tiles back in both directions.
            const bool inBlock = row >= 7 && row <= 10 && col >= 17 && col <= 20;
            const bool corner = row == 9 && col == 18;
            // The current type shows the boss, while the base type below still shows what the tile
            // was before. The corner at row 9, column 18 proves that the base type is not simply
            // reset to walkable.
            EXPECT_EQ(tile.myType, inBlock ? TILE_CHARACTER : TILE_WALKABLE) << row << ", " << col;
            EXPECT_EQ(tile.myBaseType, corner ? TILE_NW_CORNER : TILE_WALKABLE) << row << ", " << col;
        }
    }
}

TEST_F(BossFactoryTest, TheGeneratorsAreAnnouncedInOrderFromTheFlagFiles)
{
    struct Case
    {
        const char* myName;
        std::vector<const char*> myFlags;
        std::vector<std::string> myEvents;
    };
    const std::vector<Case> cases = {
        {"only the second set",
         {"0", "1", "0"},
         {"generator_one_off", "generator_two_on", "generator_three_off"}},
        {"all set", {"1", "1", "1"}, {"generator_one_on", "generator_two_on", "generator_three_on"}},
        {"none set", {"0", "0", "0"}, {"generator_one_off", "generator_two_off", "generator_three_off"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        for (int i = 0; i < 3; ++i)
        {
            // The flags are read anew by each Create, unlike the tentacles' section, so rewriting
            // the files between cases is enough for the same factory.
            tilemaptest::WriteText(myFactory.myFlagFiles[i], FlagXml(test.myFlags[i]));
        }
        // Cleared before the boss is created, because creating it is what posts the events.
        myWorld.myRecorder.myMessages.clear();
        BossCharacter& boss = Create();
        EXPECT_EQ(GeneratorEvents(), test.myEvents);
        for (int i = 0; i < 3; ++i)
        {
            // One side is made a std::string so that the texts are compared and not the addresses
            // of two literals.
            EXPECT_EQ(boss.myGeneratorStates[i], std::string(test.myFlags[i]) == "1");
        }
    }
}

TEST_F(BossFactoryTest, TheGameNamesTheFlagFilesTheEarlierScenesWrite)
{
    // A new factory is needed because the fixture has put its own paths into myFactory.
    BossFactory factory(myWorld.myContext.get());
    EXPECT_EQ(factory.myFilePath, "Data\\boss.xml");
    EXPECT_EQ(factory.myFlagFiles[0], "Data\\Scenes\\scene_boss\\sprites.xml");
    EXPECT_EQ(factory.myFlagFiles[1], "Data\\Scenes\\scene_boss\\extraobjects.xml");
    EXPECT_EQ(factory.myFlagFiles[2], "Data\\Scenes\\scene_boss\\specifics.xml");
}

TEST_F(BossFactoryTest, TheTentaclesSectionIsReadOnceAndEveryTentacleGetsItsOwnCopy)
{
    Create();
    const int water = myFactory.myTentacleSettings.myWaterZone.Count();
    EXPECT_EQ(water, 3);
    EXPECT_EQ(myFactory.myTentacleSettings.myAttackZone.Count(), 4);
    // A second boss scene of the run (a restart) reads the section no more, even if the file
    // changed meanwhile.
    tilemaptest::WriteText(myFactory.myFilePath,
                           BossXml(10, 20, "<zone><data y1=\"1\" x1=\"1\" y2=\"4\" x2=\"4\"/></zone>"));
    Create();
    EXPECT_EQ(myFactory.myTentacleSettings.myWaterZone.Count(), water);

    // Called only after Create, which is what fills the settings copied here. The caller owns the
    // tentacle.
    std::unique_ptr<BufferTentacleCharacter> tentacle(myFactory.CreateBufferTentacle());
    EXPECT_EQ(tentacle->myAIState, BufferTentacleCharacter::AI_HIDDEN);
    EXPECT_FLOAT_EQ(tentacle->myHealth, 60.0f);
    EXPECT_FLOAT_EQ(tentacle->myMaxHealth, 60.0f);
    EXPECT_FLOAT_EQ(tentacle->myStrikeDamage, 80.0f);
    EXPECT_TRUE(tentacle->myHasHitbox);
    EXPECT_EQ(tentacle->myHitboxSize, Vector2<float>(70.0f, 150.0f));
    EXPECT_FLOAT_EQ(tentacle->myBlockingHitboxWidth, 150.0f);
    EXPECT_FLOAT_EQ(tentacle->myBlockingHitboxHeight, 90.0f);
    EXPECT_EQ(tentacle->mySpriteOffsetNorth, Vector2<float>(1.0f, 2.0f));
    EXPECT_EQ(tentacle->mySpriteOffsetSouth, Vector2<float>(3.0f, 4.0f));
    EXPECT_EQ(tentacle->mySpriteOffsetEast, Vector2<float>(5.0f, 6.0f));
    EXPECT_EQ(tentacle->mySpriteOffsetWest, Vector2<float>(7.0f, 8.0f));
    ASSERT_EQ(tentacle->myWaterZone.Count(), 3);
    // Points are stored as x, then y. The zone runs from x 1 to 3 on y 1, so its third tile is (3,
    // 1).
    EXPECT_EQ(tentacle->myWaterZone[2], Vector2<int>(3, 1));
    ASSERT_EQ(tentacle->myAttackZone.Count(), 4);
    // The zone spans x 1 to 2 and y 2 to 3, so the fourth and last tile is its far corner (2, 3).
    EXPECT_EQ(tentacle->myAttackZone[3], Vector2<int>(2, 3));
    ASSERT_NE(tentacle->myAnimations, nullptr);
    // Its zones are its own.
    tentacle->myWaterZone.RemoveAll();
    EXPECT_EQ(myFactory.myTentacleSettings.myWaterZone.Count(), water);
}

TEST_F(BossFactoryTest, FilesThatCannotPlayStopTheLoadNamingTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* myName;
        std::string myBoss;
        const char* myFlag; // for the first flag file; null: the shipped one
        const char* myText;
    };
    // The limits follow from the boss's areas. Attacks hit tiles up to four rows and columns back,
    // so row 3 would reach row -1 and the least is 4. The fog clears one tile further on, so on 20
    // rows and 40 columns the most is 18 and 38, and column 39 would reach 40. The expected texts
    // are regular expressions, which is why their brackets are escaped.
    const std::vector<Case> cases = {
        {"the boss's block off the map", BossXml(3, 20), nullptr,
         "boss/boss.xml.*row=\"3\" col=\"20\".*at least 4"},
        {"the fog area off the map", BossXml(10, WIDTH - 1), nullptr,
         "boss/boss.xml.*col=\"39\".*at most 18 and 38"},
        {"a negative column", BossXml(10, -5), nullptr, "boss/boss.xml.*col=\"-5\""},
        {"no zone in the water zone", BossXml(10, 20, ""), nullptr,
         "\\[zone\\] in \\[water-zone\\] in \\[boss/boss.xml\\]"},
        {"no such tentacle art",
         BossXml(10, 20, "<zone><data y1=\"1\" x1=\"1\" y2=\"1\" x2=\"3\"/></zone>", "nothing"), nullptr,
         "\\[nothing\\] in \\[buffer-tentacle\\] in \\[boss/boss.xml\\]"},
        // Each zone is walked tile by tile into the tentacles' lists.
        {"a zone corner past any map",
         BossXml(10, 20, "<zone><data y1=\"1\" x1=\"1\" y2=\"1\" x2=\"2000000000\"/></zone>"), nullptr,
         "Bad value \\[2000000000\\] of attribute \\[x2\\] of \\[data\\] in \\[zone\\] in "
         "\\[boss/boss.xml\\]: "
         "it must be a number from 0 to 511\nAt \\[boss/boss.xml\\], line [0-9]+"},
        // Each tentacle copies both lists whole: a short file of many wide zones would ask for
        // gigabytes, so a list holds at most four whole maps of tiles.
        {"zones of more than four whole maps",
         BossXml(10, 20,
                 []
                 {
                     std::string zones;
                     for (int i = 0; i < 5000; ++i)
                     {
                         // Each zone holds 512 * 512 = 262144 tiles. Four make 1048576, exactly
                         // the limit, and the fifth makes 1310720, so the load must stop there and
                         // not after walking all 5000.
                         zones += "<zone><data y1=\"0\" x1=\"0\" y2=\"511\" x2=\"511\"/></zone>";
                     }
                     return zones;
                 }()),
         nullptr,
         "The zones of \\[water-zone\\] in \\[buffer-tentacle\\] in \\[boss/boss.xml\\] hold 1310720 tiles "
         "with this \\[zone\\]: they may hold at most 1048576.*\nAt \\[boss/boss.xml\\], line [0-9]+"},
        {"a flag file that does not parse", BossXml(10, 20), "<Global><attributes>",
         "Could not open file \\[boss/flag0.xml\\]"},
        {"a flag file the folder lacks", BossXml(10, 20), "", "Could not open file \\[boss/flag0.xml\\]"},
        {"a flag file without its tag", BossXml(10, 20), "<Global><attributes/></Global>", "data-tag"},
        {"a flag that is no flag", BossXml(10, 20),
         "<Global><attributes><data-tag attribute=\"yes\"/></attributes></Global>", "yes"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        tilemaptest::WriteText(myFactory.myFilePath, test.myBoss);
        // Written again for every case, so that a broken flag file of one case does not carry over
        // into the next.
        tilemaptest::WriteText(myFactory.myFlagFiles[0], test.myFlag != nullptr ? test.myFlag : FlagXml("1"));
        // An empty text stands for a file that does not exist. The null check must come first,
        // since a std::string may not be built from a null pointer.
        if (test.myFlag != nullptr && std::string(test.myFlag).empty())
        {
            std::filesystem::remove(myFactory.myFlagFiles[0]);
        }
        // Create runs in a child process, so this process's factory never reads the tentacles'
        // section. Had it been read once here, the later cases with bad zones would skip it and
        // load without an error.
        EXPECT_DEATH(Create(), test.myText);
    }
    // Comes after the loop, since the cases above need the file to be there.
    std::filesystem::remove("boss/boss.xml");
    EXPECT_DEATH(Create(), "Could not open file \\[boss/boss.xml\\]");
}
} // namespace

// Health is only compared and added to: the boss and its tentacles take any, and one that has none
// warns once, naming the file, the element and the value.
TEST_F(BossFactoryTest, AnyHealthLoadsAndNoneWarnsOnce)
{
    // A health of 0.05 lies below one but above zero and must load without a warning. In the other
    // two cases just one of the values is zero or less, so the single warning must name the right
    // element.
    const struct
    {
        const char* myBoss;
        const char* myTentacle;
        const char* myWarning; // null: none
    } cases[] = {
        {"0.05", "0.05", nullptr},
        {"0", "60", "Odd value [0] of [max-hp] in [settings] in [boss/boss.xml]: the boss has no health"},
        {"250", "-3",
         "Odd value [-3] of [max-hp] in [buffer-tentacle] in [boss/boss.xml]: the buffer tentacle has no "
         "health"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myBoss + std::string(" ") + entry.myTentacle);
        // Each case needs a factory of its own, because a factory that has read the tentacles'
        // section once would keep the health of the first case.
        BossFactory factory(myWorld.myContext.get());
        factory.myFilePath = myFactory.myFilePath;
        for (int i = 0; i < BossCharacter::NR_OF_GENERATORS; ++i)
        {
            factory.myFlagFiles[i] = myFactory.myFlagFiles[i];
        }
        std::string file = BossXml(10, 20);
        // The two elements differ in their numbers, 250 and 60, which is what lets the text
        // replacement tell the boss's from the tentacle's.
        file = testsupport::Replaced(
            file, {{"<max-hp value=\"250\"/>", std::string("<max-hp value=\"") + entry.myBoss + "\"/>"},
                   {"<max-hp value=\"60\"/>", std::string("<max-hp value=\"") + entry.myTentacle + "\"/>"}});
        tilemaptest::WriteText(factory.myFilePath, file);
        // Created just before the load, so the count below covers this case alone.
        WarningRecorder warnings;
        std::unique_ptr<BossCharacter> boss(factory.CreateBoss(*myWorld.myScene));
        // Needs the settings that CreateBoss has just read. It comes before the count of warnings,
        // so a second warning raised while creating a tentacle would fail the test.
        std::unique_ptr<BufferTentacleCharacter> tentacle(factory.CreateBufferTentacle());
        EXPECT_FLOAT_EQ(boss->myHealth, std::stof(entry.myBoss));
        // The odd values are kept as written: -3 gives a tentacle with a health of -3, not one
        // corrected to zero.
        EXPECT_FLOAT_EQ(tentacle->myHealth, std::stof(entry.myTentacle));
        EXPECT_EQ(warnings.Lines().size(), entry.myWarning != nullptr ? 1u : 0u);
        if (entry.myWarning != nullptr)
        {
            // The warning must also carry a line number, so that the value can be found in the
            // file.
            EXPECT_EQ(warnings.CountContaining({entry.myWarning, "line "}), 1);
        }
    }
}

TEST_F(BossFactoryTest, TheWidestZonesTheFileMayHoldLoadWithoutStalling)
{
    // Zones of the largest map side, overlapping: every tile of each goes into the lists, and
    // every new tentacle copies them.
    std::string zones;
    // Four zones of 512 by 512 reach the limit of 1048576 tiles exactly; a fifth would be refused,
    // as the test of the broken files shows.
    for (int i = 0; i < 4; ++i)
    {
        zones += "<zone><data y1=\"0\" x1=\"0\" y2=\"511\" x2=\"511\"/></zone>";
    }
    tilemaptest::WriteText(myFactory.myFilePath, BossXml(10, 20, zones));
    Create();
    // The four zones cover the same tiles, and the full count shows that repeated tiles are kept
    // and not merged.
    ASSERT_EQ(myFactory.myTentacleSettings.myWaterZone.Count(), 4 * 512 * 512);
    std::unique_ptr<BufferTentacleCharacter> tentacle(myFactory.CreateBufferTentacle());
    ASSERT_EQ(tentacle->myWaterZone.Count(), 4 * 512 * 512);
    // The last entry is the far corner of the last zone, so the copy is complete to its end. The
    // count is asserted first, so this index exists.
    EXPECT_EQ(tentacle->myWaterZone[4 * 512 * 512 - 1], Vector2<int>(511, 511));
}
