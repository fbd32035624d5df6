// The render list's whole frame over the recording engine: the main thread builds 20,000 render
// items a frame (sprites at random depths, some sharing a depth, a few lines and texts) and hands
// them over; the render thread sorts and submits them as quads. The figures are frames and items
// per second of the pipeline, as the frame loop sees it (it waits for the render thread to take
// each frame). The recording engine's own cost (a locked record per quad) is part of the figure,
// so it is a floor for the list itself. "render ms/frame" is the render thread's own share (its
// CPU time: the sort and the walk, which a busy machine's scheduling does not inflate), "BuildOnly"
// the main thread's share alone, "FirstFrame" a new list's first frame of that size (the buffers
// grow to it).
#include "render/RenderList.h"
#include "RecordingHge.h"
#include "hgeSprite.h"
#include "render/FrameSync.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int ITEMS = 20000;
RecordingHge* ourHge = nullptr;

struct Items
{
    std::vector<HTEXTURE> myTextures;
    std::vector<std::unique_ptr<hgeSprite>> mySprites;
    std::vector<RenderObject> myItems;

    explicit Items(int aDepthRange)
    {
        std::mt19937 random(777);
        for (int t = 0; t < 16; ++t)
        {
            const std::vector<DWORD> pixels(32 * 32, 0xFFFFFFFF);
            myTextures.push_back(ourHge->Texture_Create(pixels.data(), 32, 32));
            mySprites.push_back(std::make_unique<hgeSprite>(myTextures.back(), 0.0f, 0.0f, 32.0f, 32.0f));
        }
        std::uniform_int_distribution<int> depth(-aDepthRange, aDepthRange);
        std::uniform_real_distribution<float> x(0.0f, 1024.0f), y(0.0f, 768.0f);
        for (int i = 0; i < ITEMS; ++i)
        {
            const Vector2<float> at(x(random), y(random));
            if (i % 100 == 0)
            {
                myItems.emplace_back(at, at + Vector2<float>(40.0f, 10.0f), 0xFFFF0000, 2.0f);
            }
            else
            {
                myItems.emplace_back(at, mySprites[size_t(i) % mySprites.size()].get(), depth(random), 0.0f,
                                     0xFFFFFFFF, 1.0f);
            }
        }
    }

    ~Items()
    {
        mySprites.clear();
        for (HTEXTURE texture : myTextures)
        {
            ourHge->Texture_Free(texture);
        }
    }
};

double CpuSeconds(clockid_t aClock)
{
    timespec now{};
    clock_gettime(aClock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void WaitTaken(FrameSync& aSync)
{
    while (aSync.myFrameTaken.load() != 1)
    {
        std::this_thread::yield();
    }
}

// The frame loop's side of one hand-over.
void HandOver(FrameSync& aSync, RenderList& aList, const Items& aItems)
{
    WaitTaken(aSync);
    aSync.WaitUntilTaken();
    // The record of the frames drawn meanwhile is not wanted.
    ourHge->ClearCalls();
    for (const RenderObject& item : aItems.myItems)
    {
        aList.Add(item);
    }
    aSync.HandOver();
}

void Frames(benchmark::State& aState, int aDepthRange)
{
    Items items(aDepthRange);
    FrameSync sync;
    RenderList list(ourHge, &sync);
    const uint64_t start = ourHge->Gfx_GetFrameCount();
    // Both buffers grow to the frame's size first; the figure is the steady frame, which
    // allocates nothing.
    const int warmUp = 2;
    for (int frame = 0; frame < warmUp; ++frame)
    {
        HandOver(sync, list, items);
    }
    while (ourHge->Gfx_GetFrameCount() < start + warmUp)
    {
        std::this_thread::yield();
    }
    // Every thread but this one is the render thread.
    const double otherThreadsBefore =
        CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : aState)
    {
        HandOver(sync, list, items);
    }
    // Every frame handed over has been drawn before the clock stops.
    while (ourHge->Gfx_GetFrameCount() < start + warmUp + aState.iterations())
    {
        std::this_thread::yield();
    }
    const double otherThreads =
        CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - otherThreadsBefore;
    aState.counters["render ms/frame"] = 1000.0 * otherThreads / double(aState.iterations());
    list.Stop();
    aState.counters["fps"] = benchmark::Counter(double(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["items/s"] =
        benchmark::Counter(double(aState.iterations()) * ITEMS, benchmark::Counter::kIsRate);
    ourHge->ClearCalls();
}

void BM_RenderListFrameManyDepths(benchmark::State& aState)
{
    Frames(aState, 1000000);
}

void BM_RenderListFrameFewDepths(benchmark::State& aState)
{
    Frames(aState, 3);
}

void BM_RenderListBuildOnly(benchmark::State& aState)
{
    Items items(1000000);
    FrameSync sync;
    RenderList list(ourHge, &sync);
    list.Stop();
    for (const RenderObject& item : items.myItems)
    {
        list.Add(item);
    }
    list.myBuffers[list.myFillIndex].RemoveAll();
    for (auto _ : aState)
    {
        for (const RenderObject& item : items.myItems)
        {
            list.Add(item);
        }
        list.myBuffers[list.myFillIndex].RemoveAll();
    }
    aState.counters["items/s"] =
        benchmark::Counter(double(aState.iterations()) * ITEMS, benchmark::Counter::kIsRate);
}

// A new list's first frame of 20,000 items, from the hand-over until it is drawn (the list is made
// and stopped outside the clock).
void BM_RenderListFirstFrame(benchmark::State& aState)
{
    Items items(1000000);
    for (auto _ : aState)
    {
        aState.PauseTiming();
        FrameSync sync;
        auto list = std::make_unique<RenderList>(ourHge, &sync);
        const uint64_t start = ourHge->Gfx_GetFrameCount();
        aState.ResumeTiming();
        HandOver(sync, *list, items);
        while (ourHge->Gfx_GetFrameCount() == start)
        {
            std::this_thread::yield();
        }
        aState.PauseTiming();
        list.reset();
        ourHge->ClearCalls();
        aState.ResumeTiming();
    }
}

BENCHMARK(BM_RenderListFrameManyDepths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderListFrameFewDepths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderListBuildOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    // The list loads the default font by its game path.
    std::filesystem::current_path(GAME_DIR);
    ourHge = hgeCreateRecording();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ourHge->Release();
    return 0;
}
