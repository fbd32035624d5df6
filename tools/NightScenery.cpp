/*
 * Paints pieces of a night landscape and a row of walking figures into a caller's Canvas, each
 * laid over what is already there, so callers work from back to front with the sky first. Halos
 * and lamp glows go through BlendEllipse, which tests and blends pixel by pixel, while solid
 * shapes use the Canvas fills. The sky and the hills each build a fresh Scatter from the caller's
 * seed, so calls share no random state, and the order of the draws from it is part of the picture.
 * The hills keep their computed crest to stand the pines on.
 */
#include "NightScenery.h"

#include "CharacterLook.h"

#include <cmath>
#include <vector>

namespace assetgen
{
namespace
{
// A small repeatable random source, so every build paints the same stars and hills.
class Scatter
{
public:
    // Scrambles the seed first, so that small neighbouring seeds do not start from neighbouring
    // states. The arithmetic relies on unsigned wrap-around, here and in Next.
    explicit Scatter(uint32_t aSeed) : myState(aSeed * 747796405u + 2891336453u) {}
    float Next()
    {
        myState = myState * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat after short cycles in a generator of this kind, and
        // divides the other 24 by 2 to the 24th. A float holds these exactly, so the result is at
        // least 0 and stays below 1; callers rely on that for their ranges.
        return static_cast<float>(myState >> 8) / 16777216.0f;
    }

private:
    uint32_t myState;
};
} // namespace

void BlendEllipse(Canvas& aCanvas, float aCentreX, float aCentreY, float aRadiusX, float aRadiusY,
                  uint32_t aColour)
{
    for (int y = static_cast<int>(aCentreY - aRadiusY); y <= static_cast<int>(aCentreY + aRadiusY) + 1; ++y)
    {
        for (int x = static_cast<int>(aCentreX - aRadiusX); x <= static_cast<int>(aCentreX + aRadiusX) + 1;
             ++x)
        {
            // Tests the pixel's centre, which keeps the shape symmetric: with centre 10 and radius
            // 2 the loop visits x 8 to 13, and 8 to 11 pass on the middle rows. Nothing is clipped
            // here, so BlendPixel also gets coordinates off the canvas, as when the main menu's
            // moon halo reaches about x 1035 of 1024.
            const float dx = (x + 0.5f - aCentreX) / aRadiusX;
            const float dy = (y + 0.5f - aCentreY) / aRadiusY;
            if (dx * dx + dy * dy <= 1.0f)
            {
                aCanvas.BlendPixel(x, y, aColour);
            }
        }
    }
}

void DrawNightSky(Canvas& aCanvas, uint32_t aSeed)
{
    aCanvas.FillGradient(0, 0, aCanvas.GetWidth(), aCanvas.GetHeight(), palette::NIGHT_TOP,
                         palette::NIGHT_BOTTOM);
    Scatter scatter(aSeed);
    // One star for each 2600 pixels, rounded down: 1024 x 768 gives 302.
    const int stars = aCanvas.GetWidth() * aCanvas.GetHeight() / 2600;
    for (int i = 0; i < stars; ++i)
    {
        const float x = scatter.Next() * aCanvas.GetWidth();
        // The product of two draws leans towards 0, so the stars crowd near the top and thin out
        // downwards, and the 0.8 keeps the lowest fifth empty. Which of the two calls runs first
        // makes no difference to the product.
        const float y = scatter.Next() * scatter.Next() * aCanvas.GetHeight() * 0.8f;
        const int brightness = 120 + static_cast<int>(scatter.Next() * 135.0f);
        const uint32_t colour = Argb(brightness, 255, 250, 225);
        // About 8 stars in 100. The draw is made for each star, bright or not, so a star uses five
        // draws and changing this threshold leaves the places of all the stars as they are.
        if (scatter.Next() < 0.08f)
        {
            // A bright one with a small cross of light.
            aCanvas.BlendPixel(static_cast<int>(x) - 1, static_cast<int>(y),
                               Argb(brightness / 2, 255, 250, 225));
            aCanvas.BlendPixel(static_cast<int>(x) + 1, static_cast<int>(y),
                               Argb(brightness / 2, 255, 250, 225));
            aCanvas.BlendPixel(static_cast<int>(x), static_cast<int>(y) - 1,
                               Argb(brightness / 2, 255, 250, 225));
            aCanvas.BlendPixel(static_cast<int>(x), static_cast<int>(y) + 1,
                               Argb(brightness / 2, 255, 250, 225));
        }
        aCanvas.BlendPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

void DrawMoon(Canvas& aCanvas, float aCentreX, float aCentreY, float aRadius)
{
    // The rings are full ellipses of the same faint colour, so they add up: six layers lie next to
    // the disc and one at the rim, 1.72 radii out. They also cover the disc's area, so the disc
    // has to be painted after them.
    for (int ring = 6; ring >= 1; --ring)
    {
        const float radius = aRadius + ring * aRadius * 0.12f;
        BlendEllipse(aCanvas, aCentreX, aCentreY, radius, radius, Argb(12, 238, 232, 196));
    }
    aCanvas.FillCircle(aCentreX, aCentreY, aRadius, palette::MOON);
    aCanvas.FillCircle(aCentreX - aRadius * 0.34f, aCentreY - aRadius * 0.22f, aRadius * 0.18f,
                       palette::MOON_SHADE);
    aCanvas.FillCircle(aCentreX + aRadius * 0.36f, aCentreY + aRadius * 0.3f, aRadius * 0.24f,
                       palette::MOON_SHADE);
    aCanvas.FillCircle(aCentreX + aRadius * 0.28f, aCentreY - aRadius * 0.46f, aRadius * 0.1f,
                       palette::MOON_SHADE);
    aCanvas.FillCircle(aCentreX - aRadius * 0.1f, aCentreY + aRadius * 0.55f, aRadius * 0.08f,
                       palette::MOON_SHADE);
}

void DrawPine(Canvas& aCanvas, float aX, float aBaseY, float aHeight, uint32_t aColour)
{
    aCanvas.FillRect(static_cast<int>(aX - aHeight * 0.04f), static_cast<int>(aBaseY - aHeight * 0.15f),
                     static_cast<int>(std::max(2.0f, aHeight * 0.08f)), static_cast<int>(aHeight * 0.16f),
                     aColour);
    for (int tier = 0; tier < 4; ++tier)
    {
        // The tiers start at 0.12, 0.32, 0.52 and 0.72 of the height and are each 0.34 tall, so
        // they overlap by 0.14 and leave no gap. The tip ends at 1.06 of aHeight: a pine of 50
        // reaches 53 pixels above its base.
        const float bottom = aBaseY - aHeight * (0.12f + 0.2f * tier);
        const float halfWidth = aHeight * (0.3f - 0.06f * tier);
        aCanvas.FillTriangle(aX - halfWidth, bottom, aX + halfWidth, bottom, aX, bottom - aHeight * 0.34f,
                             aColour);
    }
}

void DrawHills(Canvas& aCanvas, float aCrestY, float aSwell, uint32_t aColour, uint32_t aSeed, int aPines)
{
    Scatter scatter(aSeed);
    const float phase = scatter.Next() * 6.28f;
    const float width = static_cast<float>(aCanvas.GetWidth());
    std::vector<std::pair<float, float>> outline;
    std::vector<float> crest;
    for (int x = 0; x <= aCanvas.GetWidth(); x += 8)
    {
        const float t = static_cast<float>(x) / width;
        // The two waves together move the crest by at most 0.85 of aSwell: a crest of 520 with a
        // swell of 30 stays between 494.5 and 545.5.
        const float y = aCrestY + aSwell * (std::sin(t * 5.1f + phase) * 0.6f +
                                            std::sin(t * 11.3f + phase * 2.0f) * 0.25f);
        outline.push_back({static_cast<float>(x), y});
        crest.push_back(y);
    }
    // Closes the outline through the bottom right and then the bottom left corner; the other order
    // would make its edges cross.
    outline.push_back({width, static_cast<float>(aCanvas.GetHeight())});
    outline.push_back({0.0f, static_cast<float>(aCanvas.GetHeight())});
    aCanvas.FillPolygon(outline, aColour);
    for (int i = 0; i < aPines; ++i)
    {
        // A pine takes two draws, its place and then its height, after the single draw for the
        // phase. Raising aPines therefore adds trees without moving the earlier ones.
        const float x = scatter.Next() * width;
        // Finds the crest sample at or left of the pine: x 100 gives index 12, sampled at x 96.
        // The extra 6 pixels below sink the foot into the hill, so no gap shows where the crest
        // falls away between samples.
        const size_t index = std::min(crest.size() - 1, static_cast<size_t>(x / 8.0f));
        DrawPine(aCanvas, x, crest[index] + 6.0f, 40.0f + scatter.Next() * 50.0f, aColour);
    }
}

void DrawCabin(Canvas& aCanvas, float aX, float aBaseY)
{
    const uint32_t wall = Argb(255, 40, 30, 30);
    const uint32_t roof = Argb(255, 26, 20, 24);
    aCanvas.FillRect(static_cast<int>(aX) - 90, static_cast<int>(aBaseY) - 80, 180, 80, wall);
    for (int log = 1; log < 8; ++log)
    {
        aCanvas.FillRect(static_cast<int>(aX) - 90, static_cast<int>(aBaseY) - 80 + log * 10, 180, 1,
                         Shade(wall, 0.7f));
    }
    // The eaves stand out 20 pixels past each wall and start 2 pixels below the wall's top, so no
    // sky shows between them.
    aCanvas.FillTriangle(aX - 110, aBaseY - 78, aX + 110, aBaseY - 78, aX, aBaseY - 150, roof);
    // The chimney ends 106 pixels above the base, just inside the roof, whose slope is about 107
    // high at the chimney's right side. Raising its lower end would leave it floating there.
    aCanvas.FillRect(static_cast<int>(aX) + 50, static_cast<int>(aBaseY) - 150, 16, 44, roof);
    // The lit window and its glow.
    BlendEllipse(aCanvas, aX - 45, aBaseY - 45, 40.0f, 40.0f, Argb(26, 240, 180, 60));
    aCanvas.FillRect(static_cast<int>(aX) - 62, static_cast<int>(aBaseY) - 62, 34, 28, palette::AMBER);
    aCanvas.FillRect(static_cast<int>(aX) - 46, static_cast<int>(aBaseY) - 62, 2, 28, palette::AMBER_DARK);
    aCanvas.FillRect(static_cast<int>(aX) - 62, static_cast<int>(aBaseY) - 49, 34, 2, palette::AMBER_DARK);
    aCanvas.FillRect(static_cast<int>(aX) + 10, static_cast<int>(aBaseY) - 56, 28, 56, Shade(wall, 0.6f));
}

void DrawStill(Canvas& aCanvas, float aX, float aBaseY, float aScale)
{
    const uint32_t dark = Shade(palette::COPPER, 0.6f);
    aCanvas.DrawShadow(aX, aBaseY, 34.0f * aScale, 6.0f * aScale, 140);
    aCanvas.DrawShadedBall(aX, aBaseY - 30.0f * aScale, 30.0f * aScale, palette::COPPER);
    aCanvas.FillRect(static_cast<int>(aX - 8 * aScale), static_cast<int>(aBaseY - 74 * aScale),
                     static_cast<int>(16 * aScale), static_cast<int>(18 * aScale), palette::COPPER);
    aCanvas.DrawShadedBall(aX, aBaseY - 76.0f * aScale, 11.0f * aScale, palette::COPPER);
    aCanvas.DrawLine(aX + 8 * aScale, aBaseY - 80 * aScale, aX + 54 * aScale, aBaseY - 60 * aScale,
                     palette::COPPER, 5.0f * aScale);
    for (int turn = 0; turn < 3; ++turn)
    {
        // The rings sit 44, 33 and 22 units up, one radius apart, so they overlap and read as a
        // coil.
        aCanvas.DrawCircle(aX + 62 * aScale, aBaseY - (44 - turn * 11) * aScale, 11.0f * aScale, dark,
                           3.0f * aScale);
    }
    // The fire under the pot.
    aCanvas.FillEllipse(aX, aBaseY - 2.0f * aScale, 14.0f * aScale, 5.0f * aScale, Argb(220, 240, 120, 30));
}

namespace
{
void DrawSquadShapes(Canvas& aCanvas, float aX, float aBaseY, float aHeight, int aStep, uint32_t aShade,
                     bool aLamp)
{
    const uint32_t shadow = aShade;
    const float swing = (aStep % 2 == 0 ? 1.0f : -1.0f) * aHeight * 0.06f;
    const std::vector<SquadMember>& squad = Squad();
    float x = aX;
    for (size_t who = 0; who < squad.size(); ++who)
    {
        // Sized and shaped after the figures: the hat or the bun, the skirt or the legs.
        const CharacterLook& look = squad[who].myLook;
        // aHeight is the height of the first member, and the others scale by their ratio to it.
        // The proportions below count in tenths of a figure's own height, from the feet up: hips
        // at 4, shoulders at 7.6, the head's centre at 8.7.
        const float height = aHeight * look.myHeight / squad[0].myLook.myHeight;
        const float unit = height / 10.0f;
        const float hipY = aBaseY - 4.0f * unit;
        const float shoulderY = aBaseY - 7.6f * unit;
        if (look.myGarb == Garb::Dress)
        {
            aCanvas.FillPolygon({{x - 1.2f * unit, hipY},
                                 {x + 1.2f * unit, hipY},
                                 {x + 2.2f * unit + 0.3f * swing, aBaseY - 0.4f * unit},
                                 {x - 2.2f * unit + 0.3f * swing, aBaseY - 0.4f * unit}},
                                shadow);
            aCanvas.DrawLine(x + 0.5f * swing, aBaseY - unit, x + 0.5f * swing, aBaseY, shadow, 0.9f * unit);
        }
        else
        {
            aCanvas.DrawLine(x, hipY, x + swing, aBaseY, shadow, 1.1f * unit);
            aCanvas.DrawLine(x, hipY, x - swing, aBaseY, shadow, 1.1f * unit);
        }
        aCanvas.FillPolygon({{x - 1.4f * unit, shoulderY},
                             {x + 1.4f * unit, shoulderY},
                             {x + 1.1f * unit, hipY + 0.3f * unit},
                             {x - 1.1f * unit, hipY + 0.3f * unit}},
                            shadow);
        const float headY = shoulderY - 1.1f * unit;
        aCanvas.FillCircle(x, headY, unit, shadow);
        switch (look.myHeadwear)
        {
        case Headwear::StrawHat:
            aCanvas.FillEllipse(x, headY - 0.7f * unit, 1.9f * unit, 0.4f * unit, shadow);
            aCanvas.FillRect(static_cast<int>(x - 0.8f * unit), static_cast<int>(headY - 1.5f * unit),
                             static_cast<int>(1.6f * unit), static_cast<int>(0.8f * unit), shadow);
            break;
        case Headwear::SlouchHat:
        case Headwear::Fedora:
            aCanvas.FillEllipse(x, headY - 0.6f * unit, 1.5f * unit, 0.35f * unit, shadow);
            aCanvas.FillEllipse(x, headY - 1.0f * unit, 0.95f * unit, 0.7f * unit, shadow);
            break;
        case Headwear::HairBun:
            aCanvas.FillCircle(x - 0.3f * unit, headY - 1.1f * unit, 0.55f * unit, shadow);
            break;
        }
        // What a figure carries goes by its place in Squad(), not by its look, so reordering the
        // squad hands these things to other figures.
        if (who == 0)
        {
            // The leader's gun over his shoulder.
            aCanvas.DrawLine(x - 0.5f * unit, shoulderY + 0.5f * unit, x + 3.8f * unit,
                             shoulderY - 2.6f * unit, shadow, 0.45f * unit);
        }
        else if (who == 1 && aLamp)
        {
            // Mae's lantern, lit.
            // Held clear of her skirt.
            aCanvas.DrawLine(x + 0.8f * unit, shoulderY + 0.4f * unit, x + 2.9f * unit, hipY, shadow,
                             0.6f * unit);
            // The glow and the lamp have colours of their own instead of aShade, so the pale pass
            // leaves them out through aLamp; otherwise a second, shifted lantern would show beside
            // this one.
            BlendEllipse(aCanvas, x + 3.0f * unit, hipY + 0.9f * unit, 2.6f * unit, 2.6f * unit,
                         Argb(40, 240, 180, 60));
            aCanvas.FillRect(static_cast<int>(x + 2.5f * unit), static_cast<int>(hipY + 0.3f * unit),
                             static_cast<int>(unit), static_cast<int>(1.3f * unit), palette::AMBER);
        }
        else if (who == 2)
        {
            // The brewer's jug on a bent arm.
            aCanvas.DrawLine(x + 0.8f * unit, shoulderY + 0.4f * unit, x + 2.2f * unit, hipY - unit, shadow,
                             0.6f * unit);
            aCanvas.FillCircle(x + 2.6f * unit, hipY - 0.6f * unit, 1.1f * unit, shadow);
        }
        x += aHeight * 0.62f;
    }
}
} // namespace

void DrawSquadSilhouettes(Canvas& aCanvas, float aX, float aBaseY, float aHeight, int aStep)
{
    // Moonlight catches their right-hand edges, so the dark figures read against dark hills.
    DrawSquadShapes(aCanvas, aX + 2.0f, aBaseY - 1.0f, aHeight, aStep, Argb(255, 150, 146, 130), false);
    // Must follow the pale pass and use the same height and step, so that it covers all but a thin
    // rim at the right and top. The shift is in fixed pixels and does not grow with aHeight.
    DrawSquadShapes(aCanvas, aX, aBaseY, aHeight, aStep, Argb(255, 8, 8, 14), true);
}
} // namespace assetgen
