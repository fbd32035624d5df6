// The end-turn button: a click within the tight margin ends the turn and stops there, its hover
// starts only within that margin while its tooltip shows within the wide one, and outside the
// players' turn it ignores everything.
#include "hud/EndTurnButton.h"
#include "../GuiWorld.h"
#include "core/Functor.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

namespace
{
class CountingFunctor : public Functor
{
public:
    bool Execute(int aValue) override
    {
        ++myCalls;
        myLast = aValue;
        return true;
    }
    int myCalls = 0;
    int myLast = -1;
};

Message At(int aType, float aX)
{
    Message message(aType);
    message.Set("Position", Vector2<float>(aX, 100.0f));
    return message;
}

TEST(EndTurnButtonTest, ClicksHoverAndTooltipByTheirMarginsOnlyInThePlayersTurn)
{
    guitest::GuiWorld world;
    CountingFunctor endTurn;
    EndTurnButton button(world.Context());
    button.myPosition = Vector2<float>(100.0f, 100.0f);
    button.myHitboxExtents = Vector2<float>(60.0f, 20.0f);
    button.myFunctors[4] = &endTurn;
    button.myTooltipData.myText = "%wEnd the turn";
    button.Init();
    guitest::MessageLog log;
    world.Post().myPostLists[NEW_TOOLTIP].Subscribe(&log);

    EXPECT_TRUE(button.ReceiveMessage(At(MOUSE_CLICK, 166.0f))) << "6 pixels out misses";
    EXPECT_FALSE(button.ReceiveMessage(At(MOUSE_CLICK, 165.0f)));
    EXPECT_EQ(endTurn.myCalls, 1);
    EXPECT_EQ(endTurn.myLast, 0);

    // 20 pixels outside the box: tooltip yes, hover no.
    button.ReceiveMessage(At(MOUSE_POSITION, 180.0f));
    world.Post().DeliverMessages();
    EXPECT_EQ(button.myHoverState, BUTTON_NORMAL);
    EXPECT_EQ(log.OfType(NEW_TOOLTIP).size(), 1u);
    button.ReceiveMessage(At(MOUSE_POSITION, 164.0f));
    EXPECT_EQ(button.myHoverState, BUTTON_HOVERED);

    button.myIsPlayersTurn = false;
    EXPECT_TRUE(button.ReceiveMessage(At(MOUSE_CLICK, 100.0f)));
    button.ReceiveMessage(At(MOUSE_POSITION, 400.0f));
    world.Post().DeliverMessages();
    EXPECT_EQ(endTurn.myCalls, 1);
    EXPECT_EQ(button.myHoverState, BUTTON_HOVERED) << "the hover freezes";
    EXPECT_EQ(log.OfType(NEW_TOOLTIP).size(), 2u) << "only the hovered position's, before the turn ended";
    world.Post().myPostLists[NEW_TOOLTIP].Unsubscribe(&log);
}
} // namespace
