// The boss's buffer tentacles on a real scene: where they rise, the strike across the two tiles in
// front, lying there and leaving, the tiles they take and give back, their deaths, traps, and the
// hit box and aim point that move with them while they lie across the tiles.
#include "SceneWorld.h"

#include "AnimationKind.h"
#include "boss/BufferTentacleCharacter.h"
#include "messaging/MessageType.h"
#include "traps/Trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Water ('#') in the north and down the west side, a beach ('.') beside it; 10 wide.
const std::vector<std::string> LAKE = {
    "##########", "##########", "##........", "##........", "##........",
    "##........", "##........", "..........", "..........", "..........",
};
// Must equal the length of the LAKE strings, because At() multiplies by it; a wider map would need
// both changed.
const int WIDTH = 10;

// Turns a column and a row into the map's tile index, row by row: At(1, 4) is 4 * 10 + 1 = 41.
// Nothing checks the range, so a column of 10 would land on the next row.
int At(int aCol, int aRow)
{
    return aRow * WIDTH + aCol;
}

// A test builds the map, adds players, then makes a tentacle and drives it with RunSide. One
// undisturbed life takes three sides: rise, strike, leave. RunSide works on the tentacle made
// last, so a case that needs a fresh map calls Rebuild first and then adds its players and
// tentacle again.
class BufferTentacleTest : public ::testing::Test
{
protected:
    BufferTentacleTest()
    {
        Rebuild();
        // Only the message types listed here are asked for, so a test that wants to count another
        // type has to add it. Count() relies on the sound groups and the kill test on the GUI
        // components.
        myWorld.Record({PLAY_SOUND_GROUP, CAMERA_WAYPOINT, ADD_GUI_COMPONENT});
    }

    // Starts a new case inside one test. Messages still waiting from the last case are dropped so
    // that they are not delivered into the new one. Tentacles made earlier stay in myOwned until
    // the fixture ends.
    void Rebuild()
    {
        myWorld.Build(LAKE);
        myWorld.myPostMaster.ClearMessages();
        // RunSide dereferences this pointer without a check, so MakeTentacle has to be called
        // again before the next side is run.
        myTentacle = nullptr;
    }

    TileMap& Map() { return myWorld.myScene->myTileMap; }
    SceneHandler& Handler() { return myWorld.myScene->mySceneHandler; }

    // The default health outlasts one strike, which takes 100: 150 leaves 50. Tests that must keep
    // the player on its tile pass more.
    PlayerControlledCharacter* AddPlayer(int aCol, int aRow, float aHealth = 150.0f)
    {
        PlayerControlledCharacter* player = myWorld.AddPlayer(At(aCol, aRow));
        player->myHealth = aHealth;
        player->myMaxHealth = aHealth;
        return player;
    }

    // A tentacle with two-frame animations whose water is the tiles given and whose attack zone
    // is the whole map.
    BufferTentacleCharacter& MakeTentacle(const std::vector<Vector2<int>>& aWater)
    {
        // The vector holds pointers, so a tentacle stays where it is when the vector grows, and
        // references handed out earlier remain valid.
        myOwned.push_back(std::make_unique<BufferTentacleCharacter>(myWorld.myContext.get()));
        myTentacle = myOwned.back().get();
        myTentacle->SetAnimations(charactertest::MakeFrameContainer(
            myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false), 2));
        myTentacle->myMaxHealth = 60.0f;
        myTentacle->myHealth = 60.0f;
        // The standing and the lying box differ in both width and height, so a test can tell from
        // the size alone which of the two is in force.
        myTentacle->myStandingHitboxWidth = 70.0f;
        myTentacle->myStandingHitboxHeight = 150.0f;
        myTentacle->myBlockingHitboxWidth = 150.0f;
        myTentacle->myBlockingHitboxHeight = 90.0f;
        // Four different offsets, so that picking the one for a wrong direction shows up in a
        // comparison.
        myTentacle->mySpriteOffsetNorth = Vector2<float>(1.0f, -1.0f);
        myTentacle->mySpriteOffsetEast = Vector2<float>(2.0f, -2.0f);
        myTentacle->mySpriteOffsetSouth = Vector2<float>(3.0f, -3.0f);
        myTentacle->mySpriteOffsetWest = Vector2<float>(4.0f, -4.0f);
        for (const Vector2<int>& tile : aWater)
        {
            myTentacle->myWaterZone.Add(tile);
        }
        // Both corners belong to the area, so (0, 0) to (9, 9) gives all 100 tiles of the 10 by 10
        // map, and any player on it can be a target.
        BufferTentacleCharacter::AddArea(myTentacle->myAttackZone, Vector2<int>(0, 0), Vector2<int>(9, 9));
        return *myTentacle;
    }

    // One enemies' side of the tentacle: frames until it says its turn is done (or it is gone).
    // Returns whether it is still there.
    bool RunSide()
    {
        bool done = false;
        bool active = true;
        // The cap turns a side that never ends into a failed expectation below instead of a test
        // that hangs.
        for (int frame = 0; frame < 600 && !done && active; ++frame)
        {
            // The two results are separate: the return value turns false when the tentacle is
            // gone, while done is set when its turn is over but it remains.
            active = myTentacle->UpdateAI(Handler(), scenetest::SceneWorld::FRAME, Map(), done);
            myWorld.myPostMaster.DeliverMessages();
        }
        EXPECT_TRUE(done || !active) << "the side never ends";
        return active;
    }

    // Counts the recorded sound messages of one group since the recorder was last cleared, not
    // since the last side.
    int Count(const std::string& aGroup)
    {
        int count = 0;
        for (const Message& message : myWorld.Recorded(PLAY_SOUND_GROUP))
        {
            std::string group;
            // The conditional binds more loosely than &&, so the whole test decides between 1 and
            // 0. A message without a "Group" fails at TryGet and adds nothing.
            count += message.TryGet("Group", group) && group == aGroup ? 1 : 0;
        }
        return count;
    }

    // Checks what stands on a tile and the ground beneath it separately. A risen tentacle changes
    // only the first, and the second shows what the tile has to return to.
    void ExpectTile(int aIndex, int aType, int aBaseType)
    {
        EXPECT_EQ(Map().GetTile(aIndex)->myType, aType) << "tile " << aIndex;
        EXPECT_EQ(Map().GetTile(aIndex)->myBaseType, aBaseType) << "tile " << aIndex;
    }

    scenetest::SceneWorld myWorld;
    // Declared after myWorld and therefore destroyed before it, so the tentacles go while the
    // context they were given still exists.
    std::vector<std::unique_ptr<BufferTentacleCharacter>> myOwned;
    BufferTentacleCharacter* myTentacle = nullptr;
};

// The corners (5, 7) and (3, 6) are given in reverse on both axes, yet the result must run from
// column 3 to 5 in row 6 and then in row 7.
TEST_F(BufferTentacleTest, AZoneIsItsRectangleRowByRowWhateverTheCornerOrder)
{
    GrowingArray<Vector2<int>> tiles;
    tiles.Init(10, 10);
    BufferTentacleCharacter::AddArea(tiles, Vector2<int>(5, 7), Vector2<int>(3, 6));
    const std::vector<Vector2<int>> expected = {{3, 6}, {4, 6}, {5, 6}, {3, 7}, {4, 7}, {5, 7}};
    ASSERT_EQ(tiles.Count(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(tiles[i], expected[i]) << i;
    }
    // A tile listed twice is kept twice; a single tile is a rectangle too.
    BufferTentacleCharacter::AddArea(tiles, Vector2<int>(4, 6), Vector2<int>(4, 6));
    EXPECT_EQ(tiles.Count(), 7);
    EXPECT_EQ(tiles[6], Vector2<int>(4, 6));
}

TEST_F(BufferTentacleTest, TheWaterTileLiesInTheTargetsRowOrColumnOneTileFurtherOffNorthAndWest)
{
    struct Case
    {
        const char* myName;
        std::vector<Vector2<int>> myWater;
        Vector2<int> myTarget;
        // (-1, -1) stands for no tile found.
        Vector2<int> myExpected;
    };
    // Facing east or south, the water may be one or two tiles from the target; facing west or
    // north the nearest accepted distance is two, and north reaches three. For example, water (4,
    // 1) serves target (4, -2), which itself lies off the map. Water at (3, 1) and (5, 1) gives
    // nothing for target (4, 2), since both are diagonal to it.
    const std::vector<Case> cases = {
        {"east, one off", {{1, 4}}, {2, 4}, {1, 4}},
        {"east, two off", {{1, 4}}, {3, 4}, {1, 4}},
        {"east, three off is too far", {{1, 4}}, {4, 4}, {-1, -1}},
        {"west, one off is too near", {{3, 0}}, {2, 0}, {-1, -1}},
        {"west, two off", {{5, 0}}, {3, 0}, {5, 0}},
        {"north, three off", {{4, 1}}, {4, -2}, {4, 1}},
        {"south, one off", {{4, 1}}, {4, 2}, {4, 1}},
        {"a diagonal never", {{1, 3}}, {2, 4}, {-1, -1}},
        {"the nearer of two", {{1, 5}, {1, 4}, {0, 4}}, {2, 4}, {1, 4}},
        {"the first of two as near", {{3, 1}, {5, 1}}, {4, 2}, {-1, -1}},
        {"the first of two as near (south)", {{4, 1}, {4, 0}}, {4, 2}, {4, 1}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        // All cases share one map, and (1, 4) is expected again and again, so a search must not
        // mark the tile it finds as taken.
        BufferTentacleCharacter& tentacle = MakeTentacle(test.myWater);
        EXPECT_EQ(tentacle.FindWaterTile(test.myTarget, Map()), test.myExpected);
    }
}

TEST_F(BufferTentacleTest, AWaterTileTakenAlreadyIsNeverChosenAndTheTentacleStaysHidden)
{
    AddPlayer(2, 4);
    BufferTentacleCharacter& tentacle = MakeTentacle({{1, 4}});
    // Occupies the only water tile the tentacle has. The player at (2, 4) would otherwise be a
    // valid target one tile to the east.
    Map().SetTileType(At(1, 4), TILE_CHARACTER);
    EXPECT_TRUE(RunSide());
    EXPECT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_HIDDEN);
    EXPECT_FALSE(tentacle.myIsVisible);
    EXPECT_EQ(Count(BufferTentacleCharacter::APPEAR_SOUND_GROUP), 0);
    // Nobody alive in the attack zone: the same.
    Rebuild();
    // The map is new, so the water is free again and only the inactive player keeps the tentacle
    // down.
    AddPlayer(2, 4)->myIsActive = false;
    BufferTentacleCharacter& alone = MakeTentacle({{1, 4}});
    EXPECT_TRUE(RunSide());
    EXPECT_EQ(alone.myAIState, BufferTentacleCharacter::AI_HIDDEN);
    ExpectTile(At(1, 4), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
}

TEST_F(BufferTentacleTest, RisesStrikesTheTwoTilesInFrontLiesThereAndLeavesGivingEveryTileBack)
{
    PlayerControlledCharacter* target = AddPlayer(3, 4);
    PlayerControlledCharacter* beside = AddPlayer(2, 5);
    PlayerControlledCharacter* tough = AddPlayer(2, 4, 250.0f);
    BufferTentacleCharacter& tentacle = MakeTentacle({{1, 4}, {1, 5}});
    // Narrows the zone to the tile of one player. With the whole map as the zone, the other two
    // would be candidates as well, and the tile it rises on would depend on the choice between
    // them.
    tentacle.myAttackZone.RemoveAll();
    tentacle.myAttackZone.Add(Vector2<int>(3, 4));

    // Side A: it rises on the water beside its target, facing east.
    EXPECT_TRUE(RunSide());
    EXPECT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_STANDING);
    EXPECT_EQ(tentacle.myTile, Vector2<int>(1, 4));
    EXPECT_EQ(tentacle.myTargetTile, Vector2<int>(3, 4));
    EXPECT_EQ(tentacle.myTileIndex, At(1, 4));
    EXPECT_EQ(tentacle.GetPosition(), Map().GetTilePosition(At(1, 4)));
    // Directions run in steps of two: 0 north, 2 east, 4 south, 6 west.
    EXPECT_EQ(tentacle.myAnimations->myCurrentDirection, 2);
    EXPECT_EQ(tentacle.mySpriteOffset, tentacle.mySpriteOffsetEast);
    EXPECT_TRUE(tentacle.myIsVisible);
    EXPECT_EQ(tentacle.myHitboxSize, Vector2<float>(70.0f, 150.0f));
    ExpectTile(At(1, 4), TILE_CHARACTER, TILE_NOT_WALKABLE);
    EXPECT_EQ(Count(BufferTentacleCharacter::APPEAR_SOUND_GROUP), 1);

    // Side B: the strike. Both tiles of the pair are hit; the tile beside is not.
    EXPECT_TRUE(RunSide());
    EXPECT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_EXTENDED);
    EXPECT_EQ(Count(BufferTentacleCharacter::ATTACK_SOUND_GROUP), 1);
    // The strike takes 100 from each player on the pair, 150 to 50 and 250 to 150. The player at
    // (2, 5) stands next to the pair and keeps its 150.
    EXPECT_FLOAT_EQ(target->myHealth, 50.0f);
    EXPECT_FLOAT_EQ(tough->myHealth, 150.0f);
    EXPECT_FLOAT_EQ(beside->myHealth, 150.0f);
    EXPECT_EQ(tentacle.myHitboxSize, Vector2<float>(150.0f, 90.0f));
    // The blocked type covers the players' own type while the tentacle lies there, although both
    // are still alive on these tiles.
    EXPECT_EQ(Map().GetTileType(At(2, 4)), TILE_TENTACLE_BLOCKED);
    EXPECT_EQ(Map().GetTileType(At(3, 4)), TILE_TENTACLE_BLOCKED);
    EXPECT_TRUE(tentacle.OccupiesTile(Vector2<int>(2, 4)));
    EXPECT_TRUE(tentacle.OccupiesTile(Vector2<int>(1, 4)));
    EXPECT_FALSE(tentacle.OccupiesTile(Vector2<int>(4, 4)));

    // Side C: it draws back under; the tiles are what they were, the survivors' tiles theirs.
    EXPECT_FALSE(RunSide());
    EXPECT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_LEAVING);
    EXPECT_FALSE(tentacle.myIsActive);
    // Leaving uses the same sound group as dying, so this count does not tell the two apart; the
    // state does.
    EXPECT_EQ(Count(BufferTentacleCharacter::DEATH_SOUND_GROUP), 1);
    ExpectTile(At(1, 4), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    // The tiles come back as taken by players, not as free floor, because both survived the
    // strike. Resetting them to the base type would let others walk onto them.
    ExpectTile(At(2, 4), TILE_PLAYER_CHARACTER, TILE_WALKABLE);
    ExpectTile(At(3, 4), TILE_PLAYER_CHARACTER, TILE_WALKABLE);
    EXPECT_FALSE(tentacle.OccupiesTile(Vector2<int>(1, 4)));
}

// The pair starts one tile from the water to the east and south, and two tiles from it to the west
// and north. Water (1, 4) facing east covers columns 2 and 3; water (9, 1) facing west covers
// columns 7 and 6, leaving column 8 out. The nearer tile comes first.
TEST_F(BufferTentacleTest, ThePairReachesOneTileFurtherOnTheFarSides)
{
    struct Case
    {
        Vector2<int> myWater;
        Vector2<int> myTarget;
        int myFacing;
        Vector2<int> myFirst;
        Vector2<int> mySecond;
    };
    const Case cases[] = {
        {{1, 4}, {2, 4}, 2, {2, 4}, {3, 4}},
        {{5, 1}, {5, 3}, 4, {5, 2}, {5, 3}},
        {{9, 1}, {7, 1}, 6, {7, 1}, {6, 1}},
        {{1, 6}, {1, 3}, 0, {1, 4}, {1, 3}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myFacing);
        Rebuild();
        AddPlayer(test.myTarget.x, test.myTarget.y);
        BufferTentacleCharacter& tentacle = MakeTentacle({test.myWater});
        // Puts the water tile into the state of free water while passing its base type back
        // unchanged.
        Map().SetTileTypes(At(test.myWater.x, test.myWater.y), TILE_NOT_WALKABLE,
                           Map().GetTile(At(test.myWater.x, test.myWater.y))->myBaseType);
        RunSide();
        // Stops here if it did not rise, since the facing and the pair below mean nothing for a
        // hidden tentacle.
        ASSERT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_STANDING);
        EXPECT_EQ(tentacle.GetFacing(), test.myFacing);
        EXPECT_EQ(tentacle.myAnimations->myCurrentDirection, test.myFacing);
        Vector2<int> first;
        Vector2<int> second;
        tentacle.GetBlockedPair(first, second);
        EXPECT_EQ(first, test.myFirst);
        EXPECT_EQ(second, test.mySecond);
    }
}

// One side leaves it standing, two leave it lying. The same fatal blow then leads to different
// states and animations, but to one death sound and one GUI component in both cases.
TEST_F(BufferTentacleTest, KilledStandingItDiesKilledLyingItLeavesAndEitherWayOnlyOnce)
{
    struct Case
    {
        int mySides;
        int myState;
        int myKind;
    };
    for (const Case& test : {Case{1, BufferTentacleCharacter::AI_DYING, KIND_DEATH},
                             Case{2, BufferTentacleCharacter::AI_LEAVING, KIND_HIT}})
    {
        SCOPED_TRACE(test.mySides);
        Rebuild();
        myWorld.myRecorder.myMessages.clear();
        AddPlayer(3, 4, 500.0f);
        BufferTentacleCharacter& tentacle = MakeTentacle({{1, 4}});
        for (int side = 0; side < test.mySides; ++side)
        {
            RunSide();
        }
        // Clears what the rise and the strike recorded, so that the counts below cover the kill
        // alone.
        myWorld.myRecorder.myMessages.clear();
        // 70 against a health of 60, so a single call is fatal.
        tentacle.ChangeHealth(-70.0f, true);
        myWorld.myPostMaster.DeliverMessages();
        EXPECT_EQ(tentacle.myAIState, test.myState);
        EXPECT_EQ(tentacle.myAnimations->myCurrentAnimation, test.myKind);
        EXPECT_FALSE(tentacle.myIsActive);
        EXPECT_EQ(Count(BufferTentacleCharacter::DEATH_SOUND_GROUP), 1);
        EXPECT_EQ(myWorld.Recorded(ADD_GUI_COMPONENT).size(), 1u);
        // The players' side plays it out and removes it; every tile is given back.
        Handler().myBufferTentacles.Add(myOwned.back().release());
        // After release() the fixture no longer owns the tentacle, and only the handler's list
        // keeps it for its removal. The frame limit makes a tentacle that is never removed fail
        // the count below.
        for (int frame = 0; frame < 200 && Handler().myBufferTentacles.Count() > 0; ++frame)
        {
            Handler().UpdateDyingBufferTentacles(scenetest::SceneWorld::FRAME);
        }
        EXPECT_EQ(Handler().myBufferTentacles.Count(), 0);
        ExpectTile(At(1, 4), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
        ExpectTile(At(2, 4), TILE_WALKABLE, TILE_WALKABLE);
        // The player took at most one strike out of 500 health, so its tile must be given back as
        // occupied.
        ExpectTile(At(3, 4), TILE_PLAYER_CHARACTER, TILE_WALKABLE);
    }
}

// 60 - 20 is 40, and 40 + 35 would be 75, so the result shows the cap at 60.
TEST_F(BufferTentacleTest, HealingStopsAtTheMaximum)
{
    BufferTentacleCharacter& tentacle = MakeTentacle({{1, 4}});
    tentacle.ChangeHealth(-20.0f, false);
    tentacle.ChangeHealth(35.0f, false);
    EXPECT_FLOAT_EQ(tentacle.myHealth, 60.0f);
    EXPECT_TRUE(tentacle.myIsActive);
}

// HitAtTile reacts only while the tentacle lies across the pair, and then only to the two tiles of
// the pair, here (2, 4) and (3, 4). Its own tile and the one beyond the pair return false and
// change nothing.
TEST_F(BufferTentacleTest, ATrapOnThePairSendsItAwayAndOnItsOwnTileDoesNot)
{
    AddPlayer(3, 4, 500.0f);
    BufferTentacleCharacter& tentacle = MakeTentacle({{1, 4}});
    RunSide();
    EXPECT_FALSE(tentacle.HitAtTile(Vector2<int>(2, 4), Map())) << "standing, it covers no pair yet";
    RunSide();
    ASSERT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_EXTENDED);
    EXPECT_FALSE(tentacle.HitAtTile(Vector2<int>(1, 4), Map()));
    EXPECT_FALSE(tentacle.HitAtTile(Vector2<int>(4, 4), Map()));
    EXPECT_TRUE(tentacle.HitAtTile(Vector2<int>(2, 4), Map()));
    EXPECT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_LEAVING);
    // Unlike a kill, a trap leaves it active: the pair is freed at once, but it still needs an
    // enemies' side to finish leaving.
    EXPECT_TRUE(tentacle.myIsActive);
    ExpectTile(At(2, 4), TILE_WALKABLE, TILE_WALKABLE);
    ExpectTile(At(3, 4), TILE_PLAYER_CHARACTER, TILE_WALKABLE);
    // The next enemies' side ends it and gives its own tile back.
    EXPECT_FALSE(RunSide());
    ExpectTile(At(1, 4), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
}

TEST_F(BufferTentacleTest, LyingAcrossTheTilesItsHitBoxAndAimPointMoveWithItsFacing)
{
    struct Case
    {
        Vector2<int> myWater;
        Vector2<int> myTarget;
        // The middle of the box's lower edge, relative to the tentacle's position. The aim point
        // lies 32 above it in each case, such as 96 - 32 = 64 facing south.
        Vector2<float> myAnchor;
        Vector2<float> myAim;
    };
    const Case cases[] = {
        {{5, 1}, {5, 3}, {0.0f, 96.0f}, {0.0f, 64.0f}},     // south
        {{1, 4}, {2, 4}, {128.0f, 96.0f}, {128.0f, 64.0f}}, // east
        {{9, 1}, {7, 1}, {0.0f, 32.0f}, {0.0f, 0.0f}},      // west
        {{1, 6}, {1, 3}, {128.0f, 32.0f}, {128.0f, 0.0f}},  // north
    };
    for (const Case& test : cases)
    {
        Rebuild();
        AddPlayer(test.myTarget.x, test.myTarget.y, 500.0f);
        BufferTentacleCharacter& tentacle = MakeTentacle({test.myWater});
        Map().SetTileTypes(At(test.myWater.x, test.myWater.y), TILE_NOT_WALKABLE,
                           Map().GetTile(At(test.myWater.x, test.myWater.y))->myBaseType);
        RunSide();
        // Taken while standing and used again after the strike, so the lying box is measured from
        // the same position.
        const Vector2<float> position = tentacle.GetPosition();
        // Standing: a character's box and aim point.
        EXPECT_EQ(tentacle.GetAimPoint(), position + Vector2<float>(64.0f, 32.0f));
        EXPECT_TRUE(tentacle.IsPointInHitbox(position + Vector2<float>(64.0f, 0.0f)));
        RunSide();
        ASSERT_EQ(tentacle.myAIState, BufferTentacleCharacter::AI_EXTENDED);
        const Vector2<float> anchor = position + test.myAnchor;
        EXPECT_EQ(tentacle.GetAimPoint(), position + test.myAim);
        // The lying box is 150 wide and 90 high, so it reaches 75 to either side of the anchor and
        // 90 upwards. The probes sit just inside and just outside: 74 and 76 sideways, 89 and 91
        // up, and 1 below.
        EXPECT_TRUE(tentacle.IsPointInHitbox(anchor - Vector2<float>(74.0f, 89.0f)));
        EXPECT_TRUE(tentacle.IsPointInHitbox(anchor + Vector2<float>(74.0f, 0.0f)));
        EXPECT_FALSE(tentacle.IsPointInHitbox(anchor + Vector2<float>(76.0f, 0.0f)));
        EXPECT_FALSE(tentacle.IsPointInHitbox(anchor + Vector2<float>(0.0f, 1.0f)));
        EXPECT_FALSE(tentacle.IsPointInHitbox(anchor - Vector2<float>(0.0f, 91.0f)));
    }
}

TEST_F(BufferTentacleTest, ReachingTowardsTheViewerItIsDrawnNearerTheFront)
{
    struct Case
    {
        Vector2<int> myWater;
        Vector2<int> myTarget;
        bool myNearer;
    };
    for (const Case& test : {Case{{1, 4}, {2, 4}, true}, Case{{9, 1}, {7, 1}, false}})
    {
        Rebuild();
        AddPlayer(test.myTarget.x, test.myTarget.y, 500.0f);
        BufferTentacleCharacter& tentacle = MakeTentacle({test.myWater});
        Map().SetTileTypes(At(test.myWater.x, test.myWater.y), TILE_NOT_WALKABLE,
                           Map().GetTile(At(test.myWater.x, test.myWater.y))->myBaseType);
        RunSide();
        std::vector<int> depths;
        for (int side = 0; side < 2; ++side)
        {
            // Emptied before each drawing, so that entry 0 belongs to this call and not to the one
            // before.
            myWorld.Queued().RemoveAll();
            tentacle.Render(Vector2<float>(0.0f, 0.0f));
            ASSERT_GT(myWorld.Queued().Count(), 0);
            depths.push_back(myWorld.Queued()[0].myDepth);
            // The first pass moves it from standing to lying, between the two readings. The second
            // pass runs after the last reading and has no effect on the depths.
            RunSide();
        }
        // Standing, then lying across the tiles.
        EXPECT_EQ(depths[1] - depths[0], test.myNearer ? -32 : 0);
        // The shift of 32 exists only in the depth that is queued; the tentacle's own height must
        // stay untouched by drawing.
        EXPECT_FLOAT_EQ(tentacle.myZ, 0.0f);
    }
}
} // namespace
