// A scene holding one of everything its handler keeps, run for a few frames and torn down twice:
// every list's items, the traps, hit boxes, tentacles, spawners, events and the objectives
// registry go with it (the sanitizer builds report anything left), no subscription outlives it,
// and no tentacle torn down with it reports a death to whatever comes next.
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "boss/BufferTentacleCharacter.h"
#include "enemies/SmallTentacles.h"
#include "events/EnemySpawner.h"
#include "events/HentaiSpawner.h"
#include "events/ObjectiveEntry.h"
#include "events/Objectives.h"
#include "events/RoundCounter.h"
#include "messaging/MessageType.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/HitboxObject.h"
#include "objects/ObjectTypeFactory.h"
#include "objects/PickupObject.h"

#include <gtest/gtest.h>

namespace
{
// The position in the result is the message type, so two results can be compared element by
// element.
std::vector<int> SubscriberCounts(PostMaster& aPostMaster)
{
    std::vector<int> counts;
    for (int type = 0; type < NR_OF_MESSAGE_TYPES; ++type)
    {
        counts.push_back(aPostMaster.myPostLists[type].Count());
    }
    return counts;
}

// Fills the handler's lists directly, except for the trap, which has to come through a message.
// The function returns void because ASSERT_EQ needs that.
void FillEverything(scenetest::SceneWorld& aWorld)
{
    Scene& scene = aWorld.Build({".....", ".....", ".....", "....."});
    GameContext* context = aWorld.myContext.get();
    SceneHandler& handler = scene.mySceneHandler;
    ObjectTypeFactory& types = context->myFactoryWrapper->myObjectTypeFactory;
    for (int i = 0; i < 3; ++i)
    {
        aWorld.AddPlayer(i);
    }
    aWorld.AddEnemy(6);
    handler.myCorpses.Add(new Character(context));
    DestroyableObject* crate = types.CreateDestroyableObject("crate");
    handler.myDestroyableObjects.Add(crate);
    handler.myStaticObjects.Add(types.CreateObject("crate_stack"));
    handler.myDoors.Add(types.CreateDoorObject("wooden_door_rows"));
    handler.myPickups.Add(types.CreatePickupObject("stash_crate"));
    handler.myHitboxObjects.Add(new HitboxObject(context));
    handler.mySmallTentacles.Add(new SmallTentacles(context));
    handler.myBufferTentacles.Add(context->myFactoryWrapper->myBossFactory.CreateBufferTentacle());
    handler.myEvents.Add(new RoundCounter(context, &handler, "count"));
    EnemySpawner* spawner = new EnemySpawner(context, &handler, "spawner", 1.0f);
    // A character still waiting in the queue belongs to no list of the handler, so the spawner has
    // to account for it.
    spawner->myQueue.Add(new Character(context));
    handler.myEnemySpawners.Add(spawner);
    HentaiSpawner* tentacles = new HentaiSpawner(context, &handler, 1.0f, "tentacles");
    tentacles->myPendingTentacles.Add(new SmallTentacles(context));
    handler.myHentaiSpawners.Add(tentacles);
    handler.myObjectives = std::make_unique<Objectives>(context);
    ObjectiveEntry* entry = new ObjectiveEntry();
    // The crate is now reachable twice, from the handler's destroyable objects and from this
    // entry. Only one of them may delete it.
    entry->myTarget = crate;
    handler.myObjectives->AddObjective("guard-the-crate", entry);
    // A plain pointer to the registry that the handler owns through its unique_ptr.
    scene.myEnemyHandler.myObjectives = handler.myObjectives.get();

    Message place(PLACE_TRAP);
    // Tile 12 is column 2 of row 2 in this five-column map, clear of the players on 0 to 2 and the
    // enemy on 6.
    place.Set("place-trap", scene.myTileMap.GetTile(12));
    aWorld.myPostMaster.Post(place);
    // Delivered at once, because the handler creates the trap only when it receives the message.
    aWorld.myPostMaster.DeliverMessages();
    ASSERT_EQ(handler.myTraps.Count(), 1);
    scene.Setup();
}

TEST(SceneTeardown, ASceneBuiltAndTornDownTwiceLeavesNothingBehind)
{
    scenetest::SceneWorld world;
    world.myRenders = false;
    world.Record({SCRIPTED_EVENT});
    // The baseline is taken after the first teardown, so subscriptions that live as long as the
    // world are part of it. A scene that left one subscription behind would show as one more after
    // the second pass.
    std::vector<int> afterFirst;
    for (int pass = 0; pass < 2; ++pass)
    {
        FillEverything(world);
        for (int frame = 0; frame < 5; ++frame)
        {
            world.Frame();
        }
        world.myScene->EndTurn();
        world.Frame();
        // Deaths reported during play are dropped here, so what is recorded from now on comes from
        // the teardown.
        world.myRecorder.myMessages.clear();
        world.myScene.reset();
        // Anything posted while the scene was being destroyed is still queued and reaches the
        // recorder only through this delivery.
        world.myPostMaster.DeliverMessages();
        for (const Message& message : world.Recorded(SCRIPTED_EVENT))
        {
            std::string id;
            EXPECT_FALSE(message.TryGet("event-id", id) && id == "small_tentacle_died");
        }
        if (pass == 0)
        {
            afterFirst = SubscriberCounts(world.myPostMaster);
        }
    }
    EXPECT_EQ(SubscriberCounts(world.myPostMaster), afterFirst);
}

// The counterpart to the check above: it shows that the death event is sent and recorded under
// this id, so its absence after a teardown means something.
TEST(SceneTeardown, ATentacleThatDiesInPlayReportsItsDeath)
{
    scenetest::SceneWorld world;
    world.myRenders = false;
    Scene& scene = world.Build({"...", "..."});
    world.AddPlayer(0);
    scene.Setup();
    world.Record({SCRIPTED_EVENT});
    SmallTentacles* tentacle = new SmallTentacles(world.myContext.get());
    // With no health left from the start, the tentacle must be removed and its death delivered
    // within the single frame below.
    tentacle->myHealth = 0.0f;
    scene.mySceneHandler.mySmallTentacles.Add(tentacle);
    world.Frame();
    EXPECT_EQ(scene.mySceneHandler.mySmallTentacles.Count(), 0);
    int deaths = 0;
    for (const Message& message : world.Recorded(SCRIPTED_EVENT))
    {
        std::string id;
        // The conditional applies to the whole && expression, so a message without an event-id
        // adds 0.
        deaths += message.TryGet("event-id", id) && id == "small_tentacle_died" ? 1 : 0;
    }
    // Exactly one, so a death reported twice fails as well.
    EXPECT_EQ(deaths, 1);
}
} // namespace
