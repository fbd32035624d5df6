// The abilities used on fixture scenes with real frames, made by the factory from the bundled
// ability files and chosen through their buttons: healing the user and a friend in and out of
// reach, the fire breath's and the double barrel's areas in every facing from every edge and
// corner of a map with the targets hit, their action points and the moonshine spent, kicking and
// picking locked and unlocked doors from beside them and from afar, and laying traps around the
// user.
#include "SquadWorld.h"

#include "AnimationKind.h"
#include "CharacterState.h"
#include "abilities/AbilityFactory.h"
#include "abilities/DoubleBarrel.h"
#include "abilities/FireBreath.h"
#include "abilities/HealAbility.h"
#include "abilities/Itsatrap.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "map/Tile.h"
#include "messaging/MessageType.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/ObjectType.h"
#include "players/CharacterAttackButtonFunctorn.h"
#include "players/SceneCharacterHandler.h"
#include "random/Random.h"
#include "state/SceneHandler.h"
#include "traps/Trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace scenetest;

const std::vector<std::string> YARD = {".....", ".....", ".....", ".....", "....."};
const int MIDDLE = 12; // column 2, row 2
const int SLOT = 1;
const int FRAME_LIMIT = 2000;

class AbilityUseTest : public ::testing::Test
{
protected:
    AbilityUseTest() { Random::Seed(11); }

    // The user on aUserTile carries the named ability in slot 1 (the factory's, from the bundled
    // files); the other slots hold a foot at doors that no test selects.
    Scene& Build(const std::vector<std::string>& aRows, int aUserTile, const std::string& aAbility,
                 std::vector<int> aFriends = {})
    {
        Scene& scene = myWorld.Build(aRows);
        myUser = AddPlayer(aUserTile);
        for (int tile : aFriends)
        {
            myFriends.push_back(AddPlayer(tile));
        }
        GrowingArray<Ability*> abilities;
        abilities.Init(3, 1);
        for (int slot = 0; slot < 3; ++slot)
        {
            int animation = 0;
            Ability* ability = myFactory.CreateAbility(slot == SLOT ? aAbility : "Foot-Door", &animation);
            ability->myAnimationIndex = animation;
            abilities.Add(ability);
        }
        myUser->SetAbilities(abilities);
        myAbility = myUser->myAbilityMachine.myAbilities[SLOT];
        myUser->mySpecial01Sound = "Data\\Sounds\\abilities\\heal.wav";
        myUser->mySpecial02Sound = "Data\\Sounds\\abilities\\fire_breath.wav";
        myUser->myMoonshineCounter = 2;
        scene.Setup();
        myWorld.Record({ADD_GUI_COMPONENT, DOOR_INTERACTION, UPDATE_FOG_OF_WAR, PLAY_SOUND, SCRIPTED_EVENT,
                        CURSOR_STATE_CHANGE, HIGHLIGHT_DATA, PLACE_TRAP});
        myWorld.Frame();
        myWorld.myRecorder.myMessages.clear();
        return scene;
    }

    PlayerControlledCharacter* AddPlayer(int aTile)
    {
        PlayerControlledCharacter* player = myWorld.AddPlayer(aTile);
        player->SetAnimations(charactertest::MakeFrameContainer(
            myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false), 4));
        player->myActionPoints = 10.0f;
        player->myHealth = 100.0f;
        player->myMaxHealth = 100.0f;
        player->mySpeed = 400.0f;
        return player;
    }

    TileMap& Map() { return myWorld.myScene->myTileMap; }
    SceneCharacterHandler& Handler() { return myWorld.myScene->mySceneCharacterHandler; }
    SceneHandler& Inventory() { return myWorld.myScene->mySceneHandler; }
    // The middle of a tile on screen, wherever the camera went after the selected character.
    Vector2<float> Centre(int aTile)
    {
        return myWorld.myCamera->WorldToScreen(Map().GetTilePosition(aTile) + Vector2<float>(64.0f, 32.0f));
    }

    // Frames while the user is in aState, up to a limit no use needs.
    void FramesWhile(int aState)
    {
        for (int frames = 0; myUser->myState == aState && frames < FRAME_LIMIT; ++frames)
        {
            myWorld.Frame();
        }
    }

    // The ability's button, then the user raised into the aim.
    void Select()
    {
        CharacterAttackButtonFunctorn button(myUser, &Map(), SLOT);
        ASSERT_TRUE(button.Execute(STATE_RAISING_FOR_ABILITY));
        ASSERT_EQ(myUser->GetSelectedAbility(), myAbility);
        FramesWhile(STATE_RAISING_FOR_ABILITY);
        ASSERT_EQ(myUser->myState, STATE_AIMING_ABILITY);
    }

    // Aims at aPoint (two frames: the user turns to it in the first), clicks there and plays the
    // use to its end.
    void UseAt(const Vector2<float>& aPoint)
    {
        myWorld.MoveMouse(aPoint);
        myWorld.Frame();
        myWorld.Frame();
        myWorld.myRecorder.myMessages.clear();
        myWorld.Click(aPoint);
        FramesWhile(STATE_USING_ABILITY);
        FramesWhile(STATE_WALKING);
    }

    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const Message& message : myWorld.Recorded(ADD_GUI_COMPONENT))
        {
            std::string text;
            if (message.TryGet("text-output", text))
            {
                texts.push_back(text);
            }
        }
        return texts;
    }

    // The tile indexes of the "animation-handler" effect events posted so far.
    std::vector<int> EffectTiles()
    {
        std::vector<int> tiles;
        for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
        {
            std::string id;
            int tile = -1;
            if (message.TryGet("event-id", id) && id == "animation-handler" &&
                message.TryGet("tile-index", tile))
            {
                tiles.push_back(tile);
            }
        }
        return tiles;
    }

    Character* AddEnemy(int aTile, float aActionPoints = 5.0f)
    {
        Character* enemy = myWorld.AddEnemy(aTile);
        enemy->myHealth = 100.0f;
        enemy->myMaxHealth = 100.0f;
        enemy->myActionPoints = aActionPoints;
        return enemy;
    }

    void Face(int aDirection) { myUser->myAnimations->myCurrentDirection = aDirection; }

    // A point on screen that turns the aiming user to the facing aDirection (0 up-right, then
    // clockwise): the user faces the mouse, from a point a little inside its cell.
    Vector2<float> Toward(int aDirection)
    {
        static const float SCREEN[8][2] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                           {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
        const Vector2<float> from = myUser->GetPosition() + Vector2<float>(32.0f, 16.0f);
        return myWorld.myCamera->WorldToScreen(
            from + Vector2<float>(SCREEN[aDirection][0] * 100.0f, SCREEN[aDirection][1] * 100.0f));
    }

    int TileUnder(const Vector2<float>& aScreenPoint)
    {
        int tile = -1;
        Map().PositionToTileIndex(myWorld.myCamera->ScreenToWorld(aScreenPoint), tile);
        return tile;
    }

    scenetest::SquadWorld myWorld;
    AbilityFactory myFactory{myWorld.myContext.get()};
    PlayerControlledCharacter* myUser = nullptr;
    std::vector<PlayerControlledCharacter*> myFriends;
    Ability* myAbility = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Healing

TEST_F(AbilityUseTest, AHealReachesTheUserAndFriendsStrictlyWithinReachPayingAtTheClick)
{
    // Reach 3 grid steps from the user on column 0, row 2: columns 1 and 2 are in, 3 is out.
    struct Case
    {
        const char* myName;
        int myTarget; // -1: the user itself
        bool myHealed;
    };
    const Case cases[] = {{"the user itself", -1, true},
                          {"a friend next to it", 11, true},
                          {"a friend two steps away", 12, true},
                          {"a friend exactly at the reach", 13, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myName);
        myFriends.clear();
        Build(YARD, 10, "Health", c.myTarget < 0 ? std::vector<int>{} : std::vector<int>{c.myTarget});
        PlayerControlledCharacter* target = c.myTarget < 0 ? myUser : myFriends[0];
        target->myHealth = 50.0f;
        Select();
        UseAt(Centre(target->myTileIndex));
        if (c.myHealed)
        {
            EXPECT_FLOAT_EQ(target->myHealth, 80.0f);
            EXPECT_FLOAT_EQ(myUser->myActionPoints, 6.0f) << "the cost, 4, is paid once";
            EXPECT_EQ(Texts(), (std::vector<std::string>{"+ 30"}));
            EXPECT_EQ(EffectTiles(), (std::vector<int>{target->myTileIndex}));
            ASSERT_EQ(myWorld.Recorded(PLAY_SOUND).size(), 1u);
            EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY) << "a heal may follow at once";
        }
        else
        {
            EXPECT_FLOAT_EQ(target->myHealth, 50.0f);
            EXPECT_FLOAT_EQ(myUser->myActionPoints, 10.0f);
            EXPECT_TRUE(Texts().empty());
            EXPECT_TRUE(EffectTiles().empty());
        }
    }
}

// Where the user cannot see the point aimed at, the aim says so; it does not keep the number of
// the last frame that could.
TEST_F(AbilityUseTest, AHealAimedPastAWallSaysBlockedNotAnEarlierChance)
{
    Build({".....", "SSSSS", "....."}, 0, "Health", {1});
    Select();
    for (const auto& [point, shown] :
         {std::make_pair(Centre(1), "100%"), std::make_pair(Centre(12), "BLOCKED LOS"),
          std::make_pair(Centre(0), "100%")})
    {
        myWorld.MoveMouse(point);
        myWorld.Frame();
        myWorld.Frame();
        EXPECT_EQ(myWorld.AimTexts(), (std::vector<std::string>{shown}));
    }
}

TEST_F(AbilityUseTest, EveryHealPlaysItsAnimationFromItsFirstFrameAndHealsPastItsExecuteFrame)
{
    // The heal's kind holds its last frame once played; each use still plays it whole, healing in
    // the frame after the one its file names (1), never in the first.
    Build(YARD, MIDDLE, "Health", {MIDDLE + 1});
    PlayerControlledCharacter* target = myFriends[0];
    Select();
    for (int use = 1; use <= 2; ++use)
    {
        SCOPED_TRACE("use " + std::to_string(use));
        target->myHealth = 20.0f;
        const Vector2<float> point = Centre(target->myTileIndex);
        myWorld.MoveMouse(point);
        myWorld.Frame();
        myWorld.Frame();
        myWorld.Click(point);
        ASSERT_EQ(myUser->myState, STATE_USING_ABILITY);
        ASSERT_EQ(myUser->myAnimations->myCurrentAnimation, KIND_ABILITY_ONE);
        std::vector<int> frames = {myUser->CurrentAnimation()->myCurrentFrame};
        std::vector<float> health = {target->myHealth};
        // The frames shown while the use lasts, each once, with the friend's health in it.
        for (int frame = 0; frame < FRAME_LIMIT && myUser->myState == STATE_USING_ABILITY; ++frame)
        {
            myWorld.Frame();
            const int shown = myUser->CurrentAnimation()->myCurrentFrame;
            if (myUser->myState == STATE_USING_ABILITY && frames.back() != shown)
            {
                frames.push_back(shown);
                health.push_back(target->myHealth);
            }
        }
        EXPECT_EQ(frames, (std::vector<int>{0, 1, 2})) << "the last frame ends the use";
        EXPECT_EQ(health, (std::vector<float>{20.0f, 20.0f, 50.0f}));
        EXPECT_FLOAT_EQ(target->myHealth, 50.0f);
        EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY);
    }
}

TEST_F(AbilityUseTest, AHealThatEndsOnTheEnemiesSideLowersInsteadOfAimingAgain)
{
    // The squad may give no more orders while the heal plays, as once the end-turn button has
    // handed the turn over (the scene itself stays in the players' turn here, so that nothing
    // hands it back before the heal ends).
    Build(YARD, MIDDLE, "Health", {MIDDLE + 1});
    myFriends[0]->myHealth = 20.0f;
    Select();
    const Vector2<float> point = Centre(MIDDLE + 1);
    myWorld.MoveMouse(point);
    myWorld.Frame();
    myWorld.Frame();
    myWorld.Click(point);
    ASSERT_EQ(myUser->myState, STATE_USING_ABILITY);
    Handler().myMayGiveOrders = false;
    FramesWhile(STATE_USING_ABILITY);
    EXPECT_FLOAT_EQ(myFriends[0]->myHealth, 50.0f);
    EXPECT_EQ(myUser->myState, STATE_LOWERING_WEAPON) << "not the aim again";
    FramesWhile(STATE_LOWERING_WEAPON);
    EXPECT_EQ(myUser->myState, STATE_IDLE);
}

TEST_F(AbilityUseTest, NoOtherAbilityOrTheGunIsTakenUpWhileAnAbilityIsInUse)
{
    // A fire breath half done: its moonshine is spent at the click, its flames come on its execute
    // frame. The buttons pressed meanwhile change nothing, and the breath burns as it should.
    Build(YARD, MIDDLE, "Fire-Breath");
    Character* enemy = AddEnemy(MIDDLE + 1);
    Select();
    const Vector2<float> point = Centre(MIDDLE + 1);
    myWorld.MoveMouse(point);
    myWorld.Frame();
    myWorld.Frame();
    myWorld.Click(point);
    ASSERT_EQ(myUser->myState, STATE_USING_ABILITY);
    const int moonshine = myUser->myMoonshineCounter;
    CharacterAttackButtonFunctorn other(myUser, &Map(), 0);
    CharacterAttackButtonFunctorn same(myUser, &Map(), SLOT);
    EXPECT_FALSE(other.Execute(STATE_RAISING_FOR_ABILITY));
    EXPECT_FALSE(same.Execute(STATE_RAISING_WEAPON)) << "the gun";
    EXPECT_FALSE(same.Execute(STATE_LOWERING_WEAPON));
    EXPECT_EQ(myUser->GetSelectedAbility(), myAbility);
    EXPECT_EQ(myUser->myState, STATE_USING_ABILITY);
    FramesWhile(STATE_USING_ABILITY);
    EXPECT_LT(enemy->myHealth, 100.0f) << "the breath burnt what stood in front";
    EXPECT_EQ(myUser->myMoonshineCounter, moonshine);
}

TEST_F(AbilityUseTest, AHealIsRefusedAtFullHealthAndWithTooFewPointsAndClampsAtTheMaximum)
{
    Build(YARD, 10, "Health", {11});
    PlayerControlledCharacter* friendly = myFriends[0];
    Select();
    UseAt(Centre(11));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Character already at full health"}));
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 10.0f);

    friendly->myHealth = 90.0f;
    myUser->myActionPoints = 3.0f;
    UseAt(Centre(11));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Not enough AP"}));
    EXPECT_FLOAT_EQ(friendly->myHealth, 90.0f);

    myUser->myActionPoints = 4.0f; // exactly the cost
    UseAt(Centre(11));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+ 30"}));
    EXPECT_FLOAT_EQ(friendly->myHealth, 100.0f);
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 0.0f);
}

TEST_F(AbilityUseTest, ADeadFriendCannotBeHealed)
{
    Build(YARD, 10, "Health", {11});
    myFriends[0]->myHealth = 0.0f;
    myFriends[0]->myIsActive = false;
    Select();
    UseAt(Centre(11));
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 10.0f);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY);
}

// ---------------------------------------------------------------------------------------------
// Fire breath and double barrel areas

// Column and row steps of the eight facings, 0 up the rows and then clockwise.
const int STEPS[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Every tile of the 5 x 5 yard but the user's holds an enemy; the set of tiles whose enemies a
// breath or blast lists.
std::set<int> HitTiles(const OpaqueContainer& aTargets, const std::string& aPrefix)
{
    std::set<int> tiles;
    GameObject* hit = nullptr;
    for (int n = 0; aTargets.TryGet(aPrefix + std::to_string(n), hit); ++n)
    {
        tiles.insert(hit->myTileIndex);
    }
    return tiles;
}

TEST_F(AbilityUseTest, TheAreasStayOnTheGridInEveryFacingFromEveryEdgeAndCorner)
{
    const int width = 5;
    const int positions[] = {0, 2, 4, 10, 12, 14, 20, 22, 24};
    for (const char* kind : {"Fire-Breath", "Double-Barrel"})
    {
        for (int userTile : positions)
        {
            myFriends.clear();
            Build(YARD, userTile, kind);
            for (int tile = 0; tile < width * width; ++tile)
            {
                if (tile != userTile)
                {
                    AddEnemy(tile);
                }
            }
            const int col = userTile % width;
            const int row = userTile / width;
            for (int direction = 0; direction < 8; ++direction)
            {
                SCOPED_TRACE(std::string(kind) + " from " + std::to_string(userTile) + " facing " +
                             std::to_string(direction));
                Face(direction);
                std::set<int> expected;
                const auto take = [&](int aCol, int aRow)
                {
                    if (aCol >= 0 && aCol < width && aRow >= 0 && aRow < width)
                    {
                        expected.insert(aCol + aRow * width);
                    }
                };
                OpaqueContainer targets;
                myWorld.myRecorder.myMessages.clear();
                myAbility->ClearOutbox();
                const bool breath = std::string(kind) == "Fire-Breath";
                if (breath)
                {
                    // A 3 x 3 block around the tile two ahead.
                    const int c = col + 2 * STEPS[direction][0];
                    const int r = row + 2 * STEPS[direction][1];
                    for (int dc = -1; dc <= 1; ++dc)
                    {
                        for (int dr = -1; dr <= 1; ++dr)
                        {
                            take(c + dc, r + dr);
                        }
                    }
                    Handler().CollectFireBreathTargets(myAbility, targets);
                }
                else
                {
                    // The tile ahead and its two neighbours across the shot: in the row when it
                    // goes up or down the rows, else in the column.
                    const int c = col + STEPS[direction][0];
                    const int r = row + STEPS[direction][1];
                    const bool alongRow = direction == 0 || direction == 1 || direction == 7 ||
                                          direction == 3 || direction == 4 || direction == 5;
                    take(c, r);
                    take(c - (alongRow ? 1 : 0), r - (alongRow ? 0 : 1));
                    take(c + (alongRow ? 1 : 0), r + (alongRow ? 0 : 1));
                    Handler().CollectDoubleBarrelTargets(targets, myAbility, MIDDLE);
                }
                expected.erase(userTile);
                EXPECT_EQ(HitTiles(targets, breath ? "ENEMY" : "OBJECT"), expected);
                myWorld.myPostMaster.DeliverMessages();
                ASSERT_EQ(myWorld.Recorded(HIGHLIGHT_DATA).size(), 1u);
                // The red area is the same block, the user's tile included when it lies inside.
                const Message highlight = myWorld.Recorded(HIGHLIGHT_DATA)[0];
                int shown = 0;
                for (Tile* tile = nullptr; highlight.TryGet("TILE" + std::to_string(shown), tile); ++shown)
                {
                }
                EXPECT_GE(shown, static_cast<int>(expected.size()));
                EXPECT_LE(myAbility->myOutbox.Count(), 1);
                targets.Clear();
            }
        }
    }
}

TEST_F(AbilityUseTest, TheBossAndABufferTentacleAreListedOnceHoweverManyAreaTilesTheyCover)
{
    for (const char* kind : {"Fire-Breath", "Double-Barrel"})
    {
        SCOPED_TRACE(kind);
        Scene& scene = Build(YARD, MIDDLE, kind);
        // The boss's 5 x 5 block ending at the last tile covers the whole yard.
        BossCharacter* boss = new BossCharacter(myWorld.myContext.get(), &scene);
        boss->myTileIndex = 24;
        scene.myBoss = boss;
        BufferTentacleCharacter* tentacle = new BufferTentacleCharacter(myWorld.myContext.get());
        tentacle->myTileIndex = 7;
        tentacle->myTile = Vector2<int>(2, 1);
        Inventory().myBufferTentacles.Add(tentacle);
        Face(0); // up the rows: the tentacle's tile lies in both areas
        OpaqueContainer targets;
        const std::string prefix = std::string(kind) == "Fire-Breath" ? "ENEMY" : "OBJECT";
        if (prefix == "ENEMY")
        {
            Handler().CollectFireBreathTargets(myAbility, targets);
        }
        else
        {
            Handler().CollectDoubleBarrelTargets(targets, myAbility, MIDDLE);
        }
        std::vector<GameObject*> hits;
        GameObject* hit = nullptr;
        for (int n = 0; targets.TryGet(prefix + std::to_string(n), hit); ++n)
        {
            hits.push_back(hit);
        }
        EXPECT_EQ(std::count(hits.begin(), hits.end(), boss), 1);
        EXPECT_EQ(std::count(hits.begin(), hits.end(), tentacle), 1);
        EXPECT_FALSE(Handler().myBossHit);
        EXPECT_FALSE(Handler().myBufferTentacleHit);
        targets.Clear();
    }
}

TEST_F(AbilityUseTest, TheTileInFrontIsCountedInColumnsAndRowsAndStopsAtTheEdges)
{
    const std::vector<std::string> wide(20, std::string(20, '.'));
    Build(wide, 0, "Fire-Breath");
    struct Case
    {
        int myTile;
        int myDirection;
        int myDistance;
        int myExpected;
    };
    const Case cases[] = {
        {105, 0, 2, 65},  // column 5, row 5, north: column 5, row 3
        {105, 3, 2, 147}, // south-east: column 7, row 7
        {105, 9, 2, 105}, // no facing: the tile itself
        {19, 2, 1, 19},   // the last column going east stays in it, not in the next row's first
        {20, 6, 2, 20},   // the first column going west stays in it, not in the row above's last
        {5, 0, 2, 5},     // the first row going north
        {395, 4, 1, 395}, // the last row going south
        {399, 3, 2, 399}, // the last corner
        {0, 7, 2, 0},     // the first corner
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.myTile) + " facing " + std::to_string(c.myDirection));
        EXPECT_EQ(Handler().GetTileInFront(c.myTile, c.myDirection, c.myDistance), c.myExpected);
    }
}

TEST_F(AbilityUseTest, AFireBreathBurnsWhatStandsInItsAreaTakesTheirPointsAndAMoonshineEachUse)
{
    Build(YARD, 2, "Fire-Breath");          // column 2, row 0, facing down the rows (4, down-left on screen)
    Character* near = AddEnemy(12, 5.0f);   // two ahead: the centre
    Character* corner = AddEnemy(18, 5.0f); // column 3, row 3: a corner of the block
    Character* beyond = AddEnemy(22, 5.0f); // column 2, row 4: past the block
    Select();
    UseAt(Toward(4));
    EXPECT_EQ(myUser->myAnimations->myCurrentDirection, 4);
    EXPECT_FLOAT_EQ(near->myHealth, 70.0f);
    EXPECT_FLOAT_EQ(corner->myHealth, 70.0f);
    EXPECT_FLOAT_EQ(beyond->myHealth, 100.0f);
    EXPECT_FLOAT_EQ(near->myActionPoints, 2.0f) << "each target loses the cost, 3";
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 10.0f) << "the user pays no points";
    EXPECT_EQ(myUser->myMoonshineCounter, 1);
    EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY) << "one charge left: it aims again";

    // The last charge: the use runs and the user leaves the aim.
    UseAt(Toward(4));
    EXPECT_FLOAT_EQ(near->myHealth, 40.0f);
    EXPECT_EQ(myUser->myMoonshineCounter, 0);
    EXPECT_NE(myUser->myState, STATE_AIMING_ABILITY);
}

TEST_F(AbilityUseTest, AFireBreathAtNobodyStillPlaysItsSoundEndsTheHighlightAndSpendsACharge)
{
    Build(YARD, 2, "Fire-Breath");
    Select();
    myWorld.MoveMouse(Toward(4));
    myWorld.Frame();
    myWorld.Frame();
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Toward(4));
    myWorld.myPostMaster.DeliverMessages();
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND).size(), 1u);
    bool endsHighlight = false;
    for (const Message& message : myWorld.Recorded(HIGHLIGHT_DATA))
    {
        HighlightData data;
        endsHighlight = endsHighlight || (message.TryGet("Highlight-Data", data) && !data.myIsEnabled);
    }
    EXPECT_TRUE(endsHighlight);
    EXPECT_EQ(myUser->myMoonshineCounter, 1);
    FramesWhile(STATE_USING_ABILITY);
    EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY);
}

// The blast reaches only the tiles next to the user; a click farther off still aims it, and it is
// drawn where it lands, not on the clicked tile (where it would seem to hit whoever stands there).
TEST_F(AbilityUseTest, TheDoubleBarrelBlastsItsSpreadAndShowsItsEffectOnTheTileAhead)
{
    Build(YARD, 7, "Double-Barrel"); // column 2, row 1, facing down the rows: row 2, columns 1 to 3
    Character* left = AddEnemy(11);
    Character* ahead = AddEnemy(12);
    Character* behind = AddEnemy(2);
    Character* far = AddEnemy(22);
    Select();
    const Vector2<float> click = Centre(22); // the enemy three rows on
    ASSERT_EQ(TileUnder(click), 22);
    UseAt(click);
    EXPECT_FLOAT_EQ(left->myHealth, 60.0f);
    EXPECT_FLOAT_EQ(ahead->myHealth, 60.0f);
    EXPECT_FLOAT_EQ(behind->myHealth, 100.0f);
    EXPECT_FLOAT_EQ(far->myHealth, 100.0f);
    EXPECT_FLOAT_EQ(ahead->myActionPoints, 2.0f);
    // The blast on the tile ahead goes first; the hit splats of the two hit follow.
    const std::vector<int> effects = EffectTiles();
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects[0], 12);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), 22), 0);
    EXPECT_EQ(myUser->myMoonshineCounter, 1);
}

// The blast never rolls, so its aim reads 100 where it strikes what the mouse is on and 0 where it
// does not, in every direction: the corner tiles beside the user (two steps off by path) are
// struck, a tile two out is not, a door is never, a barrel beside the user is.
TEST_F(AbilityUseTest, TheDoubleBarrelsShownChanceSaysWhetherTheBlastStrikesTheAim)
{
    const std::vector<std::string> field(7, ".......");
    const int width = 7;
    const int user = 24; // column 3, row 3
    const auto at = [&](int aCol, int aRow) { return user + aCol + aRow * width; };
    Build(field, user, "Double-Barrel");
    DoorObject* door = myWorld.AddDoor(at(2, 0), false);
    ObjectType barrelType;
    barrelType.myName = "barrel";
    barrelType.myHealth = 10.0f;
    barrelType.myTileSize = Vector2<int>(1, 1);
    auto* barrel = new DestroyableObject(myWorld.myContext.get(), barrelType);
    const Vector2<float> barrelPosition = Map().GetTilePosition(at(0, 1));
    barrel->SetPosition(barrelPosition.x, barrelPosition.y, 0.0f);
    barrel->myTileIndex = at(0, 1);
    barrel->myHasHitbox = true;
    barrel->myHitboxSize = Vector2<float>(60.0f, 80.0f);
    Inventory().myDestroyableObjects.Add(barrel);
    Select();

    // World points, put on screen at each aim: the camera may still glide after the user.
    const auto middle = [&](int aTile)
    { return Map().GetTilePosition(aTile) + Vector2<float>(64.0f, 32.0f); };
    const struct
    {
        const char* myWhat;
        Vector2<float> myPoint; // in the world
        int myTile;             // the aimed tile, or -1 for an object
        const char* myChance;
    } AIMS[] = {
        {"up-right", middle(at(0, -1)), at(0, -1), "100%"},
        {"right corner", middle(at(1, -1)), at(1, -1), "100%"},
        {"down-right", middle(at(1, 0)), at(1, 0), "100%"},
        {"down corner", middle(at(1, 1)), at(1, 1), "100%"},
        {"the barrel down-left", middle(at(0, 1)), -1, "100%"},
        {"left corner", middle(at(-1, 1)), at(-1, 1), "100%"},
        {"up-left", middle(at(-1, 0)), at(-1, 0), "100%"},
        {"up corner", middle(at(-1, -1)), at(-1, -1), "100%"},
        {"two up-right", middle(at(0, -2)), at(0, -2), "0%"},
        {"two down-left", middle(at(0, 2)), at(0, 2), "0%"},
        {"two up-left", middle(at(-2, 0)), at(-2, 0), "0%"},
        {"two right", middle(at(2, -2)), at(2, -2), "0%"},
        {"two down", middle(at(2, 2)), at(2, 2), "0%"},
        {"two left", middle(at(-2, 2)), at(-2, 2), "0%"},
        {"two up", middle(at(-2, -2)), at(-2, -2), "0%"},
        {"the door two down-right", middle(at(2, 0)), -1, "0%"},
        {"the barrel's top, over the tile up-left of it",
         barrel->GetPosition() + Vector2<float>(64.0f, -8.0f), -1, "100%"},
    };
    for (const auto& aim : AIMS)
    {
        SCOPED_TRACE(aim.myWhat);
        myWorld.MoveMouse(myWorld.myCamera->WorldToScreen(aim.myPoint));
        myWorld.myRecorder.myMessages.clear();
        myWorld.Frame();
        myWorld.Frame();
        ASSERT_TRUE(myUser->myHasLineOfSight);
        EXPECT_EQ(myWorld.AimTexts(), (std::vector<std::string>{aim.myChance}));
        const std::vector<Message> highlights = myWorld.Recorded(HIGHLIGHT_DATA);
        ASSERT_FALSE(highlights.empty());
        std::set<int> struck;
        Tile* tile = nullptr;
        for (int n = 0; highlights.back().TryGet("TILE" + std::to_string(n), tile); ++n)
        {
            struck.insert(tile->myIndex);
        }
        EXPECT_EQ(struck.size(), 3u);
        const auto& hits = static_cast<DoubleBarrel*>(myAbility)->myTargets;
        const bool barrelHit = hits.Count() == 1 && hits[0] == barrel;
        if (aim.myTile >= 0)
        {
            EXPECT_EQ(struck.count(aim.myTile) == 1, std::string(aim.myChance) == "100%");
        }
        else if (std::string(aim.myWhat).find("barrel") != std::string::npos)
        {
            EXPECT_TRUE(barrelHit);
        }
        else
        {
            EXPECT_TRUE(door->IsInside(aim.myPoint));
        }
    }

    // What reads 100 is hit: the blast at the up corner takes the enemy there.
    Character* cornered = AddEnemy(at(-1, -1));
    UseAt(middle(at(-1, -1)));
    EXPECT_FLOAT_EQ(cornered->myHealth, 60.0f);
}

// The fire breath is aimed without a sight line and never misses where it burns: no chance at all
// is drawn at its aim, near or far.
TEST_F(AbilityUseTest, TheFireBreathsAimShowsNoChance)
{
    const std::vector<std::string> field(7, ".......");
    Build(field, 24, "Fire-Breath");
    Select();
    for (int tile : {17, 10, 25, 31, 3, 45})
    {
        SCOPED_TRACE(tile);
        myWorld.MoveMouse(Centre(tile));
        myWorld.Frame();
        myWorld.Frame();
        EXPECT_TRUE(myWorld.AimTexts().empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Doors

TEST_F(AbilityUseTest, AKickFromBesideTheDoorPaysAtOnceAndDestroysItOnTheExecuteFrame)
{
    Build(CORRIDOR, OUTER, "Kick");
    DoorObject* door = myWorld.AddDoor(DOOR_TILE, true);
    Select();
    myWorld.MoveMouse(Centre(DOOR_TILE));
    myWorld.Frame();
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(DOOR_TILE));
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 6.0f);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Destroyed door"}));
    EXPECT_FALSE(door->myIsDestroyed) << "only on the execute frame";
    FramesWhile(STATE_USING_ABILITY);
    EXPECT_TRUE(door->myIsDestroyed);
    EXPECT_EQ(myWorld.Recorded(DOOR_INTERACTION).size(), 1u);
    EXPECT_FALSE(myWorld.Recorded(UPDATE_FOG_OF_WAR).empty());
    EXPECT_EQ(EffectTiles(), (std::vector<int>{DOOR_TILE}));
    EXPECT_NE(myUser->myState, STATE_AIMING_ABILITY) << "a kick ends the aim";
}

TEST_F(AbilityUseTest, DoorAbilitiesRefuseWithTheirTextsAndCostNothing)
{
    struct Case
    {
        const char* myKind;
        bool myLocked;
        bool myDestroyed;
        float myPoints;
        bool myOnTheDoor;
        const char* myText;
    };
    const Case cases[] = {
        {"Kick", false, true, 10.0f, true, "Door already destroyed"},
        {"Lock-Pick", false, false, 10.0f, true, "Door already unlocked"},
        {"Kick", true, false, 3.0f, true, "Not enough AP"},
        {"Lock-Pick", true, false, 2.0f, true, "Not enough AP"},
        {"Kick", true, false, 10.0f, false, "That is not a door"},
        {"Lock-Pick", true, false, 10.0f, false, "Out of range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.myKind) + ": " + c.myText);
        myWorld.myDoors.clear();
        Build(CORRIDOR, OUTER, c.myKind);
        DoorObject* door = myWorld.AddDoor(DOOR_TILE, c.myLocked);
        door->myIsDestroyed = c.myDestroyed;
        myUser->myActionPoints = c.myPoints;
        Select();
        UseAt(c.myOnTheDoor ? Centre(DOOR_TILE) : Centre(CORRIDOR_START));
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.myText}));
        EXPECT_FLOAT_EQ(myUser->myActionPoints, c.myPoints);
        EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION).empty());
        EXPECT_EQ(door->myIsLocked, c.myLocked);
        EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY);
    }
}

TEST_F(AbilityUseTest, ALockPickFromAfarWalksToTheDoorFirstAndPicksItWithTheNextClick)
{
    Build(CORRIDOR, CORRIDOR_START, "Lock-Pick");
    DoorObject* door = myWorld.AddDoor(DOOR_TILE, true);
    Select();
    UseAt(Centre(DOOR_TILE));
    EXPECT_EQ(myUser->myTileIndex, OUTER) << "the first click walks it to the door's side";
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 8.0f) << "two steps, the pick itself not yet";
    EXPECT_TRUE(door->myIsLocked);
    EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY);
    EXPECT_TRUE(Texts().empty());

    UseAt(Centre(DOOR_TILE));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Unlocked door"}));
    EXPECT_FALSE(door->myIsLocked);
    EXPECT_FALSE(door->myIsDestroyed);
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 5.0f);
}

TEST_F(AbilityUseTest, AFootAtADoorPlaysItsAnimationAndLeavesTheDoorAsItWas)
{
    Build(CORRIDOR, OUTER, "Foot-Door");
    DoorObject* door = myWorld.AddDoor(DOOR_TILE, true);
    Select();
    UseAt(Centre(DOOR_TILE));
    EXPECT_TRUE(door->myIsLocked);
    EXPECT_FALSE(door->myIsDestroyed);
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION).empty());
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 10.0f);
    EXPECT_EQ(myUser->myState, STATE_AIMING_ABILITY);
}

// ---------------------------------------------------------------------------------------------
// Traps

TEST_F(AbilityUseTest, TrapsGoOnlyOnFreeTilesAroundTheUserForAMoonshineAndNoPoints)
{
    Build(YARD, MIDDLE, "Trap", {13});
    AddEnemy(7);
    myWorld.myRecorder.myMessages.clear();
    Select();
    // The 3 x 3 block around the user without its own tile, the friend's and the enemy's.
    std::set<int> shown;
    for (const Message& message : myWorld.Recorded(HIGHLIGHT_DATA))
    {
        Tile* tile = nullptr;
        for (int n = 0; message.TryGet("TILE" + std::to_string(n), tile); ++n)
        {
            shown.insert(tile->myIndex);
        }
    }
    EXPECT_EQ(shown, (std::set<int>{6, 8, 11, 16, 17, 18}));

    UseAt(Centre(7)); // the enemy's tile: refused silently
    EXPECT_EQ(myUser->myMoonshineCounter, 2);
    EXPECT_TRUE(myWorld.Recorded(PLACE_TRAP).empty());

    Select();
    UseAt(Centre(18));
    EXPECT_EQ(myUser->myMoonshineCounter, 1);
    EXPECT_FLOAT_EQ(myUser->myActionPoints, 10.0f);
    ASSERT_EQ(Inventory().myTraps.Count(), 1);
    EXPECT_TRUE(Map().GetTile(18)->myHasTrap);
    EXPECT_EQ(Inventory().myTrapSoundPath, "Data\\Sounds\\objects\\trap_snap.wav");
    EXPECT_NE(myUser->myState, STATE_AIMING_ABILITY) << "one trap a selection";

    myUser->myMoonshineCounter = 0;
    Select();
    UseAt(Centre(16));
    EXPECT_EQ(Inventory().myTraps.Count(), 1) << "no moonshine, no trap";
}
} // namespace
