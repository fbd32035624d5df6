#pragma once
// An ARGB image to paint generated art on: tiles, mouse maps, objects, figures, logos, font
// pages. Pixels are 0xAARRGGBB, rows from the top. Every shape is drawn hard-edged (a pixel is
// painted when its centre lies inside the shape, no anti-aliasing), so a colour painted is the
// exact colour stored: the mouse map and the tests rely on pure colours staying pure. Shapes
// paint with SetPixel (replace) unless the method says it blends; Blend* methods lay the colour
// over what is there by its alpha. Single-threaded, used by the generators in tools/.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DdsWriter.h"

namespace assetgen
{
constexpr uint32_t Argb(int aA, int aR, int aG, int aB)
{
    return (uint32_t(aA & 0xFF) << 24) | (uint32_t(aR & 0xFF) << 16) | (uint32_t(aG & 0xFF) << 8) |
           uint32_t(aB & 0xFF);
}
// aColour with its red, green and blue multiplied by aFactor (clamped to 0..255), alpha kept.
uint32_t Shade(uint32_t aColour, float aFactor);
// aFrom moved toward aTo by aT (0..1), all four channels.
uint32_t Mix(uint32_t aFrom, uint32_t aTo, float aT);

class Canvas
{
public:
    Canvas(int aWidth, int aHeight, uint32_t aFill = 0);

    int GetWidth() const;
    int GetHeight() const;
    const std::vector<uint32_t>& GetPixels() const;
    // 0 outside the canvas.
    uint32_t GetPixel(int aX, int aY) const;
    // Outside the canvas: nothing happens (every shape may reach past the edges).
    void SetPixel(int aX, int aY, uint32_t aColour);
    // Lays aColour over the pixel by aColour's alpha ("over" compositing).
    void BlendPixel(int aX, int aY, uint32_t aColour);

    void Fill(uint32_t aColour);
    void FillRect(int aX, int aY, int aWidth, int aHeight, uint32_t aColour);
    // A one-pixel outline inside the rectangle.
    void DrawRect(int aX, int aY, int aWidth, int aHeight, uint32_t aColour);
    // A line aWidth pixels thick from centre to centre of the end pixels, with round ends.
    void DrawLine(float aX0, float aY0, float aX1, float aY1, uint32_t aColour, float aWidth = 1.0f);
    void FillCircle(float aCentreX, float aCentreY, float aRadius, uint32_t aColour);
    // A ring aWidth pixels thick whose outer edge is aRadius.
    void DrawCircle(float aCentreX, float aCentreY, float aRadius, uint32_t aColour, float aWidth = 1.0f);
    void FillEllipse(float aCentreX, float aCentreY, float aRadiusX, float aRadiusY, uint32_t aColour);
    void FillTriangle(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2, uint32_t aColour);
    // Any simple polygon (even-odd rule), corners in pixel coordinates.
    void FillPolygon(const std::vector<std::pair<float, float>>& aCorners, uint32_t aColour);
    // The isometric diamond inscribed in the cell (aX, aY, aWidth, aHeight): corners at the
    // middles of the cell's edges. A pixel is inside when its centre is on or inside the diamond.
    void FillDiamond(int aX, int aY, int aWidth, int aHeight, uint32_t aColour);
    // Whether FillDiamond of that cell paints pixel (aPixelX, aPixelY).
    static bool IsInDiamond(int aX, int aY, int aWidth, int aHeight, int aPixelX, int aPixelY);

    // Shaded helpers for placeholder art (they blend, and their colours are not exact):
    // a ball lit from the top-left; a vertical gradient; a simple standing figure (legs, body,
    // arms, head) with its feet on (aFootX, aFootY), aHeight pixels tall, lit from the left.
    void DrawShadedBall(float aCentreX, float aCentreY, float aRadius, uint32_t aColour);
    void FillGradient(int aX, int aY, int aWidth, int aHeight, uint32_t aTop, uint32_t aBottom);
    void DrawFigure(float aFootX, float aFootY, float aHeight, uint32_t aBodyColour, uint32_t aHeadColour);
    // A soft translucent ellipse (a shadow under a figure or object).
    void DrawShadow(float aCentreX, float aCentreY, float aRadiusX, float aRadiusY, int aAlpha);

    // aSource laid over this canvas with its top-left at (aX, aY), blending by its alpha.
    void Blit(const Canvas& aSource, int aX, int aY);
    // The canvas as a DDS file (see DdsWriter.h).
    bool SaveDds(const std::string& aPath, DdsFormat aFormat = DdsFormat::ARGB32) const;

private:
    int myWidth;
    int myHeight;
    std::vector<uint32_t> myPixels;
};
} // namespace assetgen
