// The player characters file: a character's values in their places with its tile marked and the
// moonshine counter the context carries, a fourth character played beyond the HUD's three, odd
// starts that load with a warning, and the muzzle flares
// of GlobalCharacterData.xml: none, all eight, only the first eight of more, and fewer than eight
// refused naming the character and the file. The three abilities from the factory in their slots
// with the animation each file names, and a kind that the ability index lists but that is no
// ability refused naming the kind and the file.
#include "LoaderWorld.h"
#include "WarningRecorder.h"

#include "XmlDocument.h"
#include "loading/CharactersFile.h"
#include "players/PlayerControlledCharacter.h"

#include "abilities/Ability.h"

#include <gtest/gtest.h>

#include <functional>
#include <tinyxml.h>

#include <filesystem>

using loadertest::LoaderWorld;

namespace
{
// Builds one complete character element in which only the name, row and column vary. Tests below
// find pieces of this text letter by letter and replace them, so changing a value, a space or the
// order of attributes here breaks their search. Current and maximum differ (7 of 10 action points,
// 80 of 100 health), so that a mix-up of the two shows.
std::string Character(const std::string& aName, int aRow, int aCol)
{
    return "<character><Name aName=\"" + aName + "\"/><sprite-offset x=\"2\" y=\"-68\"/><position row=\"" +
           std::to_string(aRow) + "\" col=\"" + std::to_string(aCol) +
           "\"/><max-ap amount=\"10\"/><current-ap amount=\"7\"/><accuracy-decrease rate=\"6\"/>"
           "<max-hp amount=\"100\"/><current-hp amount=\"80\"/><attack damage=\"25\" cost=\"4\"/>"
           "<open-door-cost ap=\"2\"/><movement speed=\"160\"/><z-value z=\"0.2\"/>"
           "<damage-taken-soundgroup name=\"hurt\"/><attack-soundgroup name=\"shot\"/>"
           "<footstep-soundgroup name=\"steps\"/><aim-soundgroup name=\"aim\"/>"
           "<ability-one-id id=\"Health\"/><ability-two-id id=\"Kick\"/><ability-three-id id=\"Trap\"/>"
           "<firing-sound path=\"fire.wav\"/><special01-sound path=\"one.wav\"/><special02-sound "
           "path=\"two.wav\"/>"
           "<attack-button id=\"Weapon-One-\"/></character>";
}

// Builds a muzzle-flare section of aCount offsets. With aCount 0 the section is still written,
// only empty.
std::string Flares(int aCount)
{
    std::string offsets;
    for (int i = 0; i < aCount; ++i)
    {
        // The numbers give away the place: offset i has x 10 + i and z i. The eighth gets x 17 and
        // z 7, a ninth would get x 18 and z 8, so the last one kept can be told from the first one
        // dropped.
        offsets += "<offset><offset-data x=\"" + std::to_string(10 + i) +
                   "\" y=\"-5\"/><animation path=\"Data\\Animations\\MuzzleFlare\\flare_\"/><z-value z=\"" +
                   std::to_string(i) + "\"/></offset>";
    }
    return "<muzzle-flare-offsets>" + offsets + "</muzzle-flare-offsets>";
}

// Googletest builds a new fixture for each test, so squad, marked tiles and counters do not carry
// over from test to test. Within one test they do, which is why LoadAlone clears up before it
// loads.
class CharactersFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The threadsafe style starts the test program again and repeats the test up to the dying
        // statement. What stands before an EXPECT_DEATH therefore runs in both processes and has
        // to bear being repeated.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        myScene = &myWorld.Yard();
        // Two different values, set before the load: character 0 must end with 4 and character 1
        // with 0, so reading one slot for both would show. Slot 2 is set only by the test that
        // needs a third character.
        myWorld.myContext->myMoonshineCounters[0] = 4;
        myWorld.myContext->myMoonshineCounters[1] = 0;
    }

    // Writes the given elements under one root and loads them into the scene. It does not empty
    // the squad first; a test that loads more than once has to do that itself or go through
    // LoadAlone.
    void Load(const std::string& aCharacters)
    {
        LoadCharacters(myWorld.Loader(), *myScene,
                       LoaderWorld::File("characters.xml",
                                         "<player-characters>" + aCharacters + "</player-characters>"));
    }

    // The hillbilly alone, with one value of the standard character written otherwise.
    const PlayerControlledCharacter& LoadAlone(const std::string& aWritten, const std::string& aReplacement)
    {
        // Removes the character of the previous call, so that the new one is at index 0 and the
        // count below is 1. A reference returned earlier must not be used after this.
        myScene->mySceneHandler.myPlayerCharacters.DeleteAll();
        // Row 1, column 2 is tile 8 on this map of six columns (1 * 6 + 2). A previous call left
        // it marked as holding a player character; it goes back to walkable with its base type
        // kept.
        myScene->myTileMap.SetTileTypes(8, TILE_WALKABLE, myScene->myTileMap.GetTile(8)->myBaseType);
        std::string character = Character("hillbilly", 1, 2);
        const size_t at = character.find(aWritten);
        // EXPECT and not ASSERT, because an ASSERT macro cannot be used in a function that returns
        // a value. If the text is absent, the replace below throws std::out_of_range, so the test
        // fails there anyway.
        EXPECT_NE(at, std::string::npos) << aWritten;
        character.replace(at, aWritten.size(), aReplacement);
        Load(character);
        EXPECT_EQ(myScene->mySceneHandler.myPlayerCharacters.Count(), 1);
        // The reference is good until the next LoadAlone, so callers read their value in the same
        // expression.
        return *myScene->mySceneHandler.myPlayerCharacters[0];
    }

    LoaderWorld myWorld;
    // Borrowed from myWorld: SetUp fills it before the test body runs, and nothing here deletes
    // it.
    Scene* myScene = nullptr;
};

// The second character is there for the values that depend on the order in the file: its index 1
// and its counter slot 1.
TEST_F(CharactersFileTest, EveryValueLandsInItsPlaceAndTheTileIsMarked)
{
    Load(Character("hillbilly", 1, 2) + Character("granny", 3, 5));
    GrowingArray<PlayerControlledCharacter*>& players = myScene->mySceneHandler.myPlayerCharacters;
    ASSERT_EQ(players.Count(), 2);
    const PlayerControlledCharacter& first = *players[0];
    EXPECT_EQ(first.myName, "hillbilly");
    EXPECT_EQ(first.myTileIndex, 8);
    // Only the tile's current type changes. The base type stays walkable, so what lies under the
    // character is not lost; LoadAlone relies on that to put the tile back.
    EXPECT_EQ(myScene->myTileMap.GetTileType(8), TILE_PLAYER_CHARACTER);
    EXPECT_EQ(myScene->myTileMap.GetTile(8)->myBaseType, TILE_WALKABLE);
    // The file gives 0.2. Rounding to the nearest whole number would give 0, so 1 shows that the
    // loader goes up.
    EXPECT_EQ(first.myZ, 1.0f) << "rounded up";
    EXPECT_EQ(first.mySpriteOffset.x, 2.0f);
    EXPECT_EQ(first.mySpriteOffset.y, -68.0f);
    EXPECT_FLOAT_EQ(first.myMaxActionPoints, 10.0f);
    EXPECT_FLOAT_EQ(first.myActionPoints, 7.0f);
    EXPECT_FLOAT_EQ(first.myHealth, 80.0f);
    EXPECT_FLOAT_EQ(first.myMaxHealth, 100.0f);
    EXPECT_FLOAT_EQ(first.myAttackDamage, 25.0f);
    EXPECT_FLOAT_EQ(first.myAttackCost, 4.0f);
    EXPECT_FLOAT_EQ(first.myOpenDoorCost, 2.0f);
    EXPECT_FLOAT_EQ(first.mySpeed, 160.0f);
    EXPECT_FLOAT_EQ(first.myAccuracyDecrease, 6.0f);
    EXPECT_EQ(first.myDamageSoundGroup, "hurt");
    EXPECT_EQ(first.myAttackSoundGroup, "shot");
    EXPECT_EQ(first.myFootstepSoundGroup, "steps");
    EXPECT_EQ(first.myAimSoundGroup, "aim");
    EXPECT_EQ(first.myFiringSound, "fire.wav");
    EXPECT_EQ(first.mySpecial01Sound, "one.wav");
    EXPECT_EQ(first.mySpecial02Sound, "two.wav");
    EXPECT_EQ(first.myOccupantTileType, TILE_PLAYER_CHARACTER);
    EXPECT_EQ(first.myCharacterIndex, 0);
    EXPECT_EQ(players[1]->myCharacterIndex, 1);
    // The counter is picked by the character's index: slot 0 holds 4, slot 1 holds 0.
    EXPECT_EQ(first.myMoonshineCounter, 4);
    EXPECT_EQ(players[1]->myMoonshineCounter, 0);
}

// Offsets, the accuracy's fall, the damage and the door's cost are plain floats: whatever the file
// gives loads as written; only a depth no int holds beside a screen y is refused (below).
TEST_F(CharactersFileTest, AnyOffsetRateDamageAndDoorCostLoadsAsWritten)
{
    const struct
    {
        // Has to occur in the output of Character() exactly as written here, since LoadAlone
        // searches plain text, not XML.
        const char* myWritten;
        const char* myReplacement;
        // Reads the one field the case is about, so that a single loop can check cases on
        // different members.
        std::function<float(const PlayerControlledCharacter&)> myValue;
        float myExpected;
    } cases[] = {
        {"<sprite-offset x=\"2\" y=\"-68\"/>", "<sprite-offset x=\"1e10\" y=\"-68\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.mySpriteOffset.x; }, 1e10f},
        {"<accuracy-decrease rate=\"6\"/>", "<accuracy-decrease rate=\"-3\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myAccuracyDecrease; }, -3.0f},
        {"<attack damage=\"25\" cost=\"4\"/>", "<attack damage=\"-5\" cost=\"4\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myAttackDamage; }, -5.0f},
        {"<attack damage=\"25\" cost=\"4\"/>", "<attack damage=\"5e7\" cost=\"4\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myAttackDamage; }, 5e7f},
        {"<attack damage=\"25\" cost=\"4\"/>", "<attack damage=\"25\" cost=\"0\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myAttackCost; }, 0.0f},
        {"<movement speed=\"160\"/>", "<movement speed=\"1e9\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.mySpeed; }, 1e9f},
        {"<max-hp amount=\"100\"/>", "<max-hp amount=\"5e7\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myMaxHealth; }, 5e7f},
        {"<open-door-cost ap=\"2\"/>", "<open-door-cost ap=\"-2\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myOpenDoorCost; }, -2.0f},
        {"<z-value z=\"0.2\"/>", "<z-value z=\"5e8\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myZ; }, 5e8f},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myReplacement);
        // Load and read are one expression because the next pass deletes the character. The depth
        // 5e8 is whole already, so rounding up leaves it as it is.
        EXPECT_FLOAT_EQ(entry.myValue(LoadAlone(entry.myWritten, entry.myReplacement)), entry.myExpected);
    }
}

// Nothing faults on a fourth: the HUD's tables stop at three and so does the counters'
// write-back, so it plays without a portrait and without moonshine of its own.
TEST_F(CharactersFileTest, AFourthCharacterLoadsWithCounterMinusOneAndOneWarningThatTheHudShowsThree)
{
    // Has to exist before Load, or the warning raised while loading would be missed.
    WarningRecorder warnings;
    myWorld.myContext->myMoonshineCounters[2] = 3;
    // Five characters on tiles 0, 1, 2, 3 and 6. The names hillbilly and granny come twice, so a
    // name need not be unique in the file.
    Load(Character("hillbilly", 0, 0) + Character("granny", 0, 1) + Character("bootlegger", 0, 2) +
         Character("granny", 0, 3) + Character("hillbilly", 1, 0));
    GrowingArray<PlayerControlledCharacter*>& players = myScene->mySceneHandler.myPlayerCharacters;
    ASSERT_EQ(players.Count(), 5);
    // The first three take the context's slots; from index 3 on there is no slot, and -1 stands
    // for that.
    const int counters[] = {4, 0, 3, -1, -1};
    for (int i = 0; i < players.Count(); ++i)
    {
        EXPECT_EQ(players[i]->myCharacterIndex, i);
        EXPECT_EQ(players[i]->myMoonshineCounter, counters[i]) << i;
    }
    EXPECT_EQ(players[3]->myTileIndex, 3);
    EXPECT_EQ(myScene->myTileMap.GetTileType(3), TILE_PLAYER_CHARACTER);
    // Two characters are beyond the third, yet one warning is expected, naming the first of them.
    EXPECT_EQ(warnings.CountContaining({"[scenes/reader/characters.xml] holds more than 3 [character]",
                                        "character 4", "the HUD shows only the first 3", "line "}),
              1);
}

TEST_F(CharactersFileTest, UpToEightMuzzleFlaresAreReadHoweverManyThereAre)
{
    // Offsets in the file, offsets expected to be read, and whether a warning comes. None and
    // eight are silent; three fill three facings and warn; of nine the last is dropped with a
    // warning.
    const struct
    {
        int myCount;
        int myRead;
        bool myWarns;
    } cases[] = {{0, 0, false}, {3, 3, true}, {8, 8, false}, {9, 8, true}};
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.myCount);
        WarningRecorder warnings;
        // A new character for each count, so that paths read for the previous count cannot be
        // taken for new ones.
        PlayerControlledCharacter character(myWorld.myContext.get());
        character.myName = "hillbilly";
        tilemaptest::WriteText("scenes/reader/global.xml", "<Global><characters><hillbilly>" +
                                                               Flares(testCase.myCount) +
                                                               "</hillbilly></characters></Global>");
        XmlDocument document("scenes/reader/global.xml");
        // LoadMuzzleFlareOffsets starts from the element the document stands on, so the cursor has
        // to be on the character's element before the call. It is expected there again afterwards,
        // which lets a caller go on reading from the same place.
        document.GoToElement("characters", "hillbilly");
        LoadMuzzleFlareOffsets(&character, document);
        EXPECT_EQ(std::string(document.GetCurrentElement()->Value()), "hillbilly");
        int read = 0;
        for (int i = 0; i < 8; ++i)
        {
            read += character.myMuzzleAnimationPaths[i].empty() ? 0 : 1;
        }
        EXPECT_EQ(read, testCase.myRead);
        // The facings are filled in order; a facing past the last offset fires without a flare.
        for (int i = testCase.myRead; i < 8; ++i)
        {
            EXPECT_TRUE(character.myMuzzleAnimationPaths[i].empty()) << i;
        }
        // With nine offsets this also shows that the ninth, whose x is 18, did not overwrite the
        // last slot.
        if (testCase.myRead == 8)
        {
            EXPECT_EQ(character.myMuzzleOffsets[7].x, 17.0f);
            EXPECT_EQ(character.myMuzzleOffsets[7].y, -5.0f);
            EXPECT_EQ(character.myMuzzleZValues[7], 7);
        }
        EXPECT_EQ(warnings.CountContaining(
                      {"[muzzle-flare-offsets] of [hillbilly] in [scenes/reader/global.xml]", "line "}),
                  testCase.myWarns ? 1 : 0);
    }
}

TEST_F(CharactersFileTest, ValuesOutsideTheirRangeAndUnknownAbilitiesAreRefusedAgainstThisFile)
{
    const struct
    {
        std::string myWritten;
        std::string myReplacement;
        // A regular expression searched for anywhere in the error output, hence the escaped
        // brackets and plus sign. The lower bound for speed is the smallest float above zero,
        // which is how a range check says "more than 0"; its further digits are left open.
        std::string myError;
    } cases[] = {
        // A walk at speed 0 never arrives, and the turn with it.
        {"<movement speed=\"160\"/>", "<movement speed=\"0\"/>",
         "Bad value \\[0\\] of attribute \\[speed\\] of \\[movement\\] in \\[character\\] in "
         "\\[scenes/reader/characters.xml\\]: it must be a number from 1.4[0-9]*e-45 to 3.402823e\\+38\nAt "
         "\\[scenes/reader/characters.xml\\], line [0-9]+"},
        {"<movement speed=\"160\"/>", "<movement speed=\"-3\"/>",
         "Bad value \\[-3\\] of attribute \\[speed\\] of \\[movement\\]"},
        {"<z-value z=\"0.2\"/>", "<z-value z=\"1e30\"/>",
         "Bad value \\[1e30\\] of attribute \\[z\\] of \\[z-value\\]"},
        {"<ability-two-id id=\"Kick\"/>", "<ability-two-id id=\"Kick-Door\"/>",
         "Unknown ability \\[Kick-Door\\] of attribute \\[id\\] of \\[ability-two-id\\] in \\[character\\] "
         "\\[hillbilly\\] in \\[scenes/reader/characters.xml\\]: \\[Data.Abilities.Abilities.xml\\] lists no "
         "ability of that name\nAt \\[scenes/reader/characters.xml\\], line [0-9]+"},
    };
    for (const auto& entry : cases)
    {
        // Built here and not through LoadAlone: the load happens in the death test's child
        // process, so the parent's scene gets no character and needs no clearing between cases.
        std::string character = Character("hillbilly", 1, 2);
        const size_t at = character.find(entry.myWritten);
        ASSERT_NE(at, std::string::npos) << entry.myWritten;
        character.replace(at, entry.myWritten.size(), entry.myReplacement);
        EXPECT_DEATH(Load(character), entry.myError) << entry.myReplacement;
    }
}

// Action points and health are only added, subtracted and compared: the action-point bar has its
// ten icons and the health bar compares the health with each segment, so any number loads. A start
// outside [0, max] points or (0, max] health is odd and warns once, naming file, element and value.
TEST_F(CharactersFileTest, AnyActionPointsHealthAndSpeedAboveNoneLoadAnOddStartWarnsOnce)
{
    // 11 of 10 points and 120 of 100 health lie above the maximum, -2 and -50 below zero. Health 0
    // is odd as well, because its range starts above zero, while 0.05 is silent. A raised maximum
    // is silent because the start still lies below it.
    const struct
    {
        const char* myWritten;
        const char* myReplacement;
        std::function<float(const PlayerControlledCharacter&)> myValue;
        float myExpected;
        const char* myWarning; // empty: none
    } cases[] = {
        {"<max-ap amount=\"10\"/>", "<max-ap amount=\"1e9\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myMaxActionPoints; }, 1e9f, ""},
        {"<current-ap amount=\"7\"/>", "<current-ap amount=\"11\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myActionPoints; }, 11.0f,
         "Odd value [11] of attribute [amount] of [current-ap] in [character] in "
         "[scenes/reader/characters.xml]: the character [hillbilly] starts"},
        {"<current-ap amount=\"7\"/>", "<current-ap amount=\"-2\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myActionPoints; }, -2.0f,
         "Odd value [-2] of attribute [amount] of [current-ap] in [character] in "
         "[scenes/reader/characters.xml]: the character [hillbilly] starts"},
        {"<max-hp amount=\"100\"/>", "<max-hp amount=\"150\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myMaxHealth; }, 150.0f, ""},
        {"<current-hp amount=\"80\"/>", "<current-hp amount=\"0.05\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myHealth; }, 0.05f, ""},
        {"<current-hp amount=\"80\"/>", "<current-hp amount=\"-50\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myHealth; }, -50.0f,
         "Odd value [-50] of attribute [amount] of [current-hp] in [character] in "
         "[scenes/reader/characters.xml]: the character [hillbilly] starts"},
        {"<current-hp amount=\"80\"/>", "<current-hp amount=\"0\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myHealth; }, 0.0f,
         "Odd value [0] of attribute [amount] of [current-hp] in [character] in "
         "[scenes/reader/characters.xml]: the character [hillbilly] starts"},
        {"<current-hp amount=\"80\"/>", "<current-hp amount=\"120\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.myHealth; }, 120.0f,
         "Odd value [120] of attribute [amount] of [current-hp] in [character] in "
         "[scenes/reader/characters.xml]: the character [hillbilly] starts"},
        {"<movement speed=\"160\"/>", "<movement speed=\"0.5\"/>",
         [](const PlayerControlledCharacter& aCharacter) { return aCharacter.mySpeed; }, 0.5f, ""},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.myReplacement);
        // One recorder for each case, so that warnings of an earlier case are not counted again.
        WarningRecorder warnings;
        EXPECT_FLOAT_EQ(entry.myValue(LoadAlone(entry.myWritten, entry.myReplacement)), entry.myExpected);
        if (*entry.myWarning == '\0')
        {
            // The text after << is built only when the check fails, that is when there is at least
            // one line, so [0] is not read from an empty list.
            EXPECT_TRUE(warnings.Lines().empty()) << warnings.Lines()[0];
        }
        else
        {
            // The size check also catches a second warning with another text, which the count
            // below would let pass.
            EXPECT_EQ(warnings.Lines().size(), 1u);
            EXPECT_EQ(warnings.CountContaining({entry.myWarning, "line "}), 1);
        }
    }
}

// The character's name is the key into the shared file, so a name without an entry there ends the
// load instead of giving a character without flares.
TEST_F(CharactersFileTest, ACharacterWithoutAnEntryInTheSharedFileStops)
{
    // The revenuer has figures of its own but is nobody's squad member.
    EXPECT_DEATH(Load(Character("revenuer", 0, 0)), "Could not find second element \\[revenuer\\]");
}

TEST_F(CharactersFileTest, TheThreeAbilitiesComeFromTheFactoryWithTheirAnimations)
{
    Load(Character("hillbilly", 1, 2));
    const AbilityMachine& machine = myScene->mySceneHandler.myPlayerCharacters[0]->myAbilityMachine;
    // The slots follow ability-one-id, ability-two-id and ability-three-id. The array has one
    // entry for each slot and must grow along with NR_OF_ABILITIES, which bounds the loop below.
    const int types[] = {Ability::TYPE_HEALTH, Ability::TYPE_KICK, Ability::TYPE_TRAP};
    for (int slot = 0; slot < AbilityMachine::NR_OF_ABILITIES; ++slot)
    {
        ASSERT_NE(machine.myAbilities[slot], nullptr);
        EXPECT_EQ(machine.myAbilities[slot]->myType, types[slot]);
        EXPECT_EQ(machine.myAbilities[slot]->myAnimationIndex, 7)
            << "anim_1_active, as the bundled files say";
    }
}

// An ability name has to pass two checks: the index must list it, and it must be a kind that can
// be built. The test lists Whistle in an index of its own, so that the first check passes and the
// second one is reached.
TEST_F(CharactersFileTest, AListedNameThatIsNoAbilityKindIsRefusedNamingItAndTheFile)
{
    std::string character = Character("hillbilly", 1, 2);
    // 6 is the length of Kick with both its quotes.
    character.replace(character.find("\"Kick\""), 6, "\"Whistle\"");
    // Made absolute before the working directory changes below, or the file would be looked for
    // inside the new folder.
    const std::string path =
        std::filesystem::absolute(
            LoaderWorld::File("characters.xml", "<player-characters>" + character + "</player-characters>"))
            .string();
    // A game folder of its own whose ability index lists a name that is no kind: everything else is
    // the game's.
    const auto load = [&]()
    {
        // This body runs only inside EXPECT_DEATH, so in the child process: the changed working
        // directory does not reach the parent or the tests after it. The folder itself stays on
        // disk.
        const std::filesystem::path own = std::filesystem::absolute("own");
        // Leftovers of an earlier run would make the link calls throw on names that exist.
        // remove_all deletes links themselves and does not follow them into the game's data.
        std::filesystem::remove_all(own);
        std::filesystem::create_directories(own / "Data" / "Abilities");
        for (const auto& entry : std::filesystem::directory_iterator("Data"))
        {
            // Abilities becomes a real folder with a link for each file. Were the folder itself
            // linked, the removals below would hit the game's own files.
            if (entry.path().filename() != "Abilities")
            {
                // canonical gives an absolute target; a relative one would be resolved from the
                // folder the link lies in.
                std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()),
                                                          own / "Data" / entry.path().filename());
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator("Data/Abilities"))
        {
            std::filesystem::create_symlink(std::filesystem::canonical(entry.path()),
                                            own / "Data" / "Abilities" / entry.path().filename());
        }
        // Replaced, not written through: the links lead into the game's own files.
        std::filesystem::remove(own / "Data" / "Abilities" / "Abilities.xml");
        std::filesystem::remove(own / "Data" / "Abilities" / "Kick.xml");
        tilemaptest::WriteText((own / "Data" / "Abilities" / "Abilities.xml").string(),
                               "<Global><Abilities><Health path=\"Data\\Abilities\\Heal.xml\"/>"
                               "<Whistle path=\"Data\\Abilities\\Kick.xml\"/>"
                               "<Trap path=\"Data\\Abilities\\Trap.xml\"/></Abilities></Global>");
        // The element inside is named Whistle too, so that the ability's file matches the name it
        // is listed under.
        tilemaptest::WriteText((own / "Data" / "Abilities" / "Kick.xml").string(),
                               "<Global><Whistle><animation-index index=\"7\"/></Whistle></Global>");
        // Game paths such as Data\Abilities\Kick.xml are relative, so from here on they lead into
        // the new folder.
        std::filesystem::current_path(own);
        LoadCharacters(myWorld.Loader(), *myScene, path);
    };
    EXPECT_DEATH(load(), "The ability \\[Whistle\\] in \\[ability-two-id\\] of \\[hillbilly\\] in "
                         "\\[.*characters.xml\\] is listed in .* but is none of the ability kinds");
}
} // namespace
