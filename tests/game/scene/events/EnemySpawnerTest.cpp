/*
 * Checks how a spawner moves enemies from its own queue into the handler's enemy list, round by
 * round. The ratio and a credit kept between rounds decide how many leave the queue, and the
 * return value of SpawnForRound tells whether the spawner still has enemies queued. The toggle
 * message and the end-of-scene report are tested apart from that. The tests call SpawnForRound
 * themselves, while messages reach the spawner through the post office.
 */
#include "WorldEventWorld.h"

#include "Character.h"
#include "events/EnemySpawner.h"
#include "map/TileType.h"

namespace
{
using worldevents::WorldEventTest;

class EnemySpawnerTest : public WorldEventTest
{
protected:
    // A spawner whose queue releases enemies on tiles 0, 1, 2... in that order.
    EnemySpawner* Make(float aRatio, int aEnemies)
    {
        EnemySpawner* spawner =
            new EnemySpawner(myWorld.myContext.get(), myWorld.Handler(), "reinforce", aRatio);
        // The spawner releases the enemy added last first, so the tiles are queued from the
        // highest down to 0.
        for (int i = aEnemies - 1; i >= 0; --i)
        {
            Character* enemy = new Character(myWorld.myContext.get());
            enemy->myTileIndex = i;
            spawner->myQueue.Add(enemy);
        }
        // The fixture owns the spawners, which are not put in the handler's event list. As a
        // member of the derived class this vector is destroyed before the base's world, which the
        // spawners still use.
        mySpawners.emplace_back(spawner);
        return spawner;
    }

    // How many enemies each round released.
    std::vector<int> Rounds(EnemySpawner& aSpawner, int aRounds)
    {
        std::vector<int> counts;
        for (int i = 0; i < aRounds; ++i)
        {
            // Counting the difference keeps enemies released in earlier rounds out of the result.
            const int before = Enemies().Count();
            aSpawner.SpawnForRound(Enemies(), myWorld.myScene->myTileMap);
            counts.push_back(Enemies().Count() - before);
        }
        return counts;
    }

    GrowingArray<Character*>& Enemies() { return myWorld.Handler()->myEnemies; }

    std::vector<std::unique_ptr<EnemySpawner>> mySpawners;
};

TEST_F(EnemySpawnerTest, TheRatioIsRoundsPerEnemyWithACreditHeldAsAFloat)
{
    struct Case
    {
        float myRatio;
        std::vector<int> myCounts;
    };
    // A ratio of 2 means one enemy every second round, and 0.4 means 2.5 a round, seen as 3 and 2
    // in turn. A ratio of zero or less empties the whole queue at once. At 0.1 the third round
    // gets only 4, because 10 and 10 of the 24 have already gone.
    const Case cases[] = {
        {1.0f, {1, 1, 1, 1, 1, 1}},
        {2.0f, {1, 0, 1, 0, 1, 0}},
        {3.0f, {1, 0, 0, 1, 0, 0}},
        {0.5f, {2, 2, 2, 2, 2, 2}},
        {0.4f, {3, 2, 3, 2, 3, 2}},
        {0.0f, {24, 0, 0, 0, 0, 0}},
        {-1.0f, {24, 0, 0, 0, 0, 0}},
        // Counts that a credit of another width would change: a double credit releases 11 in the
        // first round at 0.1, and 4, 3, 4 in the first three at 0.3.
        {0.1f, {10, 10, 4, 0, 0, 0}},
        {0.3f, {4, 3, 3, 4, 3, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("ratio " + std::to_string(c.myRatio));
        EnemySpawner* spawner = Make(c.myRatio, 24);
        EXPECT_EQ(Rounds(*spawner, 6), c.myCounts);
        Enemies().DeleteAll();
    }
}

TEST_F(EnemySpawnerTest, ReleasesInQueueOrderAndReportsWhenTheQueueRunsOut)
{
    EnemySpawner* spawner = Make(0.5f, 3);
    spawner->myEndSceneCondition = "reinforcements_beaten";
    // At two enemies a round, the first call releases two of the three and answers true; the
    // second releases the last one and answers false.
    EXPECT_TRUE(spawner->SpawnForRound(Enemies(), myWorld.myScene->myTileMap));
    // The loop stops at an empty queue, credit or not.
    EXPECT_FALSE(spawner->SpawnForRound(Enemies(), myWorld.myScene->myTileMap));
    ASSERT_EQ(Enemies().Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Enemies()[i]->myTileIndex, i);
    }
    // Running out of enemies does not send the report by itself. The caller asks for it, which is
    // why exactly one message arrives here.
    spawner->SendEndSceneCondition();
    const std::vector<Message> ends = myWorld.Deliver({}, END_SCENE_CONDITION);
    ASSERT_EQ(ends.size(), 1u);
    std::string name;
    EXPECT_TRUE(ends[0].TryGet("end_scene_condition", name));
    EXPECT_EQ(name, "reinforcements_beaten");

    // Without a condition nothing is reported.
    EnemySpawner* silent = Make(1.0f, 0);
    EXPECT_FALSE(silent->SpawnForRound(Enemies(), myWorld.myScene->myTileMap));
    silent->SendEndSceneCondition();
    EXPECT_TRUE(myWorld.Deliver({}, END_SCENE_CONDITION).empty());
}

TEST_F(EnemySpawnerTest, ToggleSwitchesItAndASwitchedOffSpawnerGathersNoCredit)
{
    EnemySpawner* spawner = Make(2.0f, 3);
    spawner->myIsSpawning = false;
    EXPECT_EQ(Rounds(*spawner, 3), (std::vector<int>{0, 0, 0}));
    // Were credit gathered while switched off, the spawner would release a burst of enemies when
    // switched on again.
    EXPECT_EQ(spawner->mySpawnCredit, 0.0f);

    // None of these may switch it: a different action, no action, and an id in other letter case.
    myWorld.Deliver({myWorld.Scripted("reinforce", "open"), myWorld.Scripted("reinforce"),
                     myWorld.Scripted("Reinforce", "toggle")},
                    SCRIPTED_EVENT);
    EXPECT_FALSE(spawner->myIsSpawning);

    myWorld.Raise("reinforce", "toggle", SCRIPTED_EVENT);
    EXPECT_TRUE(spawner->myIsSpawning);
    // One enemy and then none is what a new spawner gives at ratio 2, so the three rounds spent
    // switched off left no trace.
    EXPECT_EQ(Rounds(*spawner, 2), (std::vector<int>{1, 0}));
    myWorld.Raise("reinforce", "toggle", SCRIPTED_EVENT);
    // Switched off, it releases nothing but still answers true, since two enemies are waiting;
    // false would read as an empty queue.
    EXPECT_TRUE(spawner->SpawnForRound(Enemies(), myWorld.myScene->myTileMap)) << "still queued";
    EXPECT_EQ(Enemies().Count(), 1);
    EXPECT_TRUE(spawner->IsActive());
}

TEST_F(EnemySpawnerTest, AReleasedEnemyMarksItsTileOverWhatStoodThere)
{
    EnemySpawner* spawner = Make(1.0f, 1);
    // A blocked tile does not hold the enemy back. The tile's type becomes TILE_CHARACTER, while
    // its base type still tells what the ground is.
    myWorld.myScene->myTileMap.SetTileType(0, TILE_NOT_WALKABLE);
    spawner->SpawnForRound(Enemies(), myWorld.myScene->myTileMap);
    const Tile* tile = myWorld.myScene->myTileMap.GetTile(0);
    EXPECT_EQ(tile->myType, TILE_CHARACTER);
    EXPECT_EQ(tile->myBaseType, TILE_NOT_WALKABLE);
}
} // namespace
