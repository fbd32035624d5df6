// The object type factory on a fixture object type file: every field each section reads and the
// defaults of the rest, a name in two sections, the five create operations with their hit boxes,
// the door ids that count on, and the fatal errors (a missing file, section or element, a picture,
// animation or sound that is not there, an unknown type name) with the texts that name them.
#include "ObjectWorld.h"
#include "TestFolder.h"
#include "TextEdits.h"
#include "WarningRecorder.h"

#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "objects/AnimatedDestroyableObject.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/ObjectTypeFactory.h"
#include "objects/PickupObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace objecttest;

namespace
{
// Runs the object type factory on a small types file and checks the types it holds, the objects it
// makes and the way it stops or warns on bad data. The constructor does the reading, so a test
// first writes its text, usually the fixture with one passage replaced, and only then builds a
// factory. Paths are relative to the current folder, which the setup moves to the test's own and
// the teardown moves back. Faults that end the program are provoked in a child process, while
// milder ones are caught by a warning recorder. Pictures are compared by pointer, through the
// sprite store the world shares with the factory.
class ObjectTypeFactoryTest : public ::testing::Test
{
protected:
    // Each test works in a folder of its own holding the fixture file and what it names; the
    // context was built before, on the game's own data.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The relative paths used from here on, the types file's included, need this folder to be
        // the current one.
        const std::filesystem::path folder = testsupport::EnterTestFolder(TEST_WORK_DIR);
        // Not emptied first: a death test's child runs this again while the test waits in here.
        std::filesystem::create_directories(folder / "Data" / "Fixture");
        // Kept in memory unchanged, so that every edited version starts from the same text.
        myFixture = testsupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/objects/types/objecttypes.xml");
        WriteTypes(myFixture);
        // Widths tell the pictures apart.
        int width = 2;
        // Eleven names take widths 2 to 12, so fence is 2 x 4 pixels and burst_01 is 12 x 4. A
        // type that picked up the wrong file would hold a different sprite.
        for (const char* name : {"fence", "normal", "crate", "crate_broken", "door_closed", "door_open",
                                 "door_smashed", "pickup", "still_01", "still_02", "burst_01"})
        {
            myWorld.MakeSprite(std::string("Data\\Fixture\\") + name + ".dds", 0xFF000000u + width, width, 4);
            ++width;
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a factory looks for it. Its content is not real audio: the factory has to find the file,
        // not decode it.
        std::ofstream("Data/Fixture/open.wav") << "sound";
        std::ofstream("Data/Fixture/close.wav") << "sound";
    }

    // Without this the next test would begin inside this one's folder.
    void TearDown() override { std::filesystem::current_path(TEST_WORK_DIR); }

    // Call it before constructing a factory; one that already exists has done its reading.
    void WriteTypes(const std::string& aText) { tilemaptest::WriteText("Data/objecttypes.xml", aText); }

    // The fixture (or aText) with aFrom replaced by aTo, which must be there.
    std::string Edited(const std::string& aFrom, const std::string& aTo)
    {
        return Edited(myFixture, aFrom, aTo);
    }
    // Works on a copy and replaces only the first match. Taking the text as an argument lets edits
    // be nested, as when the opening and closing tags of a section are both renamed.
    static std::string Edited(std::string aText, const std::string& aFrom, const std::string& aTo)
    {
        const size_t at = aText.find(aFrom);
        // An ASSERT cannot be used in a function that returns a value. A passage that is not found
        // is recorded as a failure and the text comes back unchanged, so a fixture that has
        // drifted from the tests is noticed.
        EXPECT_NE(at, std::string::npos) << aFrom;
        return at == std::string::npos ? aText : aText.replace(at, aFrom.size(), aTo);
    }

    // Asking the store for the same path gives the same pointer the factory got, which is why the
    // tests can compare sprites by address.
    hgeSprite* Sprite(const std::string& aName)
    {
        return myWorld.mySprites->GetSprite("Data\\Fixture\\" + aName + ".dds", false);
    }

    ObjectWorld myWorld;
    std::string myFixture;
};

TEST_F(ObjectTypeFactoryTest, ReadsEveryFieldOfEverySection)
{
    ObjectTypeFactory factory(myWorld.myContext.get());

    const ObjectType* fence = factory.FindType("fence");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->mySprite, Sprite("fence"));
    EXPECT_EQ(fence->mySpriteOffset, Vector2<float>(-64.0f, -32.0f));
    EXPECT_EQ(fence->myTileSize, Vector2<int>(2, 1));
    EXPECT_EQ(fence->myHitboxSize, Vector2<float>(120.0f, 80.0f));
    // A plain object's section has no health, second picture or door tiles, so this and the next
    // three checks show the defaults.
    EXPECT_EQ(fence->myHealth, 0.0f);
    EXPECT_EQ(fence->mySecondSprite, nullptr);
    EXPECT_EQ(fence->myClosedTileType, TILE_NOT_WALKABLE);
    EXPECT_EQ(fence->myOpenTileType, TILE_WALKABLE);

    const ObjectType* crate = factory.FindType("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->mySprite, Sprite("crate"));
    EXPECT_EQ(crate->mySecondSprite, Sprite("crate_broken"));
    EXPECT_EQ(crate->mySpriteOffset, Vector2<float>(0.0f, -64.0f));
    EXPECT_EQ(crate->myTileSize, Vector2<int>(1, 2));
    EXPECT_EQ(crate->myHealth, 30.0f);
    EXPECT_EQ(crate->myTooltipText, "Crate");
    EXPECT_EQ(crate->myHitboxSize, Vector2<float>(80.0f, 96.0f));

    const ObjectType* still = factory.FindType("still");
    ASSERT_NE(still, nullptr);
    // An animation is kept as the start of a path, to which the frame number and extension are
    // added: still_ leads to still_01.dds and still_02.dds.
    EXPECT_EQ(still->myAnimation, "Data\\Fixture\\still_");
    EXPECT_EQ(still->myDeathAnimation, "Data\\Fixture\\burst_");
    // An animated type names no single picture, so this stays null.
    EXPECT_EQ(still->mySprite, nullptr);
    EXPECT_EQ(still->mySpriteOffset, Vector2<float>(4.0f, -60.0f));
    EXPECT_EQ(still->myHealth, 60.0f);
    EXPECT_EQ(still->myTooltipText, "Moonshine still");
    EXPECT_EQ(still->myHitboxSize, Vector2<float>(90.0f, 110.0f));

    const ObjectType* door = factory.FindType("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->mySprite, Sprite("door_closed"));
    EXPECT_EQ(door->mySecondSprite, Sprite("door_open"));
    EXPECT_EQ(door->myThirdSprite, Sprite("door_smashed"));
    EXPECT_EQ(door->mySpriteOffset, Vector2<float>(0.0f, -96.0f));
    EXPECT_EQ(door->myZ, 5.0f);
    EXPECT_EQ(door->myOpenTileType, TILE_OBJECT);
    EXPECT_EQ(door->myClosedTileType, TILE_NORTH_WALL);
    EXPECT_EQ(door->myClosedHitbox.myWidth, 72.0f);
    EXPECT_EQ(door->myClosedHitbox.myHeight, 122.0f);
    EXPECT_EQ(door->myClosedHitbox.myOffsetX, 28.0f);
    EXPECT_EQ(door->myClosedHitbox.myOffsetY, 22.0f);
    EXPECT_EQ(door->myOpenHitbox.myWidth, 28.0f);
    EXPECT_EQ(door->myOpenHitbox.myHeight, 100.0f);
    EXPECT_EQ(door->myOpenHitbox.myOffsetX, 8.0f);
    EXPECT_EQ(door->myOpenHitbox.myOffsetY, 46.0f);
    // Separate from the closed and open boxes above: this one is 110 high, the closed one 122.
    EXPECT_EQ(door->myHitboxSize, Vector2<float>(72.0f, 110.0f));
    EXPECT_EQ(door->myOpenSound, "Data\\Fixture\\open.wav");
    EXPECT_EQ(door->myCloseSound, "Data\\Fixture\\close.wav");
    // The door section gives no tile size, so the type keeps zero by zero.
    EXPECT_EQ(door->myTileSize, Vector2<int>(0, 0));
}

// Footprints are checked against the map where they are placed, and health, hit boxes and offsets
// are only compared, added or drawn: any number loads as written.
TEST_F(ObjectTypeFactoryTest, NumbersOfAnySizeLoadAsWritten)
{
    // Six edits go into one text, since none of them stops the load and a single factory can show
    // them all.
    const std::string types = testsupport::Replaced(
        myFixture,
        {
            {"<tileSize width=\"2\" height=\"1\"/>", "<tileSize width=\"2147483647\" height=\"-1\"/>"},
            {"<hitbox width=\"120\" height=\"80\"/>", "<hitbox width=\"1e30\" height=\"-80\"/>"},
            {"<sprite-offset x=\"-64\" y=\"-32\"/>", "<sprite-offset x=\"-1e10\" y=\"3e7\"/>"},
            {"<health hp=\"30\"/>", "<health hp=\"-5\"/>"},
            {"<z-value z=\"5\"/>", "<z-value z=\"-5e8\"/>"},
            {"<closed-hitbox-offsets x=\"28\"", "<closed-hitbox-offsets x=\"2e6\""},
        });
    WriteTypes(types);
    ObjectTypeFactory factory(myWorld.myContext.get());
    const ObjectType& fence = *factory.FindType("fence");
    EXPECT_EQ(fence.myTileSize, Vector2<int>(2147483647, -1));
    EXPECT_EQ(fence.myHitboxSize, Vector2<float>(1e30f, -80.0f));
    EXPECT_EQ(fence.mySpriteOffset, Vector2<float>(-1e10f, 3e7f));
    EXPECT_EQ(factory.FindType("crate")->myHealth, -5.0f);
    // A depth does have a limit: -5e8 lies within an int's range of about 2.1e9 either way, while
    // the 1e10 tried further down is refused.
    EXPECT_EQ(factory.FindType("door")->myZ, -5e8f);
    EXPECT_EQ(factory.FindType("door")->myClosedHitbox.myOffsetX, 2e6f);
}

TEST_F(ObjectTypeFactoryTest, ANameInTwoSectionsKeepsTheOneReadLast)
{
    ObjectTypeFactory factory(myWorld.myContext.get());
    const ObjectType* shared = factory.FindType("shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->mySprite, Sprite("pickup")) << "pick-ups are read after the plain objects";
    // Size and hit box are checked along with the picture to show that the later entry is used for
    // these fields too.
    EXPECT_EQ(shared->myTileSize, Vector2<int>(1, 1));
    EXPECT_EQ(shared->myHitboxSize, Vector2<float>(70.0f, 60.0f));
    // A lookup answers an unknown name with null, whereas the create operations stop the program.
    EXPECT_EQ(factory.FindType("nothing"), nullptr);
}

TEST_F(ObjectTypeFactoryTest, EachCreateOperationMakesItsKindWithTheTypesHitBox)
{
    ObjectTypeFactory factory(myWorld.myContext.get());

    // The create operations return plain pointers that the caller has to delete, so each goes
    // straight into a unique_ptr.
    std::unique_ptr<Object> fence(factory.CreateObject("fence"));
    EXPECT_EQ(fence->mySprite, Sprite("fence"));
    EXPECT_EQ(fence->GetTileSize(), Vector2<int>(2, 1));
    EXPECT_TRUE(fence->myHasHitbox);
    EXPECT_EQ(fence->myHitboxSize, Vector2<float>(120.0f, 80.0f));

    std::unique_ptr<DestroyableObject> crate(factory.CreateDestroyableObject("crate"));
    EXPECT_EQ(crate->myHealth, 30.0f);
    EXPECT_EQ(crate->myDestroyedSprite, Sprite("crate_broken"));
    EXPECT_TRUE(crate->myHasHitbox);
    EXPECT_EQ(crate->myHitboxSize, Vector2<float>(80.0f, 96.0f));

    std::unique_ptr<AnimatedDestroyableObject> still(factory.CreateAnimatedDestroyableObject("still"));
    EXPECT_EQ(still->myAnimation->myFPS, 24);
    // One frame for each of still_01 and still_02, the two files the setup made.
    EXPECT_EQ(still->myAnimation->myFrames.Count(), 2);
    EXPECT_EQ(still->myDeathAnimation->myFPS, 24);
    // The death animation runs once and does not start over.
    EXPECT_FALSE(still->myDeathAnimation->myReplay);
    EXPECT_EQ(still->myHitboxSize, Vector2<float>(90.0f, 110.0f));

    std::unique_ptr<PickupObject> pickup(factory.CreatePickupObject("shared"));
    EXPECT_EQ(pickup->mySprite, Sprite("pickup"));
    EXPECT_TRUE(pickup->myHasHitbox);

    std::unique_ptr<DoorObject> door(factory.CreateDoorObject("door"));
    EXPECT_EQ(door->mySprite, Sprite("door_closed"));
    EXPECT_EQ(door->myZ, 5.0f);
    EXPECT_EQ(door->myClosedTileType, TILE_NORTH_WALL);
    EXPECT_TRUE(door->myHasHitbox);
    EXPECT_EQ(door->myHitboxSize, Vector2<float>(72.0f, 110.0f));
}

TEST_F(ObjectTypeFactoryTest, AnyKindCanBeMadeFromAnyTypeKeepingTheDefaultsOfWhatItsSectionLacks)
{
    ObjectTypeFactory factory(myWorld.myContext.get());
    // No create operation checks which section a type came from. A door made from the fence gets
    // the default tile types, no open or destroyed picture and an empty sound path.
    std::unique_ptr<DoorObject> door(factory.CreateDoorObject("fence"));
    EXPECT_EQ(door->myClosedTileType, TILE_NOT_WALKABLE);
    EXPECT_EQ(door->myOpenTileType, TILE_WALKABLE);
    EXPECT_EQ(door->myOpenSprite, nullptr);
    EXPECT_EQ(door->myDestroyedSprite, nullptr);
    EXPECT_TRUE(door->myCloseSound.empty());

    std::unique_ptr<DestroyableObject> fence(factory.CreateDestroyableObject("fence"));
    // Zero is simply the default health here, as the fence's section names none.
    EXPECT_EQ(fence->myHealth, 0.0f);
    EXPECT_EQ(fence->myDestroyedSprite, nullptr);
}

TEST_F(ObjectTypeFactoryTest, DoorIdsCountOnWhateverSceneTheDoorsAreFor)
{
    ObjectTypeFactory factory(myWorld.myContext.get());
    // Asking does not use up an id: the first door made afterwards still gets 0.
    EXPECT_EQ(factory.GetNextDoorId(), 0);
    std::vector<std::unique_ptr<DoorObject>> doors;
    for (int i = 0; i < 10; ++i)
    {
        doors.emplace_back(factory.CreateDoorObject("door"));
        // Other kinds in between take no id.
        std::unique_ptr<Object> fence(factory.CreateObject("fence"));
    }
    // Ten doors take 0 to 9, so the next is 10. Had the fences made in between counted as well,
    // the last door would have 18.
    EXPECT_EQ(doors.front()->myDoorId, 0);
    EXPECT_EQ(doors.back()->myDoorId, 9);
    EXPECT_EQ(factory.GetNextDoorId(), 10);
}

TEST_F(ObjectTypeFactoryTest, TheFactoryOfTheRunReadsTheBundledTypes)
{
    // The names below belong to the bundled data, so the test leaves the fixture folder first.
    std::filesystem::current_path(TEST_WORK_DIR);
    // A reference to the factory the context owns, not one built from the fixture.
    ObjectTypeFactory& factory = myWorld.myContext->myFactoryWrapper->myObjectTypeFactory;
    for (const char* name : {"crate", "barrel", "still", "fence_rows", "fence_columns", "wooden_door_rows",
                             "wooden_door_columns", "iron_door_rows", "stash_crate"})
    {
        EXPECT_NE(factory.FindType(name), nullptr) << name;
    }
    std::unique_ptr<AnimatedDestroyableObject> still(factory.CreateAnimatedDestroyableObject("still"));
    // Asks only for more than one frame, so the bundled art can change its frame count without
    // breaking the test.
    EXPECT_GT(still->myAnimation->myFrames.Count(), 1);
    EXPECT_GT(still->myDeathAnimation->myFrames.Count(), 1);
}

using ObjectTypeFactoryDeathTest = ObjectTypeFactoryTest;

TEST_F(ObjectTypeFactoryDeathTest, UnknownNamesStopTheProgramWithTheOperationsText)
{
    ObjectTypeFactory factory(myWorld.myContext.get());
    EXPECT_DEATH(factory.CreateObject("gate"), "Tried to create an unkown object type \\[gate\\]");
    EXPECT_DEATH(factory.CreateDestroyableObject("gate"),
                 "Tried to create an unkown destroyable object type \\[gate\\]");
    EXPECT_DEATH(factory.CreateAnimatedDestroyableObject("gate"),
                 "Tried to create an unkown animated destroyable object type \\[gate\\]");
    EXPECT_DEATH(factory.CreatePickupObject("gate"),
                 "Tried to create an unkown destroyable object type \\[gate\\]");
    EXPECT_DEATH(factory.CreateDoorObject("gate"),
                 "Tried to create an unkown destroyable object type \\[gate\\]");
}

TEST_F(ObjectTypeFactoryDeathTest, BrokenFilesStopTheProgramNamingWhatIsWrong)
{
    struct Case
    {
        std::string myText;
        // A regular expression. The bare dot in Data.objecttypes.xml also stands for the path
        // separator, so either kind of slash matches.
        const char* myExpected;
    };
    // Each case is cut from the untouched fixture and has one fault of its own: a missing element,
    // a missing attribute, a renamed section or a number out of range.
    const Case CASES[] = {
        {Edited("<health hp=\"30\"/>", ""),
         "Could not find attribute \\[health\\] in \\[object\\] in \\[Data.objecttypes.xml\\]"},
        {Edited("<tileSize width=\"2\" height=\"1\"/>", "<tileSize width=\"2\"/>"),
         "Could not find name \\[height\\] in \\[tileSize\\] in \\[object\\] in \\[Data.objecttypes.xml\\]"},
        {Edited(Edited("<pickup-objects>", "<pickups>"), "</pickup-objects>", "</pickups>"),
         "Could not find element \\[pickup-objects\\] in \\[Data.objecttypes.xml\\]"},
        {Edited("<tile-type open=\"object\" closed=\"north_wall\"/>", "<tile-type open=\"object\"/>"),
         "Could not find name \\[closed\\] in \\[tile-type\\]"},
        // A door's depth, added to a screen y, must stay within what an int holds.
        {Edited("<z-value z=\"5\"/>", "<z-value z=\"1e10\"/>"), "Bad value \\[1e10\\] of \\[z-value\\]"},
    };
    for (const Case& c : CASES)
    {
        // The child repeats the test from its setup, which puts the plain fixture back, and then
        // comes through this loop itself. The write therefore has to stay inside the test, ahead
        // of the death statement, for the child to read the broken text.
        WriteTypes(c.myText);
        // The whole declaration is the statement under test: the constructor has to end the
        // process before the factory exists.
        EXPECT_DEATH(ObjectTypeFactory factory(myWorld.myContext.get()), c.myExpected);
    }

    // A section without any "object".
    const size_t from = myFixture.find("<destroyable-objects>");
    // The second half starts at the closing tag and so keeps it. Only the opening tag and an
    // unrelated element are written anew, which leaves the section in place but without an object.
    const size_t to = myFixture.find("</destroyable-objects>");
    WriteTypes(myFixture.substr(0, from) + "<destroyable-objects><thing/>" + myFixture.substr(to));
    EXPECT_DEATH(ObjectTypeFactory factory(myWorld.myContext.get()),
                 "Could not find second element \\[object\\]");

    // Done last, since the cases above need the file. The child deletes it too on its way to the
    // next statement.
    std::filesystem::remove("Data/objecttypes.xml");
    EXPECT_DEATH(ObjectTypeFactory factory(myWorld.myContext.get()),
                 "Could not open file \\[Data.objecttypes.xml\\]");
}

TEST_F(ObjectTypeFactoryDeathTest, ADoorPictureAnimationOrSoundThatIsNotThereNamesTheFileTheTypeAndThePath)
{
    struct Case
    {
        std::string myText;
        const char* myExpected;
    };
    // The line is matched as a number only, so the fixture can gain lines. For an animation the
    // message names the first frame, so the start nothing_ is reported as nothing_01.dds.
    const Case CASES[] = {
        {Edited("Data\\Fixture\\door_smashed.dds", "Data\\Fixture\\missing.dds"),
         "Could not find sprite \\[Data.Fixture.missing.dds\\] of object type \\[door\\] in "
         "\\[Data.objecttypes.xml\\]\nAt \\[Data.objecttypes.xml\\], line [0-9]+"},
        {Edited("Data\\Fixture\\burst_", "Data\\Fixture\\nothing_"),
         "Could not find animation \\[Data.Fixture.nothing_01.dds\\] of object type \\[still\\]"},
        {Edited("Data\\Fixture\\close.wav", "Data\\Fixture\\slam.wav"),
         "Could not find sound \\[Data.Fixture.slam.wav\\] of object type \\[door\\]"},
    };
    for (const Case& c : CASES)
    {
        WriteTypes(c.myText);
        EXPECT_DEATH(ObjectTypeFactory factory(myWorld.myContext.get()), c.myExpected);
    }
}

TEST_F(ObjectTypeFactoryTest, AnyOtherPictureThatDoesNotLoadLeavesTheTypeWithoutItAndWarns)
{
    // A file that exists but cannot be read as a picture, to go with the cases where there is no
    // file at all.
    testsupport::WriteBrokenDds("Data/Fixture/broken.dds");
    struct Case
    {
        std::string myText;
        std::string myType;
        // Used twice: it is the element the warning has to name, and it decides which of the
        // type's two pictures must be null.
        std::string myElement;
        std::string myPath;
    };
    const Case CASES[] = {
        {Edited("Data\\Fixture\\fence.dds", "Data\\Fixture\\missing.dds"), "fence", "sprite",
         "Data\\Fixture\\missing.dds"},
        {Edited("Data\\Fixture\\crate_broken.dds", "Data\\Fixture\\broken.dds"), "crate", "destroyed-sprite",
         "Data\\Fixture\\broken.dds"},
        // The pick-up section's "shared" overrides the normal one.
        {Edited("Data\\Fixture\\pickup.dds", "Data\\Fixture\\missing.dds"), "shared", "sprite",
         "Data\\Fixture\\missing.dds"},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.myType);
        WriteTypes(c.myText);
        // Has to exist before the factory, because the warnings are given while the constructor
        // reads the file.
        WarningRecorder warnings;
        ObjectTypeFactory factory(myWorld.myContext.get());
        const ObjectType* type = factory.FindType(c.myType);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(c.myElement == "sprite" ? type->mySprite : type->mySecondSprite, nullptr);
        // Exactly one warning has to carry the path, the element and the place in the types file,
        // so one bad picture is reported once.
        EXPECT_EQ(warnings.CountContaining({"picture [" + c.myPath + "]: ",
                                            "\nNamed by attribute [path] of [" + c.myElement + "] in [",
                                            "objecttypes.xml], line "}),
                  1);
        // Objects of the type are made and drawn as nothing where the picture is missing.
        std::unique_ptr<Object> object(c.myType == "crate" ? factory.CreateDestroyableObject(c.myType)
                                                           : factory.CreateObject(c.myType));
        // There is no expectation here: the check is that drawing with a null sprite returns
        // normally.
        object->RenderSprite(0xFFFFFFFF, true);
    }
}
} // namespace
