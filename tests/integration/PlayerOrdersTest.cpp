// The player's orders in a scene assembled from small fixture maps, with real frames on the
// recording engine and clicks delivered as the input handler posts them: planning, confirming,
// replanning and walking a path (one action point a step), the "Not enough AP" and "I can't go
// there." texts, doors and clickable areas near and far, shots at enemies in and out of sight,
// the right-click cancel, the per-frame messages and cursor requests.
#include "SquadWorld.h"

#include "CharacterState.h"
#include "messaging/MessageType.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/HitboxObject.h"
#include "objects/Object.h"
#include "players/SceneCharacterHandler.h"
#include "random/Random.h"
#include "state/SceneHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace scenetest;

// Six columns by four rows of open floor. Tiles are numbered row by row, so 0 to 5 are the top
// row, 6 is row 1, column 0, and 23 is the last corner. The tests name tiles by these numbers.
const std::vector<std::string> YARD = {"......", "......", "......", "......"};

// A test calls Build first, gives orders through Click, MoveMouse and Frame of the world, then
// compares the character's fields and the recorded messages with what the order should cause.
// Messages pile up until the recorder is cleared, so a test that counts them clears before the
// step it looks at.
class PlayerOrdersTest : public ::testing::Test
{
protected:
    // Seeded before any scene is built, so whatever draws from Random gets the same numbers in
    // each run.
    PlayerOrdersTest() { Random::Seed(7); }

    // The scene is put together in a fixed order: map, character with its costs and sounds, Setup,
    // recording, one settling frame. SceneOf, Map and myPlayer are usable only after it. The
    // default of 10 points is the start of most sums below, such as 10 - 2 = 8 for a door.
    Scene& Build(const std::vector<std::string>& aRows, int aPlayerTile, float aActionPoints = 10.0f)
    {
        Scene& scene = myWorld.Build(aRows);
        myPlayer = myWorld.AddPlayer(aPlayerTile);
        myPlayer->myActionPoints = aActionPoints;
        // The costs and sound names are plain test values that later checks depend on: the door
        // test expects 2 points to go, and the shot test looks for the group "hits".
        myPlayer->myOpenDoorCost = 2.0f;
        myPlayer->myFootstepSoundGroup = "steps";
        myPlayer->myAttackSoundGroup = "hits";
        myPlayer->myFiringSound = "Data\\Sounds\\shot.wav";
        scene.Setup();
        // A type that a test reads back has to be in this list. If it were left out, a check that
        // nothing was posted would pass without proving anything.
        myWorld.Record({ADD_GUI_COMPONENT, DOOR_INTERACTION, UPDATE_FOG_OF_WAR, PLAYER_CHARACTER_MOVED,
                        PLAY_SOUND_GROUP, PLAY_SOUND, SCRIPTED_EVENT, CURSOR_STATE_CHANGE, CURSOR_SPRITE,
                        MOONSHINE_COUNTER, CHARACTER_AIMING, CURRENT_ACTION_POINTS, CURRENT_HEALTH_POINTS,
                        LOCK_PORTRAIT, UNLOCK_PORTRAIT, HIGHLIGHT_DATA});
        // The first frame posts its own messages. They are run off and cleared here, so a check
        // such as "exactly one text" counts only what the test's own clicks cause.
        myWorld.Frame();
        myWorld.myRecorder.myMessages.clear();
        return scene;
    }

    Scene& SceneOf() { return *myWorld.myScene; }
    TileMap& Map() { return myWorld.myScene->myTileMap; }

    // The middle of a tile: with the camera at the origin, screen and world points are the same.
    Vector2<float> Centre(int aTile) { return Map().GetTilePosition(aTile) + Vector2<float>(64.0f, 32.0f); }

    // Frames until the character stands still again (or a limit that a walk never needs).
    int WalkToTheEnd()
    {
        // Counts frames up to the limit, so a walk that never ends stops the loop instead of
        // hanging the run. The limit itself raises no failure; the caller's check of the state or
        // tile afterwards does.
        int frames = 0;
        while (myPlayer->myState == STATE_WALKING && frames < 2000)
        {
            myWorld.Frame();
            ++frames;
        }
        return frames;
    }

    // The floating texts of the frame so far: their text and where they start.
    struct Text
    {
        std::string myText;
        Vector2<float> myPosition;
    };
    // Keeps only the GUI components that carry a "text-output", in the order they were recorded
    // since the last clear. A text without a "base-position" is still listed, with its position
    // left as constructed.
    std::vector<Text> Texts()
    {
        std::vector<Text> texts;
        for (const Message& message : myWorld.Recorded(ADD_GUI_COMPONENT))
        {
            Text text;
            if (message.TryGet("text-output", text.myText))
            {
                message.TryGet("base-position", text.myPosition);
                texts.push_back(text);
            }
        }
        return texts;
    }

    // Messages without an int under aKey are skipped and the rest keep their order, so comparing
    // the result with a whole vector checks the values, their number and their sequence at once.
    std::vector<int> Ints(int aType, const char* aKey)
    {
        std::vector<int> values;
        for (const Message& message : myWorld.Recorded(aType))
        {
            int value = 0;
            if (message.TryGet(aKey, value))
            {
                values.push_back(value);
            }
        }
        return values;
    }

    // The area covers tile 3 whatever the way-point is, so the tests use it by clicking Centre(3).
    // aWaypoint is the tile the character has to stand on, which lets a test choose between an
    // area within reach and one that must be walked to first.
    HitboxObject* AddArea(int aWaypoint, int aUsesLeft, float aCost)
    {
        HitboxObject* area = new HitboxObject(myWorld.myContext.get());
        const Vector2<float> position = Map().GetTilePosition(3);
        area->SetPosition(position.x, position.y, 0.0f);
        area->myWidth = 128.0f;
        area->myHeight = 64.0f;
        area->myWaypoint = aWaypoint;
        area->myUsesLeft = aUsesLeft;
        area->myApCost = aCost;
        area->myClickEventId = "lever";
        area->myClickAction = "pull";
        SceneOf().mySceneHandler.myHitboxObjects.Add(area);
        return area;
    }

    // Hitbox and health are set here so that the tests can work with fixed numbers: a point 64, 40
    // from the enemy's position hits it, and 25 damage leaves 75 of 100.
    Character* AddEnemy(int aTile)
    {
        Character* enemy = myWorld.AddEnemy(aTile);
        enemy->myHasHitbox = true;
        enemy->myHitboxSize = Vector2<float>(96.0f, 142.0f);
        enemy->myHealth = 100.0f;
        enemy->myMaxHealth = 100.0f;
        return enemy;
    }

    // Raises the weapon and aims at aPoint until the aim scan has run on it.
    void AimAt(const Vector2<float>& aPoint)
    {
        // The mouse goes to the point before the weapon is raised, so the aim is already on it
        // when the character reaches the aiming state.
        myWorld.MoveMouse(aPoint);
        ASSERT_TRUE(SceneOf().mySceneCharacterHandler.RequestSelectedState(STATE_RAISING_WEAPON));
        // The frames carry the character from raising to aiming and let the scan fill in sight and
        // hit chance. An ASSERT that fails in this helper leaves only the helper; the calling test
        // runs on.
        for (int i = 0; i < 3; ++i)
        {
            myWorld.Frame();
        }
        ASSERT_EQ(myPlayer->myState, STATE_AIMING);
        // Drops what raising the weapon posted, so the test afterwards sees only the messages of
        // its own click or frame.
        myWorld.myRecorder.myMessages.clear();
    }

    scenetest::SquadWorld myWorld;
    // Null until Build has added the character.
    PlayerControlledCharacter* myPlayer = nullptr;
};

TEST_F(PlayerOrdersTest, AClickPlansThePathAClickOnItsGoalWalksItPayingOnePointAStep)
{
    Build(YARD, 0);
    myWorld.Click(Centre(3));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // The path holds the goal first and leaves out the tile the character stands on: from 0 to 3
    // it is the three steps 1, 2 and 3, with tile 3 at index 0.
    ASSERT_EQ(myPlayer->myPath.Count(), 3);
    EXPECT_EQ(myPlayer->myPath[0].myTileIndex, 3);
    EXPECT_FLOAT_EQ(myPlayer->myPathCost, 3.0f);
    EXPECT_EQ(myPlayer->myPathMarkers.Count(), 3);
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 10.0f) << "planning costs nothing";
    EXPECT_TRUE(Texts().empty());

    myWorld.Click(Centre(3));
    ASSERT_EQ(myPlayer->myState, STATE_WALKING);
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 9.0f) << "the first step is paid as the walk starts";
    // The tile left behind is free as soon as the walk starts, not when it ends.
    EXPECT_EQ(Map().GetTileType(0), TILE_WALKABLE);

    const Vector2<float> start = myPlayer->GetPosition();
    myWorld.Frame();
    EXPECT_GT(myPlayer->GetPosition().x, start.x) << "it moves from the first frame on";
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND_GROUP).size(), 1u) << "a footstep in the first frame";
    WalkToTheEnd();

    EXPECT_EQ(myPlayer->myState, STATE_IDLE);
    EXPECT_EQ(myPlayer->myTileIndex, 3);
    // An exact comparison: the walk has to end on the tile's own position, not merely near it.
    EXPECT_EQ(myPlayer->GetPosition(), Map().GetTilePosition(3));
    // 10 points less one for each of three steps. The first went at the start of the walk, the
    // other two on the way.
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 7.0f);
    EXPECT_EQ(Map().GetTileType(3), TILE_PLAYER_CHARACTER);
    EXPECT_EQ(myPlayer->myPathMarkers.Count(), 0);
    // One message for each tile entered, in walking order and without the starting tile.
    EXPECT_EQ(Ints(PLAYER_CHARACTER_MOVED, "tile-index"), (std::vector<int>{1, 2, 3}));
    EXPECT_GE(myWorld.Recorded(UPDATE_FOG_OF_WAR).size(), 3u);
}

TEST_F(PlayerOrdersTest, AClickElsewhereReplansAndAPathTooLongIsCutWithNotEnoughAp)
{
    Build(YARD, 0, 1.5f);
    myWorld.Click(Centre(2));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    ASSERT_EQ(myPlayer->myPath.Count(), 1) << "1.5 points keep one of two straight steps";
    EXPECT_FLOAT_EQ(myPlayer->myPathCost, 1.0f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "Not enough AP");
    // The text starts at a fixed offset from the clicked point, not from the tile where the
    // shortened path ends.
    EXPECT_EQ(Texts()[0].myPosition, Centre(2) + Vector2<float>(-40.0f, -10.0f));

    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(6)); // row 1, column 0: one step, affordable
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    ASSERT_EQ(myPlayer->myPath.Count(), 1);
    EXPECT_EQ(myPlayer->myPath[0].myTileIndex, 6);
    // One marker, not two: the marker of the first plan has to go when the new plan replaces it.
    EXPECT_EQ(myPlayer->myPathMarkers.Count(), 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PlayerOrdersTest, NowhereToGoSaysSoFromIdleAndFromAShownPath)
{
    Build(YARD, 0);
    const struct
    {
        const char* myName;
        Vector2<float> myPoint;
    } cases[] = {{"own tile", Centre(0)}, {"off the map", Vector2<float>(-2000.0f, -2000.0f)}};
    // Both cases need the character idle at the start. The first leaves it idle, which is checked,
    // so the second can follow in the same scene.
    for (const auto& each : cases)
    {
        myWorld.myRecorder.myMessages.clear();
        myWorld.Click(each.myPoint);
        EXPECT_EQ(myPlayer->myState, STATE_IDLE) << each.myName;
        ASSERT_EQ(Texts().size(), 1u) << each.myName;
        EXPECT_EQ(Texts()[0].myText, "I can't go there.") << each.myName;
        EXPECT_EQ(Texts()[0].myPosition, each.myPoint + Vector2<float>(-60.0f, -25.0f)) << each.myName;
    }

    // With a path shown, a click on the own tile drops it and says so; one off the map does nothing.
    myWorld.Click(Centre(2));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    myWorld.myRecorder.myMessages.clear();
    // The click off the map comes first because it must leave the path standing; the click on the
    // own tile after it then has a path to drop.
    myWorld.Click(Vector2<float>(-2000.0f, -2000.0f));
    EXPECT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    EXPECT_TRUE(Texts().empty());
    myWorld.Click(Centre(0));
    EXPECT_EQ(myPlayer->myState, STATE_IDLE);
    EXPECT_EQ(myPlayer->myPath.Count(), 0);
    EXPECT_EQ(myPlayer->myPathMarkers.Count(), 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "I can't go there.");
}

TEST_F(PlayerOrdersTest, ADoorIsOpenedFromItsWayPointForItsCostAndALockedOneSaysSo)
{
    Build(CORRIDOR, OUTER);
    DoorObject* door = myWorld.AddDoor(DOOR_TILE, false);
    myWorld.Click(Centre(DOOR_TILE));
    EXPECT_EQ(myPlayer->myState, STATE_IDLE);
    // 10 points less the door's 2. OUTER is a tile the door can be opened from, so no path is
    // planned in between.
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 8.0f);
    // All recorded types in the order they were posted, which is needed to compare the place of
    // the door's message with that of the fog's.
    const std::vector<int> types = myWorld.myRecorder.Types();
    ASSERT_EQ(myWorld.Recorded(DOOR_INTERACTION).size(), 1u);
    int id = -1;
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION)[0].TryGet("doorID", id));
    EXPECT_EQ(id, 41);
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION)[0].myData.HasKey("scene"));
    EXPECT_FALSE(myWorld.Recorded(DOOR_INTERACTION)[0].myData.HasKey("lockpicked"));
    // The search for the fog update begins at the door's message, so an update posted earlier does
    // not satisfy the check.
    const auto doorAt = std::find(types.begin(), types.end(), DOOR_INTERACTION);
    EXPECT_NE(std::find(doorAt, types.end(), UPDATE_FOG_OF_WAR), types.end()) << "the fog after the door";
    EXPECT_TRUE(door->myIsOpen);

    // Locked: the text, no cost, the door stays as it is.
    door->myIsLocked = true;
    // 8 points are left for a door that costs 2, so the refusal that follows can only come from
    // the lock.
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(DOOR_TILE));
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 8.0f);
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION).empty());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "The door is locked");
    EXPECT_EQ(Texts()[0].myPosition, Centre(DOOR_TILE) + Vector2<float>(-60.0f, 0.0f));

    // Too few points for the door.
    door->myIsLocked = false;
    // One point below the cost of 2. The lock was taken off first, otherwise its text could be the
    // one that answers.
    myPlayer->myActionPoints = 1.0f;
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(DOOR_TILE));
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION).empty());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "Not enough AP");
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 1.0f);
}

TEST_F(PlayerOrdersTest, ADoorFromAfarShowsTheWayThereAndASecondClickWalksIt)
{
    Build(CORRIDOR, CORRIDOR_START, 1.5f);
    DoorObject* door = myWorld.AddDoor(DOOR_TILE, false);
    myWorld.Click(Centre(DOOR_TILE));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // With 1.5 points only one whole step can be paid. For a door the cut is silent, while a click
    // on bare floor that gets cut says "Not enough AP".
    ASSERT_EQ(myPlayer->myPath.Count(), 1) << "cut to what 1.5 points pay, without a text";
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION).empty());
    // The goal tile is plain white here; the way to a clickable area gives its goal 0x32FFFFFF
    // instead.
    EXPECT_EQ(Map().GetTile(myPlayer->myPath[0].myTileIndex)->myColour, 0xFFFFFFFFu);

    // The goal of this plan is not a way-point of the door, so a click on the door plans again.
    myWorld.Click(Centre(DOOR_TILE));
    EXPECT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // A click on the goal of the shortened path confirms it, just as on open floor.
    myWorld.Click(Centre(myPlayer->myPath[0].myTileIndex));
    EXPECT_EQ(myPlayer->myState, STATE_WALKING);
    WalkToTheEnd();
    // One step is all that was planned, so the walk ends one tile on and the door is still shut.
    EXPECT_EQ(myPlayer->myTileIndex, CORRIDOR_START + 1);
    EXPECT_FALSE(door->myIsOpen);
}

TEST_F(PlayerOrdersTest, ADoorOutOfReachOfEvenTheFirstStepIsNeitherOpenedNorApproached)
{
    Build(CORRIDOR, CORRIDOR_START, 0.5f);
    DoorObject* door = myWorld.AddDoor(DOOR_TILE, false);
    // With a free door, 0.5 points would be enough to open it. What stops the order is the walk,
    // where a step costs a whole point.
    myPlayer->myOpenDoorCost = 0.0f;
    myWorld.Click(Centre(DOOR_TILE));
    EXPECT_FALSE(door->myIsOpen);
    EXPECT_TRUE(myWorld.Recorded(DOOR_INTERACTION).empty());
    EXPECT_EQ(myPlayer->myState, STATE_IDLE);
    // A path cut down to no steps must leave the character idle with nothing drawn, not in the
    // path-shown state with an empty path. Here the text does appear, unlike when at least one
    // step can be paid.
    EXPECT_EQ(myPlayer->myPath.Count(), 0);
    EXPECT_EQ(myPlayer->myPathMarkers.Count(), 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "Not enough AP");
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 0.5f);
}

TEST_F(PlayerOrdersTest, AClickableAreaIsUsedFromItsWayPointUntilItsUsesRunOut)
{
    Build(YARD, 2);
    // The character already stands on the area's way-point, tile 2, so a click uses the area at
    // once. It has one use at 3 points: 10 becomes 7 and the uses go to 0.
    HitboxObject* area = AddArea(2, 1, 3.0f);
    myWorld.Click(Centre(3));
    std::vector<Message> events = myWorld.Recorded(SCRIPTED_EVENT);
    ASSERT_EQ(events.size(), 1u);
    std::string id;
    EXPECT_TRUE(events[0].TryGet("event-id", id));
    EXPECT_EQ(id, "lever");
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 7.0f);
    EXPECT_EQ(area->myUsesLeft, 0);

    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(3));
    // A spent area raises no event and takes no points; the text is the only answer.
    EXPECT_TRUE(myWorld.Recorded(SCRIPTED_EVENT).empty());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "I can't use that anymore");
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 7.0f);

    area->myUsesLeft = HitboxObject::UNLIMITED_USES;
    // 2 points against a cost of 3. The uses are made unlimited first, so the text can only be
    // about points.
    myPlayer->myActionPoints = 2.0f;
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(3));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "Not enough AP");
    myPlayer->myActionPoints = 9.0f;
    // Three uses at 3 points each take the 9 points exactly to 0, which shows that each click went
    // through.
    for (int use = 0; use < 3; ++use)
    {
        myWorld.Click(Centre(3));
    }
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 0.0f) << "unlimited uses never run out";
}

TEST_F(PlayerOrdersTest, AClickableAreaFromAfarShowsTheWayWithItsGoalFaint)
{
    Build(YARD, 0);
    AddArea(2, 1, 1.0f);
    myWorld.Click(Centre(3));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // The click was on tile 3, but the plan leads to the way-point, tile 2.
    EXPECT_EQ(myPlayer->myPath[0].myTileIndex, 2);
    EXPECT_EQ(Map().GetTile(2)->myColour, 0x32FFFFFFu);
    EXPECT_TRUE(myWorld.Recorded(SCRIPTED_EVENT).empty());

    // Again on the area: the walk to its way-point starts.
    myWorld.Click(Centre(3));
    // The second click is on the area, not on the goal tile. It counts as confirming because the
    // plan already ends on the area's way-point; the shortened path to a door above does not, and
    // there the same click only plans again.
    EXPECT_EQ(myPlayer->myState, STATE_WALKING);
}

TEST_F(PlayerOrdersTest, AShotAtAnEnemyInSightHitsPaysAndFlashes)
{
    Build(YARD, 0);
    Character* enemy = AddEnemy(2);
    myPlayer->myAttackDamage = 25.0f;
    myPlayer->myAttackCost = 4.0f;
    // Registers for direction 2 where the flash appears relative to the character, which animation
    // it plays and its z-value. The checks on the flash below expect these values back.
    myPlayer->SetDirectionData(2, Vector2<float>(10.0f, 5.0f), "Data\\Animations\\OnScreenSelect\\select",
                               -7);
    const Vector2<float> onEnemy = enemy->GetPosition() + Vector2<float>(64.0f, 40.0f);
    AimAt(onEnemy);
    EXPECT_TRUE(myPlayer->myHasLineOfSight);
    EXPECT_FLOAT_EQ(myPlayer->myHitChance, 100.0f);

    // Set by hand just before the click, so that the shot uses the data registered for direction
    // 2.
    myPlayer->myAnimations->myCurrentDirection = 2;
    myWorld.Click(onEnemy);
    // 100 health less 25 damage; the character pays 4 of its 10 points.
    EXPECT_FLOAT_EQ(enemy->myHealth, 75.0f);
    EXPECT_EQ(enemy->myTint, 0xFFFF0101u);
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 6.0f);
    EXPECT_EQ(myPlayer->myState, STATE_FIRING);
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND).size(), 1u);
    bool hasGroup = false;
    // Other sound groups may be among the recorded ones, so the test looks for "hits" and does not
    // count.
    for (const Message& sound : myWorld.Recorded(PLAY_SOUND_GROUP))
    {
        std::string group;
        sound.TryGet("Group", group);
        hasGroup = hasGroup || group == "hits";
    }
    EXPECT_TRUE(hasGroup);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0].myText, "-25") << "the damage floats up over the enemy";

    // Scripted events are filtered by the animation's path, so exactly one flash is required
    // without ruling out other events.
    std::vector<Message> flashes;
    for (const Message& event : myWorld.Recorded(SCRIPTED_EVENT))
    {
        std::string path;
        if (event.TryGet("animation-path", path) && path == "Data\\Animations\\OnScreenSelect\\select")
        {
            flashes.push_back(event);
        }
    }
    ASSERT_EQ(flashes.size(), 1u);
    Vector2<float> position;
    EXPECT_TRUE(flashes[0].TryGet("position", position));
    EXPECT_EQ(position, myPlayer->GetPosition() + Vector2<float>(10.0f, 5.0f));
    int z = 0;
    EXPECT_TRUE(flashes[0].TryGet("z-value", z));
    EXPECT_EQ(z, -7);

    // The fire animation (none here) ends, and the character aims again.
    myWorld.Frame();
    EXPECT_EQ(myPlayer->myState, STATE_AIMING);
}

TEST_F(PlayerOrdersTest, AMissShowsMissBesideTheTargetAndStillCosts)
{
    Build(YARD, 0);
    // Tile 23 is the corner opposite to the player's tile 0, the farthest place in the yard.
    Character* enemy = AddEnemy(23);
    myPlayer->myAccuracyDecrease = 100.0f; // nothing hits beyond three tiles
    myPlayer->myAttackCost = 4.0f;
    const Vector2<float> onEnemy = enemy->GetPosition() + Vector2<float>(64.0f, 40.0f);
    AimAt(onEnemy);
    // Sight and a chance of 0 are both asserted first. Without sight the shot would be refused and
    // cost nothing, and with a chance above 0 the result would depend on the random draw.
    ASSERT_TRUE(myPlayer->myHasLineOfSight);
    ASSERT_FLOAT_EQ(myPlayer->myHitChance, 0.0f);
    myWorld.Click(onEnemy);
    EXPECT_FLOAT_EQ(enemy->myHealth, 100.0f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "MISS");
    // The text is placed from the enemy's position, not from the point clicked.
    EXPECT_EQ(Texts()[0].myPosition, enemy->GetPosition() + Vector2<float>(40.0f, 0.0f));
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 6.0f);
    EXPECT_EQ(myPlayer->myState, STATE_FIRING);
}

// The hit chance is drawn only while the aim rests on something alive that a shot can take: not
// over bare ground, a corpse or the wreck of a broken barrel, which all stay where they fell.
TEST_F(PlayerOrdersTest, TheHitChanceShowsOnlyOverALiveTarget)
{
    Build(YARD, 0);
    Character* enemy = AddEnemy(2);
    ObjectType barrelType;
    barrelType.myName = "barrel";
    barrelType.myHealth = 10.0f;
    barrelType.myTileSize = Vector2<int>(1, 1);
    barrelType.myHitboxSize = Vector2<float>(60.0f, 80.0f);
    auto* barrel = new DestroyableObject(myWorld.myContext.get(), barrelType);
    // The barrel stands on tile 7, row 1, column 1. Position, tile index and hitbox are separate
    // fields and are all set by hand here.
    const Vector2<float> barrelPosition = Map().GetTilePosition(7);
    barrel->SetPosition(barrelPosition.x, barrelPosition.y, 0.0f);
    barrel->myTileIndex = 7;
    barrel->myHasHitbox = true;
    barrel->myHitboxSize = Vector2<float>(60.0f, 80.0f);
    SceneOf().mySceneHandler.myDestroyableObjects.Add(barrel);

    const Vector2<float> onEnemy = enemy->GetPosition() + Vector2<float>(64.0f, 40.0f);
    const Vector2<float> onBarrel = barrel->GetPosition() + Vector2<float>(64.0f, 40.0f);
    AimAt(onEnemy);
    ASSERT_TRUE(myPlayer->myHasLineOfSight);
    EXPECT_EQ(myWorld.AimTexts(), (std::vector<std::string>{"100%"}));

    myWorld.MoveMouse(onBarrel);
    myWorld.Frame();
    EXPECT_EQ(myWorld.AimTexts(), (std::vector<std::string>{"100%"})) << "the whole barrel can be shot";

    const struct
    {
        const char* myWhat;
        Vector2<float> myPoint;
    } NOTHING[] = {{"bare ground", Centre(16)}, {"the corpse", onEnemy}, {"the wreck", onBarrel}};
    // Enemy and barrel are only marked as dead and broken and stay in the scene's lists, so the
    // aim still passes over their hitboxes.
    enemy->myIsActive = false;
    enemy->myState = STATE_DEAD;
    barrel->myIsActive = false;
    for (const auto& c : NOTHING)
    {
        myWorld.MoveMouse(c.myPoint);
        myWorld.Frame();
        // Sight is still there at each place, so the missing text has to come from there being no
        // live target.
        EXPECT_TRUE(myPlayer->myHasLineOfSight) << c.myWhat;
        EXPECT_FALSE(myPlayer->myAimsAtTarget) << c.myWhat;
        EXPECT_TRUE(myWorld.AimTexts().empty()) << c.myWhat;
    }
}

TEST_F(PlayerOrdersTest, NoShotWithoutSightNothingUnderTheClickOrTooFewPoints)
{
    // A wall row between the player on row 0 and the enemy on row 2.
    Build({"......", "SSSSSS", "......"}, 0);
    // Tile 14 is row 2, column 2; the wall fills tiles 6 to 11 between it and the player.
    Character* enemy = AddEnemy(14);
    myPlayer->myAttackCost = 4.0f;
    const Vector2<float> onEnemy = enemy->GetPosition() + Vector2<float>(64.0f, 40.0f);
    AimAt(onEnemy);
    ASSERT_FALSE(myPlayer->myHasLineOfSight);
    myWorld.Click(onEnemy);
    EXPECT_FLOAT_EQ(enemy->myHealth, 100.0f);
    // A shot without sight is refused silently: no cost, no sound, no text, and the weapon stays
    // up.
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 10.0f);
    EXPECT_EQ(myPlayer->myState, STATE_AIMING);
    EXPECT_TRUE(myWorld.Recorded(PLAY_SOUND).empty());
    EXPECT_TRUE(Texts().empty());

    // Nothing under the click: nothing happens, also in sight.
    myWorld.MoveMouse(Centre(2));
    // The aim scan needs a frame on the new point before the click, or the shot would be judged by
    // the earlier aim.
    myWorld.Frame();
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(2));
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 10.0f);
    EXPECT_EQ(myPlayer->myState, STATE_AIMING);
    EXPECT_TRUE(myWorld.Recorded(PLAY_SOUND).empty());

    // Too few points: the text, nothing else.
    myPlayer->myActionPoints = 3.0f;
    myWorld.Click(onEnemy);
    // The recorder was last cleared before the click on bare ground, so the single text also shows
    // that that click gave none.
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].myText, "Not enough AP");
    EXPECT_EQ(Texts()[0].myPosition, onEnemy + Vector2<float>(-40.0f, -10.0f));
    EXPECT_EQ(myPlayer->myState, STATE_AIMING);
}

TEST_F(PlayerOrdersTest, ExactlyTheAttackCostShootsAndLeavesZero)
{
    Build(YARD, 0);
    Character* enemy = AddEnemy(1);
    // The boundary case: a cost equal to the points left must still be payable, 10 - 10 = 0.
    myPlayer->myAttackCost = 10.0f;
    myPlayer->myAttackDamage = 5.0f;
    const Vector2<float> onEnemy = enemy->GetPosition() + Vector2<float>(64.0f, 40.0f);
    AimAt(onEnemy);
    myWorld.Click(onEnemy);
    EXPECT_FLOAT_EQ(myPlayer->myActionPoints, 0.0f);
    EXPECT_FLOAT_EQ(enemy->myHealth, 95.0f);
}

TEST_F(PlayerOrdersTest, ARightClickDropsAShownPathOrLeavesTheAimAndDoesNothingElse)
{
    Build(YARD, 0);
    myWorld.Click(Centre(3));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // The same point as the path's goal, where a left click would start the walk.
    myWorld.Click(Centre(3), "RIGHT");
    EXPECT_EQ(myPlayer->myState, STATE_IDLE);
    EXPECT_EQ(myPlayer->myPath.Count(), 0);
    EXPECT_EQ(myPlayer->myPathMarkers.Count(), 0);
    ASSERT_EQ(myWorld.Recorded(CURSOR_SPRITE).size(), 1u);
    std::string cursor;
    EXPECT_TRUE(myWorld.Recorded(CURSOR_SPRITE)[0].TryGet("cursor_sprite", cursor));
    EXPECT_EQ(cursor, "walk");

    // Idle: nothing.
    myWorld.myRecorder.myMessages.clear();
    myWorld.Click(Centre(3), "RIGHT");
    EXPECT_EQ(myPlayer->myState, STATE_IDLE);
    EXPECT_TRUE(myWorld.Recorded(CURSOR_SPRITE).empty());
    EXPECT_TRUE(myWorld.Recorded(CURSOR_STATE_CHANGE).empty());

    // Aiming: it lowers the weapon and the cursor goes back to the pointer.
    AimAt(Centre(3));
    myWorld.Click(Centre(3), "RIGHT");
    EXPECT_EQ(myPlayer->myState, STATE_LOWERING_WEAPON);
    // AimAt cleared the recorder, so this is the whole list of cursor states asked for since then:
    // a single 0.
    EXPECT_EQ(Ints(CURSOR_STATE_CHANGE, "state-change"), (std::vector<int>{0}));
    // There is no lowering animation in this scene, so one frame is enough to get back to idle.
    myWorld.Frame();
    EXPECT_EQ(myPlayer->myState, STATE_IDLE);

    // A middle click never does anything.
    myWorld.Click(Centre(3));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    myWorld.Click(Centre(3), "MIDDLE");
    EXPECT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
}

TEST_F(PlayerOrdersTest, ClicksDuringTheEnemiesTurnGiveNoOrders)
{
    Scene& scene = Build(YARD, 0);
    myWorld.Click(Centre(3));
    ASSERT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // The flag alone is switched off, without running an enemies' turn, so the shown path can only
    // change through the clicks that follow.
    scene.mySceneCharacterHandler.myMayGiveOrders = false;
    myWorld.Click(Centre(3));
    EXPECT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    myWorld.Click(Centre(3), "RIGHT");
    EXPECT_EQ(myPlayer->myState, STATE_PATH_SHOWN);
    // All three steps are still there: the left click did not walk the path and the right click
    // did not drop it.
    EXPECT_EQ(myPlayer->myPath.Count(), 3);
}

TEST_F(PlayerOrdersTest, EveryFrameTellsTheHudAndAsksForTheCursorsOfTheState)
{
    Build(YARD, 0);
    myPlayer->myMoonshineCounter = 2;
    myWorld.Frame();
    EXPECT_EQ(Ints(MOONSHINE_COUNTER, "moonshine_counter"), (std::vector<int>{2}));
    ASSERT_EQ(myWorld.Recorded(CURRENT_ACTION_POINTS).size(), 1u);
    float points = 0.0f;
    EXPECT_TRUE(myWorld.Recorded(CURRENT_ACTION_POINTS)[0].TryGet("current-ap-points", points));
    EXPECT_FLOAT_EQ(points, 10.0f);
    EXPECT_EQ(Ints(CURRENT_HEALTH_POINTS, "character-index"), (std::vector<int>{0}));
    EXPECT_EQ(Ints(UNLOCK_PORTRAIT, "Index"), (std::vector<int>{0})) << "idle: the portraits take clicks";
    EXPECT_TRUE(myWorld.Recorded(CHARACTER_AIMING).empty());

    // A shown path: cursor 1 only while the mouse is on its goal.
    myWorld.Click(Centre(3));
    myWorld.MoveMouse(Centre(2));
    // Cleared after the mouse has moved, so the check sees the requests of exactly one frame with
    // the mouse at rest.
    myWorld.myRecorder.myMessages.clear();
    myWorld.Frame();
    EXPECT_TRUE(Ints(CURSOR_STATE_CHANGE, "state-change").empty());
    myWorld.MoveMouse(Centre(3));
    myWorld.myRecorder.myMessages.clear();
    myWorld.Frame();
    EXPECT_EQ(Ints(CURSOR_STATE_CHANGE, "state-change"), (std::vector<int>{1}));

    // Aiming: the aiming position in the world and the crosshair, 4 over an enemy.
    myWorld.Click(Centre(3), "RIGHT");
    // The enemy stands on tile 2 while the aim starts on tile 3, which gives the cursor for open
    // ground first and the one for a target after the move.
    Character* enemy = AddEnemy(2);
    AimAt(Centre(3));
    myWorld.Frame();
    ASSERT_EQ(myWorld.Recorded(CHARACTER_AIMING).size(), 1u);
    Vector2<float> aimed;
    EXPECT_TRUE(myWorld.Recorded(CHARACTER_AIMING)[0].TryGet("character-aiming-pos", aimed));
    // The message carries a world position. It equals the mouse's point here only because the
    // camera is at the origin.
    EXPECT_EQ(aimed, Centre(3));
    EXPECT_EQ(Ints(CURSOR_STATE_CHANGE, "state-change"), (std::vector<int>{3}));
    myWorld.MoveMouse(enemy->GetPosition() + Vector2<float>(64.0f, 40.0f));
    myWorld.Frame(); // the scene handler sees the enemy under the mouse
    // The frame before may still ask for the cursor of open ground, so its requests are dropped
    // and only the next frame's are compared.
    myWorld.myRecorder.myMessages.clear();
    myWorld.Frame();
    EXPECT_EQ(Ints(CURSOR_STATE_CHANGE, "state-change"), (std::vector<int>{4}));
}
} // namespace
