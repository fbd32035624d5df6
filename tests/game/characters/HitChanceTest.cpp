// The hit chance by distance along a path (full up to the guaranteed range, then falling off,
// never below 0), the tile and point versions and where they differ, and one enemy attack with
// its roll on either side of the hit chance.
#include "CharacterWorld.h"

#include "Character.h"
#include "CharacterState.h"
#include "map/TileType.h"
#include "random/Random.h"

#include <gtest/gtest.h>

using namespace charactertest;

namespace
{
// Checks how a shooter's hit chance follows from the distance to its target and what AttackTarget
// then does with it. The yard is ten by four tiles with the shooter at its left edge, and the
// distance tests read myHitChance, which both calculating methods write. The Attack fixture adds a
// target and records the messages sent. Its tests set myHitChance by hand and seed the random
// generator just before the attack, so the roll is known in advance.
class HitChance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myMap = myWorld.LoadAscii({"..........", "..........", "..........", ".........."});
        myMap->ClearFogAllTiles();
        myShooter = std::make_unique<Character>(myWorld.myContext.get());
        // With these two values the chance is 100 less 20 for each step beyond 3, so 5 steps give
        // 100 - 2 * 20 = 60.
        myShooter->myGuaranteedHitRange = 3.0f;
        myShooter->myAccuracyDecrease = 20.0f;
        Place(*myShooter, 0, 1);
    }

    // Index, position and tile type have to agree for a character to stand on a tile. The position
    // is looked up from the index, so the index is set first, and myMap has to be loaded before.
    void Place(Character& aCharacter, int aCol, int aRow)
    {
        aCharacter.myTileIndex = aCol + aRow * myMap->GetWidth();
        aCharacter.myPosition = myMap->GetTilePosition(aCharacter.myTileIndex);
        myMap->SetTileType(aCharacter.myTileIndex, TILE_CHARACTER);
    }

    int Tile(int aCol, int aRow) { return aCol + aRow * myMap->GetWidth(); }

    CharacterWorld myWorld;
    std::unique_ptr<TileMap> myMap;
    std::unique_ptr<Character> myShooter;
};

TEST_F(HitChance, FallsOffBeyondTheGuaranteedRangeByTheStepsOfThePath)
{
    struct Case
    {
        int myCol;
        int myRow;
        float myChance;
        const char* myWhat;
    };
    // A diagonal step counts 1.5 and a straight one 1, so (3, 3) seen from (0, 1) is 2 * 1.5 + 1 =
    // 4.0, one beyond the range, and gives 80. Nine steps would come to 100 - 6 * 20 = -20 and are
    // cut to 0.
    const Case cases[] = {
        {1, 1, 100.0f, "next tile"},
        {3, 1, 100.0f, "3 straight steps, the guaranteed range"},
        {4, 1, 80.0f, "4 straight steps"},
        {5, 1, 60.0f, "5 straight steps"},
        {3, 3, 80.0f, "a straight step and two diagonal ones: 4.0"},
        {2, 0, 100.0f, "a straight step and a diagonal one: 2.5"},
        {9, 1, 0.0f, "9 steps: not below 0"},
    };
    for (const Case& testCase : cases)
    {
        // A value no calculation gives, so a call that wrote nothing would fail instead of passing
        // on the previous result.
        myShooter->myHitChance = -1.0f;
        myShooter->CalculateHitChance(Tile(testCase.myCol, testCase.myRow), *myMap);
        EXPECT_FLOAT_EQ(myShooter->myHitChance, testCase.myChance) << testCase.myWhat << ", by tile";
        myShooter->myHitChance = -1.0f;
        myShooter->CalculateHitChanceAt(myMap->GetTilePosition(Tile(testCase.myCol, testCase.myRow)) +
                                            Vector2<float>(64.0f, 32.0f),
                                        *myMap);
        EXPECT_FLOAT_EQ(myShooter->myHitChance, testCase.myChance) << testCase.myWhat << ", by point";
    }
    // Walls do not lengthen the distance: the path goes through them.
    myMap->SetTileTypes(Tile(1, 1), TILE_NORTH_WALL, TILE_NORTH_WALL);
    myShooter->CalculateHitChance(Tile(4, 1), *myMap);
    EXPECT_FLOAT_EQ(myShooter->myHitChance, 80.0f);
    // The smallest fall-off beyond the range is kept unrounded.
    myShooter->myAccuracyDecrease = 0.5f;
    // Nine steps are 6 beyond the range: 100 - 6 * 0.5 = 97.
    myShooter->CalculateHitChance(Tile(9, 1), *myMap);
    EXPECT_FLOAT_EQ(myShooter->myHitChance, 97.0f);
}

TEST_F(HitChance, WithoutAPathTheTileGivesNothingAndThePointEverything)
{
    // The own tile.
    myShooter->CalculateHitChance(myShooter->myTileIndex, *myMap);
    EXPECT_EQ(myShooter->myHitChance, 0.0f);
    myShooter->CalculateHitChanceAt(myShooter->GetAimPoint(), *myMap);
    EXPECT_EQ(myShooter->myHitChance, 100.0f);
    // Off the map.
    myShooter->myHitChance = 50.0f;
    myShooter->CalculateHitChanceAt(Vector2<float>(0.0f, -500.0f), *myMap);
    EXPECT_EQ(myShooter->myHitChance, 100.0f);
    // A tile blocked by a tentacle: the tile version does not enter it, the point version does.
    myShooter->myAccuracyDecrease = 10.0f;
    myMap->SetTileTypes(Tile(8, 3), TILE_TENTACLE_BLOCKED, myMap->GetTile(Tile(8, 3))->myBaseType);
    myShooter->CalculateHitChance(Tile(8, 3), *myMap);
    EXPECT_EQ(myShooter->myHitChance, 0.0f);
    // The guaranteed 3 leave 6.0 of the 9.0 steps at 10 each: 100 - 60 = 40.
    myShooter->CalculateHitChanceAt(myMap->GetTilePosition(Tile(8, 3)) + Vector2<float>(64.0f, 32.0f),
                                    *myMap);
    EXPECT_FLOAT_EQ(myShooter->myHitChance, 40.0f) << "two diagonal and six straight steps: 9.0";
}

class Attack : public HitChance
{
protected:
    void SetUp() override
    {
        HitChance::SetUp();
        myTarget = std::make_unique<Character>(myWorld.myContext.get());
        myTarget->myHealth = 100.0f;
        myTarget->myMaxHealth = 100.0f;
        Place(*myTarget, 2, 1);
        // One attack costs 2 of the 5 points and takes 30 of the 100 health, which gives the 3 and
        // the 70 expected after a hit.
        myShooter->myActionPoints = 5.0f;
        myShooter->myAttackCost = 2.0f;
        myShooter->myAttackDamage = 30.0f;
        myShooter->myFireSound = "Data\\Sounds\\shot.wav";
        myWorld.Record({PLAY_SOUND, WAKE_ENEMIES, ADD_GUI_COMPONENT});
    }

    // The roll the next attack will make after seeding with aSeed.
    static int NextRoll(unsigned aSeed)
    {
        Random::Seed(aSeed);
        const int roll = Random::Below(100);
        // Seeding again rewinds the generator, so the attack draws the number just read here. This
        // holds only while the hit roll, out of 100, is the attack's first draw.
        Random::Seed(aSeed);
        return roll;
    }

    std::unique_ptr<Character> myTarget;
};

TEST_F(Attack, HitsExactlyWhenTheChanceIsAboveTheRoll)
{
    for (unsigned seed : {3u, 11u, 2026u})
    {
        // A chance one above the roll hits and a chance equal to it misses: for a roll of 42, 43
        // hits and 42 does not.
        for (float above : {1.0f, 0.0f})
        {
            SCOPED_TRACE("seed " + std::to_string(seed) + (above > 0.0f ? ", chance above" : ", chance at"));
            myTarget->myHealth = 100.0f;
            myShooter->myActionPoints = 5.0f;
            myShooter->myState = STATE_IDLE;
            myShooter->myFacing = Vector2<float>(0.0f, 0.0f);
            myWorld.myRecorder.myMessages.clear();
            // Nothing may draw between this call and the attack, or the roll would be another.
            const int roll = NextRoll(seed);
            myShooter->myHitChance = static_cast<float>(roll) + above;

            // True means that the attack was made, not that it hit: a miss also costs the points,
            // turns the attacker and plays the sound.
            EXPECT_TRUE(myShooter->AttackTarget(*myTarget));
            EXPECT_EQ(myShooter->myState, STATE_ATTACKING);
            EXPECT_FLOAT_EQ(myShooter->myActionPoints, 3.0f);
            EXPECT_EQ(myShooter->myFacing, myTarget->GetPosition() - myShooter->GetPosition());
            EXPECT_FLOAT_EQ(myTarget->myHealth, above > 0.0f ? 70.0f : 100.0f);
            std::vector<Message>& messages = myWorld.Deliver();
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages[0].myType, PLAY_SOUND);
            std::string path;
            EXPECT_TRUE(messages[0].TryGet("Path", path));
            EXPECT_EQ(path, "Data\\Sounds\\shot.wav");
            bool woken = false;
            for (const Message& message : messages)
            {
                woken = woken || message.myType == WAKE_ENEMIES;
            }
            EXPECT_EQ(woken, above > 0.0f) << "only a hit hurts, and so wakes the enemies";
        }
    }
    // The bounds: 100 always hits, 0 never; a half hits only a roll of 0.
    myShooter->myHitChance = 0.5f;
    int hits = 0;
    int zeros = 0;
    // NextRoll leaves the generator seeded, so each attack draws the very roll that was counted.
    // Health is filled up again because a hit is told by health below 100, and the points so that
    // the attack can be paid for.
    for (unsigned seed = 0; seed < 300; ++seed)
    {
        zeros += NextRoll(seed) == 0 ? 1 : 0;
        myTarget->myHealth = 100.0f;
        myShooter->myActionPoints = 100.0f;
        myShooter->AttackTarget(*myTarget);
        hits += myTarget->myHealth < 100.0f ? 1 : 0;
    }
    EXPECT_EQ(hits, zeros);
}

TEST_F(Attack, TooFewPointsOnlyTurnsTheAttacker)
{
    // Just below the cost of 2; with a chance of 100 the points are what stops the attack.
    myShooter->myActionPoints = 1.5f;
    myShooter->myHitChance = 100.0f;
    myShooter->myState = STATE_IDLE;
    Random::Seed(5);
    // The first number after the seed. Getting it again after the refused attack shows that
    // nothing was drawn in between.
    const int next = Random::Next();
    Random::Seed(5);
    EXPECT_FALSE(myShooter->AttackTarget(*myTarget));
    EXPECT_EQ(myShooter->myFacing, myTarget->GetPosition() - myShooter->GetPosition());
    EXPECT_FLOAT_EQ(myShooter->myActionPoints, 1.5f);
    EXPECT_EQ(myShooter->myState, STATE_IDLE);
    EXPECT_FLOAT_EQ(myTarget->myHealth, 100.0f);
    EXPECT_EQ(Random::Next(), next) << "no roll";
    EXPECT_TRUE(myWorld.Deliver().empty()) << "no sound, no text";
}
} // namespace
