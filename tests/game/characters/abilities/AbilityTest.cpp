// The ability base through a small test kind: its start values, Execute starting the user's
// ability animation and state, the cursor of ApplyEffect, AimUser's turn, the outbox filled by the
// muzzle events, posted in order or dropped, the highlight record, and the machine and the button
// functor that select and own the abilities.
#include "CharacterWorld.h"

#include "AnimationKind.h"
#include "CharacterState.h"
#include "abilities/Ability.h"
#include "abilities/AbilityMachine.h"
#include "messaging/MessageType.h"
#include "players/CharacterAttackButtonFunctorn.h"
#include "players/PlayerControlledCharacter.h"

#include <gtest/gtest.h>

namespace
{
// Counts its instances, so that ownership can be checked; valid on floor tiles only.
class TestAbility : public Ability
{
public:
    explicit TestAbility(GameContext* aContext) : Ability(aContext) { ++ourLiving; }
    ~TestAbility() override { --ourLiving; }

    bool IsValidTarget(int aTileType, float, SceneHandler*, Vector2<float>*, int) override
    {
        return aTileType == TILE_WALKABLE;
    }
    // Takes any target and leaves its arguments alone, so nothing in these tests is refused
    // because of the target.
    bool SetTargetData(Character*, GameObject*, OpaqueContainer, SceneHandler*) override { return true; }
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override
    {
        ++myHighlights;
        // The count goes up before the post, so myHighlights counts calls, while the
        // HIGHLIGHT_DATA messages show what was really sent.
        return PostHighlightData(aUser, aTileMap);
    }
    bool OnSelect(Character*) override
    {
        ++mySelections;
        return true;
    }

    static int ourLiving;
    int myHighlights = 0;
    int mySelections = 0;
};
// One count is shared by the whole test program and is not reset between tests, so a test must
// compare it with the value it read at its own start, not with zero.
int TestAbility::ourLiving = 0;

class AbilityTest : public ::testing::Test
{
protected:
    AbilityTest()
    {
        myUser.SetAnimations(myWorld.MakeContainer(4));
        // The direction checks need a facing that changes only when the test changes it.
        myUser.myPickRandomFacing = false;
    }

    // The order of these three members matters: the map and the user are built from myWorld, so it
    // must be declared first, and being first it is also destroyed last.
    charactertest::CharacterWorld myWorld;
    std::unique_ptr<TileMap> myMap = myWorld.LoadAscii({"....", "....", "...."});
    PlayerControlledCharacter myUser{myWorld.myContext.get()};
};

TEST_F(AbilityTest, ANewAbilityHasTheBaseValues)
{
    TestAbility ability(myWorld.myContext.get());
    EXPECT_FALSE(ability.myIsSelected);
    EXPECT_FALSE(ability.myIgnoresLineOfSight);
    EXPECT_FALSE(ability.myIsExecuted);
    EXPECT_EQ(ability.myExecuteFrame, 10);
    EXPECT_EQ(ability.myOutOfReach, -1);
    EXPECT_EQ(ability.myOutbox.Count(), 0);
    EXPECT_EQ(ability.myHighlightData.myColour, 0xFFFFFFFFu);
    EXPECT_EQ(ability.myHighlightData.myRange, 1);
    EXPECT_FALSE(ability.myHighlightData.myIsEnabled);
    // The muzzle values are kept per direction, so all of them are checked. A start value missing
    // from one direction would show up only when the user faces that way.
    for (int direction = 0; direction < Ability::NR_OF_DIRECTIONS; ++direction)
    {
        EXPECT_EQ(ability.myMuzzleZValues[direction], -1);
        EXPECT_EQ(ability.myMuzzleOffsets[direction], Vector2<float>(-1.0f, -1.0f));
        EXPECT_TRUE(ability.myMuzzleAnimationPaths[direction].empty());
    }
}

TEST_F(AbilityTest, ExecutePlaysTheAbilityAnimationFromItsStartInTheAbilityState)
{
    TestAbility ability(myWorld.myContext.get());
    ability.myAnimationIndex = KIND_ABILITY_TWO;
    myUser.myState = STATE_AIMING_ABILITY;
    // Animations are looked up by direction first and kind second. Facing 3 makes the test fail if
    // Execute rewinds the animation of some other direction.
    myUser.myAnimations->myCurrentDirection = 3;
    // Left on its held last frame by the use before.
    myUser.myAnimations->myAnimations[3][KIND_ABILITY_TWO]->myCurrentFrame = 3;
    myUser.myAnimations->myAnimations[3][KIND_ABILITY_TWO]->myTimer = 0.5f;
    EXPECT_TRUE(ability.Execute(&myUser, myWorld.myHandler.get()));
    EXPECT_EQ(myUser.myAnimations->myCurrentAnimation, KIND_ABILITY_TWO);
    EXPECT_EQ(myUser.myState, STATE_USING_ABILITY);
    EXPECT_TRUE(ability.myIsExecuted);
    // From its first frame, although the ability kinds hold their last once played.
    EXPECT_EQ(myUser.CurrentAnimation()->myCurrentFrame, 0);
    EXPECT_EQ(myUser.CurrentAnimation()->myTimer, 0.0f);

    myWorld.Record({CURSOR_STATE_CHANGE});
    // A value other than the usual 0 or 1, so that the 7 read back below can only have come from
    // this ability's own cursor.
    ability.myCursorIndex = 7;
    int frame = 2;
    EXPECT_TRUE(ability.ApplyEffect(&frame));
    // Asserted rather than expected, because the next check indexes the first message and must not
    // run on an empty list.
    ASSERT_EQ(myWorld.Deliver().size(), 1u);
    int cursor = 0;
    EXPECT_TRUE(myWorld.myRecorder.myMessages[0].TryGet("state-change", cursor));
    EXPECT_EQ(cursor, 7);
}

TEST_F(AbilityTest, AimUserTurnsTheUserTowardsThePointOrAlongItsFacing)
{
    TestAbility ability(myWorld.myContext.get());
    myUser.SetPosition(100.0f, 100.0f, 0.0f);
    // From (100, 100) the first point lies along +x and gives 1, the second along +y and gives 3,
    // the third along -x and gives 5. A quarter turn is therefore two of the eight direction
    // indices.
    const struct
    {
        Vector2<float> myPoint;
        int myDirection;
    } cases[] = {{{300.0f, 100.0f}, 1}, {{100.0f, 300.0f}, 3}, {{-100.0f, 100.0f}, 5}};
    for (const auto& each : cases)
    {
        ability.AimUser(&myUser, nullptr, true, each.myPoint);
        EXPECT_EQ(myUser.myAnimations->myCurrentDirection, each.myDirection);
    }
    // With the flag false the facing decides and the point is ignored: (0, 1) gives 3, although
    // the point passed at (300, 100) would give 1, as in the first case above.
    myUser.myFacing = Vector2<float>(0.0f, 1.0f);
    ability.AimUser(&myUser, nullptr, false, Vector2<float>(300.0f, 100.0f));
    EXPECT_EQ(myUser.myAnimations->myCurrentDirection, 3);
}

TEST_F(AbilityTest, TheOutboxHoldsOnlyTheLastAimsEventsAndPostsThemInOrder)
{
    TestAbility ability(myWorld.myContext.get());
    // Only direction 2 is filled in, and the events below are added with direction 2. The path, z
    // value and offset read back at the end must therefore come from that entry of the three
    // arrays.
    ability.myMuzzleAnimationPaths[2] = "Data\\Abilities\\flame";
    ability.myMuzzleZValues[2] = -40;
    ability.myMuzzleOffsets[2] = Vector2<float>(3.0f, 4.0f);
    // The event carries only its id, position and tile. The animation path, z value, replay flag
    // and sprite offset checked below are added by AddMuzzleFlareEvent. The tile number tells the
    // events apart.
    const auto event = [](int aTile)
    {
        Message message(SCRIPTED_EVENT);
        message.Set("event-id", std::string("animation-handler"));
        message.Set("position", Vector2<float>(1.0f, 2.0f));
        message.Set("tile-index", aTile);
        return message;
    };
    // Tile 5 belongs to an aim that is given up: it is dropped before any flush and must not
    // appear among the posted messages.
    ability.AddMuzzleFlareEvent(event(5), 2);
    ability.ClearOutbox();
    EXPECT_EQ(ability.myOutbox.Count(), 0);
    ability.AddMuzzleFlareEvent(event(6), 2);
    ability.AddMuzzleFlareEvent(event(7), 2);

    myWorld.Record({SCRIPTED_EVENT});
    // Flushing posts the stored events and empties the outbox, so a second flush would not send
    // them again.
    ability.FlushOutbox();
    EXPECT_EQ(ability.myOutbox.Count(), 0);
    const std::vector<Message>& posted = myWorld.Deliver();
    // The loop below indexes two messages, so a wrong count has to end the test here.
    ASSERT_EQ(posted.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        int tile = 0;
        std::string path;
        int z = 0;
        // Starts as the opposite of the expected value, so the check below passes only if the
        // message really sets it to false.
        bool replay = true;
        Vector2<float> offset;
        EXPECT_TRUE(posted[i].TryGet("tile-index", tile));
        // Tiles 6 and 7 were added in that order, so message 0 must hold 6 and message 1 must hold
        // 7.
        EXPECT_EQ(tile, 6 + i);
        EXPECT_TRUE(posted[i].TryGet("animation-path", path));
        EXPECT_EQ(path, "Data\\Abilities\\flame");
        EXPECT_TRUE(posted[i].TryGet("z-value", z));
        EXPECT_EQ(z, -40);
        EXPECT_TRUE(posted[i].TryGet("replay-flag", replay));
        EXPECT_FALSE(replay);
        EXPECT_TRUE(posted[i].TryGet("sprite-offset", offset));
        EXPECT_EQ(offset, Vector2<float>(3.0f, 4.0f));
    }
}

TEST_F(AbilityTest, AMuzzleDirectionOutsideTheEightStopsTheProgram)
{
    // The threadsafe style runs the test again in a fresh process for each death check, which
    // avoids forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestAbility ability(myWorld.myContext.get());
    // The valid directions are 0 to 7, so 8 and -1 are the nearest values past either end. Each
    // has its own message, which shows that both bounds are checked.
    EXPECT_DEATH(ability.AddMuzzleFlareEvent(Message(SCRIPTED_EVENT), 8), "Index >= size");
    EXPECT_DEATH(ability.AddMuzzleFlareEvent(Message(SCRIPTED_EVENT), -1), "Index < 0");
}

TEST_F(AbilityTest, TheSecondButtonSelectsItsSlotShowsItsHighlightAndRaisesForIt)
{
    GrowingArray<Ability*> abilities;
    abilities.Init(3, 1);
    TestAbility* kinds[3];
    for (TestAbility*& kind : kinds)
    {
        kind = new TestAbility(myWorld.myContext.get());
        abilities.Add(kind);
    }
    // The user owns the three abilities from here on and deletes them itself. The kinds array only
    // keeps plain pointers for the checks and must not delete them.
    myUser.SetAbilities(abilities);
    myWorld.Record({HIGHLIGHT_DATA});

    // The last argument is the slot, counted from zero, so the second button is 1 and must select
    // kinds[1].
    CharacterAttackButtonFunctorn second(&myUser, myMap.get(), 1);
    EXPECT_TRUE(second.Execute(STATE_RAISING_FOR_ABILITY));
    EXPECT_EQ(myUser.GetSelectedAbility(), kinds[1]);
    EXPECT_EQ(kinds[1]->mySelections, 1);
    EXPECT_EQ(kinds[1]->myHighlights, 1);
    EXPECT_EQ(myUser.myState, STATE_RAISING_FOR_ABILITY);
    EXPECT_EQ(myWorld.Deliver().size(), 2u) << "the ability's highlight, then the raise clears it";

    // The weapon: the selection stays.
    myUser.myState = STATE_IDLE;
    // Slot 2 holds an ability too, so a button that selected by slot alone would change the
    // selection here. The weapon state is what keeps kinds[1] selected.
    CharacterAttackButtonFunctorn third(&myUser, myMap.get(), 2);
    EXPECT_TRUE(third.Execute(STATE_RAISING_WEAPON));
    EXPECT_EQ(myUser.GetSelectedAbility(), kinds[1]);
    EXPECT_EQ(myUser.myState, STATE_RAISING_WEAPON);

    // Walking: refused.
    myUser.myState = STATE_WALKING;
    // A refusal must change nothing: the selection and the walking state are both checked, since
    // setting either before the test of the state would leave the user half switched.
    EXPECT_FALSE(third.Execute(STATE_RAISING_FOR_ABILITY));
    EXPECT_EQ(myUser.GetSelectedAbility(), kinds[1]);
    EXPECT_EQ(myUser.myState, STATE_WALKING);
}

TEST_F(AbilityTest, StoringAbilitiesTwiceDeletesTheFirstThreeAndTheCharacterDeletesTheRest)
{
    // The fixture's own user holds no test abilities here, but the count is shared, so the checks
    // are made relative to this value.
    const int before = TestAbility::ourLiving;
    {
        // A local character in its own block, so that its destructor has run before the last count
        // is taken.
        PlayerControlledCharacter character(myWorld.myContext.get());
        EXPECT_EQ(character.GetSelectedAbility(), nullptr);
        for (int round = 0; round < 2; ++round)
        {
            GrowingArray<Ability*> abilities;
            abilities.Init(3, 1);
            for (int i = 0; i < 3; ++i)
            {
                abilities.Add(new TestAbility(myWorld.myContext.get()));
            }
            character.SetAbilities(abilities);
            // In the second round three more are created, making six for a moment. The count is
            // back at three only if SetAbilities deleted the earlier ones.
            EXPECT_EQ(TestAbility::ourLiving, before + 3);
        }
    }
    EXPECT_EQ(TestAbility::ourLiving, before);
}

TEST_F(AbilityTest, FewerThanThreeAbilitiesStopTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GrowingArray<Ability*> two;
    // There is room for three but only two are added, so the stop depends on the number of
    // elements and not on the capacity.
    two.Init(3, 1);
    two.Add(new TestAbility(myWorld.myContext.get()));
    two.Add(new TestAbility(myWorld.myContext.get()));
    EXPECT_DEATH(myUser.SetAbilities(two), "OUT OF BOUNDS ERROR");
    // The death check ran SetAbilities in a child process, so in this one the user never took the
    // two abilities and the test still has to delete them.
    delete two[0];
    delete two[1];
}
} // namespace
