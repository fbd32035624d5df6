// The enemies' side on small fixture yards, run frame by frame the way the scene runs it (every
// character's update, then the handler's step, then the delivery): the wake rule at the aggro
// range's boundary and by noise, the target choice by path length and by hit chance, an approach
// that stops where the hit chance allows an attack, attacks with seeded rolls, an objective pursued
// when no player character is in reach, enemies killed, removed and added during the side, a side
// without enemies or without living player characters, and attack animations whose blow frame the
// character's own reset hides; the approach path around and through occupied tiles.
#include "CharacterWorld.h"

#include "Character.h"
#include "CharacterState.h"
#include "enemies/EnemyHandler.h"
#include "events/ObjectiveEntry.h"
#include "events/Objectives.h"
#include "map/TileType.h"
#include "objects/DestroyableObject.h"
#include "objects/ObjectType.h"
#include "players/PlayerControlledCharacter.h"
#include "random/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace charactertest;

namespace
{
const float FRAME = 1.0f / 30.0f;
// Frames a side may take at most in these yards before it counts as hung.
const int MOST_FRAMES = 3000;

class EnemyHandlerTest : public ::testing::Test
{
protected:
    ~EnemyHandlerTest() override
    {
        myHandler.reset();
        for (int i = 0; i < myEnemies.Count(); ++i)
        {
            delete myEnemies[i];
        }
        for (Character* gone : myGone)
        {
            delete gone;
        }
        for (int i = 0; i < myPlayers.Count(); ++i)
        {
            delete myPlayers[i];
        }
        myWorld.myPostMaster.ClearMessages();
    }

    // A new yard; whoever stood on the last one is put away.
    void Build(const std::vector<std::string>& aRows)
    {
        myHandler.reset();
        if (!myEnemies.IsInited())
        {
            myEnemies.Init(10, 10);
            myPlayers.Init(4, 4);
        }
        for (int i = 0; i < myEnemies.Count(); ++i)
        {
            myGone.push_back(myEnemies[i]);
        }
        for (int i = 0; i < myPlayers.Count(); ++i)
        {
            myGone.push_back(myPlayers[i]);
        }
        myEnemies.RemoveAll();
        myPlayers.RemoveAll();
        myMap = myWorld.LoadAscii(aRows);
        myMap->ClearFogAllTiles();
        myHandler =
            std::make_unique<EnemyHandler>(myWorld.myContext.get(), &myEnemies, myMap.get(), &myPlayers);
    }

    int At(int aCol, int aRow) const { return aCol + aRow * myMap->GetWidth(); }

    void Place(Character& aCharacter, int aTile)
    {
        aCharacter.SetAnimations(myWorld.MakeContainer(myFrames, myFps));
        aCharacter.myPickRandomFacing = false;
        const Vector2<float> position = myMap->GetTilePosition(aTile);
        aCharacter.SetPosition(position.x, position.y, 0.0f);
        aCharacter.myTileIndex = aTile;
        myMap->SetTileType(aTile, aCharacter.myOccupantTileType);
    }

    PlayerControlledCharacter* AddPlayer(int aTile, float aHealth = 100.0f)
    {
        auto* player = new PlayerControlledCharacter(myWorld.myContext.get());
        player->myHealth = aHealth;
        player->myMaxHealth = aHealth;
        Place(*player, aTile);
        myPlayers.Add(player);
        return player;
    }

    // A revenuer-like enemy: sure within 3 tiles, 20 less per tile beyond.
    Character* MakeEnemy(int aTile)
    {
        auto* enemy = new Character(myWorld.myContext.get());
        enemy->myOccupantTileType = TILE_CHARACTER;
        enemy->myHealth = 50.0f;
        enemy->myMaxHealth = 50.0f;
        enemy->myAttackDamage = 10.0f;
        enemy->myAttackCost = 4.0f;
        enemy->myGuaranteedHitRange = 3.0f;
        enemy->myAccuracyDecrease = 20.0f;
        enemy->myAttackFrame = 0;
        Place(*enemy, aTile);
        return enemy;
    }

    Character* AddEnemy(int aTile)
    {
        Character* enemy = MakeEnemy(aTile);
        myEnemies.Add(enemy);
        return enemy;
    }

    // One frame: the characters first, as the scene's handler runs them, then the enemy side.
    bool Frame()
    {
        for (int i = 0; i < myEnemies.Count(); ++i)
        {
            myEnemies[i]->Update(FRAME, *myWorld.myHandler, *myMap, Vector2<float>());
        }
        for (int i = 0; i < myPlayers.Count(); ++i)
        {
            myPlayers[i]->Update(FRAME, *myWorld.myHandler, *myMap, Vector2<float>());
        }
        const bool goesOn = myHandler->Update(FRAME, *myMap);
        if (goesOn && myHandler->myCurrentEnemy < myEnemies.Count())
        {
            Character* acting = myEnemies[myHandler->myCurrentEnemy];
            if (myActing.empty() || myActing.back() != acting)
            {
                myActing.push_back(acting);
            }
        }
        myWorld.myPostMaster.DeliverMessages();
        return goesOn;
    }

    // Runs a whole side; the number of frames it took, MOST_FRAMES when it did not end.
    int RunSide()
    {
        myActing.clear();
        myHandler->StartTurn();
        for (int frame = 1; frame <= MOST_FRAMES; ++frame)
        {
            if (!Frame())
            {
                return frame;
            }
        }
        return MOST_FRAMES;
    }

    // A still on column 8, row 1 of the yard, the target of the objective "protect-still", which
    // the handler is given.
    DestroyableObject& GuardStill(float aHealth)
    {
        ObjectType type;
        type.myName = "still";
        type.myHealth = aHealth;
        type.myTileSize = Vector2<int>(1, 1);
        myStill = std::make_unique<DestroyableObject>(myWorld.myContext.get(), type);
        myStill->myTileIndex = At(8, 1);
        myStill->myPosition = myMap->GetTilePosition(myStill->myTileIndex);
        myMap->SetTileType(myStill->myTileIndex, TILE_DESTROYABLE_OBJECT);
        myObjectives = std::make_unique<Objectives>(myWorld.myContext.get());
        auto* entry = new ObjectiveEntry;
        entry->myTarget = myStill.get();
        entry->myKey = "protect-still";
        myObjectives->AddObjective("protect-still", entry);
        myHandler->SetObjectives(myObjectives.get());
        return *myStill;
    }

    CharacterWorld myWorld;
    std::unique_ptr<DestroyableObject> myStill;
    std::unique_ptr<Objectives> myObjectives;
    std::unique_ptr<TileMap> myMap;
    GrowingArray<Character*> myEnemies;
    GrowingArray<PlayerControlledCharacter*> myPlayers;
    std::unique_ptr<EnemyHandler> myHandler;
    std::vector<Character*> myGone;   // removed from the list during a side, deleted at the end
    std::vector<Character*> myActing; // the enemies in the order they acted, one entry per turn
    int myFrames = 3;
    int myFps = 10;
};

TEST_F(EnemyHandlerTest, ADormantEnemyWakesOnlyInsideItsRangeInTilesAndInSight)
{
    struct Case
    {
        float myRange;
        bool myWall; // a wall across the row between them
        bool myWakes;
    };
    // Five columns apart along a row: exactly 5 tiles.
    const Case CASES[] = {
        {5.0f, false, false},  {5.01f, false, true}, {4.0f, false, false},
        {-1.0f, false, false}, {0.0f, false, false}, // no distance is shorter
        {9.0f, true, false},
    };
    for (const Case& c : CASES)
    {
        Build({c.myWall ? "...E..." : "......."});
        AddPlayer(At(0, 0));
        Character* enemy = AddEnemy(At(5, 0));
        enemy->myHasAggroRange = true;
        enemy->myAggroRange = c.myRange;
        RunSide();
        EXPECT_EQ(!enemy->myHasAggroRange, c.myWakes) << c.myRange << (c.myWall ? " behind a wall" : "");
        // Asleep it does nothing at all; awake it walks up and shoots.
        EXPECT_EQ(enemy->myActionPoints < EnemyHandler::TURN_ACTION_POINTS, c.myWakes) << c.myRange;
    }
}

TEST_F(EnemyHandlerTest, ANoiseWakesTheSleepersWithinItsRadius)
{
    Build({"..........", ".........."});
    Character* near = AddEnemy(At(3, 0));
    Character* far = AddEnemy(At(8, 1));
    near->myHasAggroRange = true;
    far->myHasAggroRange = true;
    Message noise(WAKE_ENEMIES);
    noise.Set("tile-index", At(1, 1));
    myWorld.myPostMaster.Post(noise); // radius 4 when absent
    Message quiet(WAKE_ENEMIES);
    quiet.Set("radius", 40); // no tile: ignored
    myWorld.myPostMaster.Post(quiet);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_FALSE(near->myHasAggroRange);
    EXPECT_TRUE(far->myHasAggroRange);
    myHandler->WakeEnemiesInRadius(-5, 4); // off the map: nobody
    EXPECT_TRUE(far->myHasAggroRange);
}

TEST_F(EnemyHandlerTest, TheTargetIsTheNearestByPathUnlessAnotherIsInSightWithAGoodChance)
{
    // The first player character is four steps away but five tiles off (a chance of 60); the second
    // stands three tiles off behind a fence (not walkable, no cover), reached only the long way
    // round, in sight with a sure hit: the hit chance wins.
    const std::vector<std::string> YARD = {"..#....", "..#....", "..#....", "..#....", ".......", "......."};
    Build(YARD);
    AddPlayer(At(0, 5));
    AddPlayer(At(3, 0));
    Character* enemy = AddEnemy(At(0, 0));
    ASSERT_TRUE(myHandler->ChooseTarget(*myMap, *enemy));
    EXPECT_EQ(myHandler->myTargetIndex, 1);
    EXPECT_EQ(myHandler->myTargetTile, At(3, 0));

    // Out of sight behind a wall of crates, the shorter path wins.
    std::vector<std::string> walled = YARD;
    for (int row = 0; row < 4; ++row)
    {
        walled[row][2] = 'O';
    }
    Build(walled);
    AddPlayer(At(0, 5));
    AddPlayer(At(3, 0));
    Character* behind = AddEnemy(At(0, 0));
    ASSERT_TRUE(myHandler->ChooseTarget(*myMap, *behind));
    EXPECT_EQ(myHandler->myTargetIndex, 0);
    EXPECT_FLOAT_EQ(myHandler->myBestPathLength, 4.0f) << "to the tile beside it";

    // A player character right beside the enemy ends the search, whatever comes after it.
    Build({"......"});
    AddPlayer(At(4, 0));
    AddPlayer(At(1, 0));
    AddPlayer(At(3, 0));
    Character* beside = AddEnemy(At(0, 0));
    ASSERT_TRUE(myHandler->ChooseTarget(*myMap, *beside));
    EXPECT_EQ(myHandler->myTargetIndex, 1);
}

TEST_F(EnemyHandlerTest, AnApproachStopsWhereTheHitChanceAllowsAnAttackOnThePointsItHolds)
{
    // The walk is paid in full when it starts, so the points left then decide whether it may stop
    // to attack, not what stopping would give back.
    struct Case
    {
        int myPlayerColumn;
        int myStopColumn;
        float myPointsLeft;
        bool myAttacks;
    };
    const Case cases[] = {
        // Six steps to the tile beside it leave 4, an attack: it stops where the chance first
        // passes 70 (80, four tiles off), gets the three steps back and attacks from there.
        {7, 3, 10.0f - 3.0f - 4.0f, true},
        // Eight steps leave 2: it walks the whole way and has nothing left to attack with.
        {9, 8, 10.0f - 8.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("player on column " + std::to_string(c.myPlayerColumn));
        Build({".........."});
        PlayerControlledCharacter* player = AddPlayer(At(c.myPlayerColumn, 0), 1000.0f);
        Character* enemy = AddEnemy(At(0, 0));
        Random::Seed(7);
        RunSide();
        EXPECT_EQ(enemy->myTileIndex, At(c.myStopColumn, 0));
        EXPECT_EQ(myMap->GetTileType(At(c.myStopColumn, 0)), TILE_CHARACTER);
        EXPECT_EQ(myMap->GetTileType(At(0, 0)), TILE_WALKABLE);
        EXPECT_FLOAT_EQ(enemy->myActionPoints, c.myPointsLeft);
        if (!c.myAttacks)
        {
            EXPECT_FLOAT_EQ(player->myHealth, 1000.0f);
        }
    }
}

TEST_F(EnemyHandlerTest, AnAttackHitsExactlyWhenTheSeededRollIsBelowTheHitChance)
{
    // Four tiles apart: a hit chance of 80. Find a seed whose first roll hits and one whose misses.
    int hitSeed = -1;
    int missSeed = -1;
    for (int seed = 1; seed < 200 && (hitSeed < 0 || missSeed < 0); ++seed)
    {
        Random::Seed(static_cast<std::uint32_t>(seed));
        (Random::Below(100) < 80 ? hitSeed : missSeed) = seed;
    }
    ASSERT_GE(hitSeed, 0);
    ASSERT_GE(missSeed, 0);
    for (int seed : {hitSeed, missSeed})
    {
        Build({"....."});
        PlayerControlledCharacter* player = AddPlayer(At(4, 0));
        Character* enemy = AddEnemy(At(0, 0));
        enemy->myAttackCost = 6.0f; // one attack a turn
        Random::Seed(static_cast<std::uint32_t>(seed));
        RunSide();
        EXPECT_FLOAT_EQ(player->myHealth, seed == hitSeed ? 90.0f : 100.0f) << seed;
        EXPECT_EQ(enemy->myTileIndex, At(0, 0)) << "it shoots from where it stands";
        EXPECT_FLOAT_EQ(enemy->myActionPoints, 4.0f);
    }
}

TEST_F(EnemyHandlerTest, AnObjectiveIsPursuedWhileNoPlayerIsInReachAndItsLossReported)
{
    Build({"................", "................", "................", "................"});
    DestroyableObject& still = GuardStill(25.0f);

    PlayerControlledCharacter* player = AddPlayer(At(15, 3)); // out of reach from the still too
    Character* enemy = AddEnemy(At(1, 0));
    enemy->myStatusTexts.Add("protect-still");
    myWorld.Record({SECONDARY_OBJECTIVE_STATUS});
    for (int turn = 0; turn < 3 && still.myIsActive; ++turn)
    {
        ASSERT_LT(RunSide(), MOST_FRAMES);
    }
    EXPECT_FALSE(still.myIsActive);
    EXPECT_FALSE(myObjectives->IsActive("protect-still"));
    EXPECT_FLOAT_EQ(player->myHealth, 100.0f) << "the enemy had eyes only for the still";
    const std::vector<Message>& reports = myWorld.myRecorder.myMessages;
    ASSERT_EQ(reports.size(), 1u);
    std::string key;
    bool failed = false;
    bool success = true;
    EXPECT_TRUE(reports[0].TryGet("key-id", key));
    EXPECT_TRUE(reports[0].TryGet("secondary-objective-status-failed", failed));
    EXPECT_TRUE(reports[0].TryGet("secondary-objective-status-success", success));
    EXPECT_EQ(key, "protect-still");
    EXPECT_TRUE(failed);
    EXPECT_FALSE(success);

    // With its objective gone it goes for the player character instead.
    RunSide();
    EXPECT_LT(enemy->myActionPoints, EnemyHandler::TURN_ACTION_POINTS);
    EXPECT_FALSE(enemy->GetStatusText(key)) << "the spent objective is dropped";
}

// A blow on an objective always lands, so each one is shown: the camera goes to the target as
// the enemy turns to strike, even when the enemy itself stands in the fog and is not followed.
TEST_F(EnemyHandlerTest, EachBlowOnAnObjectiveBringsTheCameraToItsTargetThoughTheEnemyIsFogged)
{
    Build({"................", "................", "................", "................"});
    DestroyableObject& still = GuardStill(90.0f);

    AddPlayer(At(15, 3));
    Character* enemy = AddEnemy(At(7, 1)); // beside the still: no walk, two blows a side
    enemy->myAttackDamage = 30.0f;
    enemy->myAttackCost = 5.0f;
    enemy->myStatusTexts.Add("protect-still");
    myMap->FogAllTiles();
    myWorld.Record({CAMERA_WAYPOINT});
    ASSERT_LT(RunSide(), MOST_FRAMES);
    ASSERT_FLOAT_EQ(still.myHealth, 30.0f) << "two blows of 30 on 90";

    const std::vector<Message>& visits = myWorld.myRecorder.myMessages;
    ASSERT_EQ(visits.size(), 2u) << "one visit a blow, none following the hidden enemy";
    for (const Message& visit : visits)
    {
        Vector2<float> position;
        ASSERT_TRUE(visit.TryGet("desired-pos", position));
        EXPECT_FLOAT_EQ(position.x, still.myPosition.x);
        EXPECT_FLOAT_EQ(position.y, still.myPosition.y);
        bool fast = false;
        EXPECT_FALSE(visit.TryGet("fast-mode", fast))
            << "the view glides there as it does to a fallen member";
    }
    EXPECT_TRUE(myMap->IsTileFogged(enemy->myTileIndex));
}

TEST_F(EnemyHandlerTest, ASleeperFirstInLineSleepsOnWhileItPursuesItsObjective)
{
    // The side's first enemy is dormant and has a player character within its range and in sight,
    // too far for a good shot: it pursues its objective, and only a target choice of its own could
    // wake it. Three tiles from the still it hits it twice where it stands and ends its turn.
    Build({"........", "........", "........", "........"});
    ObjectType type;
    type.myName = "still";
    type.myHealth = 100.0f;
    type.myTileSize = Vector2<int>(1, 1);
    DestroyableObject still(myWorld.myContext.get(), type);
    still.myTileIndex = At(0, 3);
    still.myPosition = myMap->GetTilePosition(still.myTileIndex);
    myMap->SetTileType(still.myTileIndex, TILE_DESTROYABLE_OBJECT);
    Objectives objectives(myWorld.myContext.get());
    auto* entry = new ObjectiveEntry;
    entry->myTarget = &still;
    entry->myKey = "protect-still";
    objectives.AddObjective("protect-still", entry);
    myHandler->SetObjectives(&objectives);

    PlayerControlledCharacter* player = AddPlayer(At(5, 0)); // five tiles: a chance of 60
    Character* enemy = AddEnemy(At(0, 0));
    enemy->myHasAggroRange = true;
    enemy->myAggroRange = 6.0f;
    enemy->myStatusTexts.Add("protect-still");

    myHandler->StartTurn();
    EXPECT_TRUE(enemy->myHasAggroRange) << "the side's start chose for it";
    for (int frame = 0; frame < MOST_FRAMES && Frame(); ++frame)
    {
    }
    EXPECT_TRUE(enemy->myHasAggroRange);
    EXPECT_EQ(enemy->myTileIndex, At(0, 0));
    EXPECT_FLOAT_EQ(enemy->myActionPoints, 2.0f);
    EXPECT_FLOAT_EQ(objectives.GetTarget("protect-still")->myHealth, 100.0f - 2 * 10.0f);
    EXPECT_FLOAT_EQ(player->myHealth, 100.0f);
}

TEST_F(EnemyHandlerTest, AnObjectiveWithoutATargetIsLeftForThePlayerCharacters)
{
    Build({"......"});
    Objectives objectives(myWorld.myContext.get());
    auto* entry = new ObjectiveEntry;
    entry->myKey = "hold-the-line";
    objectives.AddObjective("hold-the-line", entry);
    myHandler->SetObjectives(&objectives);
    PlayerControlledCharacter* player = AddPlayer(At(3, 0), 1000.0f);
    Character* enemy = AddEnemy(At(0, 0));
    enemy->myStatusTexts.Add("hold-the-line");
    Random::Seed(3);
    ASSERT_LT(RunSide(), MOST_FRAMES);
    EXPECT_FLOAT_EQ(enemy->myActionPoints, 10.0f - 2 * 4.0f) << "two shots at the player character";
    EXPECT_LE(player->myHealth, 1000.0f);
}

TEST_F(EnemyHandlerTest, EnemiesRemovedOrAddedDuringTheSideActOnceEach)
{
    Build({"..........", "..........", "..........", ".........."});
    AddPlayer(At(0, 0), 10000.0f);
    Character* first = AddEnemy(At(9, 0));
    Character* second = AddEnemy(At(9, 1));
    Character* third = AddEnemy(At(9, 2));
    Character* late = nullptr;
    myActing.clear();
    myHandler->StartTurn();
    int frames = 0;
    bool goesOn = true;
    while (goesOn && frames++ < MOST_FRAMES)
    {
        if (myActing.size() == 1 && late == nullptr && first->myState == STATE_WALKING)
        {
            // A trap kills the second while the first walks; the scene moves it to its corpses,
            // the last enemy taking its place. A spawner brings a new one in.
            second->ChangeHealth(-1000.0f, false);
            myEnemies.RemoveBySwap(1);
            myGone.push_back(second);
            late = AddEnemy(At(9, 3));
        }
        goesOn = Frame();
    }
    ASSERT_LT(frames, MOST_FRAMES);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(myActing, (std::vector<Character*>{first, third, late}));
    for (Character* enemy : {first, third, late})
    {
        EXPECT_LT(enemy->myActionPoints, EnemyHandler::TURN_ACTION_POINTS);
    }
    EXPECT_EQ(myHandler->myCurrentEnemy, myEnemies.Count());

    // Added after the side ended: the side stays over until the next one starts.
    AddEnemy(At(5, 3));
    EXPECT_FALSE(myHandler->Update(FRAME, *myMap));
}

TEST_F(EnemyHandlerTest, TheActingEnemyKilledOnItsWayHandsOverToTheNext)
{
    Build({"..........", ".........."});
    AddPlayer(At(0, 0), 10000.0f);
    Character* first = AddEnemy(At(9, 0));
    Character* second = AddEnemy(At(9, 1));
    myHandler->StartTurn();
    int frames = 0;
    bool killed = false;
    bool goesOn = true;
    while (goesOn && frames++ < MOST_FRAMES)
    {
        if (!killed && first->myState == STATE_WALKING && first->myTileIndex != At(9, 0))
        {
            first->StopMoving(*myMap);
            first->ChangeHealth(-1000.0f, false);
            killed = true;
        }
        goesOn = Frame();
    }
    ASSERT_TRUE(killed);
    ASSERT_LT(frames, MOST_FRAMES);
    EXPECT_LT(second->myActionPoints, EnemyHandler::TURN_ACTION_POINTS);
}

TEST_F(EnemyHandlerTest, ASideWithoutEnemiesOrWithoutLivingPlayersEndsAtOnce)
{
    Build({"......"});
    PlayerControlledCharacter* player = AddPlayer(At(0, 0));
    myHandler->StartTurn();
    EXPECT_FALSE(myHandler->Update(FRAME, *myMap));
    EXPECT_EQ(myHandler->myCurrentEnemy, 0);

    // Everybody dead: no enemy picks a target, no attack lands on a body.
    player->ChangeHealth(-1000.0f, false);
    Character* enemy = AddEnemy(At(5, 0));
    EXPECT_LE(RunSide(), 2);
    EXPECT_FLOAT_EQ(enemy->myActionPoints, EnemyHandler::TURN_ACTION_POINTS);
    EXPECT_EQ(enemy->myState, STATE_IDLE);

    // The list emptied after the side started.
    myHandler->StartTurn();
    myGone.push_back(myEnemies[0]);
    myEnemies.RemoveAll();
    EXPECT_FALSE(myHandler->Update(FRAME, *myMap));
}

TEST_F(EnemyHandlerTest, TheSideEndsWhateverFrameTheBlowIsOnAndWhoeverUpdatesFirst)
{
    for (int frames : {2, 3, 8})
    {
        for (int attackFrame : {0, frames - 1, frames + 4})
        {
            myFrames = frames;
            Build({"...."});
            PlayerControlledCharacter* player = AddPlayer(At(2, 0), 1000.0f);
            Character* enemy = AddEnemy(At(0, 0));
            enemy->myAttackFrame = attackFrame;
            Random::Seed(11);
            EXPECT_LT(RunSide(), MOST_FRAMES) << frames << " frames, blow after " << attackFrame;
            EXPECT_FLOAT_EQ(player->myHealth, 1000.0f - 2 * 10.0f) << frames << "/" << attackFrame;
            EXPECT_FLOAT_EQ(enemy->myActionPoints, 2.0f);
            EXPECT_NE(enemy->myState, STATE_ATTACKING) << "no swing started over after the blow";
        }
    }
}

// A swing of ten frames at one frame a second lasts ten seconds, longer than any fixed cap a
// side might put on the wait: the enemy waits for the blow frame and for the swing's end, and
// only then swings again.
TEST_F(EnemyHandlerTest, ASlowSwingIsWaitedForToItsEndBeforeTheNextOne)
{
    myFrames = 10;
    myFps = 1;
    Build({"...."});
    PlayerControlledCharacter* player = AddPlayer(At(2, 0), 1000.0f);
    Character* enemy = AddEnemy(At(0, 0)); // two attacks on its points
    Random::Seed(11);
    myHandler->StartTurn();
    std::vector<float> blows;
    bool isRestarted = false;
    int lastState = enemy->myState;
    int lastFrame = 0;
    float time = 0.0f;
    for (int frame = 0; frame < MOST_FRAMES; ++frame)
    {
        const float health = player->myHealth;
        const bool goesOn = Frame();
        time += FRAME;
        if (player->myHealth < health)
        {
            blows.push_back(time);
        }
        const int animationFrame = enemy->myAnimations->GetCurrentAnimation()->myCurrentFrame;
        if (enemy->myState == STATE_ATTACKING && lastState == STATE_ATTACKING && animationFrame < lastFrame)
        {
            isRestarted = true;
        }
        lastState = enemy->myState;
        lastFrame = animationFrame;
        if (!goesOn)
        {
            break;
        }
    }
    ASSERT_EQ(blows.size(), 2u);
    // A swing is over when it reaches its last frame, nine seconds in; the next one's blow comes
    // a second after it starts, as the first one's did.
    EXPECT_GE(blows[1] - blows[0], 9.0f);
    EXPECT_LT(blows[1] - blows[0], 10.5f);
    EXPECT_FALSE(isRestarted) << "a swing started over before its end";
    EXPECT_FLOAT_EQ(enemy->myActionPoints, 2.0f);
}

TEST_F(EnemyHandlerTest, TheApproachEndsOnTheNearestReachableFreeTileAroundTheTarget)
{
    Build({"........", "........", "........"});
    AddPlayer(At(6, 1));
    GrowingArray<PathStep> path;
    path.Init(10, 10);
    ASSERT_TRUE(myHandler->FindApproachPath(At(0, 1), At(6, 1), path));
    EXPECT_EQ(path[0].myTileIndex, At(5, 1)) << "the nearest free tile, not the target's";
    EXPECT_EQ(path.Count(), 5);
}

TEST_F(EnemyHandlerTest, WithNoFreeTileAroundTheTargetTheApproachEndsInFrontOfItsOwnTile)
{
    // The two tiles before the target have a wall along their north side (enterable, but not the
    // free floor a goal must be): the goal is the target's own tile, taken by the target. The walk
    // ends on the tile in front of it, and the enemy attacks from there.
    Build({".....NN."});
    PlayerControlledCharacter* player = AddPlayer(At(7, 0), 1000.0f);
    Character* enemy = AddEnemy(At(0, 0));
    GrowingArray<PathStep> path;
    path.Init(10, 10);
    ASSERT_TRUE(myHandler->FindApproachPath(At(0, 0), At(7, 0), path));
    ASSERT_EQ(path.Count(), 6);
    EXPECT_EQ(path[0].myTileIndex, At(6, 0));
    EXPECT_EQ(path[5].myTileIndex, At(1, 0));

    enemy->myGuaranteedHitRange = 1.0f; // no shot worth taking before it stands beside the target
    enemy->myAccuracyDecrease = 100.0f;
    Random::Seed(3);
    RunSide();
    EXPECT_EQ(enemy->myTileIndex, At(6, 0));
    EXPECT_FLOAT_EQ(enemy->myActionPoints, 10.0f - 6.0f - 4.0f) << "six steps, then one attack";
    EXPECT_LE(player->myHealth, 1000.0f);
}

TEST_F(EnemyHandlerTest, AnApproachThroughOccupiedTilesDetoursOrWakesAndStopsInFront)
{
    // Nothing free around the target, so the way leads through the corridor's occupants: round the
    // first sleeper by the bay above it, then up to a second sleeper that cannot be passed, which
    // wakes; the walker stops in front of it. The first, walked round, sleeps on.
    Build({"##...###", "........", "########"});
    AddPlayer(At(7, 1));
    Character* first = AddEnemy(At(3, 1));
    Character* second = AddEnemy(At(6, 1));
    first->myHasAggroRange = true;
    second->myHasAggroRange = true;
    GrowingArray<PathStep> path;
    path.Init(10, 10);
    ASSERT_TRUE(myHandler->FindApproachPath(At(0, 1), At(7, 1), path));
    std::vector<int> walked;
    for (int i = path.Count() - 1; i >= 0; --i)
    {
        walked.push_back(path[i].myTileIndex);
        EXPECT_LE(path[i].myTileType, TILE_WALKABLE) << "step " << i;
    }
    EXPECT_EQ(walked,
              (std::vector<int>{At(1, 1), At(2, 1), At(2, 0), At(3, 0), At(4, 0), At(4, 1), At(5, 1)}));
    EXPECT_TRUE(first->myHasAggroRange);
    EXPECT_FALSE(second->myHasAggroRange);

    Build({"........"});
    AddPlayer(At(7, 0));
    myMap->SetTileType(At(6, 0), TILE_CHARACTER);
    Character* blocker = AddEnemy(At(3, 0));
    blocker->myHasAggroRange = true;
    ASSERT_TRUE(myHandler->FindApproachPath(At(0, 0), At(7, 0), path));
    EXPECT_EQ(path.Count(), 2);
    EXPECT_EQ(path[0].myTileIndex, At(2, 0)) << "in front of the blockage";
    EXPECT_FALSE(blocker->myHasAggroRange);

    // The first step out occupied: no path.
    Build({"........"});
    myMap->SetTileType(At(1, 0), TILE_CHARACTER);
    myMap->SetTileType(At(6, 0), TILE_CHARACTER);
    myMap->SetTileType(At(7, 0), TILE_PLAYER_CHARACTER);
    EXPECT_FALSE(myHandler->FindApproachPath(At(0, 0), At(7, 0), path));
    EXPECT_EQ(path.Count(), 0);
}
} // namespace
