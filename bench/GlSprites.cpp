// Frames per second of the real engine back end drawing 5,000 alpha-blended 32 x 32 sprites a
// frame into a 1024 x 768 screen under SDL's offscreen driver (EGL; on a machine without a GPU
// that is Mesa's software rasteriser, so the figure is a floor). Cases: one texture (one batch),
// eight textures interleaved (a batch break at every sprite, the worst order), and every sprite
// rotated and scaled. The "fps" counter is the figure; each frame ends with its buffer swap, and
// the last frame is read back so that no queued work escapes the timing.
#include "HGE.h"
#include "hgeSprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SPRITES = 5000;
HGE* ourHge = nullptr;

struct Scene
{
    std::vector<HTEXTURE> myTextures;
    std::vector<std::unique_ptr<hgeSprite>> mySprites;
    std::vector<float> myX, myY;

    explicit Scene(int aTextureCount)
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
        }
        for (int t = 0; t < aTextureCount; ++t)
        {
            mySprites.push_back(std::make_unique<hgeSprite>(myTextures[size_t(t)], 0.0f, 0.0f, 32.0f, 32.0f));
            mySprites.back()->SetHotSpot(16, 16);
        }
        std::uniform_real_distribution<float> x(0.0f, float(WIDTH)), y(0.0f, float(HEIGHT));
        for (int i = 0; i < SPRITES; ++i)
        {
            myX.push_back(x(random));
            myY.push_back(y(random));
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

void DrawFrames(benchmark::State& aState, int aTextureCount, bool aRotate)
{
    Scene scene(aTextureCount);
    float angle = 0.0f;
    for (auto _ : aState)
    {
        ourHge->Gfx_BeginScene();
        ourHge->Gfx_Clear(0xFF000000);
        for (int i = 0; i < SPRITES; ++i)
        {
            hgeSprite& sprite = *scene.mySprites[size_t(i % aTextureCount)];
            sprite.SetColor(0xFFFFFFFF - DWORD(i & 0x3F));
            if (aRotate)
            {
                sprite.RenderEx(scene.myX[size_t(i)], scene.myY[size_t(i)], angle + float(i), 1.25f);
            }
            else
            {
                sprite.Render(scene.myX[size_t(i)], scene.myY[size_t(i)]);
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
    aState.counters["fps"] = benchmark::Counter(double(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["sprites/s"] =
        benchmark::Counter(double(aState.iterations()) * SPRITES, benchmark::Counter::kIsRate);
}

void BM_GlSpritesOneTexture(benchmark::State& aState)
{
    DrawFrames(aState, 1, false);
}
void BM_GlSpritesEightTexturesInterleaved(benchmark::State& aState)
{
    DrawFrames(aState, 8, false);
}
void BM_GlSpritesRotatedScaled(benchmark::State& aState)
{
    DrawFrames(aState, 1, true);
}
BENCHMARK(BM_GlSpritesOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlSpritesEightTexturesInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlSpritesRotatedScaled)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ourHge = hgeCreate(HGE_VERSION);
    ourHge->System_SetState(HGE_TITLE, "GlSprites");
    ourHge->System_SetState(HGE_SCREENWIDTH, WIDTH);
    ourHge->System_SetState(HGE_SCREENHEIGHT, HEIGHT);
    ourHge->System_SetState(HGE_VSYNC, false);
    if (!ourHge->System_Initiate())
    {
        std::fprintf(stderr, "No OpenGL: %s\n", ourHge->System_GetErrorMessage());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ourHge->System_Shutdown();
    ourHge->Release();
    return 0;
}
