/*
 * Follows a cutscene from the scripted event "show" to the top of the state stack. The cutscene
 * has to be registered before the event is raised, because the event carries only an id. The
 * START_CUTSCENE message also names the music to stop, taken from the scene.
 */
#include "WorldEventWorld.h"

#include "containers/Stack.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneHandler.h"
#include "events/CutsceneEvent.h"

namespace
{
using worldevents::WorldEventTest;

TEST_F(WorldEventTest, CutsceneEventAsksForItsCutsceneWithTheLevelMusicOnceAndIsDone)
{
    myWorld.myScene->myMusicPath = "Data\\Sounds\\level_one.mp3";
    Cutscene* cutscene = new Cutscene(myWorld.myContext.get(), "still-explodes");
    myWorld.myContext->myCutsceneHandler->RegisterCutscene(cutscene);
    CutsceneEvent* event = new CutsceneEvent(myWorld.myContext.get(), myWorld.Handler(), "show");
    event->myCutsceneId = "still-explodes";
    myWorld.Handler()->myEvents.Add(event);

    const std::vector<Message> started = myWorld.Raise("show", "anything", START_CUTSCENE);
    ASSERT_EQ(started.size(), 1u);
    std::string music;
    std::string id;
    EXPECT_TRUE(started[0].TryGet("music-to-stop", music));
    EXPECT_TRUE(started[0].TryGet("cutscene-id", id));
    EXPECT_EQ(music, "Data\\Sounds\\level_one.mp3");
    EXPECT_EQ(id, "still-explodes");
    EXPECT_FALSE(event->IsActive());
    // The cutscene handler took it up: the cutscene runs over the scene.
    ASSERT_GT(myWorld.myStateStack.myTop, 0);
    EXPECT_EQ(myWorld.myStateStack.Top(), cutscene);
    EXPECT_FALSE(myWorld.myContext->myCutsceneHandler->HasCutscene("still-explodes"));
    // Once started, the cutscene is no longer held by the handler, and the pop takes it off the
    // stack too, so the test has to delete it.
    delete myWorld.myStateStack.Pop();
}
} // namespace
