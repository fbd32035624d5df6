#pragma once
// The moonlit backwoods the front end is painted in: the night sky with its stars, the moon, the
// rolling hills with their pines, the cabin and the still, and the squad's silhouettes. The menus
// and the credits cutscene share them, so every screen around the battles has one palette: deep
// blue night, moon cream, amber lamplight and copper. Single-threaded, for the generators.
#include "Canvas.h"

#include <cstdint>

namespace assetgen
{
namespace palette
{
constexpr uint32_t NIGHT_TOP = Argb(255, 10, 14, 34);
constexpr uint32_t NIGHT_BOTTOM = Argb(255, 44, 32, 66);
constexpr uint32_t MOON = Argb(255, 238, 232, 196);
constexpr uint32_t MOON_SHADE = Argb(255, 214, 206, 168);
constexpr uint32_t AMBER = Argb(255, 240, 180, 60);
constexpr uint32_t AMBER_DARK = Argb(255, 150, 96, 24);
constexpr uint32_t COPPER = Argb(255, 184, 102, 48);
constexpr uint32_t HILL_FAR = Argb(255, 30, 36, 58);
constexpr uint32_t HILL_NEAR = Argb(255, 16, 20, 32);
constexpr uint32_t WOOD = Argb(255, 92, 58, 32);
constexpr uint32_t WOOD_DARK = Argb(255, 54, 32, 18);
constexpr uint32_t INK = Argb(255, 20, 12, 6);
} // namespace palette

// A soft light or shade laid over what is there: an ellipse blended by aColour's alpha.
void BlendEllipse(Canvas& aCanvas, float aCentreX, float aCentreY, float aRadiusX, float aRadiusY,
                  uint32_t aColour);
// The sky over the whole canvas: a gradient and a sprinkle of stars (the same ones for a seed).
void DrawNightSky(Canvas& aCanvas, uint32_t aSeed);
// The full moon with its craters and a soft halo.
void DrawMoon(Canvas& aCanvas, float aCentreX, float aCentreY, float aRadius);
// A band of hills whose crest wanders around aCrestY, filled down to the bottom, with pines on it.
void DrawHills(Canvas& aCanvas, float aCrestY, float aSwell, uint32_t aColour, uint32_t aSeed, int aPines);
// A pine tree standing on (aX, aBaseY).
void DrawPine(Canvas& aCanvas, float aX, float aBaseY, float aHeight, uint32_t aColour);
// The log cabin with a lit window, its door at the bottom centre (aX, aBaseY).
void DrawCabin(Canvas& aCanvas, float aX, float aBaseY);
// The copper still beside it, standing on (aX, aBaseY).
void DrawStill(Canvas& aCanvas, float aX, float aBaseY, float aScale);
// The three of the squad in dark outline, walking right, shaped after their figures: Jebediah with
// his rifle, Mae with her lantern lit, Cletus with the jug; their feet on aBaseY, the first at aX.
void DrawSquadSilhouettes(Canvas& aCanvas, float aX, float aBaseY, float aHeight, int aStep);
} // namespace assetgen
