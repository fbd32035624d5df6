// Walking along a path on a strip of five tiles: the path cut to what the action points pay for,
// paying at the start and refunding on a stop, turning to each way-point, arriving exactly on it,
// the fogged shortcut, and the tiles given back and marked.
#include "CharacterWorld.h"

#include "AnimationKind.h"
#include "Character.h"
#include "CharacterState.h"
#include "map/TileType.h"

#include <gtest/gtest.h>

using namespace charactertest;

namespace
{
// Walks one Character along a single row of tiles numbered 0 to 4 and checks its path, points,
// position and the marks it leaves on the map. PathOfCosts or FoundPath supplies a path stored
// goal first, so the next step is the last entry. StartMove trims the path and pays for it, Move
// or a whole Update carries the character along, and arrival or StopMoving marks the tile reached.
// The character gets the map with each call, and PlaceOn has to set its tile, position and mark
// together beforehand.
class CharacterMovement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myMap = myWorld.LoadAscii({"....."});
        // In fog a way-point is reached in one call, so the tests that measure a walk need a clear
        // map.
        myMap->ClearFogAllTiles();
        myCharacter = std::make_unique<Character>(myWorld.myContext.get());
        myCharacter->SetAnimations(myWorld.MakeContainer(2));
        // Otherwise the first Update would turn the character to a random facing.
        myCharacter->myPickRandomFacing = false;
        myCharacter->myOccupantTileType = TILE_CHARACTER;
        PlaceOn(0);
    }

    // Marks the new tile but does not give back the one the character stood on before.
    void PlaceOn(int aTile)
    {
        myCharacter->myTileIndex = aTile;
        myCharacter->myPosition = myMap->GetTilePosition(aTile);
        myMap->SetTileType(aTile, myCharacter->myOccupantTileType);
    }

    // A path of hand-made steps from the tile after the start to aCosts.size(), listed from the
    // start outwards and stored goal first, as the path search stores them.
    GrowingArray<PathStep> PathOfCosts(std::initializer_list<float> aCosts)
    {
        std::vector<float> costs(aCosts);
        GrowingArray<PathStep> path;
        path.Init(10, 10);
        // Runs backwards to put the goal first: costs {10, 15, 15} are added as tiles 3, 2, 1.
        for (int i = static_cast<int>(costs.size()) - 1; i >= 0; --i)
        {
            PathStep step;
            step.myTileIndex = i + 1;
            step.myPosition = myMap->GetTilePosition(i + 1);
            step.myCost = costs[i];
            path.Add(step);
        }
        return path;
    }

    // Searches from the tile the character is on now, so it has to be placed first. A failed
    // search is reported, and the path is returned all the same.
    GrowingArray<PathStep> FoundPath(int aGoal)
    {
        GrowingArray<PathStep> path;
        path.Init(10, 10);
        EXPECT_TRUE(myMap->FindPath(myCharacter->myTileIndex, aGoal, path, TILE_WALKABLE, false));
        return path;
    }

    // Goes through the whole Update, animation included, where other tests call Move directly.
    void Frame(float aDeltaTime)
    {
        myCharacter->Update(aDeltaTime, *myWorld.myHandler, *myMap, Vector2<float>(0.0f, 0.0f));
    }

    CharacterWorld myWorld;
    std::unique_ptr<TileMap> myMap;
    std::unique_ptr<Character> myCharacter;
};

TEST_F(CharacterMovement, TheTrimKeepsTheStepsFromTheStartThatThePointsPayFor)
{
    struct Case
    {
        float myActionPoints;
        std::vector<float> myCosts; // from the start outwards
        // The number of steps left, counted from the start.
        int myStepsKept;
        // In action points, a tenth of the summed step costs.
        float myPathCost;
        // The expected return value: true when nothing had to be cut.
        bool myIsWhole;
    };
    // In the first row the steps cost 1, 1.5 and 1.5 points. The first two use up the 2.5 points
    // exactly, and the third would need 4. An empty path counts as whole, since nothing is cut
    // from it.
    const Case cases[] = {
        {2.5f, {10.0f, 15.0f, 15.0f}, 2, 2.5f, false},
        {4.0f, {10.0f, 15.0f, 15.0f}, 3, 4.0f, true}, // the exact total stays whole
        {0.9f, {10.0f, 10.0f}, 0, 0.0f, false},
        {3.0f, {}, 0, 0.0f, true},
        {-1.0f, {10.0f}, 0, 0.0f, false},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(std::to_string(testCase.myActionPoints) + " points, " +
                     std::to_string(testCase.myCosts.size()) + " steps");
        GrowingArray<PathStep> path;
        path.Init(10, 10);
        for (int i = static_cast<int>(testCase.myCosts.size()) - 1; i >= 0; --i)
        {
            PathStep step;
            step.myTileIndex = i + 1;
            step.myCost = testCase.myCosts[i];
            path.Add(step);
        }
        myCharacter->myPath = path;
        myCharacter->myActionPoints = testCase.myActionPoints;
        // Starts from the shown path so that the fall back to idle is visible when no step is
        // left.
        myCharacter->myState = STATE_PATH_SHOWN;
        EXPECT_EQ(myCharacter->TrimPathToActionPoints(*myMap, Vector2<float>(0.0f, 0.0f)),
                  testCase.myIsWhole);
        ASSERT_EQ(myCharacter->myPath.Count(), testCase.myStepsKept);
        EXPECT_FLOAT_EQ(myCharacter->myPathCost, testCase.myPathCost);
        for (int i = 0; i < testCase.myStepsKept; ++i)
        {
            // With two of three steps kept the entries are tiles 2 and 1: the cut takes the far
            // end, at the front of the array, and the last kept tile becomes the goal.
            EXPECT_EQ(myCharacter->myPath[i].myTileIndex, testCase.myStepsKept - i) << "goal first, in order";
        }
        // A path left empty goes back to idle even when it was empty from the beginning and the
        // call answered true.
        EXPECT_EQ(myCharacter->myState, testCase.myStepsKept == 0 ? STATE_IDLE : STATE_PATH_SHOWN);
        EXPECT_EQ(myCharacter->myActionPoints, testCase.myActionPoints) << "trimming pays nothing";
    }
}

TEST_F(CharacterMovement, StartingPaysTheTrimmedWalkFreesTheStartAndTurnsToTheFirstStep)
{
    myCharacter->myActionPoints = 2.5f;
    myCharacter->StartMove(PathOfCosts({10.0f, 15.0f, 15.0f}), *myMap);
    EXPECT_EQ(myCharacter->myState, STATE_WALKING);
    EXPECT_EQ(myCharacter->myPath.Count(), 2);
    // The whole trimmed walk is paid in advance: 2.5 - (1 + 1.5) = 0.
    EXPECT_FLOAT_EQ(myCharacter->myActionPoints, 0.0f);
    EXPECT_EQ(myMap->GetTileType(0), TILE_WALKABLE) << "a walking character occupies no tile";
    const Vector2<float> toFirst = myMap->GetTilePosition(1) - myMap->GetTilePosition(0);
    // The distance still to go is the full step, as starting does not move the character yet.
    EXPECT_FLOAT_EQ(myCharacter->myDistanceToWaypoint, toFirst.Length());
    EXPECT_NEAR(myCharacter->myMoveDirection.Length(), 1.0f, 1e-6f);
    EXPECT_EQ(myCharacter->myFacing, myCharacter->myMoveDirection);

    // Too few points for the first step: nothing happens at all.
    PlaceOn(0);
    // The first walk is still under way, and it gave the start tile back, hence the new placing
    // and the reset state.
    myCharacter->myState = STATE_IDLE;
    myCharacter->myActionPoints = 0.9f;
    myCharacter->StartMove(PathOfCosts({10.0f}), *myMap);
    EXPECT_EQ(myCharacter->myState, STATE_IDLE);
    EXPECT_FLOAT_EQ(myCharacter->myActionPoints, 0.9f);
    // The tile must not be freed when the walk is refused, or the character would stand on a tile
    // that counts as empty.
    EXPECT_EQ(myMap->GetTileType(0), TILE_CHARACTER);
}

TEST_F(CharacterMovement, WalksTheStripFrameByFrameAndStopsOnTheGoalMarkingIt)
{
    myCharacter->myActionPoints = 10.0f;
    // Any value but 0, so that the reset on arrival shows.
    myCharacter->myZ = 7.0f;
    myCharacter->StartMove(FoundPath(4), *myMap);
    // Four steps of one point each: 10 - 4 = 6.
    EXPECT_FLOAT_EQ(myCharacter->myActionPoints, 6.0f);
    int frames = 0;
    // The limit keeps a walk that does not end from hanging the test.
    while (myCharacter->myState == STATE_WALKING && frames < 1000)
    {
        Frame(1.0f / 60.0f);
        // This holds in the last frame too: the state is idle by then, but the walk is still shown
        // until a later update.
        EXPECT_EQ(myCharacter->myAnimations->myCurrentAnimation, KIND_WALK);
        ++frames;
    }
    EXPECT_EQ(myCharacter->myState, STATE_IDLE);
    // Four steps of about 71.6 pixels at 400 pixels a second.
    EXPECT_NEAR(frames, 43, 2);
    // Compared exactly: the character is put on the goal's position, not left near it.
    EXPECT_EQ(myCharacter->GetPosition(), myMap->GetTilePosition(4));
    EXPECT_EQ(myCharacter->myZ, 0.0f);
    EXPECT_EQ(myCharacter->myTileIndex, 4);
    EXPECT_EQ(myCharacter->myMoveDirection, Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(myMap->GetTileType(4), TILE_CHARACTER);
    EXPECT_EQ(myMap->GetTileType(0), TILE_WALKABLE);
    for (int tile = 1; tile < 4; ++tile)
    {
        EXPECT_EQ(myMap->GetTileType(tile), TILE_WALKABLE) << "tiles passed are not marked";
    }
}

TEST_F(CharacterMovement, ALongFrameStopsExactlyOnTheWayPointAndAFoggedOneArrivesAtOnce)
{
    myCharacter->myActionPoints = 10.0f;
    myCharacter->StartMove(FoundPath(3), *myMap);
    // One second covers 400 pixels, far past the first way-point; the rest is not carried over.
    EXPECT_TRUE(myCharacter->Move(1.0f, *myMap)) << "a way-point reached, another one follows";
    EXPECT_EQ(myCharacter->GetPosition(), myMap->GetTilePosition(1));
    EXPECT_EQ(myCharacter->myTileIndex, 1);
    // The way-point reached is taken off the path, leaving two of three.
    EXPECT_EQ(myCharacter->myPath.Count(), 2);

    // 0.01 seconds is 4 pixels of about 71.6. False means that no further way-point follows from
    // this call, which is also the answer at the goal; the state tells the two apart.
    EXPECT_FALSE(myCharacter->Move(0.01f, *myMap)) << "on the way";
    EXPECT_NE(myCharacter->GetPosition(), myMap->GetTilePosition(1));

    // Nobody sees the tile it last reached: the next way-point comes in one frame, however short.
    myMap->FogAllTiles();
    // At 400 pixels a second this covers 0.04 pixels, so only the fog can explain the arrival.
    EXPECT_TRUE(myCharacter->Move(0.0001f, *myMap));
    EXPECT_EQ(myCharacter->GetPosition(), myMap->GetTilePosition(2));
    EXPECT_FALSE(myCharacter->Move(0.0001f, *myMap)) << "the goal: the walk is over";
    EXPECT_EQ(myCharacter->GetPosition(), myMap->GetTilePosition(3));
    EXPECT_EQ(myCharacter->myState, STATE_IDLE);
    EXPECT_EQ(myMap->GetTileType(3), TILE_CHARACTER);
}

TEST_F(CharacterMovement, StoppingRefundsTheStepsNotWalkedAndMarksTheTileReached)
{
    myCharacter->myActionPoints = 3.0f;
    myCharacter->StartMove(FoundPath(3), *myMap);
    EXPECT_FLOAT_EQ(myCharacter->myActionPoints, 0.0f);
    EXPECT_TRUE(myCharacter->Move(1.0f, *myMap));
    // Four pixels on towards tile 2, while tile 1 is still the tile last reached.
    myCharacter->Move(0.01f, *myMap);

    myCharacter->StopMoving(*myMap);
    // One step of three is finished, so two points come back: 0 + 2 = 2.
    EXPECT_FLOAT_EQ(myCharacter->myActionPoints, 2.0f) << "the step under way is refunded too";
    EXPECT_FLOAT_EQ(myCharacter->myPathCost, 2.0f);
    EXPECT_EQ(myCharacter->myPath.Count(), 0);
    EXPECT_EQ(myCharacter->myState, STATE_IDLE);
    EXPECT_EQ(myCharacter->myMoveDirection, Vector2<float>(0.0f, 0.0f));
    // The mark goes on the tile last reached, although the character stands a little way past it.
    EXPECT_EQ(myMap->GetTileType(1), TILE_CHARACTER);
    EXPECT_EQ(myMap->GetTileType(2), TILE_WALKABLE);
}

TEST_F(CharacterMovement, AStartOnAWallGivesTheWallBackAndAPlayerMarksItsOwnType)
{
    // The 1 in the text makes tile 0 a wall corner.
    myMap = myWorld.LoadAscii({"1...."});
    myMap->ClearFogAllTiles();
    myCharacter->myOccupantTileType = TILE_PLAYER_CHARACTER;
    // Covers the wall with the player's type; the map keeps the wall type beneath it.
    PlaceOn(0);
    EXPECT_EQ(myMap->GetTileType(0), TILE_PLAYER_CHARACTER);
    myCharacter->myActionPoints = 1.0f;
    myCharacter->StartMove(FoundPath(1), *myMap);
    // The tile gets back what was beneath the character, not simply the walkable type.
    EXPECT_EQ(myMap->GetTileType(0), TILE_NW_CORNER);
    myCharacter->Move(1.0f, *myMap);
    EXPECT_EQ(myMap->GetTileType(1), TILE_PLAYER_CHARACTER);
}

TEST_F(CharacterMovement, FacingTowardsAPointAndSpendingPointsWithoutAFloor)
{
    PlaceOn(2);
    myCharacter->FaceTowards(Vector2<float>(0.0f, 0.0f));
    // The facing is the plain difference to the point, not scaled to length 1 as it is when a walk
    // starts.
    EXPECT_EQ(myCharacter->myFacing, Vector2<float>(0.0f, 0.0f) - myMap->GetTilePosition(2));
    myCharacter->myActionPoints = 2.0f;
    myCharacter->SpendActionPoints(3.0f);
    // 2 - 3 = -1: spending neither refuses nor stops at zero, so a caller has to compare the
    // points with the price first.
    EXPECT_FLOAT_EQ(myCharacter->myActionPoints, -1.0f);
}
} // namespace
