// A conditional event raises its event once every condition has been raised, and again for every
// further condition raise until it is deleted; a target that is one of its own conditions is
// refused when the event is filled.
#include "events/ConditionalEvent.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scripttest;

namespace
{
// One row of the table: the conditions to add, the ids delivered in each pass, and how many raises
// each pass must give. The last two lists must have the same length.
struct Sequence
{
    const char* myName;
    std::vector<std::string> myConditions;
    // Each inner list is one delivery pass.
    std::vector<std::vector<std::string>> myPasses;
    // What the event raised, pass by pass.
    std::vector<int> myRaisesPerPass;
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// Sequence. Without it a failing case would be printed as raw bytes.
void PrintTo(const Sequence& aSequence, std::ostream* aOut)
{
    *aOut << aSequence.myName;
}

class ConditionalEventTest : public ScriptTest
{
};

class ConditionalEventSequenceTest : public ConditionalEventTest,
                                     public ::testing::WithParamInterface<Sequence>
{
};

// Counts whole lines equal to "door/open", so a condition message in the same pass does not count
// as a raise.
int CountOpened(const Lines& aLines)
{
    return static_cast<int>(std::count(aLines.begin(), aLines.end(), "door/open"));
}
} // namespace

TEST_P(ConditionalEventSequenceTest, RaisesWhenEveryConditionHasBeenRaised)
{
    const Sequence& sequence = GetParam();
    // The event's own id is not a condition: the case without conditions delivers "nothing" and
    // expects no raise.
    ConditionalEvent event(&myWorld.myContext, nullptr, "nothing");
    event.SetEventToSend("door", "open");
    for (const std::string& condition : sequence.myConditions)
    {
        event.AddCondition(condition);
    }
    ASSERT_EQ(sequence.myPasses.size(), sequence.myRaisesPerPass.size());
    int raises = 0;
    for (size_t pass = 0; pass < sequence.myPasses.size(); ++pass)
    {
        std::vector<Message> messages;
        for (const std::string& id : sequence.myPasses[pass])
        {
            // The action is arbitrary, since a condition is marked by its id whatever action comes
            // with it.
            messages.push_back(ScriptWorld::Scripted(id, "anything"));
        }
        myWorld.Deliver(messages);
        const int raised = CountOpened(myWorld.TakeLines());
        EXPECT_EQ(raised, sequence.myRaisesPerPass[pass]) << "pass " << pass;
        raises += raised;
    }
    // The event is never updated or deleted here, so it keeps answering after its first raise; its
    // active flag shows whether there has been one.
    EXPECT_EQ(event.IsActive(), raises == 0);
}

// In the second case B is marked in pass one, then the first A completes the set and raises, and
// the second A raises again, giving 0 and 2. In the first case a repeated A cannot stand in for B.
// Ids are compared with case, and their order within a pass does not matter. The names become test
// names, so they must be unique and hold letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ConditionalEventSequenceTest,
    ::testing::Values(Sequence{"AAB_RaisesOnceOnB", {"A", "B"}, {{"A"}, {"A"}, {"B"}}, {0, 0, 1}},
                      Sequence{"BThenAATwiceInOnePass", {"A", "B"}, {{"B"}, {"A", "A"}}, {0, 2}},
                      Sequence{"OneCondition", {"A"}, {{"B"}, {"A"}}, {0, 1}},
                      Sequence{"NoConditionsNeverRaises", {}, {{"A"}, {"nothing"}, {"door"}}, {0, 0, 0}},
                      Sequence{"CaseDiffers", {"A"}, {{"a"}}, {0}},
                      Sequence{"AllInOnePass", {"A", "B", "C"}, {{"C", "A", "B"}}, {1}}),
    [](const ::testing::TestParamInfo<Sequence>& aInfo) { return std::string(aInfo.param.myName); });

TEST_F(ConditionalEventTest, AConditionalEventRaisesItsTargetWithItsActionAndIsThenDone)
{
    ConditionalEvent event(&myWorld.myContext, nullptr, "nothing");
    event.AddCondition("A");
    event.SetEventToSend("door", "open");
    EXPECT_EQ(myWorld.Raise("A", "x"), (Lines{"A/x", "door/open"}));
    EXPECT_FALSE(event.IsActive());
    EXPECT_FALSE(event.Update(0.016f));

    // Without an event id nothing is marked.
    ConditionalEvent other(&myWorld.myContext, nullptr, "nothing");
    other.AddCondition("A");
    other.SetEventToSend("B", "");
    myWorld.Deliver({Message(SCRIPTED_EVENT)});
    EXPECT_TRUE(other.IsActive());
}

TEST_F(ConditionalEventTest, ConditionMarksAnswerWhetherTheIdIsACondition)
{
    ConditionalEvent event(&myWorld.myContext, nullptr, "nothing");
    // With no conditions nothing is left unmet, so the answer is true. That alone raises nothing,
    // as the case without conditions above shows.
    EXPECT_TRUE(event.AllConditionsMet());
    event.AddCondition("A");
    event.AddCondition("B");
    EXPECT_FALSE(event.SetConditionMet("C"));
    EXPECT_TRUE(event.SetConditionMet("A"));
    // The answer tells whether the id is a condition, not whether it was newly marked, so a repeat
    // is true as well.
    EXPECT_TRUE(event.SetConditionMet("A"));
    EXPECT_FALSE(event.AllConditionsMet());
    EXPECT_TRUE(event.SetConditionMet("B"));
    EXPECT_TRUE(event.AllConditionsMet());
}

TEST_F(ConditionalEventTest, AConditionTwiceOrATargetThatIsItsOwnConditionIsRefused)
{
    EXPECT_DEATH(
        {
            ConditionalEvent event(&myWorld.myContext, nullptr, "nothing");
            event.AddCondition("A");
            event.AddCondition("A");
        },
        "Tried to add an already existing condition to an ConditionalEvent");
    // Here the target is set first and the clash comes with a later condition; the block after it
    // reverses the order. Both calls therefore have to check, since either may come last.
    EXPECT_DEATH(
        {
            ConditionalEvent event(&myWorld.myContext, nullptr, "nothing");
            event.SetEventToSend("loop", "go");
            event.AddCondition("A");
            event.AddCondition("loop");
        },
        "A ConditionalEvent raises its own condition \\[loop\\]: the script would loop for ever");
    EXPECT_DEATH(
        {
            ConditionalEvent event(&myWorld.myContext, nullptr, "nothing");
            event.AddCondition("loop");
            event.SetEventToSend("loop", "go");
        },
        "A ConditionalEvent raises its own condition \\[loop\\]");
}
