// The character's data at construction, its state machine (every request from every state), the
// per-frame update by state (the random first facing, the one-shot animations that end a state,
// the aim scan over the scene's targets, the tile a dead character gives back) and what Render
// queues.
#include "CharacterWorld.h"

#include "AnimationKind.h"
#include "Character.h"
#include "CharacterState.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "core/Functor.h"
#include "enemies/SmallTentacles.h"
#include "map/TileType.h"
#include "objects/DestroyableObject.h"
#include "objects/ObjectType.h"
#include "random/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace charactertest;

namespace
{
// Sees what its script says.
class ScriptedSightCharacter : public Character
{
public:
    explicit ScriptedSightCharacter(GameContext* aContext) : Character(aContext) {}

    // An empty script falls through to the real test against the map.
    bool HasLineOfSight(const Vector2<float>& aPoint, TileMap& aTileMap) override
    {
        return mySight ? mySight(aPoint) : Character::HasLineOfSight(aPoint, aTileMap);
    }

    // Asked with the point aimed at, so a script can let one target be seen and hide another.
    std::function<bool(const Vector2<float>&)> mySight;
};

// Counts its deletions, so that the character's ownership of its functors shows.
class CountingFunctor : public Functor
{
public:
    // Keeps a reference to the counter, which therefore has to outlive the functor.
    explicit CountingFunctor(int& aDeleted) : myDeleted(aDeleted) {}
    ~CountingFunctor() override { ++myDeleted; }
    bool Execute(int /*aValue*/) override { return true; }

    int& myDeleted;
};

// Holds a world and an open map of 8 by 4 tiles, on which MakeCharacter places units and Update
// runs one frame. Tests mostly set a state by hand, update once and read the fields back.
class CharacterState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed seed makes each run draw the same numbers.
        Random::Seed(1234);
        myMap = myWorld.LoadAscii({"........", "........", "........", "........"});
    }

    // A character on tile (aCol, aRow) with a container of aFrames frames per animation, already
    // past its first update's random facing.
    std::unique_ptr<ScriptedSightCharacter> MakeCharacter(int aCol, int aRow, int aFrames = 3)
    {
        auto character = std::make_unique<ScriptedSightCharacter>(myWorld.myContext.get());
        character->SetAnimations(myWorld.MakeContainer(aFrames));
        // Tiles are numbered row by row, eight to a row: column 2 of row 1 is tile 2 + 1 x 8 = 10.
        character->myTileIndex = aCol + aRow * myMap->GetWidth();
        character->myPosition = myMap->GetTilePosition(character->myTileIndex);
        character->myPickRandomFacing = false;
        character->myHealth = 100.0f;
        character->myMaxHealth = 100.0f;
        // Clears the whole map, so a test that wants fog has to lay it after making its
        // characters.
        myMap->ClearFogAllTiles();
        return character;
    }

    // With the default time of 0 a test sees what the state itself does, without an animation
    // step.
    bool Update(Character& aCharacter, float aDeltaTime = 0.0f,
                const Vector2<float>& aMouse = Vector2<float>(0.0f, 0.0f))
    {
        return aCharacter.Update(aDeltaTime, *myWorld.myHandler, *myMap, aMouse);
    }

    // Needs an animation in the current slot. The container a character is built with has none
    // there, so this must not be used on a bare character.
    static Animation& Current(Character& aCharacter)
    {
        return *aCharacter.myAnimations->GetCurrentAnimation();
    }

    CharacterWorld myWorld;
    std::unique_ptr<TileMap> myMap;
};

TEST_F(CharacterState, StartsWithTheDefaultsOfAFreshUnit)
{
    Character character(myWorld.myContext.get());
    EXPECT_EQ(character.myState, STATE_IDLE);
    EXPECT_EQ(character.mySpeed, 400.0f);
    EXPECT_EQ(character.myGuaranteedHitRange, 3.0f);
    EXPECT_EQ(character.myCentreOffset, Vector2<float>(64.0f, 32.0f));
    EXPECT_EQ(character.myActionPoints, 0.0f);
    EXPECT_EQ(character.myHitChance, 0.0f);
    EXPECT_EQ(character.myName, "Default Character");
    EXPECT_EQ(character.myDamageSoundGroup, "enemy-damage-taken");
    EXPECT_EQ(character.myDeathSoundGroup, "enemy-death");
    EXPECT_TRUE(character.myFireSound.empty());
    EXPECT_TRUE(character.myIsVisible);
    EXPECT_FALSE(character.myHasAggroRange);
    EXPECT_TRUE(character.myDrawsOverlay);
    EXPECT_EQ(character.myTint, 0xFFFFFFFFu);
    // Left on, this makes the first update turn the character at random, which is why
    // MakeCharacter switches it off.
    EXPECT_TRUE(character.myPickRandomFacing);
    EXPECT_TRUE(character.myFlipX);
    EXPECT_TRUE(character.myShowsDeathAnimation);
    // These three are the room set aside, not the number of items held.
    EXPECT_EQ(character.myPath.GetMaxNrOfItems(), 50);
    EXPECT_EQ(character.myAbilityFunctors.GetMaxNrOfItems(), 6);
    EXPECT_EQ(character.myStatusTexts.GetMaxNrOfItems(), 5);
    ASSERT_NE(character.myAnimations, nullptr) << "an empty container of its own";
    EXPECT_EQ(character.myAnimations->myCurrentDirection, 0);
    EXPECT_EQ(character.myAnimations->myCurrentAnimation, KIND_IDLE);
    // The container exists but its slot is empty, so code that plays an animation has to test for
    // null even when it has a container.
    EXPECT_EQ(character.myAnimations->GetCurrentAnimation(), nullptr);
    EXPECT_EQ(character.GetPosition(), Vector2<float>(0.0f, 0.0f));
    EXPECT_TRUE(character.IsActive(0.0f));
    EXPECT_FALSE(character.myHasHitbox);
}

TEST_F(CharacterState, OwnsItsFunctorsAndItsAnimations)
{
    // Declared outside the block, so it can still be read after the character and its functors are
    // gone.
    int deleted = 0;
    {
        Character character(myWorld.myContext.get());
        // The raw pointer is handed over here; nothing in the test deletes it.
        character.myAbilityFunctors.Add(new CountingFunctor(deleted));
        character.myAbilityFunctors.Add(new CountingFunctor(deleted));
        // A loaded container replaces the empty one; both are freed, the first at once, the
        // second with the character (the sanitizer run would report either left behind).
        character.SetAnimations(myWorld.MakeContainer(2));
        character.SetAnimations(myWorld.MakeContainer(3));
        // Three frames identify the second container as the one in use.
        EXPECT_EQ(character.myAnimations->GetCurrentAnimation()->myFrames.Count(), 3);
    }
    // One deletion for each functor: a functor left behind would give less than 2.
    EXPECT_EQ(deleted, 2);
}

// Rows: the state requested. Columns: the state the character is in, 0 to 12. Each character is
// the state afterwards in hex, or x when the request is refused (false, nothing changes): a
// request is answered true only when it is taken and its state set.
struct RequestRow
{
    int myRequested;
    // Thirteen characters, indexed by the current state.
    const char* myOutcomes;
};

// Idle is granted only from state 8, lowering the weapon; aiming only from 0 and 6; aiming an
// ability only from 0, 7 and 9. The rows of one repeated digit are granted from all thirteen
// states. The rows of x throughout are states that cannot be reached by a request, and 13 and -1
// lie outside the range.
const RequestRow REQUEST_TABLE[] = {
    {STATE_IDLE, "xxxxxxxx0xxxx"},
    {STATE_PATH_SHOWN, "xxxxxxxxxxxxx"},
    {STATE_WALKING, "xxxxxxxxxxxxx"},
    {STATE_AIMING, "3xxxxx3xxxxxx"},
    {STATE_AIMING_ABILITY, "4xxxxxx4x4xxx"},
    {STATE_FIRING, "xxxxxxxxxxxxx"},
    {STATE_RAISING_WEAPON, "6666666666666"},
    {STATE_RAISING_FOR_ABILITY, "7777777777777"},
    {STATE_LOWERING_WEAPON, "8888888888888"},
    {STATE_USING_ABILITY, "9999999999999"},
    {STATE_HIT, "aaaaaaaaaaaaa"},
    {STATE_DEAD, "xxxxxxxxxxxxx"},
    {STATE_ATTACKING, "xxxxxxxxxxxxx"},
    {13, "xxxxxxxxxxxxx"},
    {-1, "xxxxxxxxxxxxx"},
};

TEST_F(CharacterState, RequestStateAnswersEveryRequestFromEveryState)
{
    for (const RequestRow& row : REQUEST_TABLE)
    {
        for (int from = 0; from <= 12; ++from)
        {
            // A new character for each of the 15 x 13 pairs, so that no request sees what an
            // earlier one left.
            auto character = MakeCharacter(1, 1);
            character->myState = from;
            // Sight, kind and frame get values that differ from a fresh unit's, so that any change
            // made by the request shows.
            character->myHasLineOfSight = true;
            character->myAnimations->myCurrentAnimation = KIND_FIRE;
            Current(*character).myCurrentFrame = 2;
            const char outcome = row.myOutcomes[from];
            const bool refused = outcome == 'x';
            // The digit is read as hexadecimal: 'a' gives 10, the hit state. A refused request
            // leaves the state it started in.
            const int expected = refused ? from : std::stoi(std::string(1, outcome), nullptr, 16);
            SCOPED_TRACE("request " + std::to_string(row.myRequested) + " in state " + std::to_string(from));

            EXPECT_EQ(character->RequestState(row.myRequested, myMap.get()), !refused);
            EXPECT_EQ(character->myState, expected);
            // The weapon has to leave the aim without its old sight, while every other pair keeps
            // it, granted or not.
            EXPECT_EQ(character->myHasLineOfSight,
                      !(row.myRequested == STATE_IDLE && from == STATE_LOWERING_WEAPON))
                << "only lowering the weapon to idle ends the aim's sight";
            if (row.myRequested == STATE_RAISING_WEAPON)
            {
                EXPECT_EQ(character->myAnimations->myCurrentAnimation, KIND_AIM_TRANSITION);
                EXPECT_EQ(Current(*character).myCurrentFrame, 0) << "the raise starts from its first frame";
            }
            else
            {
                // The other requests set the state and leave the picture to the requester or the
                // next update.
                EXPECT_EQ(character->myAnimations->myCurrentAnimation, KIND_FIRE);
                EXPECT_EQ(Current(*character).myCurrentFrame, 2);
            }
        }
    }
}

TEST_F(CharacterState, TheFirstUpdateTurnsToARandomFacingOnARandomFrameWithTwoDraws)
{
    for (int frames : {5, 0})
    {
        SCOPED_TRACE(std::to_string(frames) + " frames");
        // The same seed is used twice: first to learn the coming draws, then to let the character
        // make them. The order matters: the angle comes first, then the frame.
        Random::Seed(77);
        // An angle in ten-thousandths of a radian, from 0 to 6.2830, just short of a full turn.
        const int angleDraw = Random::Below(62831);
        const int frameDraw = Random::Next();
        const int thirdDraw = Random::Next();

        Random::Seed(77);
        auto character = MakeCharacter(1, 1, frames);
        // MakeCharacter switched this off; here it is the thing under test.
        character->myPickRandomFacing = true;
        Update(*character);
        EXPECT_FALSE(character->myPickRandomFacing);
        EXPECT_NEAR(character->myFacing.Length(), 1.0f, 1e-5f);
        const float angle = static_cast<float>(angleDraw) / 10000.0f;
        EXPECT_NEAR(character->myFacing.x, std::cos(angle), 1e-5f);
        EXPECT_NEAR(character->myFacing.y, std::sin(angle), 1e-5f);
        // An impossible direction to begin with, so a conversion that writes nothing cannot pass
        // by chance.
        int direction = -1;
        GetDirectionFromVector(character->myFacing, direction);
        EXPECT_EQ(character->myAnimations->myCurrentDirection, direction);
        if (frames > 0)
        {
            // The draw is reduced to the number of frames: of five frames, a draw of 13 would pick
            // frame 3.
            EXPECT_EQ(Current(*character).myCurrentFrame, frameDraw % frames);
        }
        else
        {
            EXPECT_EQ(Current(*character).myCurrentFrame, 0) << "no frames: frame 0, and no division by zero";
        }

        Update(*character);
        // The next number is still the third one. That holds without frames too, so the frame draw
        // is made even when there is nothing to pick from.
        EXPECT_EQ(Random::Next(), thirdDraw) << "later updates draw nothing";
    }
    // The constructor's empty container has no animation at all in the slot.
    Character bare(myWorld.myContext.get());
    // There is no animation to set a frame on, but the facing is still chosen.
    Update(bare);
    EXPECT_NEAR(bare.myFacing.Length(), 1.0f, 1e-5f);
}

TEST_F(CharacterState, OneShotAnimationsEndTheirStatesOnTheirLastFrameAndPlayWholeEveryTime)
{
    struct Case
    {
        int myState;
        // The kind that belongs to the state while it lasts.
        int myKindShown;
        int myStateAfter;
        // The kind showing right after the update that ends the state.
        int myKindAfter;
    };
    // The lowering and the hit hold their last frame (they are of the kinds that do); ending them
    // still rewinds them, so that the next one plays whole, and shows the idle pose at once.
    const Case cases[] = {
        {STATE_RAISING_WEAPON, KIND_AIM_TRANSITION, STATE_AIMING, KIND_AIM_TRANSITION},
        {STATE_FIRING, KIND_FIRE, STATE_AIMING, KIND_FIRE},
        {STATE_ATTACKING, KIND_FIRE, STATE_IDLE, KIND_FIRE},
        {STATE_HIT, KIND_HIT, STATE_IDLE, KIND_IDLE},
        {STATE_LOWERING_WEAPON, KIND_EXIT_AIM, STATE_IDLE, KIND_IDLE},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE("state " + std::to_string(testCase.myState));
        auto character = MakeCharacter(1, 1, 4);
        character->myFacing = Vector2<float>(1.0f, 0.0f);
        // Turning to the facing picks the direction, and with it the animation. Done beforehand,
        // it cannot change the animation in the middle of the run.
        Update(*character); // settles its direction
        // The second round proves the rewind: without it the animation would begin on its last
        // frame.
        for (int time = 1; time <= 2; ++time)
        {
            SCOPED_TRACE("time " + std::to_string(time));
            // As its requester does: the state and its kind, facing the same way both times.
            character->myState = testCase.myState;
            character->myAnimations->myCurrentAnimation = testCase.myKindShown;
            // The frame before any update belongs to the list, so a run that does not begin at 0
            // fails.
            std::vector<int> shown = {Current(*character).myCurrentFrame};
            // 10 frames a second, one step an update however long it is.
            for (int update = 0; update < 10 && character->myState == testCase.myState; ++update)
            {
                // 0.2 seconds would be worth two frames at ten a second, but one update advances a
                // single frame.
                Update(*character, 0.2f);
                if (character->myState == testCase.myState)
                {
                    EXPECT_EQ(character->myAnimations->myCurrentAnimation, testCase.myKindShown);
                    shown.push_back(Current(*character).myCurrentFrame);
                }
            }
            // Four frames, 0 to 3: the third update reaches frame 3 and changes the state at once,
            // so that frame is not recorded.
            EXPECT_EQ(shown, (std::vector<int>{0, 1, 2})) << "then the last frame ends the state";
            EXPECT_EQ(character->myState, testCase.myStateAfter);
            EXPECT_EQ(character->myAnimations->myCurrentAnimation, testCase.myKindAfter);
            // Looked up by its kind, because the current animation may already be the idle one.
            Animation& played =
                *character->myAnimations
                     ->myAnimations[character->myAnimations->myCurrentDirection][testCase.myKindShown];
            EXPECT_EQ(played.myCurrentFrame, 0);
            // The time gathered goes back to zero as well, so the next play does not cut its first
            // frame short.
            EXPECT_EQ(played.myTimer, 0.0f);
        }
    }
}

TEST_F(CharacterState, AStateWaitingForAnAnimationWithNothingToPlayEndsAtOnce)
{
    // The constructor's empty container, and a container whose series has no frames.
    for (int frames : {-1, 0})
    {
        Character character(myWorld.myContext.get());
        if (frames == 0)
        {
            character.SetAnimations(myWorld.MakeContainer(0));
        }
        character.myPickRandomFacing = false;
        for (int waiting : {STATE_HIT, STATE_ATTACKING, STATE_RAISING_WEAPON})
        {
            character.myState = waiting;
            Update(character);
            // The point is that the character does not hang in a state whose end would come from
            // an animation. Which state follows is not checked here.
            EXPECT_NE(character.myState, waiting) << frames << " frames";
        }
        // With the fog gone the character counts as visible, so the empty queue below is due to
        // the missing frames.
        myMap->ClearFogAllTiles();
        character.myState = STATE_IDLE;
        Update(character);
        EXPECT_TRUE(character.myIsVisible);
        character.Render(Vector2<float>(0.0f, 0.0f));
    }
    EXPECT_EQ(myWorld.Queued().Count(), 0) << "nothing to draw";
}

TEST_F(CharacterState, UpdateShowsTheKindOfEachStateAndResetsTheTint)
{
    const std::pair<int, int> kinds[] = {
        {STATE_IDLE, KIND_IDLE}, {STATE_AIMING, KIND_AIM}, {STATE_FIRING, KIND_FIRE}};
    for (const auto& stateAndKind : kinds)
    {
        auto character = MakeCharacter(1, 1);
        character->myState = stateAndKind.first;
        // None of the three expected kinds, so the update itself has to set the right one.
        character->myAnimations->myCurrentAnimation = KIND_DEATH;
        character->myTint = 0xFF0000FF;
        Update(*character);
        EXPECT_EQ(character->myAnimations->myCurrentAnimation, stateAndKind.second) << stateAndKind.first;
        // A tint lasts until the next update; whoever wants to keep it has to set it again before
        // each Render.
        EXPECT_EQ(character->myTint, 0xFFFFFFFFu);
    }
    // For these states the update leaves both state and kind as they were set.
    for (int untouched : {STATE_PATH_SHOWN, STATE_RAISING_FOR_ABILITY, STATE_USING_ABILITY})
    {
        auto character = MakeCharacter(1, 1);
        character->myState = untouched;
        character->myAnimations->myCurrentAnimation = KIND_ABILITY_TWO;
        Update(*character);
        EXPECT_EQ(character->myState, untouched);
        EXPECT_EQ(character->myAnimations->myCurrentAnimation, KIND_ABILITY_TWO);
    }
}

TEST_F(CharacterState, AimingFacesTheMouseAndFindsTheTargetInSightUnderIt)
{
    auto shooter = MakeCharacter(0, 0);
    // Ten per cent are lost for each tile beyond the guaranteed range, which is one tile here.
    shooter->myAccuracyDecrease = 10.0f;
    shooter->myGuaranteedHitRange = 1.0f;
    shooter->myState = STATE_AIMING;
    // Two enemies whose hit boxes both cover the mouse; only the second one is in sight.
    Character first(myWorld.myContext.get());
    Character second(myWorld.myContext.get());
    for (Character* enemy : {&first, &second})
    {
        enemy->myHasHitbox = true;
        // Large enough to cover the mouse from either tile.
        enemy->myHitboxSize = Vector2<float>(1000.0f, 1000.0f);
        myWorld.myHandler->myEnemies.Add(enemy);
    }
    first.myTileIndex = 2;
    first.myPosition = myMap->GetTilePosition(2);
    second.myTileIndex = 6;
    second.myPosition = myMap->GetTilePosition(6);
    const Vector2<float> secondAim = second.GetAimPoint();
    // The aim point is captured by value and compared exactly, so the first enemy and any other
    // point count as hidden.
    shooter->mySight = [secondAim](const Vector2<float>& aPoint) { return aPoint == secondAim; };

    const Vector2<float> mouse(300.0f, 100.0f);
    Update(*shooter, 0.0f, mouse);
    EXPECT_TRUE(shooter->myHasLineOfSight);
    // The scan must pass over the first enemy, which is under the mouse but hidden, and go on to
    // the second.
    EXPECT_FLOAT_EQ(shooter->myHitChance, 50.0f) << "six tiles away: 100 - 10 x (6 - 1)";
    // Measured from a point 32 to the right of and 16 below the position, and not scaled to length
    // 1.
    EXPECT_EQ(shooter->myFacing, mouse - shooter->GetPosition() - Vector2<float>(32.0f, 16.0f));

    // Nothing in sight under the mouse, and the mouse point itself hidden: no chance at all.
    shooter->mySight = [](const Vector2<float>&) { return false; };
    // The same mouse and the same targets: the old sight and the chance of 50 must not survive the
    // update.
    Update(*shooter, 0.0f, mouse);
    EXPECT_FALSE(shooter->myHasLineOfSight);
    EXPECT_EQ(shooter->myHitChance, 0.0f);

    // The mouse over open floor in sight: the chance at the point itself.
    myWorld.myHandler->myEnemies.RemoveAll();
    shooter->mySight = nullptr;
    // The centre of tile 1. It is one tile away and so within the guaranteed range, which gives
    // the full 100. The empty script brings back the real sight test.
    Update(*shooter, 0.0f, myMap->GetTilePosition(1) + Vector2<float>(64.0f, 32.0f));
    EXPECT_TRUE(shooter->myHasLineOfSight);
    EXPECT_EQ(shooter->myHitChance, 100.0f);
}

TEST_F(CharacterState, AimingLooksAtObjectsTentaclesAndTheBossAfterTheEnemies)
{
    auto shooter = MakeCharacter(0, 0);
    shooter->myState = STATE_AIMING;
    shooter->myAccuracyDecrease = 10.0f;
    // Everything covers the mouse; each kind stands one tile further off than the kind before.
    DestroyableObject crate(myWorld.myContext.get(), ObjectType());
    SmallTentacles tentacle(myWorld.myContext.get());
    BufferTentacleCharacter buffer(myWorld.myContext.get());
    BossCharacter boss(myWorld.myContext.get(), nullptr);
    GameObject* targets[] = {&crate, &tentacle, &buffer, &boss};
    for (int i = 0; i < 4; ++i)
    {
        targets[i]->myHasHitbox = true;
        targets[i]->myHitboxSize = Vector2<float>(1000.0f, 1000.0f);
        targets[i]->myTileIndex = 4 + i;
        targets[i]->myPosition = myMap->GetTilePosition(4 + i);
    }
    // The boss is aimed at 128 pixels higher than the others: standing that much lower, its aim
    // point falls on the middle of its tile as theirs do.
    boss.myPosition += Vector2<float>(0.0f, 128.0f);
    // An enemy without a hit box is never under the mouse.
    Character boxless(myWorld.myContext.get());
    // Placed in the first list looked at, so it would be picked before the crate if a missing hit
    // box were ignored.
    myWorld.myHandler->myEnemies.Add(&boxless);
    myWorld.myHandler->myDestroyableObjects.Add(&crate);
    myWorld.myHandler->mySmallTentacles.Add(&tentacle);
    myWorld.myHandler->myBufferTentacles.Add(&buffer);
    // The boss is not in a list of the handler like the others; the world points to it.
    myWorld.myBoss = &boss;

    const Vector2<float> mouse(300.0f, 100.0f);
    // Each round checks the chance of the first kind left and then removes that kind, so the next
    // round falls to the one behind it. In the last round only the boss remains, and emptying the
    // buffer list again changes nothing.
    for (float chance : {90.0f, 80.0f, 70.0f, 60.0f})
    {
        Update(*shooter, 0.0f, mouse);
        EXPECT_TRUE(shooter->myHasLineOfSight);
        EXPECT_FLOAT_EQ(shooter->myHitChance, chance);
        if (myWorld.myHandler->myDestroyableObjects.Count() > 0)
        {
            myWorld.myHandler->myDestroyableObjects.RemoveAll();
        }
        else if (myWorld.myHandler->mySmallTentacles.Count() > 0)
        {
            myWorld.myHandler->mySmallTentacles.RemoveAll();
        }
        else
        {
            myWorld.myHandler->myBufferTentacles.RemoveAll();
        }
    }
    // The boss is local to this test and the world lives longer, so the pointer is taken back
    // before the boss goes.
    myWorld.myBoss = nullptr;
}

TEST_F(CharacterState, ADeadCharacterGivesItsTileBackOnce)
{
    struct Case
    {
        int myType;
        // What the tile is beneath whoever stands on it.
        int myBaseType;
        int myTypeAfter;
        int myBaseTypeAfter;
    };
    // A tile marked by a character or an object falls back to its base type, be it floor or wall.
    // A tile that cannot be walked on by its own nature stays as it is.
    const Case cases[] = {
        {TILE_CHARACTER, TILE_WALKABLE, TILE_WALKABLE, TILE_WALKABLE},
        {TILE_CHARACTER, TILE_NW_CORNER, TILE_NW_CORNER, TILE_NW_CORNER},
        {TILE_OBJECT, TILE_WALKABLE, TILE_WALKABLE, TILE_WALKABLE},
        {TILE_NOT_WALKABLE, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE("type " + std::to_string(testCase.myType) + " over " +
                     std::to_string(testCase.myBaseType));
        auto character = MakeCharacter(2, 1);
        myMap->SetTileTypes(character->myTileIndex, testCase.myType, testCase.myBaseType);
        // A reference into the map, so the later checks see the tile as it is at that moment.
        const Tile& tile = *myMap->GetTile(character->myTileIndex);
        character->myIsActive = false;
        character->myState = STATE_DEAD;
        // False reports that the character is no longer active.
        EXPECT_FALSE(Update(*character));
        EXPECT_EQ(tile.myType, testCase.myTypeAfter);
        EXPECT_EQ(tile.myBaseType, testCase.myBaseTypeAfter);

        // Someone else steps onto the freed tile: the body does not free it under them.
        myMap->SetTileType(character->myTileIndex, TILE_PLAYER_CHARACTER);
        // Read back from the tile, so the check compares against what the newcomer's call really
        // left there.
        const int occupied = tile.myType;
        Update(*character);
        EXPECT_EQ(tile.myType, occupied);
    }
}

TEST_F(CharacterState, FiringFinishesWithoutLookingAtLifeOrFog)
{
    auto character = MakeCharacter(1, 1);
    // Firing is set against everything that would otherwise count: the character is inactive, the
    // map is fogged and its tile is marked. The update still answers true, so the shot can finish.
    character->myState = STATE_FIRING;
    character->myIsActive = false;
    myMap->FogAllTiles();
    myMap->SetTileType(character->myTileIndex, TILE_CHARACTER);
    EXPECT_TRUE(Update(*character));
    EXPECT_TRUE(character->myIsVisible) << "the fog is not looked at";
    EXPECT_EQ(myMap->GetTileType(character->myTileIndex), TILE_CHARACTER) << "nor the tile given back";

    // The same character and the same fog with only the state changed: now the lost life and the
    // fog both take effect.
    character->myState = STATE_IDLE;
    EXPECT_FALSE(Update(*character));
    EXPECT_FALSE(character->myIsVisible);
}

// Adds to the fixture above a look at the draw queue, which Render fills and the tests empty by
// hand between two renders.
class CharacterRender : public CharacterState
{
protected:
    // Picks the queued entries that carry a text, in queue order, and returns copies, so they stay
    // valid after the queue is emptied.
    std::vector<RenderObject> Texts()
    {
        std::vector<RenderObject> texts;
        GrowingArray<RenderObject>& queued = myWorld.Queued();
        for (int i = 0; i < queued.Count(); ++i)
        {
            if (!queued[i].myText.empty())
            {
                texts.push_back(queued[i]);
            }
        }
        return texts;
    }
};

TEST_F(CharacterRender, DrawsTheFrameWithItsTintAndAFaintOverlayInFrontOfTheMapBehindTheInterface)
{
    auto character = MakeCharacter(2, 1);
    character->mySpriteOffset = Vector2<float>(-5.0f, -70.0f);
    // Set after the last update, since an update would turn it back to white.
    character->myTint = 0xFF808080;
    character->myFlipX = false;
    // A camera away from the origin, so that a world position used as a screen position would
    // fail.
    myWorld.myCamera->myPosition = Vector2<float>(10.0f, 20.0f);
    character->Render(Vector2<float>(0.0f, 0.0f));
    GrowingArray<RenderObject>& queued = myWorld.Queued();
    // One entry for the figure and one for the overlay.
    ASSERT_EQ(queued.Count(), 2);
    const Vector2<float> screen = myWorld.myCamera->WorldToScreen(character->GetPosition());
    EXPECT_EQ(queued[0].mySprite, myWorld.myFrameSprite);
    EXPECT_EQ(queued[0].myColour, 0xFF808080u);
    EXPECT_EQ(queued[1].mySprite, myWorld.myFrameSprite);
    // The overlay uses the same picture but not the tint: its colour stays white and faint.
    EXPECT_EQ(queued[1].myColour, 0x33FFFFFFu);
    // In front of the figure and the map, behind the interface (the objectives panel is at -9000).
    EXPECT_LT(queued[1].myDepth, queued[0].myDepth);
    EXPECT_GT(queued[1].myDepth, -9000);
    EXPECT_EQ(queued[1].myPosition, screen + character->mySpriteOffset);
}

TEST_F(CharacterRender, ShowsTheHitChanceOverATargetOrBlockedSightWhileAimingAndThePathCost)
{
    auto character = MakeCharacter(2, 1);
    // Without the overlay a render queues less, and what remains of interest here is text.
    character->myDrawsOverlay = false;
    character->myState = STATE_AIMING;
    character->myHasLineOfSight = true;
    character->myHitChance = 62.5f;
    character->Render(Vector2<float>(300.0f, 200.0f));
    // Sight alone is not enough: the chance also needs a target under the mouse.
    EXPECT_TRUE(Texts().empty()) << "no chance over nothing that can be shot";

    // Rendering adds to the queue, so the entries of the last render have to go before the next is
    // counted.
    myWorld.Queued().RemoveAll();
    character->myAimsAtTarget = true;
    character->Render(Vector2<float>(300.0f, 200.0f));
    std::vector<RenderObject> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].myText, "62%") << "rounded half to even by the format";
    EXPECT_EQ(texts[0].myColour, 0xFF01FF01u);
    EXPECT_EQ(texts[0].myAlignment, 2);
    EXPECT_EQ(texts[0].myDepth, -900);
    // Forty pixels below the mouse: 200 + 40 = 240.
    EXPECT_EQ(texts[0].myPosition, Vector2<float>(300.0f, 240.0f));

    myWorld.Queued().RemoveAll();
    // The target flag and the chance of 62.5 are still set; the blocked sight takes precedence
    // over both.
    character->myHasLineOfSight = false;
    character->Render(Vector2<float>(300.0f, 200.0f));
    texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].myText, "BLOCKED LOS");
    EXPECT_EQ(texts[0].myColour, 0xFFFF0101u);

    myWorld.Queued().RemoveAll();
    character->myState = STATE_PATH_SHOWN;
    character->myPath.Add(PathStep());
    // The first entry is the goal, and the label belongs there.
    character->myPath[0].myPosition = myMap->GetTilePosition(5);
    // Set by hand: Render shows the stored cost and does not work it out from the steps.
    character->myPathCost = 3.0f;
    // Moves the goal on the screen while the mouse stays, so the label has to follow the map and
    // not the mouse.
    myWorld.myCamera->myPosition = Vector2<float>(100.0f, 0.0f);
    character->Render(Vector2<float>(300.0f, 200.0f));
    texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].myText, "AP cost: 3");
    EXPECT_EQ(texts[0].myAlignment, 0);
    EXPECT_EQ(texts[0].myColour, 0xFFFFFFFFu);
    const Vector2<float> goal =
        myWorld.myCamera->WorldToScreen(myMap->GetTilePosition(5)) + Vector2<float>(64.0f, 32.0f);
    // Rounded up to whole pixels, on the tile's centre, which lies 64 and 32 from its position.
    EXPECT_EQ(texts[0].myPosition, Vector2<float>(std::ceil(goal.x), std::ceil(goal.y)));
}

TEST_F(CharacterRender, AFoggedCharacterDrawsNothingAndTheDeadShowTheirDeath)
{
    auto character = MakeCharacter(2, 1);
    character->myState = STATE_AIMING;
    // Has to come after MakeCharacter, which clears the fog.
    myMap->FogAllTiles();
    // The update looks at the fog and sets the visibility; Render goes by what was decided there.
    Update(*character);
    character->Render(Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(myWorld.Queued().Count(), 0) << "not even its texts";

    myMap->ClearFogAllTiles();
    // Set by hand without a blow, so the update itself must bring up the death animation and turn
    // it to direction 0.
    character->myState = STATE_DEAD;
    character->myIsActive = false;
    character->myAnimations->myCurrentDirection = 5;
    Update(*character);
    character->Render(Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(character->myAnimations->myCurrentAnimation, KIND_DEATH);
    EXPECT_EQ(character->myAnimations->myCurrentDirection, 0);
    // The same character drew nothing in the fog; being dead does not hide it once the map is
    // clear.
    EXPECT_GT(myWorld.Queued().Count(), 0);
}
} // namespace
