// The objectives registry: lookups by key, an enemy's hits through the object's damage step, the
// report of a destroyed target, objectives without a target, and the fatal texts of unknown keys.
#include "events/Objectives.h"
#include "TestDds.h"
#include "TileMapWorld.h"
#include "messaging/MessageType.h"
#include "messaging/Subscriber.h"
#include "objects/DestroyableObject.h"
#include "objects/ObjectType.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Keeps the messages of one type that the post office delivers.
class TypeRecorder : public Subscriber
{
public:
    TypeRecorder(PostMaster& aPostMaster, int aType) : myPostMaster(aPostMaster), myType(aType)
    {
        myPostMaster.myPostLists[myType].Subscribe(this, 100);
    }
    // The destructor goes through the stored reference, so the post master must outlive the
    // recorder.
    ~TypeRecorder() override { myPostMaster.myPostLists[myType].Unsubscribe(this); }

    bool ReceiveMessage(Message aMessage) override
    {
        myMessages.push_back(aMessage);
        return true;
    }

    std::vector<Message> Take()
    {
        // Messages wait in the queue until they are delivered, so this must come before the swap.
        // The swap leaves the recorder empty, and the next call returns only what came after this
        // one.
        myPostMaster.DeliverMessages();
        std::vector<Message> messages;
        messages.swap(myMessages);
        return messages;
    }

    PostMaster& myPostMaster;
    int myType;
    std::vector<Message> myMessages;
};

std::string Text(const Message& aMessage, const std::string& aKey)
{
    // The dash marks a missing key; this relies on TryGet leaving the text alone when it finds
    // nothing.
    std::string text = "-";
    aMessage.TryGet(aKey, text);
    return text;
}

class ObjectivesTest : public ::testing::Test
{
protected:
    ObjectivesTest() : myObjectives(myWorld.myContext.get())
    {
        // In this style the child process starts the test program afresh and runs the test up to
        // the death check, instead of going on from a fork of the running process.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        myType.myName = "still";
        myType.myHealth = 30.0f;
        myType.myTileSize = Vector2<int>(1, 1);
        // The file has to exist before the sprite is asked for on the next line.
        testsupport::WriteSolidDds("wreck.dds", 8, 8, 0xFF404040);
        myType.mySecondSprite = myWorld.mySprites->GetSprite("wreck.dds", false);
        myStill = std::make_unique<DestroyableObject>(myWorld.myContext.get(), myType);
        myStill->myTileIndex = 47;
        myStill->myEventId = "still_destroyed";
        myStill->myEventAction = "fail";
        myCrate = std::make_unique<DestroyableObject>(myWorld.myContext.get(), myType);
        myCrate->myTileIndex = 12;
        Add("protect-still", myStill.get());
        Add("guard-crate", myCrate.get());
        Add("hold-the-line", nullptr);
    }

    void Add(const std::string& aKey, DestroyableObject* aTarget)
    {
        // The entry is handed to the registry and not deleted here. The key goes in twice, once
        // for the lookup and once in the entry.
        auto* entry = new ObjectiveEntry;
        entry->myTarget = aTarget;
        entry->myKey = aKey;
        entry->myOutputText = "Keep " + aKey;
        myObjectives.AddObjective(aKey, entry);
    }

    std::vector<std::string> Raised()
    {
        std::vector<std::string> ids;
        for (const Message& message : myScripted.Take())
        {
            ids.push_back(Text(message, "event-id") + "/" + Text(message, "action"));
        }
        return ids;
    }

    // The order of these members matters. The world comes first because the recorders, objects and
    // registry all use it, and the registry comes last so that it is destroyed before the objects
    // its entries point to.
    tilemaptest::World myWorld;
    TypeRecorder myScripted{myWorld.myPostMaster, SCRIPTED_EVENT};
    TypeRecorder myTexts{myWorld.myPostMaster, ADD_GUI_COMPONENT};
    ObjectType myType;
    std::unique_ptr<DestroyableObject> myStill;
    std::unique_ptr<DestroyableObject> myCrate;
    Objectives myObjectives;
};
} // namespace

TEST_F(ObjectivesTest, AnswersForEachKeyWithItsTarget)
{
    EXPECT_TRUE(myObjectives.IsActive("protect-still"));
    EXPECT_EQ(myObjectives.GetTarget("protect-still"), myStill.get());
    EXPECT_EQ(myObjectives.GetObjectiveTileIndex("protect-still"), 47);
    EXPECT_EQ(myObjectives.GetObjectiveTileIndex("guard-crate"), 12);
}

TEST_F(ObjectivesTest, AHitThatLeavesExactlyZeroDestroysTheTargetOnce)
{
    // Amounts are added to the health, so damage is negative: 30 - 10 leaves 20.
    myObjectives.ModifyHP("protect-still", -10.0f);
    EXPECT_FLOAT_EQ(myStill->myHealth, 20.0f);
    EXPECT_TRUE(myStill->myIsActive);
    // Every hit shows its amount.
    EXPECT_EQ(myTexts.Take().size(), 1u);

    // 20 - 20 gives exactly zero, which already counts as destroyed. The object then changes to
    // its second sprite and raises its own event id and action.
    myObjectives.ModifyHP("protect-still", -20.0f);
    EXPECT_FLOAT_EQ(myStill->myHealth, 0.0f);
    EXPECT_FALSE(myStill->myIsActive);
    EXPECT_EQ(myStill->mySprite, myType.mySecondSprite);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"still_destroyed/fail"}));
    // The entry itself waits for the scene handler's report.
    EXPECT_TRUE(myObjectives.IsActive("protect-still"));

    // A destroyed target still loses health, from 0 to -5, but its event must not be raised a
    // second time.
    myObjectives.ModifyHP("protect-still", -5.0f);
    EXPECT_FLOAT_EQ(myStill->myHealth, -5.0f);
    EXPECT_TRUE(Raised().empty());
}

TEST_F(ObjectivesTest, ADestroyedTargetIsReportedOnceWhoeverDestroyedIt)
{
    // Destroyed by a player character, not through the registry.
    myCrate->ApplyDamage(-100.0f);
    std::string key = "unchanged";
    // The registry finds the entry by the object's pointer and writes its key to the second
    // argument. Finding it also closes the objective.
    ASSERT_TRUE(myObjectives.ObjectDestroyed(myCrate.get(), key));
    EXPECT_EQ(key, "guard-crate");
    EXPECT_FALSE(myObjectives.IsActive("guard-crate"));
    // The entry stays registered after the report but no longer has a target, so asking for it
    // gives null and -1 instead of the fatal error for an unknown key.
    EXPECT_EQ(myObjectives.GetTarget("guard-crate"), nullptr);
    EXPECT_EQ(myObjectives.GetObjectiveTileIndex("guard-crate"), -1);

    key = "unchanged";
    // With the target gone from the entry, a second report of the same object finds nothing. On a
    // miss the key is left as it was, so callers must look at the return value first.
    EXPECT_FALSE(myObjectives.ObjectDestroyed(myCrate.get(), key));
    DestroyableObject stranger(myWorld.myContext.get(), myType);
    EXPECT_FALSE(myObjectives.ObjectDestroyed(&stranger, key));
    EXPECT_EQ(key, "unchanged");
}

TEST_F(ObjectivesTest, AnObjectiveWithoutATargetHasNoTileAndTakesNoHit)
{
    EXPECT_TRUE(myObjectives.IsActive("hold-the-line"));
    EXPECT_EQ(myObjectives.GetTarget("hold-the-line"), nullptr);
    EXPECT_EQ(myObjectives.GetObjectiveTileIndex("hold-the-line"), -1);
    // Without a target the hit is dropped before the step that shows the damage amount.
    myObjectives.ModifyHP("hold-the-line", -10.0f);
    EXPECT_TRUE(myTexts.Take().empty());
    // Nothing destroyed matches it, not even "no object".
    std::string key = "unchanged";
    // A null object would equal this entry's null target in a plain comparison, so the lookup has
    // to rule it out; otherwise the objective would be closed by mistake.
    EXPECT_FALSE(myObjectives.ObjectDestroyed(nullptr, key));
    EXPECT_TRUE(myObjectives.IsActive("hold-the-line"));
    EXPECT_EQ(key, "unchanged");
}

TEST_F(ObjectivesTest, UnknownKeysAndRepeatedKeysAreFatal)
{
    // The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(myObjectives.IsActive("missing"), "Tried to IsActive\\(\\) on a non-existing objective");
    EXPECT_DEATH(myObjectives.GetObjectiveTileIndex("missing"),
                 "Tried to GetObjectiveTileIndex\\(\\) on a non-existing objective");
    // Keys are compared with their letter case, so the capital P makes this one unknown.
    EXPECT_DEATH(myObjectives.GetTarget("Protect-still"),
                 "Tried to GetTarget\\(\\) on a non-existing objective");
    EXPECT_DEATH(myObjectives.ModifyHP("missing", -1.0f),
                 "Tried to ModifyHP\\(\\) on a non-existing objective");
    EXPECT_DEATH(Add("guard-crate", nullptr), "Tried to add an already existing objective");
}
