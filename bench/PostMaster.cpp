// One heavy frame of the post office: 10,000 messages posted and delivered to 50 subscribers of
// their type, each receiver reading the text key as a scripted event does. The baseline is the
// work no post office can save: the same messages built and handed straight to the same receivers
// in a plain loop, each receiver getting a copy, with no queue and no lists. The machine is shared,
// so each case is repeated and its fastest run ("min") is the figure to compare.
#include "messaging/PostMaster.h"
#include "SideBySide.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

    // The baseline's frame: each message built as Post builds it and handed to every receiver of
    // its type in turn.
    void HandStraight(int aNrOfTypes)
    {
        for (int i = 0; i < MESSAGES; ++i)
        {
            const int type = SCRIPTED_EVENT - (i % aNrOfTypes);
            Message message(type);
            message.Set("event-id", "tile_entered_12");
            message.Set("action", "toggle");
            message.Set("tile-index", i);
            for (int reader = SCRIPTED_EVENT - type; reader < SUBSCRIBERS; reader += aNrOfTypes)
            {
                myReaders[size_t(reader)]->ReceiveMessage(message);
            }
        }
    }

    PostMaster myPostMaster;
    std::vector<std::unique_ptr<EventReader>> myReaders;
};

double Fastest(const std::vector<double>& aTimes)
{
    return *std::min_element(aTimes.begin(), aTimes.end());
}

// aState.range(0) types; the 50 subscribers spread evenly over them (1 type: 500,000 receives a
// frame; 10 types: 50,000).
void FrameProject(benchmark::State& aState)
{
    const int types = int(aState.range(0));
    Frame frame(types);
    for (auto _ : aState)
    {
        frame.Post(types);
        frame.myPostMaster.DeliverMessages();
    }
    aState.SetItemsProcessed(aState.iterations() * MESSAGES * SUBSCRIBERS / types);
}
BENCHMARK(FrameProject)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest);

void FrameBaseline(benchmark::State& aState)
{
    const int types = int(aState.range(0));
    Frame frame(types);
    for (auto _ : aState)
    {
        frame.HandStraight(types);
    }
    aState.SetItemsProcessed(aState.iterations() * MESSAGES * SUBSCRIBERS / types);
}
BENCHMARK(FrameBaseline)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest);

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
BENCHMARK(PostOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);
} // namespace

int main(int aArgc, char** aArgv)
{
    return bench::RunSideBySide(aArgc, aArgv);
}
