// The ability factory over fixture data files: every kind by its type name with the values the
// factory gives it and the numbers, effects and kind values its file gives, the optional
// "required-type", a listed name that is no kind, names compared exactly, and the fatal errors (a
// name the index lacks, a missing element, an animation kind or frame series that cannot play).
// The bundled abilities load.
#include "CharacterWorld.h"
#include "TestDds.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include "abilities/Ability.h"
#include "abilities/AbilityFactory.h"
#include "abilities/DoubleBarrel.h"
#include "abilities/FireBreath.h"
#include "abilities/FootDestroyer.h"
#include "abilities/HealAbility.h"
#include "abilities/Itsatrap.h"
#include "abilities/Kick.h"
#include "abilities/LockPick.h"

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Runs CreateAbility on small XML files and checks the object it makes, the animation index it
// hands back and the fatal errors. The data is found by paths relative to the working directory,
// so each fixture test enters a folder of its own, and a test changes one element by writing an
// edited copy there before it creates the ability. The names here give both the order of the
// facings, up first and then clockwise, and the folders of their effect frames. The last test uses
// the bundled data and checks only that it loads.
const char* const DIRECTION_NAMES[Ability::NR_OF_DIRECTIONS] = {"up",   "up-right",  "right", "down-right",
                                                                "down", "down-left", "left",  "up-left"};

class AbilityFactoryTest : public ::testing::Test
{
protected:
    // Each test works in a folder of its own holding the fixture files and their effect frames.
    void SetUp() override
    {
        // The threadsafe style starts the test program anew for a death test and runs the test
        // again from SetUp to the dying statement, so whatever comes before an EXPECT_DEATH has to
        // be repeatable.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const std::filesystem::path folder = testsupport::EnterTestFolder(TEST_WORK_DIR);
        std::filesystem::create_directories(folder / "Data" / "Abilities");
        // "Abilities" is the index that lists the names; "Whistle" is listed there but is none of
        // the factory's kinds.
        for (const char* file : {"Abilities", "Health", "Fire-Breath", "Double-Barrel", "Lock-Pick",
                                 "Foot-Door", "Kick", "Trap", "Whistle"})
        {
            Write(file,
                  testsupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/abilities/" + file + ".xml"));
        }
        // One frame per facing is enough. The ability files give the path only up to "fx_", and
        // the number and ending, such as 01.dds, are added on loading.
        for (const char* name : DIRECTION_NAMES)
        {
            testsupport::WriteSolidDds(std::string("Data/Fx/") + name + "/fx_01.dds", 4, 4, 0xFFFF8000);
        }
        testsupport::WriteSolidDds("Data/Fx/boom/fx_01.dds", 4, 4, 0xFFFF0000);
        // Creating a trap needs this file to be there, but plain text will do for its content.
        tilemaptest::WriteText("Data/Fx/snap.wav", "sound");
    }

    // Leaves the test's folder, so the next test starts from the common work folder again.
    void TearDown() override { std::filesystem::current_path(TEST_WORK_DIR); }

    void Write(const std::string& aName, const std::string& aText)
    {
        tilemaptest::WriteText("Data/Abilities/" + aName + ".xml", aText);
    }

    // A fixture file with one text replaced.
    std::string Edited(const std::string& aName, const std::string& aFrom, const std::string& aTo)
    {
        // Reads the untouched fixture, not the copy in the test folder, so edits do not add up
        // from one case to the next.
        std::string text =
            testsupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/abilities/" + aName + ".xml");
        // Only the first match is replaced. An empty aFrom matches at 0 and replaces nothing,
        // which is how the tests get the original text back. A text that is not found fails the
        // test but returns the file unchanged, as replace at npos would throw.
        const size_t at = text.find(aFrom);
        EXPECT_NE(at, std::string::npos) << aFrom;
        return at == std::string::npos ? text : text.replace(at, aFrom.size(), aTo);
    }

    // CreateAbility returns a raw pointer that the caller has to delete; the unique_ptr takes it
    // over. It may be null.
    std::unique_ptr<Ability> Create(const std::string& aName, int& aAnimationIndex)
    {
        return std::unique_ptr<Ability>(myFactory.CreateAbility(aName, &aAnimationIndex));
    }

    // Declared before the factory, which takes its context: members are built in this order and
    // destroyed in reverse, so the world outlives the factory.
    charactertest::CharacterWorld myWorld;
    AbilityFactory myFactory{myWorld.myContext.get()};
};

TEST_F(AbilityFactoryTest, EveryKindGetsItsClassTypeFlagsCursorAndAnimation)
{
    struct Case
    {
        const char* myName;
        int myType;
        bool myUsesMoonshine;
        bool myIsSingleUse;
        int myUsesAimPose;
        int myCursor;
        int myIsRanged;
        bool myIgnoresSight;
        int myAnimation;
        int myExecuteFrame;
    };
    // The last two columns come from the data files, from animation-index and
    // animation-execute-index. The type number of a row is also its place in rightClass below.
    const Case cases[] = {{"Health", 0, false, false, 0, 7, 1, false, 7, 1},
                          {"Fire-Breath", 1, true, false, 0, 6, 1, true, 8, 2},
                          {"Double-Barrel", 2, true, false, 1, 6, 1, false, 3, 0},
                          {"Foot-Door", 3, false, false, 0, 3, 1, false, 7, 1},
                          {"Lock-Pick", 4, false, true, 0, 10, 0, true, 7, 1},
                          {"Kick", 5, false, true, 0, 11, 0, true, 7, 1},
                          {"Trap", 6, true, true, 0, 6, 1, false, 8, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myName);
        int animation = -1;
        std::unique_ptr<Ability> ability = Create(c.myName, animation);
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->myType, c.myType);
        EXPECT_EQ(ability->myUsesMoonshine, c.myUsesMoonshine);
        EXPECT_EQ(ability->myIsSingleUse, c.myIsSingleUse);
        EXPECT_EQ(ability->myUsesAimPose, c.myUsesAimPose);
        EXPECT_EQ(ability->myCursorIndex, c.myCursor);
        EXPECT_EQ(ability->myIsRanged, c.myIsRanged);
        EXPECT_EQ(ability->myIgnoresLineOfSight, c.myIgnoresSight);
        EXPECT_EQ(animation, c.myAnimation);
        EXPECT_EQ(ability->myExecuteFrame, c.myExecuteFrame);
        const Ability* raw = ability.get();
        // In the order of the type numbers, so myType picks the cast that has to succeed: Kick is
        // 5 and the sixth entry.
        const bool rightClass[] = {dynamic_cast<const HealAbility*>(raw) != nullptr,
                                   dynamic_cast<const FireBreath*>(raw) != nullptr,
                                   dynamic_cast<const DoubleBarrel*>(raw) != nullptr,
                                   dynamic_cast<const FootDestroyer*>(raw) != nullptr,
                                   dynamic_cast<const LockPick*>(raw) != nullptr,
                                   dynamic_cast<const Kick*>(raw) != nullptr,
                                   dynamic_cast<const Itsatrap*>(raw) != nullptr};
        EXPECT_TRUE(rightClass[c.myType]);
    }
}

TEST_F(AbilityFactoryTest, TheCommonNumbersAndEachFacingsEffectComeFromTheirOwnElements)
{
    int animation = 0;
    std::unique_ptr<Ability> ability = Create("Fire-Breath", animation);
    EXPECT_FLOAT_EQ(ability->myAPCost, 3.0f);
    EXPECT_FLOAT_EQ(ability->myDistanceRequirement, 4.0f);
    EXPECT_EQ(ability->myRequiredType, 9);
    EXPECT_FLOAT_EQ(ability->myAccuracyDecreaseRate, 12.5f);
    EXPECT_FLOAT_EQ(ability->myGuaranteedHitLimit, 2.0f);
    // The fixture gives facing d the path of its own name, z 10 + d and the offset (d.5, -d): the
    // up facings read "-offset", the others "-sprite-offset".
    for (int direction = 0; direction < Ability::NR_OF_DIRECTIONS; ++direction)
    {
        SCOPED_TRACE(DIRECTION_NAMES[direction]);
        EXPECT_EQ(ability->myMuzzleAnimationPaths[direction],
                  std::string("Data\\Fx\\") + DIRECTION_NAMES[direction] + "\\fx_");
        EXPECT_EQ(ability->myMuzzleZValues[direction], 10 + direction);
        EXPECT_EQ(ability->myMuzzleOffsets[direction],
                  Vector2<float>(static_cast<float>(direction) + 0.5f, -static_cast<float>(direction)));
    }
}

TEST_F(AbilityFactoryTest, TheKindsReadTheirOwnValues)
{
    int animation = 0;
    std::unique_ptr<Ability> barrel = Create("Double-Barrel", animation);
    DoubleBarrel& doubleBarrel = static_cast<DoubleBarrel&>(*barrel);
    EXPECT_EQ(doubleBarrel.myRadius, 2);
    // The one radius element, 2 tiles, has to arrive in three places: the radius, the range of the
    // highlight and the property "radius".
    EXPECT_EQ(doubleBarrel.myHighlightData.myRange, 2);
    EXPECT_FLOAT_EQ(doubleBarrel.myDamage, 35.5f);
    int radius = 0;
    EXPECT_TRUE(doubleBarrel.myProperties.TryGet("radius", radius));
    EXPECT_EQ(radius, 2);
    // Its file has no "required-type": the value stays as it was.
    EXPECT_EQ(doubleBarrel.myRequiredType, 0);

    std::unique_ptr<Ability> breath = Create("Fire-Breath", animation);
    EXPECT_FLOAT_EQ(static_cast<FireBreath&>(*breath).myDamage, 30.0f);
    EXPECT_EQ(static_cast<FireBreath&>(*breath).myRadius, 2);
    EXPECT_EQ(breath->myHighlightData.myColour, 0xFFFF0101u);
    EXPECT_TRUE(breath->myHighlightData.myIsEnabled);

    std::unique_ptr<Ability> heal = Create("Health", animation);
    EXPECT_FLOAT_EQ(static_cast<HealAbility&>(*heal).myHealAmount, 25.0f);

    // The trap reads only its four values; the others are its own.
    std::unique_ptr<Ability> trap = Create("Trap", animation);
    Itsatrap& itsatrap = static_cast<Itsatrap&>(*trap);
    EXPECT_EQ(itsatrap.myExplosionPath, "Data\\Fx\\boom\\fx_");
    EXPECT_EQ(itsatrap.myTrapSoundPath, "Data\\Fx\\snap.wav");
    EXPECT_FLOAT_EQ(itsatrap.myAccuracyDecreaseRate, 50.0f);
    EXPECT_EQ(itsatrap.myRequiredType, 11);
    EXPECT_TRUE(itsatrap.myMuzzleAnimationPaths[0].empty());
}

// The ability files have no range checks but the two that keep the game whole (the animation
// kind, a muzzle depth beside a screen y): every other number loads as written.
TEST_F(AbilityFactoryTest, NumbersOfAnySizeLoadAsWritten)
{
    const struct
    {
        const char* myName;
        const char* myFrom;
        const char* myTo;
        // Reads the changed number back as a float, casting to the kind's own class where the
        // field lives there. Whole numbers are converted alike on both sides, so 2147483647, which
        // a float rounds to 2147483648, still compares equal.
        std::function<float(const Ability&)> myValue;
        float myExpected;
    } cases[] = {
        {"Fire-Breath", "<AP-cost cost=\"3\" />", "<AP-cost cost=\"-2\" />",
         [](const Ability& aAbility) { return aAbility.myAPCost; }, -2.0f},
        {"Fire-Breath", "<Distance-Req tiles=\"4\" />", "<Distance-Req tiles=\"5000\" />",
         [](const Ability& aAbility) { return aAbility.myDistanceRequirement; }, 5000.0f},
        {"Fire-Breath", "<Accuracy-Decrease-Rate rate=\"12.5\" />",
         "<Accuracy-Decrease-Rate rate=\"-1e7\" />",
         [](const Ability& aAbility) { return aAbility.myAccuracyDecreaseRate; }, -1e7f},
        {"Fire-Breath", "<Guaranteed-Hit-Limit tiles=\"2\" />", "<Guaranteed-Hit-Limit tiles=\"2000\" />",
         [](const Ability& aAbility) { return aAbility.myGuaranteedHitLimit; }, 2000.0f},
        {"Fire-Breath", "<animation-execute-index frame=\"2\" />",
         "<animation-execute-index frame=\"20000\" />",
         [](const Ability& aAbility) { return static_cast<float>(aAbility.myExecuteFrame); }, 20000.0f},
        {"Trap", "<animation-execute-index frame=\"2\" />", "<animation-execute-index frame=\"-7\" />",
         [](const Ability& aAbility) { return static_cast<float>(aAbility.myExecuteFrame); }, -7.0f},
        {"Fire-Breath", "<radius tiles=\"2\" />", "<radius tiles=\"2147483647\" />",
         [](const Ability& aAbility)
         { return static_cast<float>(static_cast<const FireBreath&>(aAbility).myRadius); },
         2147483647.0f},
        {"Double-Barrel", "<radius tiles=\"2\" />", "<radius tiles=\"-1\" />",
         [](const Ability& aAbility)
         { return static_cast<float>(static_cast<const DoubleBarrel&>(aAbility).myRadius); },
         -1.0f},
        {"Double-Barrel", "<damage-modifier-value damage=\"35.5\" />",
         "<damage-modifier-value damage=\"1e9\" />",
         [](const Ability& aAbility) { return static_cast<const DoubleBarrel&>(aAbility).myDamage; }, 1e9f},
        {"Health", "<health-modifier amount=\"25\" />", "<health-modifier amount=\"-5e6\" />",
         [](const Ability& aAbility) { return static_cast<const HealAbility&>(aAbility).myHealAmount; },
         -5e6f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.myTo);
        // One factory serves all the cases, so the edited number arrives only because
        // CreateAbility reads the ability's file anew at each call.
        Write(c.myName, Edited(c.myName, c.myFrom, c.myTo));
        int animation = 0;
        const std::unique_ptr<Ability> ability = Create(c.myName, animation);
        ASSERT_NE(ability, nullptr);
        EXPECT_FLOAT_EQ(c.myValue(*ability), c.myExpected);
        // Replacing nothing with nothing puts the fixture text back.
        Write(c.myName, Edited(c.myName, "", ""));
    }
}

TEST_F(AbilityFactoryTest, AListedNameThatIsNoKindGivesNullAndNamesAreComparedExactly)
{
    int animation = -1;
    EXPECT_EQ(Create("Whistle", animation), nullptr);
    // The animation index is filled in from the file even though no kind matches, so a caller has
    // to test the pointer, not the index.
    EXPECT_EQ(animation, 7);
    // "health" is not in the index: the reader stops at the missing element.
    EXPECT_DEATH(Create("health", animation), "\\[health\\] in \\[Abilities\\]");
}

TEST_F(AbilityFactoryTest, DataThatCannotPlayStopsTheProgramNamingTheFileAndTheElement)
{
    struct Case
    {
        const char* myName;
        const char* myFrom;
        // An empty text deletes the element.
        const char* myTo;
        // This is a regular expression: one backslash in the message takes two here and so four in
        // the source, as in the path of the missing frame.
        const char* myMessage;
    };
    // The animation index 10 is refused, while 3, 7 and 8 load in the tests above. The renamed
    // up-left offset stops the program because the up facings look for "-offset" alone. A missing
    // muzzle frame is reported by its full path, the trap's missing explosion or sound by
    // Trap-Explosion or Trap-Snap.
    const Case cases[] = {
        {"Kick", "<AP-cost cost=\"4\" />", "", "AP-cost"},
        {"Kick", "<animation-index index=\"7\" />", "<animation-index index=\"10\" />", "animation-index"},
        {"Health", "<muzzle-up-left-offset", "<muzzle-up-left-sprite-offset", "muzzle-up-left-offset"},
        {"Health", "Data\\Fx\\down\\fx_", "Data\\Fx\\nothing\\fx_", "Data\\\\Fx\\\\nothing\\\\fx_01.dds"},
        {"Trap", "Data\\Fx\\boom\\fx_", "Data\\Fx\\none\\fx_", "Trap-Explosion"},
        {"Trap", "Data\\Fx\\snap.wav", "Data\\Fx\\none.wav", "Trap-Snap"},
        {"Fire-Breath", "<radius tiles=\"2\" />", "", "radius"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myMessage);
        Write(c.myName, Edited(c.myName, c.myFrom, c.myTo));
        int animation = 0;
        // Create dies in a child process, so the loop goes on to the next case. The element or
        // path has to come first in the error output and the ability's file name after it.
        EXPECT_DEATH(Create(c.myName, animation), std::string(c.myMessage) + ".*" + c.myName + ".xml");
        Write(c.myName, Edited(c.myName, "", ""));
    }
}

TEST_F(AbilityFactoryTest, AMissingIndexFileStops)
{
    // The factory was built before SetUp wrote the files and is still stopped by the removal, so
    // the index is read when an ability is asked for, not when the factory is made.
    std::filesystem::remove("Data/Abilities/Abilities.xml");
    int animation = 0;
    EXPECT_DEATH(Create("Kick", animation), "Abilities.xml");
}

// Without the fixture there is no folder of edited files. No values are compared, so the bundled
// numbers can change without breaking this test as long as each kind loads.
TEST(AbilityFactoryBundledTest, EveryBundledKindLoads)
{
    charactertest::CharacterWorld world;
    AbilityFactory factory(world.myContext.get());
    for (const char* name :
         {"Health", "Fire-Breath", "Double-Barrel", "Foot-Door", "Lock-Pick", "Kick", "Trap"})
    {
        SCOPED_TRACE(name);
        int animation = -1;
        std::unique_ptr<Ability> ability(factory.CreateAbility(name, &animation));
        ASSERT_NE(ability, nullptr);
        EXPECT_GE(animation, 0);
    }
}
} // namespace
