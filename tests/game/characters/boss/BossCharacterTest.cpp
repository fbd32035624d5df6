// The boss on a real scene: the damage it takes from "damage_boss" and from attacks, its death
// and the frames until the scene is told, its three tile areas (blocked, hit, unfogged), its aim
// point and its generator events.
#include "SceneWorld.h"

#include "AnimationKind.h"
#include "boss/BossCharacter.h"
#include "events/Event.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The side of the square map. A tile index is row * WIDTH + column, so row 8, column 6 is tile
// 102.
const int WIDTH = 12;

class BossCharacterTest : public ::testing::Test
{
protected:
    BossCharacterTest()
    {
        myWorld.Build(std::vector<std::string>(12, std::string(WIDTH, '.')));
        // Messages left over from building the scene are dropped, so that the tests count only
        // what the boss causes.
        myWorld.myPostMaster.ClearMessages();
        myWorld.Record(
            {PLAY_SOUND_GROUP, CAMERA_WAYPOINT, ADD_GUI_COMPONENT, END_SCENE_CONDITION, SCRIPTED_EVENT});
        myBoss = std::make_unique<BossCharacter>(myWorld.myContext.get(), myWorld.myScene.get());
        myBoss->SetAnimations(charactertest::MakeFrameContainer(
            myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false), 3));
        SetMaxHealth(250.0f);
        // Row 8, column 6.
        myBoss->myTileIndex = 8 * WIDTH + 6;
        // The position is taken from the tile index, so the two agree. A test that moved only one
        // of them would have a boss whose tile and place on screen differ.
        const Vector2<float> position = Map().GetTilePosition(myBoss->myTileIndex);
        myBoss->SetPosition(position.x, position.y, 0.0f);
    }

    // A test may hand the scene a plain pointer to the boss. The boss is declared after the world
    // and so is destroyed before it; without this line the scene would be torn down while pointing
    // at a deleted boss.
    ~BossCharacterTest() override { myWorld.myScene->myBoss = nullptr; }

    // Sets both values, so the boss is at full health afterwards and the damage can be read as the
    // difference from the maximum.
    void SetMaxHealth(float aHealth)
    {
        myBoss->myMaxHealth = aHealth;
        myBoss->myHealth = aHealth;
    }

    TileMap& Map() { return myWorld.myScene->myTileMap; }

    void RaiseDamageEvent(const char* aAction)
    {
        Message event(SCRIPTED_EVENT);
        event.Set("event-id", std::string(Event::DAMAGE_BOSS_ID));
        // With a null action the field is left out altogether, which is not the same message as
        // one with an empty action.
        if (aAction != nullptr)
        {
            event.Set("action", std::string(aAction));
        }
        myWorld.myPostMaster.Post(event);
        // Delivery happens before this returns, so callers can check the boss's health and the
        // recorded messages straight away.
        myWorld.myPostMaster.DeliverMessages();
    }

    std::vector<std::string> Groups() { return myWorld.RecordedTexts(PLAY_SOUND_GROUP, "Group"); }

    scenetest::SceneWorld myWorld;
    std::unique_ptr<BossCharacter> myBoss;
};

TEST_F(BossCharacterTest, EachDamageEventCostsThreeTenthsOfItsMaximumWhateverItsAction)
{
    struct Case
    {
        float myMaxHealth;
        const char* myAction;
        float myAfter;
    };
    // The damage is three tenths cut down to a whole number: 333 gives 99.9, which becomes 99 and
    // leaves 234; 7 gives 2.1, which becomes 2 and leaves 5. For 1.0e10 the damage is 3.0e9, more
    // than a 32-bit int can hold, so the cut must not go through an int.
    const Case cases[] = {{250.0f, "toggle", 175.0f},
                          {333.0f, nullptr, 234.0f},
                          {100.0f, "anything", 70.0f},
                          {7.0f, "toggle", 5.0f},
                          // Past what an int holds, up to the largest health the loader takes.
                          {1.0e10f, "toggle", 7.0e9f},
                          {3.0e38f, "toggle", 2.1e38f}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myMaxHealth);
        SetMaxHealth(test.myMaxHealth);
        // The recorder gathers messages over all cases, so without this the counts of one below
        // would fail from the second case on.
        myWorld.myRecorder.myMessages.clear();
        RaiseDamageEvent(test.myAction);
        EXPECT_FLOAT_EQ(myBoss->myHealth, test.myAfter);
        EXPECT_TRUE(myBoss->myIsActive);
        EXPECT_EQ(Groups(), std::vector<std::string>{"boss-take-damage"});
        // Its floating text, written as a default stream writes the amount.
        ASSERT_EQ(myWorld.Recorded(ADD_GUI_COMPONENT).size(), 1u);
        std::string text;
        myWorld.Recorded(ADD_GUI_COMPONENT)[0].TryGet("text-output", text);
        std::ostringstream expected;
        // The text shows the signed change, so 175 - 250 is written as -75. The default format
        // turns large amounts into exponents, so the case of 1.0e10 reads -3e+09.
        expected << test.myAfter - test.myMaxHealth;
        EXPECT_EQ(text, expected.str());
    }
    // Other ids, and a message without an id, leave it alone.
    SetMaxHealth(250.0f);
    Message other(SCRIPTED_EVENT);
    // One letter short of the real id, so a comparison by prefix or by part of the id would be
    // noticed.
    other.Set("event-id", std::string("damage_bos"));
    myWorld.myPostMaster.Post(other);
    myWorld.myPostMaster.Post(Message(SCRIPTED_EVENT));
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_FLOAT_EQ(myBoss->myHealth, 250.0f);
}

TEST_F(BossCharacterTest, TheFourthEventKillsABossOf250AndTheSceneIsToldOnlyOnceItsDeathHasPlayed)
{
    // Each event takes 75, three tenths of the maximum and not of what is left, so the health runs
    // 175, 100, 25 and the boss still lives.
    for (int i = 0; i < 3; ++i)
    {
        RaiseDamageEvent("toggle");
    }
    EXPECT_FLOAT_EQ(myBoss->myHealth, 25.0f);
    EXPECT_EQ(myBoss->myDeathState, 0);
    myWorld.myRecorder.myMessages.clear();
    RaiseDamageEvent("toggle");
    // 25 - 75 is kept as -50: health is not stopped at zero, so code that looks for death has to
    // accept values below it.
    EXPECT_FLOAT_EQ(myBoss->myHealth, -50.0f);
    EXPECT_EQ(myBoss->myDeathState, 1);
    EXPECT_FALSE(myBoss->myIsActive);
    EXPECT_EQ(myBoss->myAnimations->myCurrentAnimation, KIND_DEATH);
    EXPECT_EQ(Groups(), std::vector<std::string>{"boss-death"});
    ASSERT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 1u);
    float wait = 0.0f;
    Vector2<float> at;
    EXPECT_TRUE(myWorld.Recorded(CAMERA_WAYPOINT)[0].TryGet("wait-time", wait));
    EXPECT_TRUE(myWorld.Recorded(CAMERA_WAYPOINT)[0].TryGet("desired-pos", at));
    EXPECT_FLOAT_EQ(wait, 10.0f);
    EXPECT_EQ(at, myBoss->GetPosition());

    // The scene handler asks every frame; "boss_dead" comes once the death shows its last frame,
    // and on every frame after.
    myWorld.myScene->myBoss = myBoss.get();
    // CheckBossDead takes the address of a boss pointer, which the unique_ptr cannot give, so a
    // plain copy is needed.
    BossCharacter* boss = myBoss.get();
    int frames = 0;
    // Nothing else in this loop updates the boss, so CheckBossDead itself must move the death
    // animation on. The limit of 1000 keeps a death that never ends from hanging the test; the
    // checks after the loop then fail instead.
    while (!myWorld.myScene->mySceneHandler.CheckBossDead(&boss) && ++frames < 1000)
    {
        EXPECT_FALSE(myBoss->IsOnLastFrame());
    }
    // At least one call must have answered false, otherwise the scene would end before the death
    // was seen.
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(myBoss->IsOnLastFrame());
    EXPECT_TRUE(myWorld.myScene->mySceneHandler.CheckBossDead(&boss));
    myWorld.myPostMaster.DeliverMessages();
    // One message comes from the call that ended the loop and one from the extra call above.
    EXPECT_EQ(myWorld.Recorded(END_SCENE_CONDITION).size(), 2u);

    // Another blow on the dead repeats the death's cues.
    myWorld.myRecorder.myMessages.clear();
    myBoss->ChangeHealth(-10.0f, false);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_EQ(Groups(), std::vector<std::string>{"boss-death"});
    EXPECT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 1u);
}

TEST_F(BossCharacterTest, HealingHasNoCeiling)
{
    myBoss->ChangeHealth(40.0f, false);
    // 250 + 40 goes past the maximum of 250 and is kept.
    EXPECT_FLOAT_EQ(myBoss->myHealth, 290.0f);
    EXPECT_EQ(myBoss->myState, 0) << "no hit state for the boss either way";
    myBoss->ChangeHealth(-40.0f, false);
    EXPECT_NE(myBoss->myAnimations->myCurrentAnimation, KIND_HIT);
}

TEST_F(BossCharacterTest, AttacksHitAFiveByFiveBlockAndTheFogClearsOnSixBySix)
{
    // The boss stands on row 8, column 6.
    struct Case
    {
        int myCol;
        int myRow;
        bool myHit;
        bool myUnfogged;
    };
    // From row 8, column 6 the attack block covers rows 4 to 8 and columns 2 to 6, so the boss
    // stands on its last corner. The cleared area covers rows 4 to 9 and columns 2 to 7, one row
    // and one column more. Thus (7, 9) and (2, 9) are cleared but not hit, while (1, 8) and (6, 3)
    // are neither.
    const Case cases[] = {
        {6, 8, true, true},    {2, 4, true, true},  {7, 9, false, true},  {1, 8, false, false},
        {6, 3, false, false},  {2, 9, false, true}, {7, 3, false, false}, {8, 8, false, false},
        {6, 10, false, false}, {3, 5, true, true},
    };
    // Every tile is fogged first, so a clear tile afterwards was cleared by the update.
    for (int i = 0; i < WIDTH * 12; ++i)
    {
        Map().GetTile(i)->myIsFogged = true;
    }
    myWorld.myPostMaster.Post(Message(UPDATE_FOG_OF_WAR));
    myWorld.myPostMaster.DeliverMessages();
    int unfogged = 0;
    for (int i = 0; i < WIDTH * 12; ++i)
    {
        unfogged += Map().GetTile(i)->myIsFogged ? 0 : 1;
    }
    // The total of 6 * 6 catches tiles cleared outside the few positions listed in the cases.
    EXPECT_EQ(unfogged, 36);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.myCol) + ", " + std::to_string(test.myRow));
        EXPECT_EQ(myBoss->IsInFootprint(Vector2<int>(test.myCol, test.myRow)), test.myHit);
        EXPECT_EQ(!Map().GetTile(test.myRow * WIDTH + test.myCol)->myIsFogged, test.myUnfogged);
    }
}

TEST_F(BossCharacterTest, AttackersAimNinetySixPixelsAboveItsPosition)
{
    // The offset also moves the point 64 to the right, so attackers do not aim straight above the
    // boss's position.
    EXPECT_EQ(myBoss->GetAimPoint(), myBoss->GetPosition() + Vector2<float>(64.0f, -96.0f));
    EXPECT_FALSE(myBoss->myDrawsOverlay);
    EXPECT_FALSE(myBoss->myFlipX);
}

TEST_F(BossCharacterTest, TheGeneratorsAreAnnouncedAsToggles)
{
    // Only the middle state is set, so mixing up the three indices would change which id ends in
    // "_on". The action is the same for on and off: the state is carried by the id.
    myBoss->myGeneratorStates[1] = true;
    myBoss->PostGeneratorOneEvent();
    myBoss->PostGeneratorTwoEvent();
    myBoss->PostGeneratorThreeEvent();
    myWorld.myPostMaster.DeliverMessages();
    std::vector<std::string> ids;
    for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
    {
        std::string id;
        std::string action;
        message.TryGet("event-id", id);
        message.TryGet("action", action);
        EXPECT_EQ(action, "toggle");
        ids.push_back(id);
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"generator_one_off", "generator_two_on", "generator_three_off"}));
}

TEST_F(BossCharacterTest, ABossGoneDuringALoadLeavesThePostOfficesListsAlone)
{
    BossCharacter* second = new BossCharacter(myWorld.myContext.get(), myWorld.myScene.get());
    // While the post office is locked, the boss's destructor must leave its lists as they are, so
    // the entries of the deleted boss stay behind.
    myWorld.myPostMaster.myIsLocked = true;
    delete second;
    myWorld.myPostMaster.myIsLocked = false;
    // Its entries are still listed (the loader's owner clears the lists when it gives up a load);
    // the living boss still answers.
    myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT].Unsubscribe(second);
    myWorld.myPostMaster.myPostLists[UPDATE_FOG_OF_WAR].Unsubscribe(second);
    RaiseDamageEvent("toggle");
    // A single blow of 75 from 250: the living boss is still subscribed, and exactly once.
    EXPECT_FLOAT_EQ(myBoss->myHealth, 175.0f);
}
} // namespace
