// A scene's script from its events file, run end to end over real frames: a player character
// entering a tile fires the position trigger, whose chain toggles a sprite, blocks tiles and
// reports an objective, while a sound plays and the camera sets off along its way-points; on
// arrival the way-point's event rewrites the objective's text and meets one condition of a
// conditional event. The spawner the file declares switched off comes on through the round
// counter and toggle and releases its enemies over the rounds.
#include "EventFileWorld.h"

#include "camera/Camera.h"
#include "events/EnemySpawner.h"
#include "events/SpriteToggler.h"
#include "map/TileType.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

namespace
{
std::string Text(const Message& aMessage, const std::string& aKey)
{
    std::string text = "-";
    aMessage.TryGet(aKey, text);
    return text;
}

class SceneScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
        {
            myWorld.AddPlayer(i);
        }
        myWorld.Load(eventfiletest::FixturePath());
        CheckEventReferences(*myWorld.myScene, eventfiletest::FixturePath());
        myWorld.myScene->Setup();
        myWorld.Record({SCRIPTED_EVENT, PLAY_SOUND, SECONDARY_OBJECTIVE_STATUS, CHANGE_OBJECTIVE_TEXT});
        myWorld.Frame();
        myWorld.myRecorder.myMessages.clear();
    }

    SceneHandler& Handler() { return myWorld.myScene->mySceneHandler; }

    eventfiletest::EventFileWorld myWorld;
};

TEST_F(SceneScriptTest, ATileEnteredRunsTheChainToItsEnd)
{
    SpriteToggler* lever = dynamic_cast<SpriteToggler*>(Handler().myEvents[1]);
    ASSERT_NE(lever, nullptr);
    Message moved(PLAYER_CHARACTER_MOVED);
    moved.Set("tile-index", 4 + 2 * 6);
    myWorld.myPostMaster.Post(moved);
    myWorld.Frame();

    EXPECT_EQ(lever->myCurrentSprite, lever->myActiveSprite);
    TileMap& map = myWorld.myScene->myTileMap;
    EXPECT_EQ(map.GetTileType(3 + 1 * 6), TILE_NOT_WALKABLE);
    EXPECT_EQ(map.GetTileType(3 + 2 * 6), TILE_NOT_WALKABLE);
    const std::vector<Message> sounds = myWorld.Recorded(PLAY_SOUND);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(Text(sounds[0], "Path"), "Data\\Sounds\\ljud\\pling.mp3");
    const std::vector<Message> reports = myWorld.Recorded(SECONDARY_OBJECTIVE_STATUS);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Text(reports[0], "key-id"), "find-still");
    bool succeeded = false;
    EXPECT_TRUE(reports[0].TryGet("secondary-objective-status-success", succeeded));
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(myWorld.myCamera->myIsMoving);
    EXPECT_TRUE(myWorld.Recorded(CHANGE_OBJECTIVE_TEXT).empty());

    // The camera travels to the first way-point and raises its arrival event there.
    const Vector2<float> target = map.GetTilePosition(5);
    int frames = 0;
    while (myWorld.Recorded(CHANGE_OBJECTIVE_TEXT).empty() && frames < 1200)
    {
        myWorld.Frame();
        ++frames;
    }
    const std::vector<Message> texts = myWorld.Recorded(CHANGE_OBJECTIVE_TEXT);
    ASSERT_EQ(texts.size(), 1u) << "after " << frames << " frames";
    EXPECT_EQ(Text(texts[0], "new-string"), "Follow the path to the still");
    const Vector2<float> centre = myWorld.myCamera->myPosition + myWorld.myCamera->GetScreenSize() * 0.5f;
    EXPECT_NEAR(centre.x, target.x, 1.0f);
    EXPECT_NEAR(centre.y, target.y, 1.0f);
    bool arrived = false;
    for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
    {
        arrived = arrived || (Text(message, "event-id") == "arrived" && Text(message, "action") == "look");
    }
    EXPECT_TRUE(arrived);

    // The position trigger has fired for good: the other tile raises nothing now.
    myWorld.myRecorder.myMessages.clear();
    moved.Set("tile-index", 4 + 3 * 6);
    myWorld.myPostMaster.Post(moved);
    myWorld.Frame();
    EXPECT_TRUE(myWorld.Recorded(PLAY_SOUND).empty());
}

TEST_F(SceneScriptTest, TheSpawnerSwitchedOnReleasesItsEnemiesOverTheRounds)
{
    ASSERT_EQ(Handler().myEnemySpawners.Count(), 1);
    Message fell(SCRIPTED_EVENT);
    fell.Set("event-id", std::string("lamp-fell"));
    fell.Set("action", std::string("toggle"));
    myWorld.myPostMaster.Post(fell);
    myWorld.Frame();
    EXPECT_TRUE(Handler().myEnemySpawners[0]->myIsSpawning);

    // Ratio 0.5: two enemies on the first enemies' side, the last one on the second, and the
    // spawner reports its condition and is gone.
    myWorld.myScene->EndTurn();
    EXPECT_EQ(Handler().myEnemies.Count(), 2);
    EXPECT_EQ(myWorld.myScene->myTileMap.GetTileType(5), TILE_CHARACTER);
    for (int i = 0; i < 600 && !myWorld.myScene->myIsPlayersTurn; ++i)
    {
        myWorld.Frame();
    }
    ASSERT_TRUE(myWorld.myScene->myIsPlayersTurn);
    myWorld.myScene->EndTurn();
    EXPECT_EQ(Handler().myEnemies.Count(), 3);
    EXPECT_EQ(Handler().myEnemySpawners.Count(), 0);
}
} // namespace
