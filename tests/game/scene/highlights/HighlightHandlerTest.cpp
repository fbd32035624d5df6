// The highlight handler over a small map: tile lists, the area that follows the mouse, one
// character tinted for one frame, switching off, and a mouse off the map.
#include "TileMapWorld.h"

#include "Character.h"
#include "highlights/HighlightHandler.h"
#include "map/HighlightData.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const DWORD RED = 0xFFFF0000;
const DWORD BLUE = 0xFF0000FF;
const DWORD PLAIN = 0xFFFFFFFF;

// Runs the handler on a 5 x 5 floor, where a tile's index is row * 5 + column, so 12 is the centre
// and 24 the last corner.
class HighlightHandlerTest : public ::testing::Test
{
protected:
    HighlightHandlerTest()
        : myMap(myWorld.LoadAscii({".....", ".....", ".....", ".....", "....."})),
          myHandler(myWorld.myContext.get(), myMap.get())
    {
    }

    // Sending only hands the record to the handler; tiles and characters take their colour in the
    // next Update, so the tests call that before they check a colour.
    void Send(const HighlightData& aData, const std::vector<int>& aTileKeys = {},
              Character* aCharacter = nullptr)
    {
        Message message(HIGHLIGHT_DATA);
        message.Set("Highlight-Data", aData);
        for (int key : aTileKeys)
        {
            // Key n stands for tile 10 + n, so the keys 0, 1 and 2 name the tiles 10, 11 and 12 at
            // the start of the third row.
            message.Set("TILE" + std::to_string(key), myMap->GetTile(10 + key));
        }
        if (aCharacter != nullptr)
        {
            message.Set("character", aCharacter);
        }
        myWorld.myPostMaster.Post(message);
        myWorld.myPostMaster.DeliverMessages();
    }

    // The world point at the middle of a tile.
    Vector2<float> Middle(int aIndex)
    {
        return myMap->GetTilePosition(aIndex) + Vector2<float>(64.0f, 32.0f);
    }

    std::vector<int> Coloured(DWORD aColour)
    {
        std::vector<int> found;
        for (int i = 0; i < 25; ++i)
        {
            if (myMap->GetTile(i)->myColour == aColour)
            {
                found.push_back(i);
            }
        }
        return found;
    }

    // The order of these members matters: the map is loaded through the world, and the handler is
    // built from both, so it must come last and be destroyed first.
    tilemaptest::World myWorld;
    std::unique_ptr<TileMap> myMap;
    HighlightHandler myHandler;
};

TEST_F(HighlightHandlerTest, AListColoursItsTilesUpToTheFirstMissingKeyAndAClearRecordWipesThem)
{
    // TILE0 and TILE2 are sent without TILE1. Reading stops at the gap, so tile 10 turns red and
    // tile 12 stays plain although it is in the message.
    Send(HighlightData(RED, 1, true, HighlightData::MODE_TILES), {0, 2});
    myHandler.Update(Middle(0));
    EXPECT_EQ(Coloured(RED), std::vector<int>{10});

    Send(HighlightData(BLUE, 1, true, HighlightData::MODE_TILES), {0, 1, 2});
    myHandler.Update(Middle(0));
    EXPECT_EQ(Coloured(BLUE), (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(Coloured(RED).empty());

    // A record that is not enabled wipes the blue tiles on the next update and leaves the handler
    // disabled.
    Send(HighlightData(BLUE, 1, false, HighlightData::MODE_TILES));
    myHandler.Update(Middle(0));
    EXPECT_EQ(Coloured(PLAIN).size(), 25u);
    EXPECT_FALSE(myHandler.myIsEnabled);

    // No record at all reads as a disabled mode-0 record.
    Send(HighlightData(RED, 1, true, HighlightData::MODE_TILES), {0});
    Message bare(HIGHLIGHT_DATA);
    myWorld.myPostMaster.Post(bare);
    myWorld.myPostMaster.DeliverMessages();
    myHandler.Update(Middle(0));
    EXPECT_EQ(Coloured(PLAIN).size(), 25u);
}

TEST_F(HighlightHandlerTest, TheAreaFollowsTheMouseAndAMouseOffTheMapColoursNothing)
{
    // With no tile keys, the area around the mouse is coloured instead. Size 2 reaches one tile
    // each way: around tile 12 (row 2, column 2) that is rows 1 to 3 and columns 1 to 3, nine
    // tiles.
    Send(HighlightData(RED, 2, true, HighlightData::MODE_TILES));
    myHandler.Update(Middle(12));
    EXPECT_EQ(Coloured(RED), (std::vector<int>{6, 7, 8, 11, 12, 13, 16, 17, 18}));
    // The same record still applies without a new message. At the corner the area is cut to rows 0
    // and 1 and columns 0 and 1, and the nine earlier tiles are no longer red.
    myHandler.Update(Middle(0));
    EXPECT_EQ(Coloured(RED), (std::vector<int>{0, 1, 5, 6}));

    myHandler.Update(Vector2<float>(-5000.0f, -5000.0f));
    EXPECT_TRUE(Coloured(RED).empty());

    // Size 1 reaches no neighbours, so only the tile under the mouse is coloured.
    Send(HighlightData(RED, 1, true, HighlightData::MODE_TILES));
    myHandler.Update(Middle(24));
    EXPECT_EQ(Coloured(RED), std::vector<int>{24});
}

TEST_F(HighlightHandlerTest, ACharacterIsTintedOnceAndAnEarlierListKeepsPrecedence)
{
    Character enemy(myWorld.myContext.get());
    Send(HighlightData(RED, 1, true, HighlightData::MODE_CHARACTER), {}, &enemy);
    // The tint must not appear on delivery, only in the update that follows.
    EXPECT_NE(enemy.myTint, RED);
    myHandler.Update(Middle(0));
    EXPECT_EQ(enemy.myTint, RED);
    // A character record lasts for one update: the handler then switches itself off and goes back
    // to tile mode.
    EXPECT_FALSE(myHandler.myIsEnabled);
    EXPECT_EQ(myHandler.myMode, HighlightData::MODE_TILES);

    // A list from before the character record is coloured in the new colour; the character is
    // not tinted while that list stands.
    Send(HighlightData(BLUE, 1, true, HighlightData::MODE_TILES), {0});
    // The earlier update left the enemy red, so the tint is reset here; otherwise the last check
    // could not tell an old tint from a new one.
    enemy.myTint = PLAIN;
    Send(HighlightData(RED, 1, true, HighlightData::MODE_CHARACTER), {}, &enemy);
    myHandler.Update(Middle(0));
    EXPECT_EQ(Coloured(RED), std::vector<int>{10});
    EXPECT_EQ(enemy.myTint, PLAIN);
}

TEST(HighlightHandlerDeathTest, ACharacterRecordWithoutACharacterStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The world, map and handler are built inside the death statement, so they exist only in the
    // child process that is expected to stop. The message goes straight to ReceiveMessage, which
    // shows that the stop comes on receipt, before any Update.
    EXPECT_DEATH(
        {
            tilemaptest::World world;
            std::unique_ptr<TileMap> map = world.LoadAscii({".."});
            HighlightHandler handler(world.myContext.get(), map.get());
            Message message(HIGHLIGHT_DATA);
            message.Set("Highlight-Data", HighlightData(RED, 1, true, HighlightData::MODE_CHARACTER));
            handler.ReceiveMessage(message);
        },
        "Invalid call to attack without character");
}
} // namespace
