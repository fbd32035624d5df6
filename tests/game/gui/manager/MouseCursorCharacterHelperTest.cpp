// Choosing the cursor of a frame: the highest request wins, a lower one or a request of 0 never
// takes it back, and every frame starts again from the plain cursor.
#include "manager/MouseCursorCharacterHelper.h"
#include "../GuiWorld.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MouseCursorCharacterHelperTest : public ::testing::Test
{
protected:
    MouseCursorCharacterHelperTest() : myHelper(myWorld.Context())
    {
        myWorld.Post().myPostLists[CURSOR_SPRITE].Subscribe(&myLog);
    }
    ~MouseCursorCharacterHelperTest() override
    {
        myWorld.Post().myPostLists[CURSOR_SPRITE].Unsubscribe(&myLog);
    }

    // One frame: the requests are delivered, then the scene updates the helper, whose answer goes
    // out with the next delivery.
    std::string Frame(const std::vector<int>& aRequests)
    {
        for (int request : aRequests)
        {
            Message message(CURSOR_STATE_CHANGE);
            message.Set("state-change", request);
            myWorld.Post().Post(message);
        }
        myWorld.Post().DeliverMessages();
        myLog.myMessages.clear();
        myHelper.Update();
        myWorld.Post().DeliverMessages();
        std::string name;
        EXPECT_EQ(myLog.myMessages.size(), 1u);
        if (!myLog.myMessages.empty())
        {
            myLog.myMessages.front().TryGet("cursor_sprite", name);
        }
        return name;
    }

    guitest::GuiWorld myWorld;
    guitest::MessageLog myLog;
    MouseCursorCharacterHelper myHelper;
};

TEST_F(MouseCursorCharacterHelperTest, TheHighestRequestOfAFrameWinsAndIsForgottenAfterIt)
{
    EXPECT_TRUE(myWorld.Post().myPostLists[CURSOR_STATE_CHANGE].IsSubscribed(&myHelper));
    EXPECT_EQ(Frame({3, 15, 9}), "hoover-button");
    EXPECT_EQ(Frame({}), "walk");
    EXPECT_EQ(Frame({4, 0}), "crosshair_rot");
    EXPECT_EQ(Frame({5, 2}), "crosshair_rot_fired");
    EXPECT_EQ(Frame({1}), "idle-highlight");
    EXPECT_EQ(Frame({0}), "walk");

    // A request without its key changes nothing.
    myWorld.Post().Post(Message(CURSOR_STATE_CHANGE));
    EXPECT_EQ(Frame({12}), "on-path");
}

TEST_F(MouseCursorCharacterHelperTest, EveryIndexOfTheTableHasItsName)
{
    const char* const names[] = {"walk",         "idle-highlight", "interact",
                                 "crosshair",    "crosshair_rot",  "crosshair_rot_fired",
                                 "trap",         "health",         "active-highlight-health",
                                 "fire",         "lockpick",       "kick",
                                 "on-path",      "door",           "end-scene",
                                 "hoover-button"};
    for (int index = 0; index < MouseCursorCharacterHelper::NR_OF_CURSORS; ++index)
    {
        EXPECT_EQ(Frame({index}), names[index]);
    }
}
} // namespace
