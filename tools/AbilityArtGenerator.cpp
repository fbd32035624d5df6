// Generates the art of the squad's abilities: the effects that play on the map when an ability's
// blow lands, the bear trap that a laid trap shows while it waits and when it snaps, its
// explosion, and the button icon of the foot at a door. The effects are one-shot series
// prefixNN.dds (NN from 01) that the ability files name by their prefix:
//   Data/Abilities/Heal/heal_           8 frames: green motes and a cross of light rising;
//   Data/Abilities/FireBreath/flame_    8 frames: a burst of flame rolling over the tile;
//   Data/Abilities/DoubleBarrel/blast_  6 frames: a spray of shot and its powder smoke;
//   Data/Abilities/Door/dust_           6 frames: splinters and dust off a kicked door;
//   Data/Abilities/Door/pick_           6 frames: the glint of a lock giving way;
// each 128 x 160 with the middle of its tile at (64, 128), so an ability file places it with the
// sprite offset (0, -96). The trap's stages and its explosion are 128 x 264 with the middle of the
// tile at (64, 232), matching the offset (0, -200) the scene gives a trap:
//   Data/Abilities/Trap/Rig/frame       4 frames: the jaws opening as it is set;
//   Data/Abilities/Trap/Idle/frame      2 frames: set, with a glint on the teeth;
//   Data/Abilities/Trap/Trigger/frame   4 frames: the jaws snapping shut;
//   Data/Abilities/Trap/Explosion/frame 8 frames: the blast of the moonshine charge under it.
// Colours are the game's warm evening palette.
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
const int EFFECT_WIDTH = 128;
const int EFFECT_HEIGHT = 160;
const float FOOT_X = 64.0f;
const float FOOT_Y = 128.0f;
const int TRAP_HEIGHT = 264;
const float TRAP_Y = 232.0f;

const uint32_t OUTLINE = Argb(255, 20, 15, 12);
const uint32_t STEEL = Argb(255, 120, 126, 136);
const uint32_t STEEL_LIGHT = Argb(255, 196, 202, 212);
const uint32_t STEEL_DARK = Argb(255, 58, 62, 70);
const uint32_t WOOD = Argb(255, 78, 52, 32);
const uint32_t COPPER = Argb(255, 184, 110, 52);
const uint32_t COPPER_LIGHT = Argb(255, 236, 172, 108);
const uint32_t COPPER_DARK = Argb(255, 104, 56, 26);
const uint32_t GOLD = Argb(255, 244, 196, 84);
const uint32_t FLAME = Argb(255, 240, 110, 30);
const uint32_t LEATHER = Argb(255, 110, 66, 36);
const uint32_t LEATHER_DARK = Argb(255, 62, 36, 20);

uint32_t WithAlpha(uint32_t aColour, float aAlpha)
{
    const int alpha = std::clamp(int(255.0f * aAlpha), 0, 255);
    return (uint32_t(alpha) << 24) | (aColour & 0x00FFFFFF);
}

// A small hash for scattered particles: the same art on every run.
float Scatter(int aSeed)
{
    const unsigned value = (unsigned(aSeed) * 2654435761u) ^ 0x9E3779B9u;
    return float((value >> 8) & 0xFFFF) / 65535.0f;
}

// A round glow laid over the canvas, fading to its rim.
void Glow(Canvas& aCanvas, float aX, float aY, float aRadius, uint32_t aColour, float aAlpha)
{
    for (int y = int(aY - aRadius); y <= int(aY + aRadius); ++y)
    {
        for (int x = int(aX - aRadius); x <= int(aX + aRadius); ++x)
        {
            const float distance = std::hypot(float(x) + 0.5f - aX, float(y) + 0.5f - aY) / aRadius;
            if (distance < 1.0f)
            {
                aCanvas.BlendPixel(x, y, WithAlpha(aColour, aAlpha * (1.0f - distance) * (1.0f - distance)));
            }
        }
    }
}

// A four-pointed twinkle.
void Twinkle(Canvas& aCanvas, float aX, float aY, float aSize, uint32_t aColour, float aAlpha)
{
    aCanvas.DrawLine(aX - aSize, aY, aX + aSize, aY, WithAlpha(aColour, aAlpha), 1.5f);
    aCanvas.DrawLine(aX, aY - aSize, aX, aY + aSize, WithAlpha(aColour, aAlpha), 1.5f);
    Glow(aCanvas, aX, aY, aSize * 0.7f, Argb(255, 255, 255, 240), aAlpha);
}

Canvas DrawHeal(int aFrame, int aFrames)
{
    Canvas canvas(EFFECT_WIDTH, EFFECT_HEIGHT);
    const float t = float(aFrame) / float(aFrames - 1);
    const float fade = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
    // A ring of light on the ground that widens.
    const float ring = 14.0f + 30.0f * t;
    for (int i = 0; i < 48; ++i)
    {
        const float angle = 2.0f * PI * float(i) / 48.0f;
        Glow(canvas, FOOT_X + std::cos(angle) * ring, FOOT_Y + std::sin(angle) * ring * 0.5f, 4.0f,
             Argb(255, 120, 255, 120), 0.5f * fade);
    }
    // Motes rising from the ring.
    for (int mote = 0; mote < 14; ++mote)
    {
        const float angle = 2.0f * PI * Scatter(mote);
        const float rise = std::fmod(Scatter(mote + 40) + t, 1.0f);
        const float x = FOOT_X + std::cos(angle) * 30.0f * Scatter(mote + 80);
        const float y = FOOT_Y - 10.0f - rise * 100.0f;
        Twinkle(canvas, x, y, 3.0f + 2.0f * Scatter(mote + 120), Argb(255, 170, 255, 150),
                fade * (1.0f - rise));
    }
    // A cross of light above the healed, growing then fading.
    const float size = 8.0f + 8.0f * std::sin(PI * std::min(1.0f, t * 1.4f));
    const float cy = FOOT_Y - 80.0f - 16.0f * t;
    Glow(canvas, FOOT_X, cy, size * 2.2f, Argb(255, 120, 255, 120), 0.6f * fade);
    canvas.FillRect(int(FOOT_X - size * 0.3f), int(cy - size), int(size * 0.6f) + 1, int(size * 2.0f),
                    WithAlpha(Argb(255, 236, 255, 230), fade));
    canvas.FillRect(int(FOOT_X - size), int(cy - size * 0.3f), int(size * 2.0f), int(size * 0.6f) + 1,
                    WithAlpha(Argb(255, 236, 255, 230), fade));
    return canvas;
}

// Flame puffs rolling out over the tile, yellow at the heart and smoky at the edges.
Canvas DrawFlameBurst(int aFrame, int aFrames)
{
    Canvas canvas(EFFECT_WIDTH, EFFECT_HEIGHT);
    const float t = float(aFrame) / float(aFrames - 1);
    const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    for (int puff = 0; puff < 18; ++puff)
    {
        const float angle = 2.0f * PI * Scatter(puff + 7);
        const float reach = (0.3f + 0.7f * Scatter(puff + 31)) * (20.0f + 40.0f * t);
        const float x = FOOT_X + std::cos(angle) * reach;
        const float y = FOOT_Y + std::sin(angle) * reach * 0.5f - 30.0f * t * Scatter(puff + 3);
        const float radius = 10.0f + 12.0f * Scatter(puff + 11) * (1.0f - 0.5f * t);
        Glow(canvas, x, y - 6.0f, radius * 1.6f, Argb(255, 70, 60, 60), 0.45f * t * fade);
        Glow(canvas, x, y, radius * 1.2f, FLAME, 0.9f * fade);
        Glow(canvas, x, y + 2.0f, radius * 0.6f, GOLD, fade);
    }
    // Tongues licking up from the heart.
    for (int tongue = 0; tongue < 5; ++tongue)
    {
        const float x = FOOT_X - 28.0f + 14.0f * float(tongue);
        const float height = (30.0f + 30.0f * Scatter(tongue + 60)) * std::sin(PI * std::min(1.0f, t * 1.3f));
        for (int step = 0; step < int(height); step += 2)
        {
            const float u = float(step) / std::max(1.0f, height);
            Glow(canvas, x + 6.0f * std::sin(u * 5.0f + float(aFrame)), FOOT_Y - float(step),
                 7.0f * (1.0f - u), u < 0.5f ? GOLD : FLAME, fade * (1.0f - u));
        }
    }
    return canvas;
}

Canvas DrawBlast(int aFrame, int aFrames)
{
    Canvas canvas(EFFECT_WIDTH, EFFECT_HEIGHT);
    const float t = float(aFrame) / float(aFrames - 1);
    // Shot hitting the ground in a spread, each a flash then a kick of dirt.
    for (int pellet = 0; pellet < 16; ++pellet)
    {
        const float x = FOOT_X + (Scatter(pellet) - 0.5f) * 96.0f;
        const float y = FOOT_Y + (Scatter(pellet + 50) - 0.5f) * 40.0f;
        if (t < 0.4f)
        {
            Twinkle(canvas, x, y, 4.0f, Argb(255, 255, 230, 160), 1.0f - t * 2.0f);
        }
        const float kick = t * 14.0f * (0.5f + Scatter(pellet + 90));
        canvas.FillCircle(x, y - kick, 1.6f, WithAlpha(Argb(255, 96, 70, 46), 1.0f - t));
    }
    // The powder smoke drifting up and thinning.
    for (int puff = 0; puff < 7; ++puff)
    {
        const float x = FOOT_X + (Scatter(puff + 200) - 0.5f) * 70.0f;
        const float y = FOOT_Y - 10.0f - t * 50.0f - 12.0f * Scatter(puff + 210);
        Glow(canvas, x, y, 16.0f + 20.0f * t, Argb(255, 190, 184, 176), 0.7f * (1.0f - t));
    }
    return canvas;
}

Canvas DrawDust(int aFrame, int aFrames)
{
    Canvas canvas(EFFECT_WIDTH, EFFECT_HEIGHT);
    const float t = float(aFrame) / float(aFrames - 1);
    for (int splinter = 0; splinter < 10; ++splinter)
    {
        const float angle = -PI * (0.1f + 0.8f * Scatter(splinter + 300));
        const float reach = t * (30.0f + 40.0f * Scatter(splinter + 310));
        const float x = FOOT_X + std::cos(angle) * reach;
        const float y = FOOT_Y - 50.0f + std::sin(angle) * reach + 60.0f * t * t;
        const float spin = float(aFrame) * 0.9f + float(splinter);
        canvas.DrawLine(x - 5.0f * std::cos(spin), y - 5.0f * std::sin(spin), x + 5.0f * std::cos(spin),
                        y + 5.0f * std::sin(spin), WithAlpha(WOOD, 1.0f - t * 0.5f), 2.5f);
    }
    for (int puff = 0; puff < 8; ++puff)
    {
        const float x = FOOT_X + (Scatter(puff + 400) - 0.5f) * 80.0f * (0.4f + t);
        const float y = FOOT_Y - 8.0f - 40.0f * Scatter(puff + 410) * t;
        Glow(canvas, x, y, 12.0f + 18.0f * t, Argb(255, 170, 146, 112), 0.75f * (1.0f - t));
    }
    return canvas;
}

Canvas DrawPick(int aFrame, int aFrames)
{
    Canvas canvas(EFFECT_WIDTH, EFFECT_HEIGHT);
    const float t = float(aFrame) / float(aFrames - 1);
    const float swell = std::sin(PI * t);
    // The lock at hand height on the door, a glint and three small sparks.
    const float x = FOOT_X + 8.0f;
    const float y = FOOT_Y - 60.0f;
    Glow(canvas, x, y, 18.0f * swell + 2.0f, GOLD, 0.8f * swell);
    Twinkle(canvas, x, y, 10.0f * swell + 1.0f, Argb(255, 255, 244, 200), swell);
    for (int spark = 0; spark < 3; ++spark)
    {
        const float angle = -PI * (0.25f + 0.25f * float(spark));
        Twinkle(canvas, x + std::cos(angle) * 22.0f * t, y + std::sin(angle) * 22.0f * t, 2.5f, GOLD,
                1.0f - t);
    }
    return canvas;
}

// A bear trap on the ground at (64, TRAP_Y), its jaws open by aOpen (0 shut, 1 flat open).
Canvas DrawTrap(float aOpen, float aGlint)
{
    Canvas canvas(EFFECT_WIDTH, TRAP_HEIGHT);
    canvas.DrawShadow(FOOT_X, TRAP_Y + 2.0f, 34.0f, 12.0f, 90);
    // The base plate and the chain to its stake.
    canvas.FillEllipse(FOOT_X, TRAP_Y, 16.0f, 7.0f, OUTLINE);
    canvas.FillEllipse(FOOT_X, TRAP_Y, 14.0f, 5.5f, STEEL_DARK);
    canvas.FillEllipse(FOOT_X, TRAP_Y - 1.0f, 7.0f, 2.5f, COPPER);
    for (int link = 0; link < 4; ++link)
    {
        canvas.DrawCircle(FOOT_X + 20.0f + 6.0f * float(link), TRAP_Y + 6.0f + 2.0f * float(link), 2.5f,
                          STEEL_DARK, 1.5f);
    }
    canvas.FillRect(int(FOOT_X) + 42, int(TRAP_Y) + 4, 4, 10, WOOD);
    // Two jaws, half rings hinged on the left and right of the plate, lying flat when open and
    // rising to meet over the plate as they shut.
    for (int side = -1; side <= 1; side += 2)
    {
        const float lift = 1.0f - aOpen;
        for (int i = 0; i <= 16; ++i)
        {
            const float a = PI * float(i) / 16.0f;
            const float along = std::cos(a) * 26.0f;
            const float out = std::sin(a) * 12.0f * float(side);
            const float x = FOOT_X + along;
            const float y = TRAP_Y + out * aOpen - std::sin(a) * 18.0f * lift;
            canvas.FillCircle(x, y, 3.0f, OUTLINE);
            canvas.FillCircle(x, y, 1.8f, STEEL);
            if (i % 3 == 1)
            {
                // Teeth pointing inwards.
                canvas.FillTriangle(x - 2.0f, y, x + 2.0f, y, x, y - 5.0f * float(side) * aOpen - 5.0f * lift,
                                    STEEL_LIGHT);
            }
        }
    }
    if (aGlint > 0.0f)
    {
        Twinkle(canvas, FOOT_X - 12.0f, TRAP_Y - 10.0f, 5.0f, Argb(255, 255, 255, 230), aGlint);
    }
    return canvas;
}

Canvas DrawExplosion(int aFrame, int aFrames)
{
    Canvas canvas(EFFECT_WIDTH, TRAP_HEIGHT);
    const float t = float(aFrame) / float(aFrames - 1);
    // A fireball that swells and climbs, then a column of smoke.
    const float radius = 26.0f + 30.0f * std::sqrt(t);
    const float cy = TRAP_Y - 24.0f - 70.0f * t;
    Glow(canvas, FOOT_X, TRAP_Y - 4.0f, 60.0f * (1.0f - t) + 10.0f, GOLD, 0.8f * (1.0f - t));
    for (int puff = 0; puff < 12; ++puff)
    {
        const float angle = 2.0f * PI * Scatter(puff + 500);
        const float reach = radius * 0.6f * Scatter(puff + 510);
        const float x = FOOT_X + std::cos(angle) * reach;
        const float y = cy + std::sin(angle) * reach;
        Glow(canvas, x, y - 10.0f, radius * 0.8f, Argb(255, 60, 54, 56), 0.6f * t);
        Glow(canvas, x, y, radius * 0.8f, FLAME, std::min(1.0f, 1.6f * (1.0f - t)));
        Glow(canvas, x, y, radius * 0.45f, Argb(255, 255, 236, 160),
             std::min(1.0f, 1.5f * (1.0f - t * 1.2f)));
    }
    // Debris thrown out.
    for (int piece = 0; piece < 10; ++piece)
    {
        const float angle = -PI * Scatter(piece + 600);
        const float reach = t * (50.0f + 30.0f * Scatter(piece + 610));
        canvas.FillCircle(FOOT_X + std::cos(angle) * reach,
                          TRAP_Y - 10.0f + std::sin(angle) * reach + 80.0f * t * t, 2.0f,
                          WithAlpha(OUTLINE, 1.0f - t * 0.6f));
    }
    return canvas;
}

// The foot at a door's button: a boot sole-first against planks, on the squad's copper plate.
Canvas FootDoorIcon()
{
    const int size = 48;
    Canvas canvas(size, size, OUTLINE);
    canvas.FillGradient(1, 1, size - 2, size - 2, COPPER_LIGHT, COPPER_DARK);
    canvas.FillRect(4, 4, size - 8, size - 8, Mix(COPPER, WOOD, 0.45f));
    // Planks of the door on the right.
    for (int plank = 0; plank < 3; ++plank)
    {
        canvas.FillRect(28 + 5 * plank, 8, 4, 32, Mix(WOOD, COPPER, 0.25f * float(plank)));
        canvas.DrawRect(28 + 5 * plank, 8, 4, 32, OUTLINE);
    }
    // The boot: leg from the upper left, the sole striking the planks.
    canvas.FillPolygon({{8.0f, 10.0f}, {17.0f, 8.0f}, {22.0f, 26.0f}, {13.0f, 28.0f}}, OUTLINE);
    canvas.FillPolygon({{9.5f, 11.0f}, {16.0f, 9.5f}, {20.5f, 25.5f}, {14.0f, 27.0f}}, LEATHER);
    canvas.FillPolygon({{12.0f, 24.0f}, {27.0f, 22.0f}, {28.0f, 34.0f}, {13.0f, 34.0f}}, OUTLINE);
    canvas.FillPolygon({{13.5f, 25.0f}, {25.5f, 23.5f}, {26.5f, 32.5f}, {14.0f, 32.5f}}, LEATHER);
    canvas.FillRect(25, 21, 3, 14, LEATHER_DARK);
    // Strike lines.
    canvas.DrawLine(30.0f, 16.0f, 36.0f, 12.0f, GOLD, 1.5f);
    canvas.DrawLine(31.0f, 28.0f, 38.0f, 28.0f, GOLD, 1.5f);
    canvas.DrawLine(30.0f, 38.0f, 36.0f, 42.0f, GOLD, 1.5f);
    return canvas;
}

bool GenerateAbilityArt(const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Abilities/";
    return WriteNumberedSeries(folder + "Heal/heal_", 8, [](int aFrame) { return DrawHeal(aFrame, 8); }) &&
           WriteNumberedSeries(folder + "FireBreath/flame_", 8,
                               [](int aFrame) { return DrawFlameBurst(aFrame, 8); }) &&
           WriteNumberedSeries(folder + "DoubleBarrel/blast_", 6,
                               [](int aFrame) { return DrawBlast(aFrame, 6); }) &&
           WriteNumberedSeries(folder + "Door/dust_", 6, [](int aFrame) { return DrawDust(aFrame, 6); }) &&
           WriteNumberedSeries(folder + "Door/pick_", 6, [](int aFrame) { return DrawPick(aFrame, 6); }) &&
           WriteNumberedSeries(folder + "Trap/Rig/frame", 4,
                               [](int aFrame) { return DrawTrap(0.25f + 0.25f * float(aFrame), 0.0f); }) &&
           WriteNumberedSeries(folder + "Trap/Idle/frame", 2,
                               [](int aFrame) { return DrawTrap(1.0f, aFrame == 1 ? 1.0f : 0.0f); }) &&
           WriteNumberedSeries(folder + "Trap/Trigger/frame", 4,
                               [](int aFrame) { return DrawTrap(1.0f - float(aFrame + 1) / 4.0f, 0.0f); }) &&
           WriteNumberedSeries(folder + "Trap/Explosion/frame", 8,
                               [](int aFrame) { return DrawExplosion(aFrame, 8); }) &&
           FootDoorIcon().SaveDds(aGameDir + "/Data/Gui/Weapons/Foot-Door.dds");
}

const GeneratorRegistrar REGISTRAR("ability-art", GenerateAbilityArt);
} // namespace
} // namespace assetgen
