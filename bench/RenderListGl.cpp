// Frames per second of 5,000 alpha-blended 32 x 32 sprites a frame going the game's whole way:
// built as render items on the main thread, handed over, depth-sorted and drawn by the render
// list's own thread on the real engine, 1024 x 768 under SDL's offscreen driver (EGL; on a
// machine without a GPU that is Mesa's software rasteriser, so the figure is a floor). Cases:
// one texture; eight textures at random depths (the sort interleaves them, a batch break at
// nearly every sprite); one texture with every sprite rotated and scaled. Compare with
// bench_GlSprites, which draws the same sprites straight through the engine.
#include "HGE.h"
#include "hgeSprite.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SPRITES = 5000;
HGE* ourHge = nullptr;
FrameSync* ourSync = nullptr;
RenderList* ourList = nullptr;

struct Scene
{
    std::vector<HTEXTURE> myTextures;
    std::vector<std::unique_ptr<hgeSprite>> mySprites;
    std::vector<RenderObject> myItems;

    Scene(int aTextureCount, bool aRotate)
    {
        std::mt19937 random(1234);
        for (int t = 0; t < aTextureCount; ++t)
        {
            std::vector<DWORD> pixels(32 * 32);
            for (int i = 0; i < 32 * 32; ++i)
            {
                const int x = i % 32 - 16, y = i / 32 - 16;
                const DWORD alpha = x * x + y * y < 256 ? 0xC0 : 0x00;
                pixels[size_t(i)] = (alpha << 24) | (random() & 0xFFFFFF);
            }
            myTextures.push_back(ourHge->Texture_Create(pixels.data(), 32, 32));
            mySprites.push_back(std::make_unique<hgeSprite>(myTextures.back(), 0.0f, 0.0f, 32.0f, 32.0f));
            mySprites.back()->SetHotSpot(16, 16);
        }
        std::uniform_real_distribution<float> x(0.0f, float(WIDTH)), y(0.0f, float(HEIGHT));
        std::uniform_int_distribution<int> depth(-1000, 1000);
        for (int i = 0; i < SPRITES; ++i)
        {
            myItems.emplace_back(Vector2<float>(x(random), y(random)),
                                 mySprites[size_t(i % aTextureCount)].get(), depth(random),
                                 aRotate ? float(i) : 0.0f, 0xFFFFFFFF - DWORD(i & 0x3F),
                                 aRotate ? 1.25f : 1.0f);
        }
    }

    ~Scene()
    {
        mySprites.clear();
        for (HTEXTURE texture : myTextures)
        {
            ourHge->Texture_Free(texture);
        }
    }
};

void WaitTaken()
{
    while (ourSync->myFrameTaken.load() != 1)
    {
        std::this_thread::yield();
    }
}

void DrawFrames(benchmark::State& aState, int aTextureCount, bool aRotate)
{
    Scene scene(aTextureCount, aRotate);
    const uint64_t before = ourHge->Gfx_GetFrameCount();
    for (auto _ : aState)
    {
        WaitTaken();
        ourSync->myFrameTaken = 0;
        for (RenderObject& item : scene.myItems)
        {
            item.myRotation += aRotate ? 0.01f : 0.0f;
            ourList->Add(item);
        }
        ourSync->myFrameReady = 1;
    }
    // Every frame handed over has been drawn and shown before the clock stops.
    WaitTaken();
    const uint64_t target = before + aState.iterations();
    while (ourHge->Gfx_GetFrameCount() < target)
    {
        std::this_thread::yield();
    }
    aState.counters["fps"] = benchmark::Counter(double(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["sprites/s"] =
        benchmark::Counter(double(aState.iterations()) * SPRITES, benchmark::Counter::kIsRate);
}

void BM_RenderListGlOneTexture(benchmark::State& aState)
{
    DrawFrames(aState, 1, false);
}
void BM_RenderListGlEightTexturesByDepth(benchmark::State& aState)
{
    DrawFrames(aState, 8, false);
}
void BM_RenderListGlRotatedScaled(benchmark::State& aState)
{
    DrawFrames(aState, 1, true);
}
BENCHMARK(BM_RenderListGlOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderListGlEightTexturesByDepth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderListGlRotatedScaled)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The list loads the default font by its game path.
    std::filesystem::current_path(GAME_DIR);
    ourHge = hgeCreate(HGE_VERSION);
    ourHge->System_SetState(HGE_TITLE, "RenderListGl");
    ourHge->System_SetState(HGE_SCREENWIDTH, WIDTH);
    ourHge->System_SetState(HGE_SCREENHEIGHT, HEIGHT);
    ourHge->System_SetState(HGE_VSYNC, false);
    if (!ourHge->System_Initiate())
    {
        std::fprintf(stderr, "No OpenGL: %s\n", ourHge->System_GetErrorMessage());
        return 1;
    }
    ourSync = new FrameSync();
    ourList = new RenderList(ourHge, ourSync);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ourList->Stop();
    ourList->ReleaseFonts();
    delete ourList;
    delete ourSync;
    ourHge->System_Shutdown();
    ourHge->Release();
    return 0;
}
