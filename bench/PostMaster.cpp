// One heavy frame of the post office: 10,000 messages posted and delivered to 50 subscribers of
// their type, each receiver reading the text key as a scripted event does.
#include "messaging/PostMaster.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int MESSAGES = 10000;
constexpr int SUBSCRIBERS = 50;

class EventReader : public Subscriber
{
public:
    bool ReceiveMessage(Message aMessage) override
    {
        std::string id;
        if (Message::TryGet<std::string>(aMessage, "event-id", "", id))
        {
            myBytes += id.size();
        }
        return true;
    }

    size_t myBytes = 0;
};

struct Frame
{
    explicit Frame(int aNrOfTypes)
    {
        for (int i = 0; i < SUBSCRIBERS; ++i)
        {
            myReaders.push_back(std::make_unique<EventReader>());
            myPostMaster.myPostLists[SCRIPTED_EVENT - (i % aNrOfTypes)].Subscribe(myReaders.back().get(), 8);
        }
    }

    void Post(int aNrOfTypes)
    {
        for (int i = 0; i < MESSAGES; ++i)
        {
            Message message(SCRIPTED_EVENT - (i % aNrOfTypes));
            message.Set("event-id", "tile_entered_12");
            message.Set("action", "toggle");
            message.Set("tile-index", i);
            myPostMaster.Post(message);
        }
    }

    PostMaster myPostMaster;
    std::vector<std::unique_ptr<EventReader>> myReaders;
};

// All 50 subscribers on the one type: 500,000 receives.
void PostAndDeliverToOneType(benchmark::State& aState)
{
    Frame frame(1);
    for (auto _ : aState)
    {
        frame.Post(1);
        frame.myPostMaster.DeliverMessages();
    }
    aState.SetItemsProcessed(aState.iterations() * MESSAGES * SUBSCRIBERS);
    aState.counters["messages/frame"] = MESSAGES;
}
BENCHMARK(PostAndDeliverToOneType)->Unit(benchmark::kMillisecond);

// The subscribers spread over 10 types, 5 each: 50,000 receives.
void PostAndDeliverToTenTypes(benchmark::State& aState)
{
    Frame frame(10);
    for (auto _ : aState)
    {
        frame.Post(10);
        frame.myPostMaster.DeliverMessages();
    }
    aState.SetItemsProcessed(aState.iterations() * MESSAGES * SUBSCRIBERS / 10);
}
BENCHMARK(PostAndDeliverToTenTypes)->Unit(benchmark::kMillisecond);

// Posting alone, the queue cleared undelivered.
void PostOnly(benchmark::State& aState)
{
    Frame frame(1);
    for (auto _ : aState)
    {
        frame.Post(1);
        frame.myPostMaster.ClearMessages();
    }
    aState.SetItemsProcessed(aState.iterations() * MESSAGES);
}
BENCHMARK(PostOnly)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
