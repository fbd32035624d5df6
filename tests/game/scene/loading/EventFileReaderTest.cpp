// The events file: the fixture with one of every kind, the reading order and the values as the
// objects get them, and the load errors: a tile off the grid, a missing section, a cutscene that
// nothing provides, a one-shot animation that cannot end, and event ids that nothing raises or
// answers to.
#include "EventFileWorld.h"
#include "WarningRecorder.h"

#include "animation/Animation.h"
#include "cutscenes/CutsceneHandler.h"
#include "enemies/SmallTentacles.h"
#include "events/AnimationToggler.h"
#include "events/CameraEvent.h"
#include "events/ChangeObjectiveText.h"
#include "events/ConditionalEvent.h"
#include "events/CutsceneEvent.h"
#include "events/EnemySpawner.h"
#include "events/HentaiSpawner.h"
#include "events/ObjectiveProgress.h"
#include "events/PlaySoundEvent.h"
#include "events/PlayerCharacterPositionTrigger.h"
#include "events/RestartLevel.h"
#include "events/RoundCounter.h"
#include "events/SaveToFileEvent.h"
#include "events/SpriteToggler.h"
#include "events/TentacleEventCounter.h"
#include "events/TileBlocker.h"
#include "events/TriggerChain.h"
#include "map/TileType.h"
#include "objects/HitboxObject.h"

#include <gtest/gtest.h>

#include <regex>
#include <typeinfo>

namespace
{
using eventfiletest::EventFileWorld;

// Holds one world for each test and short ways to the events it loaded. Tests load a file through
// myWorld and then look at the lists in the scene's handler, or expect the load to end the
// program.
class EventFileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Fetched from the scene at each call and not kept, so it goes with whatever scene myWorld
    // holds at that moment.
    SceneHandler& Handler() { return myWorld.myScene->mySceneHandler; }
    // Returns the event at aIndex as a Kind. If it is of another type, the failure names the type
    // found and null goes back to the caller. A call whose result is dropped is a check of the
    // type alone. The index is not checked here, so compare the list's count first.
    template <typename Kind> Kind* At(int aIndex)
    {
        Kind* event = dynamic_cast<Kind*>(Handler().myEvents[aIndex]);
        EXPECT_NE(event, nullptr) << "event " << aIndex << " is a "
                                  << typeid(*Handler().myEvents[aIndex]).name();
        return event;
    }
    // Escapes text for use inside the regular expressions of the death tests: a bracket, a
    // backslash or a dot gets a backslash in front, so "events.xml" becomes "events\.xml". Other
    // special characters, such as + or *, pass unchanged and would keep their meaning in the
    // pattern.
    static std::string Quoted(const std::string& aText)
    {
        std::string quoted;
        for (char c : aText)
        {
            quoted += std::string(c == '[' || c == ']' || c == '\\' || c == '.' ? "\\" : "") + c;
        }
        return quoted;
    }

    EventFileWorld myWorld;
};

TEST_F(EventFileReaderTest, TheFixtureBuildsEveryKindInTheFixedOrder)
{
    // The references are checked in a step of their own after the load, because an event may name
    // another one that comes later in the file.
    myWorld.Load(eventfiletest::FixturePath());
    CheckEventReferences(*myWorld.myScene, eventfiletest::FixturePath());

    // Tile blocker before sprite toggler, though the file has them the other way round; hit boxes
    // in a list of their own.
    ASSERT_EQ(Handler().myEvents.Count(), 17);
    // The order of kinds is fixed by the reader, so the indexes from here on are part of what is
    // tested. A new kind in the middle moves those after it.
    TileBlocker* blocker = At<TileBlocker>(0);
    ASSERT_EQ(blocker->myTiles.Count(), 2);
    // A tile index is column + row * 6 on this map of six columns: column 3, row 1 is tile 9, and
    // column 3, row 2 is tile 15.
    EXPECT_EQ(blocker->myTiles[0].myTileIndex, 3 + 1 * 6);
    EXPECT_EQ(blocker->myTiles[1].myTileIndex, 3 + 2 * 6);
    EXPECT_EQ(blocker->myTiles[1].myTileType, TILE_NOT_WALKABLE);

    SpriteToggler* toggler = At<SpriteToggler>(1);
    EXPECT_NE(toggler->myInactiveSprite, nullptr);
    EXPECT_NE(toggler->myActiveSprite, nullptr);
    // A toggler starts out showing its inactive picture.
    EXPECT_EQ(toggler->myCurrentSprite, toggler->myInactiveSprite);
    // Tile 8. The position is the tile's own, and the sprite offset of -20 is kept in its own
    // field, not added in.
    const Vector2<float> leverTile = myWorld.myScene->myTileMap.GetTilePosition(2 + 1 * 6);
    EXPECT_EQ(toggler->myPosition.x, leverTile.x);
    EXPECT_EQ(toggler->myPosition.y, leverTile.y);
    EXPECT_EQ(toggler->mySpriteOffset.y, -20.0f);
    EXPECT_EQ(toggler->myZ, 5);

    At<PlayerCharacterPositionTrigger>(2);
    EXPECT_EQ(At<PlaySoundEvent>(3)->mySoundPath, "Data\\Sounds\\ljud\\pling.mp3");
    // "nothing" is the id as the fixture gives it, not a sign that the id is missing.
    ConditionalEvent* conditional = At<ConditionalEvent>(4);
    EXPECT_EQ(conditional->GetEventId(), "nothing");
    EXPECT_EQ(conditional->GetConditions().size(), 2u);
    At<SaveToFileEvent>(5);
    At<ObjectiveProgress>(6);
    EXPECT_EQ(At<RoundCounter>(7)->GetEventIdToSendTo(), "lever");
    At<ChangeObjectiveText>(8);
    RestartLevel* restart = At<RestartLevel>(9);
    // A restart event has an empty id of its own. The ids it waits for belong to its conditions,
    // and TryGetText finds the text for one of them.
    EXPECT_EQ(restart->GetEventId(), "");
    std::string text;
    EXPECT_TRUE(restart->TryGetText("all_died", text));
    EXPECT_EQ(text, "Everyone is down") << "a later condition with the same id replaces the text";
    EXPECT_EQ(At<CutsceneEvent>(10)->myCutsceneId, "credits");
    // Loading the event has also registered its cutscene with the handler in the context, so it
    // can be played by id later.
    EXPECT_TRUE(myWorld.myContext->myCutsceneHandler->HasCutscene("credits"));

    CameraEvent* camera = At<CameraEvent>(11);
    ASSERT_EQ(camera->myWaypoints.Count(), 2);
    // The way-point's target is a position, turned from the tile while loading: tile 5 is row 0,
    // column 5.
    const CameraWaypoint& first = camera->myWaypoints[0];
    EXPECT_EQ(first.myTarget.x, myWorld.myScene->myTileMap.GetTilePosition(5).x);
    EXPECT_EQ(first.myWaitTime, 0.5f);
    EXPECT_FALSE(first.myFastMode);
    EXPECT_EQ(first.myArrivalEventId, "arrived");
    EXPECT_EQ(first.myArrivalAction, "look");
    EXPECT_TRUE(camera->myWaypoints[1].myFastMode);

    AnimationToggler* animation = At<AnimationToggler>(12);
    EXPECT_EQ(animation->myInactiveAnimation->myFPS, 24);
    // The inactive animation loops while the active one plays once, so the two flags must not be
    // swapped.
    EXPECT_TRUE(animation->myInactiveAnimation->myReplay);
    EXPECT_FALSE(animation->myActiveAnimation->myReplay);
    // The two animations have offsets of their own; (5, 7) belongs to the inactive one only.
    EXPECT_EQ(animation->myInactiveOffset.x, 5.0f);
    EXPECT_EQ(animation->myInactiveOffset.y, 7.0f);
    EXPECT_EQ(animation->myActiveOffset.y, 2.0f);
    EXPECT_EQ(animation->myEventIdToSend, "lamp-fell");
    EXPECT_EQ(animation->myEventAction, "") << "optional, empty by default";

    TriggerChain* chain = At<TriggerChain>(13);
    // The chain maps each event id it raises to the action sent with it. at() throws when the id
    // is absent, which fails the test.
    EXPECT_EQ(chain->GetEvents().at("report"), "succeed");
    At<TriggerChain>(14);
    At<TentacleEventCounter>(15);
    At<TentacleEventCounter>(16);
    // Two of a kind come in file order.
    EXPECT_EQ(Handler().myEvents[14]->GetEventId(), "lamp-fell");

    ASSERT_EQ(Handler().myHitboxObjects.Count(), 1);
    HitboxObject* hitbox = Handler().myHitboxObjects[0];
    EXPECT_EQ(hitbox->myClickEventId, "pull");
    EXPECT_EQ(hitbox->myClickAction, "toggle");
    // The hit box lies on tile 8, the same as the lever's sprite, while its way-point is tile 7,
    // the one to the left.
    EXPECT_EQ(hitbox->myTileIndex, 2 + 1 * 6);
    EXPECT_EQ(hitbox->myWaypoint, 1 + 1 * 6);
    EXPECT_EQ(hitbox->myUsesLeft, 1);
    EXPECT_EQ(hitbox->myWidth, 64.0f);
    EXPECT_EQ(hitbox->myOffset.x, -32.0f);
    EXPECT_EQ(hitbox->myApCost, 2.0f);
    EXPECT_EQ(hitbox->myMouseOverColour, 0xFFFFC800u);
    EXPECT_EQ(hitbox->myMouseOverEventId, "lever");
    EXPECT_EQ(hitbox->myTooltipText, "Pull the lever");
    EXPECT_EQ(hitbox->myTooltipHeight, 40.0f);
}

TEST_F(EventFileReaderTest, SpawnersGetTheirEnemiesAndTentacles)
{
    myWorld.Load(eventfiletest::FixturePath());
    ASSERT_EQ(Handler().myEnemySpawners.Count(), 1);
    EnemySpawner* spawner = Handler().myEnemySpawners[0];
    EXPECT_EQ(spawner->GetEventId(), "reinforce");
    EXPECT_EQ(spawner->mySpawnRatio, 0.5f);
    EXPECT_FALSE(spawner->myIsSpawning);
    EXPECT_EQ(spawner->myEndSceneCondition, "reinforcements_beaten");
    // The queue holds one character for each enemy to come, not one for each entry in the file:
    // two revenuers and one thug make three.
    ASSERT_EQ(spawner->myQueue.Count(), 3);
    // Released from the end: the two revenuers first, then the thug.
    Character* first = spawner->myQueue[2];
    // The queue is filled in reverse, so the last in the file stands at index 0.
    Character* thug = spawner->myQueue[0];
    EXPECT_EQ(first->myTileIndex, 5);
    // Column 5, row 3 is tile 23, the last tile of a map of six columns and four rows.
    EXPECT_EQ(thug->myTileIndex, 5 + 3 * 6);
    // Whether there is an aggro range is kept in a flag beside the number, so the flag has to be
    // asked first.
    EXPECT_TRUE(first->myHasAggroRange);
    EXPECT_EQ(first->myAggroRange, 4.0f);
    EXPECT_FALSE(thug->myHasAggroRange) << "an aggro range of -1 is as none";
    // The objectives are stored in reverse too: the one at the end of the list, guard-still, comes
    // first in the file.
    ASSERT_EQ(first->myStatusTexts.Count(), 2);
    EXPECT_EQ(first->myStatusTexts[0], "guard-barn");
    EXPECT_EQ(first->myStatusTexts[1], "guard-still") << "the file's first objective is pursued first";
    const Vector2<float> tile = myWorld.myScene->myTileMap.GetTilePosition(5);
    // The spawned character's position is the tile's, rounded up to whole numbers in both
    // directions.
    EXPECT_EQ(first->myPosition.x, std::ceil(tile.x));
    EXPECT_EQ(first->myPosition.y, std::ceil(tile.y));
    EXPECT_EQ(myWorld.myScene->myTileMap.GetTileType(5), TILE_WALKABLE) << "a queued enemy holds no tile";

    ASSERT_EQ(Handler().myHentaiSpawners.Count(), 2);
    HentaiSpawner* nest = Handler().myHentaiSpawners[0];
    EXPECT_EQ(nest->myEventId, "nest");
    EXPECT_EQ(nest->mySpawnRatio, 1.5f);
    // As with the enemies, the spawner holds tentacles already built; they are only waiting for
    // their release.
    ASSERT_EQ(nest->myPendingTentacles.Count(), 2);
    SmallTentacles* tentacle = nest->myPendingTentacles[1];
    EXPECT_EQ(tentacle->myHealth, 30.0f);
    EXPECT_EQ(tentacle->myMaxHealth, 30.0f);
    EXPECT_EQ(tentacle->myDistanceRequirement, 2.5f);
    EXPECT_EQ(tentacle->mySpriteOffset.x, -10.0f);
    EXPECT_EQ(tentacle->myAttackDamage, 7.0f);
    EXPECT_TRUE(tentacle->myHasHitbox);
    EXPECT_EQ(tentacle->myHitboxSize.y, 60.0f);
    EXPECT_EQ(tentacle->myTileIndex, 0);
    // The tentacle points at the handler's own list and has no copy, so it sees characters that
    // are added or removed later. The list must outlive it.
    EXPECT_EQ(tentacle->myPlayerCharacters, &Handler().myPlayerCharacters);
    // A spawner without tentacles is allowed and simply has nothing pending.
    EXPECT_EQ(Handler().myHentaiSpawners[1]->myPendingTentacles.Count(), 0);
}

// Sections that are present but empty are a valid file, unlike a section that is absent, which
// stops the load.
TEST_F(EventFileReaderTest, EmptySectionsBuildNothing)
{
    myWorld.Load(EventFileWorld::Write(""));
    CheckEventReferences(*myWorld.myScene, "events.xml");
    EXPECT_EQ(Handler().myEvents.Count(), 0);
    EXPECT_EQ(Handler().myEnemySpawners.Count(), 0);
    EXPECT_EQ(Handler().myHentaiSpawners.Count(), 0);
    EXPECT_EQ(Handler().myHitboxObjects.Count(), 0);
}

// A trigger chain of id aId that raises each of aRaised.
std::string Chain(const std::string& aId, const std::vector<std::string>& aRaised)
{
    // The id comes first and the raised events follow in the order of aRaised. With an empty
    // aRaised the chain has no event elements.
    std::string chain = "<trigger-chain><event-id id=\"" + aId + "\"/>";
    for (const std::string& raised : aRaised)
    {
        chain += "<event><event-id id=\"" + raised + "\"/><action action=\"toggle\"/></event>";
    }
    return chain + "</trigger-chain>";
}

// Chains that raise one another without coming back (two ways to one chain, a chain raised by
// several) are no ring and load.
TEST_F(EventFileReaderTest, ChainsThatMeetWithoutARingLoad)
{
    // From a there are two ways to d, through b and through c, and f leads to both d and a. A
    // search that took any chain met twice for a ring would refuse this; only one met again on the
    // way from itself is a ring. Nothing answers to e, which does not matter to the load.
    myWorld.Load(EventFileWorld::Write(Chain("a", {"b", "c"}) + Chain("b", {"d"}) + Chain("c", {"d"}) +
                                       Chain("d", {"e"}) + Chain("f", {"d", "a"})));
    EXPECT_EQ(Handler().myEvents.Count(), 5);
}

TEST_F(EventFileReaderTest, LoadErrorsNameTheFileTheElementAndWhatIsWrong)
{
    struct Case
    {
        const char* myName;
        std::string myEvents;
        // A regular expression searched for in the error output, so literal paths in it have to go
        // through Quoted or be escaped by hand.
        std::string myExpected;
    };
    const std::string file = Quoted("scenes/events-test/events.xml");
    // The map has columns 0 to 5 and rows 0 to 3, so column 6 and row 4 are the first ones off it.
    // In the ring a, b, c the second chain also raises x, which leads nowhere and must not hide
    // the way back to a. The message is expected to list the ring link by link.
    const Case cases[] = {
        {"tile off the grid",
         "<tile-blocker><event-id id=\"b\"/><tile><tile-info col=\"6\" row=\"1\" type=\"walkable\"/></tile>"
         "</tile-blocker>",
         "row 1, col 6 of \\[tile-info\\] in \\[tile\\] in \\[" + file + "\\] is off the map"},
        {"camera way-point off the grid",
         "<camera-event><event-id id=\"c\"/><waypoints><waypoint><target-position col=\"0\" row=\"4\"/>"
         "</waypoint></waypoints></camera-event>",
         "row 4, col 0 of \\[target-position\\]"},
        {"camera event without way-points", "<camera-event><event-id id=\"c\"/></camera-event>",
         "Could not find element \\[waypoints\\] in \\[camera-event\\]"},
        {"one-shot of a single frame",
         "<animation-toggler><event-id id=\"a\"/><inactive-animation "
         "path=\"Data\\Objects\\Lantern\\lantern_\"/>"
         "<active-animation path=\"Data\\Nowhere\\frame_\"/></animation-toggler>",
         "\\[active-animation\\] of \\[animation-toggler\\].*of which 0 exist; it needs at least 2"},
        {"cutscene nothing provides",
         "<cutscene-event><event-id id=\"c\"/><cutscene-id id=\"missing\"/></cutscene-event>",
         "\\[cutscene-id\\] of \\[cutscene-event\\] in \\[" + file +
             "\\] names the cutscene \\[missing\\], which none of the cutscene files in "
             "\\[Data.Scenes.Cutscenes.\\] holds\nAt \\[" +
             file + "\\], line [0-9]+"},
        {"tooltip wider than any screen",
         "<hitbox><object-id id=\"h\"/><event-id-to-send-to-upon-click id=\"pull\"/><event-action "
         "action=\"t\"/>"
         "<position col=\"2\" row=\"1\"/><max-nr-of-uses value=\"1\"/><waypoint col=\"1\" row=\"1\"/>"
         "<hitbox-dimensions width=\"64\" height=\"48\"/><hitbox-offsets x=\"-32\" y=\"-16\"/>"
         "<ap-cost value=\"2\"/><mouse-over-color alpha=\"255\" red=\"255\" green=\"200\" blue=\"0\"/>"
         "<mouse-over-event-id id=\"lever\"/><mouse-over-tooltip-dimensions width=\"100000000\" "
         "height=\"40\"/>"
         "</hitbox>",
         "Bad value \\[100000000\\] of attribute \\[width\\] of \\[mouse-over-tooltip-dimensions\\] in "
         "\\[hitbox\\] in \\[" +
             file + "\\]: it must be a number from -4096 to 4096"},
        {"depth that no int holds beside a screen y",
         "<sprite-toggler><event-id id=\"s\"/><sprite-inactive path=\"\"/><sprite-active path=\"\"/>"
         "<position col=\"0\" row=\"0\"/><sprite-offset x=\"0\" y=\"0\"/><z-value z=\"2000000000\"/>"
         "</sprite-toggler>",
         "Bad value \\[2000000000\\] of \\[z-value\\] in \\[sprite-toggler\\] in \\[" + file + "\\]"},
        {"chains that raise each other in a ring",
         Chain("a", {"b"}) + Chain("b", {"c", "x"}) + Chain("c", {"a"}),
         "Trigger chains raise each other in a ring: the script would loop for ever once one of them is "
         "raised\nthe chain \\[a\\] raises \\[b\\] at attribute \\[id\\] of \\[event-id\\] in \\[event\\] in "
         "\\[" +
             file +
             "\\], line [0-9]+\nthe chain \\[b\\] raises \\[c\\] .*\nthe chain \\[c\\] raises \\[a\\] "},
        {"a chain that raises one id twice", Chain("a", {"b", "b"}),
         "A TriggerChain raises the event id \\[b\\] twice\nAt \\[" + file + "\\], line [0-9]+"},
        {"cutscene file holding another cutscene",
         "<cutscene-event><event-id id=\"c\"/><cutscene-id id=\"intro\"/>"
         "<cutscene-file path=\"Data\\Scenes\\Cutscenes\\Credits.xml\"/></cutscene-event>",
         "holds the cutscene \\[credits\\], not the event's cutscene-id \\[intro\\]"},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure, since the cases share one check below.
        SCOPED_TRACE(c.myName);
        // Each case writes the same file anew. The child process repeats the loop from its start
        // and so has the right text in place when it reaches its own case.
        const std::string path = EventFileWorld::Write(c.myEvents);
        EXPECT_DEATH(myWorld.Load(path), c.myExpected);
    }
    // Written without the helper, because this file has to lack the hentai-spawners section
    // altogether.
    EXPECT_DEATH(myWorld.Load(tilemaptest::WriteText("scenes/events-test/events.xml",
                                                     "<Global><enemy-spawners/><events/></Global>")),
                 "Could not find element \\[hentai-spawners\\]");
    // The second argument of Write fills the enemy spawners, the third the tentacle spawners. Here
    // the type names no enemy, and the error has to say which name it was.
    EXPECT_DEATH(myWorld.Load(EventFileWorld::Write(
                     "", "<enemy-spawner><spawn-ratio per-round=\"1\"/><event-id id=\"e\"/><enemy>"
                         "<position col=\"0\" row=\"0\"/><id type=\"nobody\"/></enemy></enemy-spawner>")),
                 "nobody");
    // Counts of things built at load: a slip of digits would keep the loading screen up for good.
    EXPECT_DEATH(myWorld.Load(EventFileWorld::Write(
                     "", "<enemy-spawner><spawn-ratio per-round=\"1\"/><event-id id=\"e\"/><enemy>"
                         "<position col=\"0\" row=\"0\"/><id type=\"nobody\"/><amount value=\"100000000\"/>"
                         "</enemy></enemy-spawner>")),
                 "Bad value \\[100000000\\] of \\[amount\\] in \\[enemy\\] in \\[" + file +
                     "\\]: it must be a number from -2147483648 to 1000\nAt \\[" + file + "\\], line [0-9]+");
    // The tentacle gives nothing but its amount. The expected error is about that amount, so it
    // has to be checked before the absent values are asked for.
    EXPECT_DEATH(myWorld.Load(EventFileWorld::Write(
                     "", "",
                     "<hentai-spawner><event-id id=\"h\"/><spawn-ratio value=\"1\"/><tentacle>"
                     "<amount value=\"100000000\"/></tentacle></hentai-spawner>")),
                 "Bad value \\[100000000\\] of \\[amount\\] in \\[tentacle\\] in \\[" + file + "\\]");
}

// A hit box and its cost are only compared and subtracted, and a tooltip box narrower than nothing
// has no middle pieces: whatever the file gives loads as written.
TEST_F(EventFileReaderTest, AHitBoxOfAnySizeOffsetAndCostLoadsAsWritten)
{
    // A tooltip width of -40 lies inside the allowed -4096 to 4096, while the hit box's own
    // numbers go far beyond those limits and still load.
    myWorld.Load(EventFileWorld::Write(
        "<hitbox><object-id id=\"h\"/><event-id-to-send-to-upon-click id=\"lever\"/><event-action "
        "action=\"t\"/><position col=\"2\" row=\"1\"/><max-nr-of-uses value=\"1\"/><waypoint col=\"1\" "
        "row=\"1\"/><hitbox-dimensions width=\"-64\" height=\"1e7\"/><hitbox-offsets x=\"-5e6\" "
        "y=\"1e10\"/><ap-cost value=\"-2\"/><mouse-over-color alpha=\"255\" red=\"255\" green=\"200\" "
        "blue=\"0\"/><mouse-over-event-id id=\"lever\"/><mouse-over-tooltip-dimensions width=\"-40\" "
        "height=\"40\"/></hitbox>"));
    ASSERT_EQ(Handler().myHitboxObjects.Count(), 1);
    const HitboxObject& hitbox = *Handler().myHitboxObjects[0];
    EXPECT_EQ(hitbox.myWidth, -64.0f);
    EXPECT_EQ(hitbox.myHeight, 1e7f);
    // Exact comparison works because these numbers can be held by a float without rounding.
    EXPECT_EQ(hitbox.myOffset, Vector2<float>(-5e6f, 1e10f));
    EXPECT_EQ(hitbox.myApCost, -2.0f);
    EXPECT_EQ(hitbox.myTooltipWidth, -40.0f);
}

TEST_F(EventFileReaderTest, ACutsceneEventWithOnlyItsIdsPlaysTheGameCutsceneOfThatId)
{
    CutsceneHandler& cutscenes = *myWorld.myContext->myCutsceneHandler;
    // Without this check the expectation after the load would prove nothing, as the cutscene might
    // have been there before.
    ASSERT_FALSE(cutscenes.HasCutscene("credits"));
    // The file is found by the cutscene's id, and an id that no file holds gives an empty path,
    // not an error. It is the event naming such an id that stops the load.
    EXPECT_EQ(CutsceneHandler::FindCutsceneFile("credits"), "Data\\Scenes\\Cutscenes\\Credits.xml");
    EXPECT_EQ(CutsceneHandler::FindCutsceneFile("no-such-cutscene"), "");
    // The event gives no cutscene-file, so the id is the only way to the cutscene.
    myWorld.Load(EventFileWorld::Write(
        "<cutscene-event><event-id id=\"roll\"/><cutscene-id id=\"credits\"/></cutscene-event>"));
    EXPECT_TRUE(cutscenes.HasCutscene("credits")) << "registered from the game's cutscene files";
    ASSERT_EQ(Handler().myEvents.Count(), 1);
}

TEST_F(EventFileReaderTest, ASpriteTogglerPictureThatDoesNotLoadIsLeftOutWithAWarning)
{
    WarningRecorder warnings;
    // The inactive path names a picture that does not exist, the active path is empty. Neither
    // stops the load.
    myWorld.Load(EventFileWorld::Write(
        "<sprite-toggler><event-id id=\"s\"/><sprite-inactive path=\"Data\\Nowhere\\none.dds\"/>"
        "<sprite-active path=\"\"/><position col=\"1\" row=\"1\"/><sprite-offset x=\"0\" y=\"0\"/>"
        "<z-value z=\"3\"/></sprite-toggler>"));
    ASSERT_EQ(Handler().myEvents.Count(), 1);
    auto* toggler = dynamic_cast<SpriteToggler*>(Handler().myEvents[0]);
    ASSERT_NE(toggler, nullptr);
    EXPECT_EQ(toggler->myInactiveSprite, nullptr);
    // The current picture starts as the inactive one, so it is null as well.
    EXPECT_EQ(toggler->myCurrentSprite, nullptr);
    // There is no expectation on the result: drawing a toggler without a picture has to return
    // without a fault.
    toggler->Render();
    // The reason why the picture did not load and the line number are left open, as the test is
    // about naming the picture and the place that asked for it.
    EXPECT_EQ(warnings.CountContaining({"picture [Data\\Nowhere\\none.dds]: ",
                                        "\nNamed by attribute [path] of [sprite-inactive] in "
                                        "[sprite-toggler] in [scenes/events-test/events.xml], line "}),
              1);
}

TEST_F(EventFileReaderTest, AnEventIdNothingRaisesOrAnswersIsADeadBranchReportedAsAWarning)
{
    struct Case
    {
        const char* myName;
        std::string myEvents;
        std::string myExpected;
    };
    // Each case leaves one reference hanging. Where a second one would hang too it is closed: the
    // conditional event that waits for levr-pulled comes with a sound event answering to bell, so
    // that only the waiting is wrong.
    const Case cases[] = {
        {"chain raising an id nobody answers",
         "<trigger-chain><event-id id=\"start_event\"/><event><event-id id=\"opne-gate\"/><action "
         "action=\"x\"/>"
         "</event></trigger-chain>",
         "The trigger-chain \\[start_event\\] in \\[events\\.xml\\] raises the event id \\[opne-gate\\], "
         "which no "
         "event"},
        {"conditional event waiting for an id nobody raises",
         "<conditional-event><event-id-to-send-to id=\"bell\"/><event-action action=\"x\"/>"
         "<condition><condition-id id=\"levr-pulled\"/></condition></conditional-event>"
         "<play-sound-event><event-id id=\"bell\"/><sound path=\"Data\\Sounds\\ljud\\pling.mp3\"/>"
         "</play-sound-event>",
         "The conditional-event raising \\[bell\\] in \\[events\\.xml\\] waits for the event id "
         "\\[levr-pulled\\], "
         "which no trigger"},
        {"conditional event raising an id nobody answers",
         "<conditional-event><event-id-to-send-to id=\"bel\"/><event-action action=\"x\"/>"
         "<condition><condition-id id=\"start_event\"/></condition></conditional-event>",
         "The conditional-event raising \\[bel\\] .* raises the event id \\[bel\\]"},
        {"round counter raising an id nobody answers",
         "<round-counter><event-id id=\"late\"/><round-limit value=\"3\"/><event-id-to-send-to "
         "id=\"reinforce\"/>"
         "<event-action action=\"toggle\"/></round-counter>",
         "The round-counter \\[late\\] .* raises the event id \\[reinforce\\]"},
        {"tentacle counter counting an id nobody raises",
         "<tentacle-event-counter><event-id id=\"tentacle_died\"/><objective-id id=\"o\"/>"
         "<text-to-change-to text=\"t\"/><tentacles value=\"3\"/></tentacle-event-counter>",
         "The tentacle-event-counter \\[tentacle_died\\] .* counts the event id \\[tentacle_died\\]"},
        {"restart level waiting for an id nobody raises",
         "<restart-level><condition><event-id id=\"all_dead\"/><text-to-show text=\"t\"/></condition>"
         "</restart-level>",
         "The restart-level .* waits for the event id \\[all_dead\\]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myName);
        // A new recorder for each case, so the count below covers this case alone.
        WarningRecorder warnings;
        myWorld.Load(EventFileWorld::Write(c.myEvents));
        // The warnings are expected to name the file as it is passed here, events.xml without its
        // folder, which is what the patterns above look for.
        CheckEventReferences(*myWorld.myScene, "events.xml");
        int matching = 0;
        for (const std::string& line : warnings.Lines())
        {
            // Only lines that match the pattern are counted; a warning about something else in the
            // same events does not fail the case.
            matching += std::regex_search(line, std::regex(c.myExpected)) ? 1 : 0;
        }
        EXPECT_EQ(matching, 1) << "the scene loads; the dead branch is reported once";
    }
}
} // namespace
