// The player characters file: a character's values in their places with its tile marked and the
// moonshine counter the context carries, the squad capped at the HUD's three, and the muzzle flares
// of GlobalCharacterData.xml: none, all eight, only the first eight of more, and fewer than eight
// refused naming the character and the file.
#include "LoaderWorld.h"

#include "XmlDocument.h"
#include "characters/players/PlayerControlledCharacter.h"
#include "scene/loading/CharactersFile.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using loadertest::LoaderWorld;

namespace
{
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

std::string Flares(int aCount)
{
    std::string offsets;
    for (int i = 0; i < aCount; ++i)
    {
        offsets += "<offset><offset-data x=\"" + std::to_string(10 + i) +
                   "\" y=\"-5\"/><animation path=\"Data\\Animations\\MuzzleFlare\\flare_\"/><z-value z=\"" +
                   std::to_string(i) + "\"/></offset>";
    }
    return "<muzzle-flare-offsets>" + offsets + "</muzzle-flare-offsets>";
}

class CharactersFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        myScene = &myWorld.Yard();
        myWorld.myContext->myMoonshineCounters[0] = 4;
        myWorld.myContext->myMoonshineCounters[1] = 0;
    }

    void Load(const std::string& aCharacters)
    {
        LoadCharacters(myWorld.Loader(), *myScene,
                       LoaderWorld::File("characters.xml",
                                         "<player-characters>" + aCharacters + "</player-characters>"));
    }

    LoaderWorld myWorld;
    Scene* myScene = nullptr;
};

TEST_F(CharactersFileTest, EveryValueLandsInItsPlaceAndTheTileIsMarked)
{
    Load(Character("hillbilly", 1, 2) + Character("granny", 3, 5));
    GrowingArray<PlayerControlledCharacter*>& players = myScene->mySceneHandler.myPlayerCharacters;
    ASSERT_EQ(players.Count(), 2);
    const PlayerControlledCharacter& first = *players[0];
    EXPECT_EQ(first.myName, "hillbilly");
    EXPECT_EQ(first.myTileIndex, 8);
    EXPECT_EQ(myScene->myTileMap.GetTileType(8), TILE_PLAYER_CHARACTER);
    EXPECT_EQ(myScene->myTileMap.GetTile(8)->myBaseType, TILE_WALKABLE);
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
    EXPECT_EQ(first.myMoonshineCounter, 4);
    EXPECT_EQ(players[1]->myMoonshineCounter, 0);
}

TEST_F(CharactersFileTest, AFourthCharacterIsRefusedNamingTheFile)
{
    const std::string four = Character("hillbilly", 0, 0) + Character("granny", 0, 1) +
                             Character("bootlegger", 0, 2) + Character("granny", 0, 3);
    EXPECT_DEATH(Load(four),
                 "Too many player characters in \\[scenes/reader/characters.xml\\]: the squad holds 3");
}

TEST_F(CharactersFileTest, MuzzleFlaresAreEightOrNone)
{
    const struct
    {
        int myCount;
        int myRead;
    } cases[] = {{0, 0}, {8, 8}, {9, 8}};
    for (const auto& testCase : cases)
    {
        PlayerControlledCharacter character(myWorld.myContext.get());
        character.myName = "hillbilly";
        tilemaptest::WriteText("scenes/reader/global.xml", "<Global><characters><hillbilly>" +
                                                               Flares(testCase.myCount) +
                                                               "</hillbilly></characters></Global>");
        XmlDocument document("scenes/reader/global.xml");
        document.GoToElement("characters", "hillbilly");
        LoadMuzzleFlareOffsets(&character, document);
        EXPECT_EQ(std::string(document.GetCurrentElement()->Value()), "hillbilly");
        int read = 0;
        for (int i = 0; i < 8; ++i)
        {
            read += character.myMuzzleAnimationPaths[i].empty() ? 0 : 1;
        }
        EXPECT_EQ(read, testCase.myRead) << testCase.myCount;
        if (testCase.myRead == 8)
        {
            EXPECT_EQ(character.myMuzzleOffsets[7].x, 17.0f);
            EXPECT_EQ(character.myMuzzleOffsets[7].y, -5.0f);
            EXPECT_EQ(character.myMuzzleZValues[7], 7);
        }
    }

    PlayerControlledCharacter character(myWorld.myContext.get());
    character.myName = "granny";
    tilemaptest::WriteText("scenes/reader/few.xml",
                           "<Global><characters><granny>" + Flares(3) + "</granny></characters></Global>");
    XmlDocument document("scenes/reader/few.xml");
    document.GoToElement("characters", "granny");
    EXPECT_DEATH(LoadMuzzleFlareOffsets(&character, document),
                 "\\[muzzle-flare-offsets\\] of \\[granny\\] in \\[scenes/reader/few.xml\\] holds 3 offsets");
}

TEST_F(CharactersFileTest, ACharacterWithoutAnEntryInTheSharedFileStops)
{
    // The revenuer has figures of its own but is nobody's squad member.
    EXPECT_DEATH(Load(Character("revenuer", 0, 0)), "Could not find second element \\[revenuer\\]");
}
} // namespace
