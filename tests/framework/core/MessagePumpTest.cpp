// The main loop over SDL's event queue: waiting events are all handled before a frame runs, the
// quit request ends the loop even while frames would go on, and a frame answering false ends it.
#include "core/MessagePump.h"
#include "EventPump.h"
#include "InputInjector.h"

#include <gtest/gtest.h>

#include <vector>

using platform::InputInjector;

namespace
{
// Four batches are involved: 200 events wait before the first frame, five are injected by that
// frame, and the third frame ends the run by answering false because the size has reached 3.
TEST(MessagePump, HandlesEveryWaitingEventBeforeTheNextFrame)
{
    platform::EventPump pump;
    // Counts are taken relative to this value, so events the pump handled earlier don't matter.
    const int before = pump.GetNrOfHandledEvents();
    for (int i = 0; i < 200; ++i)
    {
        InputInjector::Neutral();
    }
    std::vector<int> handledAtFrame;
    RunMessagePump(pump, nullptr,
                   [&]()
                   {
                       handledAtFrame.push_back(pump.GetNrOfHandledEvents() - before);
                       if (handledAtFrame.size() == 1)
                       {
                           for (int i = 0; i < 5; ++i)
                           {
                               InputInjector::Neutral();
                           }
                       }
                       return handledAtFrame.size() < 3;
                   });
    ASSERT_EQ(handledAtFrame.size(), 3u);
    // At least, not exactly: SDL may put events of its own into the queue besides the injected
    // ones.
    EXPECT_GE(handledAtFrame[0], 200);
    EXPECT_GE(handledAtFrame[1], handledAtFrame[0] + 5);
}

// The quit request sits between two neutral events, so it is neither the first nor the last one
// waiting when frame 4 returns. No fifth frame may run, although the callback still answered true.
TEST(MessagePump, QuitEndsTheLoopWhileFramesWouldGoOn)
{
    platform::EventPump pump;
    int frames = 0;
    const int run = RunMessagePump(pump, nullptr,
                                   [&]()
                                   {
                                       ++frames;
                                       if (frames == 4)
                                       {
                                           InputInjector::Neutral();
                                           InputInjector::Quit();
                                           InputInjector::Neutral();
                                       }
                                       return true;
                                   });
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(run, 4);
}

// The frame that answers false is counted too: the seventh call makes 7 < 7 false, and the result
// is 7, not 6.
TEST(MessagePump, FrameAnsweringFalseEndsTheLoop)
{
    platform::EventPump pump;
    int frames = 0;
    EXPECT_EQ(RunMessagePump(pump, nullptr, [&]() { return ++frames < 7; }), 7);
}
} // namespace
