// Everything that hurts or heals a character: the hit state and splat, the wake-up call, the
// floating text with its number written as a default stream writes it, the ceiling, death and
// what damage to the dead still does, the sounds; the floating texts made from the GUI text
// definitions; and the status-text stack.
#include "CharacterWorld.h"

#include "AnimationKind.h"
#include "Character.h"
#include "CharacterState.h"

#include <gtest/gtest.h>

using namespace charactertest;

namespace
{
// Puts one Character through hits, heals, a miss and the status-text calls, then checks its fields
// and the messages it sent. A test acts first, calls Deliver to get the recorded messages, and
// reads them by index, so their order is part of what is checked. The recorder keeps what it has
// received, which is why a test that acts again clears it in between. SetUp fixes the health,
// tile, position and sprite offset from which the expected numbers follow.
class CharacterDamage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myCharacter = std::make_unique<Character>(myWorld.myContext.get());
        // Three frames per animation, so that frame 2 is the last one.
        myCharacter->SetAnimations(myWorld.MakeContainer(3));
        myCharacter->myTileIndex = 7;
        myCharacter->myPosition = Vector2<float>(320.0f, 96.0f);
        myCharacter->mySpriteOffset = Vector2<float>(-4.0f, -60.0f);
        myCharacter->myHealth = 100.0f;
        myCharacter->myMaxHealth = 100.0f;
        // A fresh character has this off; it is turned on here so that a test can see damage clear
        // it and a heal leave it alone.
        myCharacter->myHasAggroRange = true;
        myWorld.Record({SCRIPTED_EVENT, WAKE_ENEMIES, ADD_GUI_COMPONENT, PLAY_SOUND_GROUP});
    }

    // A missing key fails the check, names the key and yields an empty string, so the test goes on
    // to its other checks.
    static std::string Text(const Message& aMessage, const std::string& aKey)
    {
        std::string value;
        EXPECT_TRUE(aMessage.TryGet(aKey, value)) << aKey;
        return value;
    }

    // T stands only in the return type, so the caller has to name it. The braces start the value
    // at zero, which is what a missing key returns after the failed check.
    template <typename T> static T Value(const Message& aMessage, const std::string& aKey)
    {
        T value{};
        EXPECT_TRUE(aMessage.TryGet(aKey, value)) << aKey;
        return value;
    }

    // Declared before the character, hence destroyed after it: the character was built on this
    // world's context.
    CharacterWorld myWorld;
    std::unique_ptr<Character> myCharacter;
};

TEST_F(CharacterDamage, DamageHitsSplatsWakesShowsAndSoundsInThatOrder)
{
    // The hit is already showing, on its last frame. Only a real rewind gives the frame 0 expected
    // below; merely selecting the kind again would leave 2.
    myCharacter->myAnimations->myCurrentAnimation = KIND_HIT;
    myCharacter->myAnimations->GetCurrentAnimation()->myCurrentFrame = 2;
    myCharacter->ChangeHealth(-30.0f, true);
    EXPECT_FLOAT_EQ(myCharacter->myHealth, 70.0f);
    EXPECT_EQ(myCharacter->myState, STATE_HIT);
    EXPECT_TRUE(myCharacter->myIsActive);
    EXPECT_FALSE(myCharacter->myHasAggroRange) << "a hurt enemy no longer waits";
    EXPECT_EQ(myCharacter->myAnimations->myCurrentAnimation, KIND_HIT);
    EXPECT_EQ(myCharacter->myAnimations->GetCurrentAnimation()->myCurrentFrame, 0)
        << "the hit plays from its start";

    const std::vector<Message>& messages = myWorld.Deliver();
    // An assertion that stops the test, because the lines below index four messages.
    ASSERT_EQ(myWorld.myRecorder.Types(),
              (std::vector<int>{SCRIPTED_EVENT, WAKE_ENEMIES, ADD_GUI_COMPONENT, PLAY_SOUND_GROUP}));
    const Message& splat = messages[0];
    EXPECT_EQ(Text(splat, "event-id"), "animation-handler");
    EXPECT_EQ(Value<Vector2<float>>(splat, "position"), Vector2<float>(320.0f, 96.0f));
    EXPECT_EQ(Text(splat, "animation-path"), "Data\\Animations\\hitSplat\\frame");
    EXPECT_EQ(Value<bool>(splat, "replay-flag"), false);
    EXPECT_EQ(Value<int>(splat, "z-value"), -28);
    EXPECT_EQ(Value<int>(splat, "tile-index"), 7);
    // The sprite offset of the character with 96 added downwards: -60 + 96 = 36, while x stays -4.
    EXPECT_EQ(Value<Vector2<float>>(splat, "sprite-offset"), Vector2<float>(-4.0f, 36.0f));
    EXPECT_EQ(Value<int>(messages[1], "tile-index"), 7);
    EXPECT_EQ(Value<int>(messages[1], "radius"), 4);
    // The text shows the signed change, not the 70 points that remain.
    EXPECT_EQ(Text(messages[2], "text-output"), "-30");
    // Sixty pixels to the right of the character: 320 + 60 = 380.
    EXPECT_EQ(Value<Vector2<float>>(messages[2], "base-position"), Vector2<float>(380.0f, 96.0f));
    EXPECT_EQ(Value<int>(messages[2], "gui-type"), 5) << "a scrolling text from its definition";
    EXPECT_EQ(Text(messages[3], "Group"), "enemy-damage-taken");
}

TEST_F(CharacterDamage, DamageThatEmptiesTheHealthKills)
{
    myCharacter->myHealth = 20.0f;
    // Any direction but 0 will do; it lets the turn to direction 0 at death show.
    myCharacter->myAnimations->myCurrentDirection = 5;
    myCharacter->ChangeHealth(-30.0f, false);
    // 20 - 30 = -10: the health is not held at zero.
    EXPECT_FLOAT_EQ(myCharacter->myHealth, -10.0f);
    EXPECT_EQ(myCharacter->myState, STATE_DEAD);
    EXPECT_FALSE(myCharacter->myIsActive);
    EXPECT_FALSE(myCharacter->IsActive(0.0f));
    EXPECT_EQ(myCharacter->myAnimations->myCurrentAnimation, KIND_DEATH);
    EXPECT_EQ(myCharacter->myAnimations->myCurrentDirection, 0);
    ASSERT_EQ(myWorld.Deliver().size(), 3u) << "splat, wake-up, sound; no text";
    // The death sound takes the place of the damage sound; the two are not played together.
    EXPECT_EQ(Text(myWorld.myRecorder.myMessages[2], "Group"), "enemy-death");

    // No way back: a heal changes the number only; more damage passes through the hit again and
    // ends dead once more, with the death sound.
    myWorld.myRecorder.myMessages.clear();
    // -10 + 50 = 40, a positive health on a character that stays dead, so health alone does not
    // tell whether it lives.
    myCharacter->ChangeHealth(50.0f, false);
    EXPECT_FLOAT_EQ(myCharacter->myHealth, 40.0f);
    EXPECT_EQ(myCharacter->myState, STATE_DEAD);
    EXPECT_FALSE(myCharacter->myIsActive);
    // 40 - 5 = 35 is still above zero, yet the character must not be left in the hit state or come
    // back to life.
    myCharacter->ChangeHealth(-5.0f, false);
    EXPECT_EQ(myCharacter->myState, STATE_DEAD);
    EXPECT_EQ(myCharacter->myAnimations->myCurrentAnimation, KIND_DEATH);
    EXPECT_EQ(myWorld.Deliver().size(), 3u);
    EXPECT_EQ(Text(myWorld.myRecorder.myMessages[2], "Group"), "enemy-death");
}

TEST_F(CharacterDamage, HealingStopsAtTheCeilingAndMakesNoNoise)
{
    myCharacter->myHealth = 80.0f;
    // A state other than idle, to show that a heal does not interrupt what the character is doing.
    myCharacter->myState = STATE_AIMING;
    myCharacter->ChangeHealth(50.0f, false);
    // 80 + 50 = 130 is cut to the maximum of 100.
    EXPECT_FLOAT_EQ(myCharacter->myHealth, 100.0f);
    EXPECT_EQ(myCharacter->myState, STATE_AIMING);
    EXPECT_TRUE(myCharacter->myHasAggroRange);
    EXPECT_TRUE(myWorld.Deliver().empty());

    // The health is already full, but the text still gives the amount asked for, 50, and not the 0
    // gained. It has no plus sign.
    myCharacter->ChangeHealth(50.0f, true);
    ASSERT_EQ(myWorld.Deliver().size(), 1u);
    EXPECT_EQ(Text(myWorld.myRecorder.myMessages[0], "text-output"), "50");
    // A heal that leaves the health at 0 or below kills all the same.
    myCharacter->myHealth = -20.0f;
    // -20 + 5 = -15: the check for death follows the change whatever its sign.
    myCharacter->ChangeHealth(5.0f, false);
    EXPECT_EQ(myCharacter->myState, STATE_DEAD);
}

TEST_F(CharacterDamage, AmountsAreWrittenInTheShortestFormWithSixDigits)
{
    // Six significant digits: a third is cut to -0.333333, and a million, which needs seven, turns
    // to the exponent form.
    const std::pair<float, const char*> cases[] = {
        {-25.0f, "-25"}, {12.5f, "12.5"}, {2.5f, "2.5"}, {-1000000.0f, "-1e+06"}, {-1.0f / 3.0f, "-0.333333"},
        {0.0f, "0"},
    };
    for (const auto& amountAndText : cases)
    {
        myWorld.myRecorder.myMessages.clear();
        // Set anew for each case and large enough to survive the biggest loss: 10,000,000 -
        // 1,000,000 leaves 9,000,000.
        myCharacter->myHealth = 1.0e7f;
        myCharacter->myMaxHealth = 1.0e7f;
        myCharacter->ChangeHealth(amountAndText.first, true);
        std::string shown;
        // The text is looked up by type because its index varies: damage sends other messages
        // before it, a heal does not. If none comes, the string stays empty and the comparison
        // fails.
        for (const Message& message : myWorld.Deliver())
        {
            if (message.myType == ADD_GUI_COMPONENT)
            {
                shown = Text(message, "text-output");
            }
        }
        EXPECT_EQ(shown, amountAndText.second);
    }
}

TEST_F(CharacterDamage, ACharacterWithoutAnimationsIsHurtWithoutSplatOrHitPose)
{
    myCharacter->SetAnimations(nullptr);
    // 100 - 150 = -50, so both the hit and the death have to cope with a null container.
    myCharacter->ChangeHealth(-150.0f, true);
    EXPECT_EQ(myCharacter->myState, STATE_DEAD);
    myWorld.Deliver();
    // Only the splat is missing; the others keep their order.
    EXPECT_EQ(myWorld.myRecorder.Types(),
              (std::vector<int>{WAKE_ENEMIES, ADD_GUI_COMPONENT, PLAY_SOUND_GROUP}));
}

TEST_F(CharacterDamage, FloatingTextsComeFromTheirDefinitions)
{
    myCharacter->PostScrollingText(Vector2<float>(10.0f, 20.0f), "MISS", "Damage-Scrolling");
    // A definition that brings its own text shows it, whatever the caller asked for.
    myCharacter->PostScrollingText(Vector2<float>(30.0f, 40.0f), "ignored", "NotEnoughAP-Scrolling");
    const std::vector<Message>& messages = myWorld.Deliver();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(Text(messages[0], "text-output"), "MISS");
    EXPECT_EQ(Value<Vector2<float>>(messages[0], "base-position"), Vector2<float>(10.0f, 20.0f));
    EXPECT_EQ(Text(messages[1], "text-output"), "Not enough AP");
    EXPECT_EQ(Value<Vector2<float>>(messages[1], "base-position"), Vector2<float>(30.0f, 40.0f));
    // Two texts posted one after the other must not share an id.
    EXPECT_NE(Text(messages[0], "unique-map-id"), Text(messages[1], "unique-map-id"));
}

TEST_F(CharacterDamage, AMissShowsItsTextBesideTheTarget)
{
    Character shooter(myWorld.myContext.get());
    // The points equal the cost exactly, which is enough to attack, and a chance of 0 makes the
    // attack miss.
    shooter.myActionPoints = 4.0f;
    shooter.myAttackCost = 4.0f;
    shooter.myHitChance = 0.0f;
    // True says that the attack was made, not that it hit.
    EXPECT_TRUE(shooter.AttackTarget(*myCharacter));
    EXPECT_FLOAT_EQ(myCharacter->myHealth, 100.0f);
    const std::vector<Message>& messages = myWorld.Deliver();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Text(messages[0], "text-output"), "MISS");
    // A miss stands 40 pixels to the right of the target, 320 + 40 = 360, nearer than the 60 of a
    // damage number.
    EXPECT_EQ(Value<Vector2<float>>(messages[0], "base-position"), Vector2<float>(360.0f, 96.0f));
    // A miss is paid for like a hit: 4 - 4 = 0.
    EXPECT_FLOAT_EQ(shooter.myActionPoints, 0.0f);
}

TEST_F(CharacterDamage, TheStatusTextsAreAStack)
{
    std::string text = "untouched";
    EXPECT_FALSE(myCharacter->GetStatusText(text));
    EXPECT_EQ(text, "untouched");
    myCharacter->myStatusTexts.Add("A");
    myCharacter->myStatusTexts.Add("B");
    // Reading the top leaves it on the stack; the pop below still finds B there.
    EXPECT_TRUE(myCharacter->GetStatusText(text));
    EXPECT_EQ(text, "B");
    // The pop drops B and hands back the new top, A, not the text it removed.
    EXPECT_TRUE(myCharacter->PopStatusText(text));
    EXPECT_EQ(text, "A");
    text = "kept";
    // Dropping the last text leaves no new top: the answer is false and the caller's string is not
    // written.
    EXPECT_FALSE(myCharacter->PopStatusText(text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(myCharacter->myStatusTexts.Count(), 0);
}

// A plain TEST, so no fixture is built. GoogleTest runs suites whose names end in DeathTest before
// the others.
TEST(CharacterDamageDeathTest, PoppingAnEmptyStatusStackStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The world is made inside the statement so that it lives in the child process that is
    // expected to die. The last argument is a pattern that the child's error output must match.
    EXPECT_DEATH(
        {
            CharacterWorld world;
            Character character(world.myContext.get());
            std::string text;
            character.PopStatusText(text);
        },
        "myCurNrOfItems");
}
} // namespace
