/*
 * Checks that each spawner hands over one tentacle per call from its pending stock to the
 * handler's list, and that a spawner destroys what it has not released. Most steps go through the
 * handler, which updates its spawners together.
 */
#include "WorldEventWorld.h"

#include "enemies/SmallTentacles.h"
#include "events/HentaiSpawner.h"

namespace
{
using worldevents::WorldEventTest;

class HentaiSpawnerTest : public WorldEventTest
{
protected:
    HentaiSpawner* Make(int aTentacles)
    {
        HentaiSpawner* spawner = new HentaiSpawner(myWorld.myContext.get(), myWorld.Handler(), 1.0f, "nest");
        for (int i = 0; i < aTentacles; ++i)
        {
            spawner->myPendingTentacles.Add(
                new SmallTentacles(myWorld.myContext.get(), &myWorld.Handler()->myPlayerCharacters));
        }
        myWorld.Handler()->myHentaiSpawners.Add(spawner);
        return spawner;
    }

    GrowingArray<SmallTentacles*>& Released() { return myWorld.Handler()->mySmallTentacles; }
};

// Five rounds for a stock of three: the last two release nothing, and Update still answers true,
// so an empty spawner is kept.
TEST_F(HentaiSpawnerTest, ReleasesOneTentaclePerRoundLastReadFirst)
{
    HentaiSpawner* spawner = Make(3);
    const std::vector<SmallTentacles*> stock = {
        spawner->myPendingTentacles[0], spawner->myPendingTentacles[1], spawner->myPendingTentacles[2]};
    for (int round = 0; round < 5; ++round)
    {
        EXPECT_TRUE(spawner->Update(Released(), myWorld.myScene->myTileMap));
    }
    ASSERT_EQ(Released().Count(), 3);
    EXPECT_EQ(Released()[0], stock[2]);
    EXPECT_EQ(Released()[1], stock[1]);
    EXPECT_EQ(Released()[2], stock[0]);
    // A released tentacle carries no tile yet; the spawner marks none.
    EXPECT_EQ(myWorld.myScene->myTileMap.GetTileType(0), TILE_WALKABLE);
}

TEST_F(HentaiSpawnerTest, EverySpawnerReleasesOneOnEachEnemiesSide)
{
    Make(2);
    Make(0);
    Make(2);
    // The spawner without stock adds nothing, so each call releases two. After the second call the
    // total is 4 and the third finds all stocks empty.
    myWorld.Handler()->UpdateHentaiSpawners();
    EXPECT_EQ(Released().Count(), 2);
    myWorld.Handler()->UpdateHentaiSpawners();
    myWorld.Handler()->UpdateHentaiSpawners();
    EXPECT_EQ(Released().Count(), 4);
}

TEST_F(HentaiSpawnerTest, DestroyingASpawnerDestroysItsStock)
{
    HentaiSpawner* spawner = Make(2);
    // The spawner must leave the handler's list before it is deleted, or the handler would keep a
    // pointer to it.
    myWorld.Handler()->myHentaiSpawners.RemoveAll();
    delete spawner;
    int deaths = 0;
    for (const Message& message : myWorld.Deliver({}, SCRIPTED_EVENT))
    {
        std::string id;
        // Each destroyed tentacle raises its own death event, so two events prove that both were
        // destroyed.
        deaths += message.TryGet("event-id", id) && id == "small_tentacle_died" ? 1 : 0;
    }
    EXPECT_EQ(deaths, 2);
}
} // namespace
