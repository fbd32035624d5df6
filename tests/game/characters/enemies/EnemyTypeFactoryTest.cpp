// The enemy type factory on a fixture type file: every field into the type and into the enemy it
// makes, an id given twice keeping its last values, the attack frame read by position, enemies of
// one type independent of each other and of the type, and the fatal errors (an unknown id in any
// letter case, with and without the file that asked for it; a missing file, element or attribute;
// numbers that cannot play; an animation folder or sound that is not there). The bundled types
// load and make their enemies.
#include "CharacterWorld.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "TextEdits.h"
#include "WarningRecorder.h"

#include "Character.h"
#include "FactoryWrapper.h"
#include "animation/AnimationContainer.h"
#include "enemies/EnemyTypeFactory.h"
#include "map/TileType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
class EnemyTypeFactoryTest : public ::testing::Test
{
protected:
    // Each test works in a folder of its own with the fixture file, the sounds it names and an
    // animation folder per type; the context was built before, on the game's own data.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const std::filesystem::path folder = testsupport::EnterTestFolder(TEST_WORK_DIR);
        std::filesystem::create_directories(folder / "Data" / "Fixture");
        myFixture = testsupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/enemies/types/enemytypes.xml");
        WriteTypes(myFixture);
        std::ofstream("Data/Fixture/club.wav") << "sound";
        std::ofstream("Data/Fixture/shot.wav") << "sound";
        for (const char* type : {"brute", "gunman"})
        {
            tilemaptest::WriteText(std::string("Data/AnimationContainerTypes/") + type + "/animationsFPS.xml",
                                   SPEEDS);
        }
    }

    void TearDown() override { std::filesystem::current_path(TEST_WORK_DIR); }

    void WriteTypes(const std::string& aText) { tilemaptest::WriteText("Data/enemytypes.xml", aText); }

    std::string Edited(const std::string& aFrom, const std::string& aTo)
    {
        std::string text = myFixture;
        const size_t at = text.find(aFrom);
        EXPECT_NE(at, std::string::npos) << aFrom;
        return at == std::string::npos ? text : text.replace(at, aFrom.size(), aTo);
    }

    // The fixture with an element's name changed in both of its tags.
    std::string Renamed(const std::string& aFrom, const std::string& aTo)
    {
        std::string text = myFixture;
        for (const std::string& tag : {"<" + aFrom + ">", "</" + aFrom + ">"})
        {
            const size_t at = text.find(tag);
            EXPECT_NE(at, std::string::npos) << tag;
            text.replace(at, tag.size(), tag[1] == '/' ? "</" + aTo + ">" : "<" + aTo + ">");
        }
        return text;
    }

    static constexpr const char* SPEEDS =
        "<Global><AnimationSpeed><idle-fps fps=\"4\"/><walk-fps fps=\"4\"/><aim-fps fps=\"4\"/>"
        "<fire-fps fps=\"4\"/><aim_transition-fps fps=\"4\"/><exit_anim-fps fps=\"4\"/><hit-fps fps=\"4\"/>"
        "<anim_1_active-fps fps=\"4\"/><anim_2_active-fps fps=\"4\"/><death-fps fps=\"4\"/>"
        "</AnimationSpeed></Global>";

    charactertest::CharacterWorld myWorld;
    std::string myFixture;
};

using EnemyTypeFactoryDeathTest = EnemyTypeFactoryTest;

TEST_F(EnemyTypeFactoryTest, ReadsEveryFieldAndKeepsTheLastOfAnIdGivenTwice)
{
    EnemyTypeFactory factory(myWorld.myContext.get());
    const EnemyType* brute = factory.FindType("brute");
    ASSERT_NE(brute, nullptr);
    EXPECT_EQ(brute->myId, "brute");
    EXPECT_EQ(brute->myTitleName, "Big Brute");
    EXPECT_EQ(brute->myFireSound, "Data\\Fixture\\club.wav");
    EXPECT_FLOAT_EQ(brute->mySpriteOffset.x, -3.5f);
    EXPECT_FLOAT_EQ(brute->mySpriteOffset.y, -60.0f);
    EXPECT_FLOAT_EQ(brute->myMaxActionPoints, 8.0f);
    EXPECT_FLOAT_EQ(brute->myMaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(brute->myAccuracyDecrease, 25.0f);
    EXPECT_FLOAT_EQ(brute->myAttackDamage, 30.0f);
    EXPECT_FLOAT_EQ(brute->myAttackCost, 5.0f);
    EXPECT_FLOAT_EQ(brute->myGuaranteedHitRange, 1.5f);
    EXPECT_EQ(brute->myAttackAnimationIndex, 2) << "the first attribute, whatever its name";
    EXPECT_FLOAT_EQ(brute->myHitboxHeight, 90.0f);
    EXPECT_FLOAT_EQ(brute->myHitboxWidth, 60.0f);

    const EnemyType* gunman = factory.FindType("gunman");
    ASSERT_NE(gunman, nullptr);
    EXPECT_EQ(gunman->myTitleName, "Second Gunman");
    EXPECT_FLOAT_EQ(gunman->myMaxActionPoints, 12.0f);
    EXPECT_EQ(gunman->myFireSound, "Data\\Fixture\\shot.wav");
    EXPECT_EQ(gunman->myAttackAnimationIndex, 3);
    EXPECT_EQ(factory.FindType("Gunman"), nullptr);
}

// Only an attack too cheap to lower the enemy's action points is refused: every other number is
// compared, added or drawn as a float and loads as written, all of them in one type.
TEST_F(EnemyTypeFactoryTest, NumbersOfAnySizeLoadAsWritten)
{
    const std::string types = testsupport::Replaced(
        myFixture, {
                       {"<sprite-offset x=\"-3.5\"", "<sprite-offset x=\"-1e10\""},
                       {"<max-ap amount=\"8\" />", "<max-ap amount=\"5000\" />"},
                       {"<accuracy-decrease rate=\"25\" />", "<accuracy-decrease rate=\"-5\" />"},
                       {"<max-hp amount=\"120\" />", "<max-hp amount=\"2e7\" />"},
                       {"<attack damage=\"30\" cost=\"5\" />", "<attack damage=\"-30\" cost=\"5000\" />"},
                       {"<guaranteed-hit tiles=\"1.5\" />", "<guaranteed-hit tiles=\"-2\" />"},
                       {"<hitbox height=\"90\" width=\"60\"", "<hitbox height=\"9000\" width=\"-1\""},
                       {"whatever=\"2\"", "whatever=\"-1\""},
                   });
    WriteTypes(types);
    EnemyTypeFactory factory(myWorld.myContext.get());
    const EnemyType* brute = factory.FindType("brute");
    ASSERT_NE(brute, nullptr);
    EXPECT_FLOAT_EQ(brute->mySpriteOffset.x, -1e10f);
    EXPECT_FLOAT_EQ(brute->myMaxActionPoints, 5000.0f);
    EXPECT_FLOAT_EQ(brute->myAccuracyDecrease, -5.0f);
    EXPECT_FLOAT_EQ(brute->myMaxHealth, 2e7f);
    EXPECT_FLOAT_EQ(brute->myAttackDamage, -30.0f);
    EXPECT_FLOAT_EQ(brute->myAttackCost, 5000.0f);
    EXPECT_FLOAT_EQ(brute->myGuaranteedHitRange, -2.0f);
    EXPECT_FLOAT_EQ(brute->myHitboxHeight, 9000.0f);
    EXPECT_FLOAT_EQ(brute->myHitboxWidth, -1.0f);
    EXPECT_EQ(brute->myAttackAnimationIndex, -1);
    WriteTypes(myFixture);
}

TEST_F(EnemyTypeFactoryTest, AnEnemyStartsFullFromItsTypeAndLivesApartFromItsKin)
{
    EnemyTypeFactory factory(myWorld.myContext.get());
    std::unique_ptr<Character> first(factory.CreateEnemy("brute"));
    std::unique_ptr<Character> second(factory.CreateEnemy("brute", "Data\\scenes\\yard\\enemies.xml"));
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->myAccuracyDecrease, 25.0f);
    EXPECT_FLOAT_EQ(first->myMaxActionPoints, 8.0f);
    EXPECT_FLOAT_EQ(first->myActionPoints, 8.0f);
    EXPECT_FLOAT_EQ(first->myAttackCost, 5.0f);
    EXPECT_FLOAT_EQ(first->myAttackDamage, 30.0f);
    EXPECT_FLOAT_EQ(first->myMaxHealth, 120.0f);
    EXPECT_FLOAT_EQ(first->myHealth, 120.0f);
    EXPECT_FLOAT_EQ(first->myGuaranteedHitRange, 1.5f);
    EXPECT_FLOAT_EQ(first->mySpriteOffset.x, -3.5f);
    EXPECT_FLOAT_EQ(first->mySpriteOffset.y, -60.0f);
    EXPECT_EQ(first->myName, "Big Brute");
    EXPECT_EQ(first->myOccupantTileType, TILE_CHARACTER);
    EXPECT_TRUE(first->myHasHitbox);
    EXPECT_FLOAT_EQ(first->myHitboxSize.x, 60.0f);
    EXPECT_FLOAT_EQ(first->myHitboxSize.y, 90.0f);
    EXPECT_EQ(first->myFireSound, "Data\\Fixture\\club.wav");
    EXPECT_EQ(first->myAttackFrame, 2);
    EXPECT_FALSE(first->myHasAggroRange) << "awake unless its scene entry says otherwise";
    // The Character defaults stay.
    EXPECT_EQ(first->myDamageSoundGroup, "enemy-damage-taken");
    EXPECT_EQ(first->myDeathSoundGroup, "enemy-death");
    EXPECT_FLOAT_EQ(first->mySpeed, 400.0f);
    // Its own container, loaded from the type's folder.
    ASSERT_NE(first->myAnimations, nullptr);
    EXPECT_NE(first->myAnimations, second->myAnimations);
    EXPECT_NE(first->myAnimations->myAnimations[0][0], nullptr);

    first->myHealth = 1.0f;
    first->myActionPoints = 0.0f;
    EXPECT_FLOAT_EQ(second->myHealth, 120.0f);
    EXPECT_FLOAT_EQ(second->myActionPoints, 8.0f);
    EXPECT_FLOAT_EQ(factory.FindType("brute")->myMaxHealth, 120.0f);
}

TEST_F(EnemyTypeFactoryTest, TheBundledTypesLoadAndEachFightsItsOwnWay)
{
    std::filesystem::current_path(TEST_WORK_DIR);
    EnemyTypeFactory& factory = myWorld.myContext->myFactoryWrapper->myEnemyTypeFactory;
    for (const char* id : {"revenuer", "thug", "sharpshooter"})
    {
        std::unique_ptr<Character> enemy(factory.CreateEnemy(id));
        EXPECT_FALSE(enemy->myName.empty()) << id;
        EXPECT_FALSE(enemy->myFireSound.empty()) << id;
        Animation* fire = enemy->myAnimations->myAnimations[3][3];
        ASSERT_NE(fire, nullptr) << id;
        EXPECT_GT(fire->myFrames.Count(), enemy->myAttackFrame)
            << id << ": the blow must fall inside the swing";
    }
    // Three ways to fight: the thug must stand close, the sharpshooter is sure far out.
    const EnemyType& thug = *factory.FindType("thug");
    const EnemyType& sharpshooter = *factory.FindType("sharpshooter");
    const EnemyType& revenuer = *factory.FindType("revenuer");
    EXPECT_LT(thug.myGuaranteedHitRange, revenuer.myGuaranteedHitRange);
    EXPECT_LT(revenuer.myGuaranteedHitRange, sharpshooter.myGuaranteedHitRange);
    EXPECT_GT(thug.myMaxHealth, revenuer.myMaxHealth);
    EXPECT_GT(revenuer.myMaxHealth, sharpshooter.myMaxHealth);
}

TEST_F(EnemyTypeFactoryDeathTest, AnUnknownIdStopsNamingTheIdAndTheFiles)
{
    EnemyTypeFactory factory(myWorld.myContext.get());
    EXPECT_DEATH(
        factory.CreateEnemy("ghost"),
        "Tried to create an unknown enemy type: ghost\nNo type \\[ghost\\] in \\[Data.enemytypes.xml\\]");
    EXPECT_DEATH(factory.CreateEnemy("BRUTE"), "Tried to create an unknown enemy type: BRUTE");
    EXPECT_DEATH(
        factory.CreateEnemy("Brute", "Data\\scenes\\yard\\events.xml"),
        "Tried to create an unknown enemy type: Brute\nNo type \\[Brute\\] in \\[Data.enemytypes.xml\\], "
        "named in \\[Data.scenes.yard.events.xml\\]");
}

// An enemy attacks while its points pay for an attack: the turn ends only if each attack lowers
// them. The least cost is where that begins for the largest total the enemy holds (a turn's 10 or
// its own maximum): there the points fall, one float below they stay, and the second is refused.
TEST_F(EnemyTypeFactoryDeathTest, TheLeastAttackCostIsTheFirstThatLowersTheLargestActionPointTotal)
{
    const float totals[] = {8.0f, 10.0f, 5000.0f, 1e9f};
    for (const float maxAp : totals)
    {
        SCOPED_TRACE(maxAp);
        const float largest = std::max(maxAp, 10.0f);
        // Found by trial: halved while half still lowers the total, then stepped down float by float.
        float least = largest;
        while (largest - least / 2.0f < largest)
        {
            least /= 2.0f;
        }
        while (largest - std::nextafter(least, 0.0f) < largest)
        {
            least = std::nextafter(least, 0.0f);
        }
        const float below = std::nextafter(least, 0.0f);
        ASSERT_EQ(largest - below, largest) << "a cost that lowers nothing";

        const auto types = [&](float aCost)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "<max-ap amount=\"%.9g\" />", maxAp);
            char cost[64];
            std::snprintf(cost, sizeof(cost), "cost=\"%.9g\"", aCost);
            return testsupport::Replaced(myFixture,
                                         {{"<max-ap amount=\"8\" />", text}, {"cost=\"5\"", cost}});
        };
        WriteTypes(types(least));
        EnemyTypeFactory factory(myWorld.myContext.get());
        EXPECT_EQ(factory.FindType("brute")->myAttackCost, least);
        WriteTypes(types(below));
        EXPECT_DEATH(EnemyTypeFactory refused(myWorld.myContext.get()),
                     "Bad value \\[[-+.0-9e]+\\] of attribute \\[cost\\] of \\[attack\\] in \\[enemy\\] in "
                     "\\[Data.enemytypes.xml\\]: it must be a number from [-+.0-9e]+ to 3.402823e\\+38");
    }
}

// Health is only compared and added to: none at all loads, and a type that falls at its first hit
// warns once, naming the file, the element and the value.
TEST_F(EnemyTypeFactoryTest, AnyHealthLoadsAndNoneWarnsOnce)
{
    const struct
    {
        const char* myHealth;
        float myExpected;
        bool myWarns;
    } cases[] = {{"0.05", 0.05f, false}, {"0", 0.0f, true}, {"-5", -5.0f, true}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myHealth);
        WarningRecorder warnings;
        WriteTypes(
            Edited("<max-hp amount=\"120\" />", std::string("<max-hp amount=\"") + entry.myHealth + "\" />"));
        EnemyTypeFactory factory(myWorld.myContext.get());
        EXPECT_FLOAT_EQ(factory.FindType("brute")->myMaxHealth, entry.myExpected);
        // The fixture defines the gunman twice on purpose, which is a warning of its own.
        EXPECT_EQ(warnings.CountContaining({"Odd value ["}), entry.myWarns ? 1 : 0);
        EXPECT_EQ(
            warnings.CountContaining({std::string("Odd value [") + entry.myHealth +
                                          "] of attribute [amount] of [max-hp] in [enemy] in "
                                          "[Data\\enemytypes.xml]: the enemy type [brute] has no health",
                                      "line 9"}),
            entry.myWarns ? 1 : 0);
    }
}

TEST_F(EnemyTypeFactoryDeathTest, BrokenFilesStopTheProgramNamingWhatIsWrong)
{
    struct Case
    {
        std::string myText;
        const char* myExpected;
    };
    const Case CASES[] = {
        {Edited("<max-hp amount=\"120\" />", ""), "Could not find attribute \\[max-hp\\]"},
        {Edited("<attack damage=\"30\" cost=\"5\" />", "<attack damage=\"30\" />"),
         "Could not find name \\[cost\\] in \\[attack\\]"},
        {Edited("<animation-index-to-attack-on whatever=\"2\" />", "<animation-index-to-attack-on />"),
         "animation-index-to-attack-on"},
        {Renamed("enemies", "enemys"), "Could not find element \\[enemies\\]"},
        // Numbers no enemy can play with.
        {Edited("cost=\"5\"", "cost=\"0\""), "cost"},
        {Edited("cost=\"5\"", "cost=\"-1\""), "cost"},
        {Edited("<hitbox height=\"90\"", "<hitbox height=\"nan\""), "hitbox"},
        // What the type names must be there.
        {Edited("Data\\Fixture\\club.wav", "Data\\Fixture\\absent.wav"),
         "Could not find sound \\[Data.Fixture.absent.wav\\] of enemy type \\[brute\\] in "
         "\\[Data.enemytypes.xml\\]"},
        {Edited("<type id=\"brute\" />", "<type id=\"nobody\" />"),
         "Could not find the animation container \\[Data.AnimationContainerTypes.nobody.animationsFPS.xml\\] "
         "of enemy type \\[nobody\\]"},
    };
    for (const Case& c : CASES)
    {
        WriteTypes(c.myText);
        EXPECT_DEATH(EnemyTypeFactory factory(myWorld.myContext.get()), c.myExpected) << c.myExpected;
    }
    std::filesystem::remove("Data/enemytypes.xml");
    EXPECT_DEATH(EnemyTypeFactory factory(myWorld.myContext.get()),
                 "Could not open file \\[Data.enemytypes.xml\\]");
}
} // namespace
