// Frames of 5,000 alpha-blended 32 x 32 sprites on the real engine, 1024 x 768 under SDL's offscreen
// driver (EGL; on a machine without a GPU that is Mesa's software rasteriser, so the figures are
// floors), two ways in one process:
// - Project: the game's whole way. Built as render items on the main thread, handed over,
//   depth-sorted and drawn by the render list's own thread; the time is the frame loop's, from
//   hand-over to hand-over, and every frame handed over is drawn before the clock stops.
// - Baseline: the same sprites drawn straight through the engine on one thread, a frame at a time
//   (begin, clear, the sprites, end with its buffer swap), the last frame read back so that no
//   queued work escapes the timing.
// Cases: one texture; eight textures (the list sorts them by random depths, the baseline
// interleaves them: a batch break at nearly every sprite either way); one texture with every
// sprite rotated and scaled. The machine is shared, so each case is repeated and its fastest run
// ("min") is the figure; the table at the end puts each case's project beside its baseline.
#include "HGE.h"
#include "SideBySide.h"
#include "hgeSprite.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
constexpr int REPETITIONS = 5;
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

double Fastest(const std::vector<double>& aTimes)
{
    return *std::min_element(aTimes.begin(), aTimes.end());
}

void WaitTaken()
{
    while (ourSync->myFrameTaken.load() != 1)
    {
        std::this_thread::yield();
    }
}

void Counters(benchmark::State& aState)
{
    aState.counters["fps"] = benchmark::Counter(double(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["sprites/s"] =
        benchmark::Counter(double(aState.iterations()) * SPRITES, benchmark::Counter::kIsRate);
}

void ThroughTheList(benchmark::State& aState, int aTextureCount, bool aRotate)
{
    Scene scene(aTextureCount, aRotate);
    const uint64_t before = ourHge->Gfx_GetFrameCount();
    for (auto _ : aState)
    {
        WaitTaken();
        ourSync->WaitUntilTaken();
        for (RenderObject& item : scene.myItems)
        {
            item.myRotation += aRotate ? 0.01f : 0.0f;
            ourList->Add(item);
        }
        ourSync->HandOver();
    }
    // Every frame handed over has been drawn and shown before the clock stops.
    WaitTaken();
    const uint64_t target = before + aState.iterations();
    while (ourHge->Gfx_GetFrameCount() < target)
    {
        std::this_thread::yield();
    }
    Counters(aState);
}

void Straight(benchmark::State& aState, int aTextureCount, bool aRotate)
{
    Scene scene(aTextureCount, aRotate);
    float angle = 0.0f;
    for (auto _ : aState)
    {
        ourHge->Gfx_BeginScene();
        ourHge->Gfx_Clear(0xFF000000);
        for (int i = 0; i < SPRITES; ++i)
        {
            hgeSprite& sprite = *scene.mySprites[size_t(i % aTextureCount)];
            const Vector2<float>& at = scene.myItems[size_t(i)].myPosition;
            sprite.SetColor(0xFFFFFFFF - DWORD(i & 0x3F));
            if (aRotate)
            {
                sprite.RenderEx(at.x, at.y, angle + float(i), 1.25f);
            }
            else
            {
                sprite.Render(at.x, at.y);
            }
        }
        ourHge->Gfx_EndScene();
        angle += 0.01f;
    }
    // Wait for the GL work of the last frames.
    std::vector<DWORD> pixels;
    ourHge->Gfx_BeginScene();
    ourHge->Gfx_ReadPixels(pixels);
    ourHge->Gfx_EndScene();
    Counters(aState);
}

void OneTextureProject(benchmark::State& aState)
{
    ThroughTheList(aState, 1, false);
}
void OneTextureBaseline(benchmark::State& aState)
{
    Straight(aState, 1, false);
}
void EightTexturesProject(benchmark::State& aState)
{
    ThroughTheList(aState, 8, false);
}
void EightTexturesBaseline(benchmark::State& aState)
{
    Straight(aState, 8, false);
}
void RotatedScaledProject(benchmark::State& aState)
{
    ThroughTheList(aState, 1, true);
}
void RotatedScaledBaseline(benchmark::State& aState)
{
    Straight(aState, 1, true);
}

#define GL_CASE(aName)                                                                                       \
    BENCHMARK(aName)                                                                                         \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Repetitions(REPETITIONS)                                                                           \
        ->ComputeStatistics("min", Fastest)
GL_CASE(OneTextureProject);
GL_CASE(OneTextureBaseline);
GL_CASE(EightTexturesProject);
GL_CASE(EightTexturesBaseline);
GL_CASE(RotatedScaledProject);
GL_CASE(RotatedScaledBaseline);
} // namespace

int main(int aArgc, char** aArgv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The list loads the default font by its game path.
    std::filesystem::current_path(GAME_DIR);
    ourHge = hgeCreate(HGE_VERSION);
    ourHge->System_SetState(HGE_TITLE, "RenderListGl");
    ourHge->System_SetState(HGE_SCREENWIDTH, WIDTH);
    ourHge->System_SetState(HGE_SCREENHEIGHT, HEIGHT);
    ourHge->System_SetState(HGE_VSYNC, false);
    // Every frame drawn whole: the figures are the drawing's, not how little of it a repeated
    // frame needs.
    ourHge->System_SetState(HGE_DRAWCHANGES, false);
    if (!ourHge->System_Initiate())
    {
        std::fprintf(stderr, "No OpenGL: %s\n", ourHge->System_GetErrorMessage());
        return 1;
    }
    ourSync = new FrameSync();
    // The list's thread only draws frames handed over to it, so the baseline has the engine to
    // itself meanwhile.
    ourList = new RenderList(ourHge, ourSync);
    const int result = bench::RunSideBySide(aArgc, aArgv);
    ourList->Stop();
    ourList->ReleaseFonts();
    delete ourList;
    delete ourSync;
    ourHge->System_Shutdown();
    ourHge->Release();
    return result;
}
