// Generates the frame series of the scenes' animated effects: a campfire that burns in a ring of
// stones, a fire barrel, the smoke that curls up from fires and chimneys, and the muzzle flare a
// shot shows at the barrel. Each is a looping or one-shot series prefixNN.dds (NN from 01) that a
// scene's animatedeffects.xml or a character's muzzle-flare data names by its prefix:
//   Data/Animations/Fire/campfire_      8 frames, 64 x 96: the stones' centre at (32, 84), so a
//                                       scene places it with the sprite offset (32, -52) to stand
//                                       on the middle of a 128 x 64 tile;
//   Data/Animations/Fire/firebarrel_    8 frames, 64 x 96, placed as the campfire: a burning drum
//                                       that lights a town's street corner;
//   Data/Animations/Smoke/smoke_       10 frames, 64 x 128: the plume rises from (32, 124), seamless
//                                       over the loop;
//   Data/Animations/MuzzleFlare/flare_  3 frames, 32 x 32: a burst centred on (16, 16) that dies out.
// The colours are the tile art's warm evening palette.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Canvas.h"
#include "FrameSeries.h"
#include "Generators.h"

namespace assetgen
{
namespace
{
const float PI = 3.14159265f;

// A filled circle laid over the canvas by aColour's alpha, with a soft rim.
void SoftCircle(Canvas& aCanvas, float aX, float aY, float aRadius, uint32_t aColour)
{
    const int alpha = int(aColour >> 24);
    for (int y = int(aY - aRadius - 1.0f); y <= int(aY + aRadius + 1.0f); ++y)
    {
        for (int x = int(aX - aRadius - 1.0f); x <= int(aX + aRadius + 1.0f); ++x)
        {
            const float distance = std::hypot(float(x) + 0.5f - aX, float(y) + 0.5f - aY);
            if (distance > aRadius)
            {
                continue;
            }
            const float edge = std::min(1.0f, (aRadius - distance) / 2.5f);
            aCanvas.BlendPixel(x, y, (uint32_t(alpha * edge) << 24) | (aColour & 0x00FFFFFF));
        }
    }
}

// A flame tongue: a teardrop from its base upwards, bending by aLean at the tip.
void Tongue(Canvas& aCanvas, float aBaseX, float aBaseY, float aWidth, float aHeight, float aLean,
            uint32_t aColour)
{
    const int steps = int(aHeight);
    for (int i = 0; i <= steps; ++i)
    {
        const float t = float(i) / float(std::max(1, steps));
        const float radius = aWidth * 0.5f * std::sin(PI * (0.15f + 0.85f * (1.0f - t))) * (1.0f - 0.6f * t);
        const float x = aBaseX + aLean * t * t;
        const float y = aBaseY - aHeight * t;
        aCanvas.FillCircle(x, y, std::max(0.8f, radius), aColour);
    }
}

// The flames of a fire whose embers lie at aBaseY: three layers of tongues, each flickering on
// its own beat, red outside, yellow inside, aScale their size, and sparks that rise and wrap round
// the loop.
void DrawFlames(Canvas& aCanvas, float aBaseX, float aBaseY, int aFrame, int aFrames, float aScale)
{
    const float phase = 2.0f * PI * float(aFrame) / float(aFrames);
    struct Layer
    {
        uint32_t myColour;
        float myScale;
    };
    const Layer layers[] = {
        {Argb(255, 200, 50, 20), 1.0f}, {Argb(255, 245, 140, 30), 0.72f}, {Argb(255, 255, 230, 120), 0.42f}};
    for (const Layer& layer : layers)
    {
        const float scale = layer.myScale * aScale;
        for (int tongue = 0; tongue < 4; ++tongue)
        {
            const float beat = phase * float(1 + tongue % 2) + float(tongue) * 1.7f;
            const float height = scale * (34.0f + 9.0f * std::sin(beat) + 5.0f * float(tongue % 2));
            const float x = aBaseX + (float(tongue) - 1.5f) * 6.0f * scale;
            Tongue(aCanvas, x, aBaseY, 12.0f * scale + 3.0f, height, 4.0f * std::sin(beat + 1.0f),
                   layer.myColour);
        }
    }
    for (int spark = 0; spark < 4; ++spark)
    {
        const float t = std::fmod(float(aFrame) / float(aFrames) + 0.25f * float(spark), 1.0f);
        const float x = aBaseX + 8.0f * std::sin(2.0f * PI * t + float(spark)) + float(spark - 2) * 3.0f;
        const float y = aBaseY - aScale * (27.0f + 50.0f * t);
        aCanvas.BlendPixel(int(x), int(y), Argb(int(255 * (1.0f - t)), 255, 220, 120));
        aCanvas.BlendPixel(int(x) + 1, int(y), Argb(int(160 * (1.0f - t)), 255, 180, 80));
    }
}

// Where a fire stands in the frame of both fires, 64 x 96.
const float FIRE_X = 32.0f;
const float FIRE_Y = 84.0f;

// A fire's frame with its shadow aShadow wide on the ground and the warm light it throws there,
// aLight round with aAlpha, breathing with aPhase.
Canvas FireFrame(float aPhase, float aShadow, float aLight, int aAlpha)
{
    Canvas canvas(64, 96);
    canvas.DrawShadow(FIRE_X, FIRE_Y + 1.0f, aShadow, aShadow / 3.0f, 70);
    SoftCircle(canvas, FIRE_X, FIRE_Y, aLight + 1.5f * std::sin(aPhase * 2.0f), Argb(aAlpha, 255, 150, 40));
    return canvas;
}

// A town's fire barrel: a rusted iron drum with its rim lit and air holes glowing near the foot,
// the flames rising from its open top. Framed like the campfire, the drum's foot at (32, 84).
Canvas DrawFireBarrel(int aFrame, int aFrames)
{
    const float radius = 13.0f;
    const float height = 30.0f;
    const float phase = 2.0f * PI * float(aFrame) / float(aFrames);
    Canvas canvas = FireFrame(phase, 22.0f, 20.0f, 50);
    const uint32_t rust = Argb(255, 120, 62, 36);
    // Staves of the drum, lit on the left.
    for (int column = 0; column < int(2.0f * radius); ++column)
    {
        const float t = float(column) / (2.0f * radius);
        const float light = 1.2f - 0.6f * t;
        const float x = FIRE_X - radius + float(column);
        const float drop =
            radius * 0.4f * std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f)));
        canvas.FillRect(int(x), int(FIRE_Y - height), 1, int(height + drop), Shade(rust, light));
    }
    for (float hoop : {0.2f, 0.8f})
    {
        canvas.FillRect(int(FIRE_X - radius), int(FIRE_Y - height * hoop), int(2.0f * radius), 2,
                        Shade(rust, 0.6f));
    }
    // Air holes with the fire showing through.
    for (int hole = 0; hole < 3; ++hole)
    {
        const float glow = 0.7f + 0.3f * std::sin(phase * 2.0f + float(hole));
        canvas.FillCircle(FIRE_X - 7.0f + 7.0f * float(hole), FIRE_Y - 7.0f, 2.0f,
                          Mix(Argb(255, 140, 40, 10), Argb(255, 255, 200, 80), glow));
    }
    // The open top: the rim, and the embers inside.
    canvas.FillEllipse(FIRE_X, FIRE_Y - height, radius, radius * 0.4f, Shade(rust, 0.8f));
    canvas.FillEllipse(FIRE_X, FIRE_Y - height, radius - 2.0f, radius * 0.4f - 1.5f, Argb(255, 210, 80, 20));
    DrawFlames(canvas, FIRE_X, FIRE_Y - height, aFrame, aFrames, 0.8f);
    return canvas;
}

Canvas DrawCampfire(int aFrame, int aFrames)
{
    const float phase = 2.0f * PI * float(aFrame) / float(aFrames);
    // Warm light on the ground, then the ring of stones.
    Canvas canvas = FireFrame(phase, 30.0f, 22.0f, 60);
    for (int stone = 0; stone < 9; ++stone)
    {
        const float angle = 2.0f * PI * float(stone) / 9.0f;
        const float x = FIRE_X + std::cos(angle) * 19.0f;
        const float y = FIRE_Y + std::sin(angle) * 7.0f;
        const uint32_t grey = Shade(Argb(255, 130, 124, 116), 0.75f + 0.08f * float(stone % 3));
        canvas.FillEllipse(x, y, 5.0f, 3.2f, grey);
        canvas.FillEllipse(x - 1.0f, y - 1.0f, 2.5f, 1.4f, Shade(grey, 1.25f));
    }
    // Two crossed logs with glowing ends.
    canvas.DrawLine(FIRE_X - 14.0f, FIRE_Y + 2.0f, FIRE_X + 12.0f, FIRE_Y - 5.0f, Argb(255, 92, 58, 30),
                    6.0f);
    canvas.DrawLine(FIRE_X - 12.0f, FIRE_Y - 5.0f, FIRE_X + 14.0f, FIRE_Y + 2.0f, Argb(255, 110, 70, 36),
                    6.0f);
    canvas.FillCircle(FIRE_X - 1.0f, FIRE_Y - 2.0f, 6.0f, Argb(255, 200, 70, 20));

    DrawFlames(canvas, FIRE_X, FIRE_Y - 3.0f, aFrame, aFrames, 1.0f);
    return canvas;
}

Canvas DrawSmoke(int aFrame, int aFrames)
{
    Canvas canvas(64, 128);
    const int puffs = 5;
    for (int puff = 0; puff < puffs; ++puff)
    {
        // Each puff is a point of the loop's conveyor, so the last frame runs into the first.
        const float t = std::fmod((float(aFrame) / float(aFrames) + float(puff)) / float(puffs), 1.0f);
        const float x = 32.0f + 9.0f * std::sin(2.0f * PI * t * 1.3f + 0.6f) + 6.0f * t;
        const float y = 122.0f - 104.0f * t;
        const float radius = 5.0f + 13.0f * t;
        const int alpha = int(150.0f * std::min(1.0f, t * 5.0f) * (1.0f - t));
        const int grey = 150 + int(40.0f * t);
        SoftCircle(canvas, x, y, radius, Argb(alpha, grey, grey, grey + 8));
        SoftCircle(canvas, x - radius * 0.3f, y - radius * 0.3f, radius * 0.55f,
                   Argb(alpha / 2, grey + 30, grey + 30, grey + 36));
    }
    return canvas;
}

Canvas DrawMuzzleFlare(int aFrame)
{
    Canvas canvas(32, 32);
    const float size = 14.0f - 4.0f * float(aFrame);
    const int alpha = 255 - 70 * aFrame;
    for (int ray = 0; ray < 8; ++ray)
    {
        const float angle = 2.0f * PI * float(ray) / 8.0f + 0.3f * float(aFrame);
        const float length = size * (ray % 2 == 0 ? 1.0f : 0.6f);
        canvas.DrawLine(16.0f, 16.0f, 16.0f + std::cos(angle) * length, 16.0f + std::sin(angle) * length,
                        Argb(alpha, 255, 190, 60), 2.0f);
    }
    SoftCircle(canvas, 16.0f, 16.0f, size * 0.5f, Argb(alpha, 255, 240, 170));
    SoftCircle(canvas, 16.0f, 16.0f, size * 0.25f, Argb(alpha, 255, 255, 255));
    return canvas;
}

const GeneratorRegistrar
    REGISTRAR("effects",
              [](const std::string& aGameDir)
              {
                  const std::string animations = aGameDir + "/Data/Animations/";
                  return WriteNumberedSeries(animations + "Fire/campfire_", 8,
                                             [](int aFrame) { return DrawCampfire(aFrame, 8); }) &&
                         WriteNumberedSeries(animations + "Fire/firebarrel_", 8,
                                             [](int aFrame) { return DrawFireBarrel(aFrame, 8); }) &&
                         WriteNumberedSeries(animations + "Smoke/smoke_", 10,
                                             [](int aFrame) { return DrawSmoke(aFrame, 10); }) &&
                         WriteNumberedSeries(animations + "MuzzleFlare/flare_", 3,
                                             [](int aFrame) { return DrawMuzzleFlare(aFrame); });
              });
} // namespace
} // namespace assetgen
