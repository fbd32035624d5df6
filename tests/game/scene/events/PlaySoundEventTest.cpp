/*
 * Checks that a sound event sends a PLAY_SOUND message for every scripted event with its id,
 * whatever the action, and remains in the handler's list afterwards.
 */
#include "WorldEventWorld.h"

#include "events/PlaySoundEvent.h"

namespace
{
using worldevents::WorldEventTest;

TEST_F(WorldEventTest, PlaySoundEventPlaysAtEveryMessageWithItsIdAndStays)
{
    PlaySoundEvent* sound = new PlaySoundEvent(myWorld.myContext.get(), myWorld.Handler(), "alarm");
    sound->mySoundPath = "Data\\Sounds\\alarm.wav";
    myWorld.Handler()->myEvents.Add(sound);

    // Four events go out but three sounds come back, because "Alarm" differs in letter case.
    const std::vector<Message> played =
        myWorld.Deliver({myWorld.Scripted("alarm"), myWorld.Scripted("alarm", "toggle"),
                         myWorld.Scripted("alarm", "whatever"), myWorld.Scripted("Alarm")},
                        PLAY_SOUND);
    ASSERT_EQ(played.size(), 3u);
    for (const Message& message : played)
    {
        std::string path;
        EXPECT_TRUE(message.TryGet("Path", path));
        EXPECT_EQ(path, "Data\\Sounds\\alarm.wav");
    }
    myWorld.Handler()->UpdateEvents(scenetest::SceneWorld::FRAME);
    // UpdateEvents has just run, so an event that was done would have been dropped from the list
    // by now.
    EXPECT_EQ(myWorld.Handler()->myEvents.Count(), 1);
}
} // namespace
