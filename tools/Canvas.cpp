/*
 * Rasterises simple shapes, shaded placeholder art and copies of other canvases into one
 * row-by-row buffer of packed ARGB pixels, which can then be handed on to be written as a DDS
 * file. Hard-edged shapes walk a bounding box or scanlines, test pixel centres and replace what
 * they hit, while the ball, gradient, shadow and canvas copy go through BlendPixel, which
 * composites by alpha. Bounds are checked per pixel or by clipping loop ranges, so shapes may hang
 * over the edges. Nothing is layered or deferred: each call changes the shared buffer at once, so
 * the order of calls decides what ends up on top.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{
namespace
{
// aShift picks the byte: 24 for alpha, 16 for red, 8 for green, 0 for blue. The result is a signed
// int so that callers can subtract channels without wrapping.
int ChannelOf(uint32_t aColour, int aShift)
{
    return int((aColour >> aShift) & 0xFF);
}

int Clamp(int aValue)
{
    return std::min(255, std::max(0, aValue));
}

// Projects the point onto the line through both ends and clamps the position t to 0..1, so past an
// end the distance is measured to that end itself. This is what gives DrawLine its round ends. A
// segment of zero length takes t = 0 and becomes a plain point distance, avoiding a division by
// zero.
float DistanceToSegment(float aX, float aY, float aX0, float aY0, float aX1, float aY1)
{
    const float dx = aX1 - aX0;
    const float dy = aY1 - aY0;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((aX - aX0) * dx + (aY - aY0) * dy) / lengthSquared : 0.0f;
    t = std::min(1.0f, std::max(0.0f, t));
    const float px = aX0 + t * dx - aX;
    const float py = aY0 + t * dy - aY;
    return std::sqrt(px * px + py * py);
}
} // namespace

uint32_t Shade(uint32_t aColour, float aFactor)
{
    // Clamping has to happen before Argb, which keeps only the low 8 bits: 200 * 1.5 = 300 would
    // otherwise wrap to 44 instead of stopping at 255.
    const int r = Clamp(int(std::lround(ChannelOf(aColour, 16) * aFactor)));
    const int g = Clamp(int(std::lround(ChannelOf(aColour, 8) * aFactor)));
    const int b = Clamp(int(std::lround(ChannelOf(aColour, 0) * aFactor)));
    return Argb(ChannelOf(aColour, 24), r, g, b);
}

uint32_t Mix(uint32_t aFrom, uint32_t aTo, float aT)
{
    aT = std::min(1.0f, std::max(0.0f, aT));
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        // The difference may be negative, which the signed channels allow: from 200 to 100 at 0.25
        // gives 200 - 25 = 175.
        const float value = ChannelOf(aFrom, shift) + (ChannelOf(aTo, shift) - ChannelOf(aFrom, shift)) * aT;
        result |= uint32_t(Clamp(int(std::lround(value)))) << shift;
    }
    return result;
}

// Negative sizes become 0, giving an empty canvas. The buffer holds exactly myWidth * myHeight
// pixels, which the index arithmetic everywhere relies on. Its size is computed from the two
// members, so they must stay declared before myPixels in the class.
Canvas::Canvas(int aWidth, int aHeight, uint32_t aFill)
    : myWidth(std::max(0, aWidth)), myHeight(std::max(0, aHeight)),
      myPixels(size_t(myWidth) * size_t(myHeight), aFill)
{
}

int Canvas::GetWidth() const
{
    return myWidth;
}

int Canvas::GetHeight() const
{
    return myHeight;
}

// Returns a reference to the live buffer, row after row from the top; it shows later painting and
// is valid only as long as the canvas is.
const std::vector<uint32_t>& Canvas::GetPixels() const
{
    return myPixels;
}

uint32_t Canvas::GetPixel(int aX, int aY) const
{
    if (aX < 0 || aY < 0 || aX >= myWidth || aY >= myHeight)
    {
        // The same value as a fully transparent black pixel, so callers can't tell the two apart
        // by the result.
        return 0;
    }
    return myPixels[size_t(aY) * size_t(myWidth) + size_t(aX)];
}

void Canvas::SetPixel(int aX, int aY, uint32_t aColour)
{
    // The x test matters as much as the y test: x == myWidth would otherwise land on the first
    // pixel of the next row.
    if (aX < 0 || aY < 0 || aX >= myWidth || aY >= myHeight)
    {
        return;
    }
    myPixels[size_t(aY) * size_t(myWidth) + size_t(aX)] = aColour;
}

void Canvas::BlendPixel(int aX, int aY, uint32_t aColour)
{
    const int sourceAlpha = ChannelOf(aColour, 24);
    // An opaque colour is stored as it is, without a trip through floating point, so it stays
    // exact.
    if (sourceAlpha == 255)
    {
        SetPixel(aX, aY, aColour);
        return;
    }
    // Leaving on zero alpha also guarantees that outAlpha below is above zero, since it is a
    // divisor.
    if (sourceAlpha == 0 || aX < 0 || aY < 0 || aX >= myWidth || aY >= myHeight)
    {
        return;
    }
    const uint32_t under = GetPixel(aX, aY);
    const float a = sourceAlpha / 255.0f;
    // The pixel underneath counts only for the share the new colour lets through. For 0x80FF0000
    // over 0xFF0000FF, a is 128/255, b is 127/255 and outAlpha is 1, giving 0xFF80007F. Over a
    // fully transparent pixel b is 0, and dividing by outAlpha returns the source colour undimmed.
    const float b = ChannelOf(under, 24) / 255.0f * (1.0f - a);
    const float outAlpha = a + b;
    uint32_t result = uint32_t(Clamp(int(std::lround(outAlpha * 255.0f)))) << 24;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const float value = (ChannelOf(aColour, shift) * a + ChannelOf(under, shift) * b) / outAlpha;
        result |= uint32_t(Clamp(int(std::lround(value)))) << shift;
    }
    SetPixel(aX, aY, result);
}

void Canvas::Fill(uint32_t aColour)
{
    std::fill(myPixels.begin(), myPixels.end(), aColour);
}

void Canvas::FillRect(int aX, int aY, int aWidth, int aHeight, uint32_t aColour)
{
    // The rectangle is clipped to the canvas once, so the loops can write to the buffer directly
    // without SetPixel's test. A zero or negative size leaves an empty range and paints nothing.
    const int x0 = std::max(0, aX);
    const int y0 = std::max(0, aY);
    const int x1 = std::min(myWidth, aX + aWidth);
    const int y1 = std::min(myHeight, aY + aHeight);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            myPixels[size_t(y) * size_t(myWidth) + size_t(x)] = aColour;
        }
    }
}

void Canvas::DrawRect(int aX, int aY, int aWidth, int aHeight, uint32_t aColour)
{
    // Needed because each side is drawn with a fixed thickness of 1: a width of 0 and a height of
    // 5 would still paint a column of five pixels.
    if (aWidth <= 0 || aHeight <= 0)
    {
        return;
    }
    FillRect(aX, aY, aWidth, 1, aColour);
    FillRect(aX, aY + aHeight - 1, aWidth, 1, aColour);
    FillRect(aX, aY, 1, aHeight, aColour);
    FillRect(aX + aWidth - 1, aY, 1, aHeight, aColour);
}

void Canvas::DrawLine(float aX0, float aY0, float aX1, float aY1, uint32_t aColour, float aWidth)
{
    // Pixel centres are at +0.5; the ends name pixels, so their centres are the segment's ends.
    const float x0 = aX0 + 0.5f, y0 = aY0 + 0.5f, x1 = aX1 + 0.5f, y1 = aY1 + 0.5f;
    // At least the pixels a one-pixel line passes through are painted.
    const float reach = std::max(0.5f, aWidth * 0.5f);
    // The box around the segment, widened by reach, limits the pixels tested. A line from (2, 3)
    // to (6, 3) with width 1 runs between centres 2.5 and 6.5 at y = 3.5 and paints pixels 2 to 6
    // of row 3 only.
    const int left = int(std::floor(std::min(x0, x1) - reach));
    const int right = int(std::ceil(std::max(x0, x1) + reach));
    const int top = int(std::floor(std::min(y0, y1) - reach));
    const int bottom = int(std::ceil(std::max(y0, y1) + reach));
    for (int y = std::max(0, top); y <= std::min(myHeight - 1, bottom); ++y)
    {
        for (int x = std::max(0, left); x <= std::min(myWidth - 1, right); ++x)
        {
            if (DistanceToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1) <= reach)
            {
                SetPixel(x, y, aColour);
            }
        }
    }
}

void Canvas::FillCircle(float aCentreX, float aCentreY, float aRadius, uint32_t aColour)
{
    FillEllipse(aCentreX, aCentreY, aRadius, aRadius, aColour);
}

// Unlike DrawLine, the centre isn't shifted by half a pixel: (24, 24) is the corner where four
// pixels meet. The ring grows inward from aRadius, and a width of at least the radius gives a
// filled disc because inner stops at 0.
void Canvas::DrawCircle(float aCentreX, float aCentreY, float aRadius, uint32_t aColour, float aWidth)
{
    const float inner = std::max(0.0f, aRadius - aWidth);
    // The cast to int drops the fraction, so one extra row on either side keeps the box from
    // cutting off the edge; the distance test rejects the surplus.
    for (int y = std::max(0, int(aCentreY - aRadius) - 1);
         y <= std::min(myHeight - 1, int(aCentreY + aRadius) + 1); ++y)
    {
        for (int x = std::max(0, int(aCentreX - aRadius) - 1);
             x <= std::min(myWidth - 1, int(aCentreX + aRadius) + 1); ++x)
        {
            const float dx = x + 0.5f - aCentreX;
            const float dy = y + 0.5f - aCentreY;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance <= aRadius && distance >= inner)
            {
                SetPixel(x, y, aColour);
            }
        }
    }
}

void Canvas::FillEllipse(float aCentreX, float aCentreY, float aRadiusX, float aRadiusY, uint32_t aColour)
{
    // Both radii are divisors below, so zero and negative ones are turned away here.
    if (aRadiusX <= 0.0f || aRadiusY <= 0.0f)
    {
        return;
    }
    for (int y = std::max(0, int(aCentreY - aRadiusY) - 1);
         y <= std::min(myHeight - 1, int(aCentreY + aRadiusY) + 1); ++y)
    {
        for (int x = std::max(0, int(aCentreX - aRadiusX) - 1);
             x <= std::min(myWidth - 1, int(aCentreX + aRadiusX) + 1); ++x)
        {
            // Dividing by the radii turns the ellipse into a unit circle. With centre (2, 2) and
            // radii 2, pixel (0, 0) has dx = dy = -0.75, and 1.125 is over 1, so that corner stays
            // unpainted.
            const float dx = (x + 0.5f - aCentreX) / aRadiusX;
            const float dy = (y + 0.5f - aCentreY) / aRadiusY;
            if (dx * dx + dy * dy <= 1.0f)
            {
                SetPixel(x, y, aColour);
            }
        }
    }
}

void Canvas::FillTriangle(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2, uint32_t aColour)
{
    FillPolygon({{aX0, aY0}, {aX1, aY1}, {aX2, aY2}}, aColour);
}

// Works row by row: collects where the edges cross the row's centre line, sorts the crossings and
// fills between them in pairs. The last corner joins back to the first, and the winding direction
// doesn't matter. Fewer than three corners paint nothing.
void Canvas::FillPolygon(const std::vector<std::pair<float, float>>& aCorners, uint32_t aColour)
{
    if (aCorners.size() < 3)
    {
        return;
    }
    float top = aCorners[0].second;
    float bottom = top;
    for (const auto& corner : aCorners)
    {
        top = std::min(top, corner.second);
        bottom = std::max(bottom, corner.second);
    }
    std::vector<float> crossings;
    for (int y = std::max(0, int(std::floor(top))); y <= std::min(myHeight - 1, int(std::ceil(bottom))); ++y)
    {
        const float centreY = y + 0.5f;
        crossings.clear();
        for (size_t i = 0; i < aCorners.size(); ++i)
        {
            const auto& a = aCorners[i];
            const auto& b = aCorners[(i + 1) % aCorners.size()];
            // Half-open in y so that a shared corner is crossed once.
            if ((a.second <= centreY) != (b.second <= centreY))
            {
                // The condition above is true only when the two ends differ in y, so the division
                // is never by zero and horizontal edges are skipped.
                crossings.push_back(a.first +
                                    (centreY - a.second) / (b.second - a.second) * (b.first - a.first));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Going round a closed outline changes sides an even number of times, so the crossings
        // pair up as entry and exit, also for concave shapes.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // Picks the pixels whose centres lie between the crossings, both ends included: 2.0
            // and 5.0 give ceil(1.5) = 2 to floor(4.5) = 4.
            const int x0 = std::max(0, int(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(myWidth - 1, int(std::floor(crossings[i + 1] - 0.5f)));
            for (int x = x0; x <= x1; ++x)
            {
                SetPixel(x, y, aColour);
            }
        }
    }
}

bool Canvas::IsInDiamond(int aX, int aY, int aWidth, int aHeight, int aPixelX, int aPixelY)
{
    if (aWidth <= 0 || aHeight <= 0)
    {
        return false;
    }
    // Distances from the cell's centre as fractions of its half width and half height; their sum
    // is 1 on the diamond's edge. In a 4 by 2 cell at (0, 0), pixel (0, 0) gets 0.75 + 0.5 and is
    // outside, while pixel (1, 0) gets 0.25 + 0.5 and is inside.
    const float dx = std::fabs(aPixelX + 0.5f - (aX + aWidth * 0.5f)) / (aWidth * 0.5f);
    const float dy = std::fabs(aPixelY + 0.5f - (aY + aHeight * 0.5f)) / (aHeight * 0.5f);
    return dx + dy <= 1.0f;
}

void Canvas::FillDiamond(int aX, int aY, int aWidth, int aHeight, uint32_t aColour)
{
    for (int y = std::max(0, aY); y < std::min(myHeight, aY + aHeight); ++y)
    {
        for (int x = std::max(0, aX); x < std::min(myWidth, aX + aWidth); ++x)
        {
            // Sharing this test with outside callers keeps the painted diamond and IsInDiamond in
            // agreement, pixel for pixel.
            if (IsInDiamond(aX, aY, aWidth, aHeight, x, y))
            {
                SetPixel(x, y, aColour);
            }
        }
    }
}

void Canvas::DrawShadedBall(float aCentreX, float aCentreY, float aRadius, uint32_t aColour)
{
    if (aRadius <= 0.0f)
    {
        return;
    }
    // Light from the top-left, towards the viewer.
    const float lightX = -0.5f, lightY = -0.6f, lightZ = 0.62f;
    // The loops aren't clipped to the canvas here; BlendPixel drops whatever falls outside.
    for (int y = int(aCentreY - aRadius) - 1; y <= int(aCentreY + aRadius) + 1; ++y)
    {
        for (int x = int(aCentreX - aRadius) - 1; x <= int(aCentreX + aRadius) + 1; ++x)
        {
            const float nx = (x + 0.5f - aCentreX) / aRadius;
            const float ny = (y + 0.5f - aCentreY) / aRadius;
            const float squared = nx * nx + ny * ny;
            if (squared > 1.0f)
            {
                continue;
            }
            // nx, ny and nz form the unit normal of the sphere at this pixel; the test above keeps
            // the root's argument from going negative.
            const float nz = std::sqrt(1.0f - squared);
            const float light = std::max(0.0f, nx * lightX + ny * lightY + nz * lightZ);
            // The light vector is about one unit long, so the factor runs from 0.45 on the side
            // turned away to about 1.2 where the surface faces the light. The middle of the ball
            // gets 0.45 + 0.75 * 0.62, about 0.92.
            BlendPixel(x, y, Shade(aColour, 0.45f + 0.75f * light));
        }
    }
}

void Canvas::FillGradient(int aX, int aY, int aWidth, int aHeight, uint32_t aTop, uint32_t aBottom)
{
    for (int row = 0; row < aHeight; ++row)
    {
        // Dividing by aHeight - 1 makes the last row exactly aBottom: three rows get 0, 0.5 and 1.
        // A single row would divide by zero, so it takes aTop.
        const float t = aHeight > 1 ? float(row) / float(aHeight - 1) : 0.0f;
        const uint32_t colour = Mix(aTop, aBottom, t);
        for (int x = aX; x < aX + aWidth; ++x)
        {
            BlendPixel(x, aY + row, colour);
        }
    }
}

void Canvas::DrawShadow(float aCentreX, float aCentreY, float aRadiusX, float aRadiusY, int aAlpha)
{
    if (aRadiusX <= 0.0f || aRadiusY <= 0.0f)
    {
        return;
    }
    for (int y = int(aCentreY - aRadiusY) - 1; y <= int(aCentreY + aRadiusY) + 1; ++y)
    {
        for (int x = int(aCentreX - aRadiusX) - 1; x <= int(aCentreX + aRadiusX) + 1; ++x)
        {
            const float dx = (x + 0.5f - aCentreX) / aRadiusX;
            const float dy = (y + 0.5f - aCentreY) / aRadiusY;
            const float squared = dx * dx + dy * dy;
            if (squared <= 1.0f)
            {
                // The alpha fades with the squared distance: with aAlpha 110, a point halfway out
                // gets int(110 * 0.75) = 82, and the rim gets 0. aAlpha has to stay within 0..255
                // because Argb keeps only the low 8 bits.
                BlendPixel(x, y, Argb(int(aAlpha * (1.0f - squared)), 0, 0, 0));
            }
        }
    }
}

// Paints from back to front, so the order of the calls matters: the shadow lies under the legs,
// and the body covers the tops of the legs. Measurements are multiples of a tenth of aHeight,
// upward from the feet: at height 100 the hips are 40 above them, the shoulders 76 and the head's
// centre 86.5.
void Canvas::DrawFigure(float aFootX, float aFootY, float aHeight, uint32_t aBodyColour, uint32_t aHeadColour)
{
    // Proportions of a stocky figure: head a fifth of the height, legs two fifths.
    const float unit = aHeight / 10.0f;
    const float headRadius = unit;
    const float hipY = aFootY - 4.0f * unit;
    const float shoulderY = aFootY - 7.6f * unit;
    const uint32_t dark = Shade(aBodyColour, 0.6f);
    const uint32_t light = Shade(aBodyColour, 1.15f);
    DrawShadow(aFootX, aFootY, 2.2f * unit, 0.8f * unit, 110);
    // Legs: the far one darker.
    DrawLine(aFootX + 0.6f * unit, hipY, aFootX + 0.9f * unit, aFootY - 0.4f * unit, dark, 1.1f * unit);
    DrawLine(aFootX - 0.6f * unit, hipY, aFootX - 0.9f * unit, aFootY - 0.4f * unit, aBodyColour,
             1.1f * unit);
    // Body, lit from the left.
    FillPolygon({{aFootX - 1.5f * unit, shoulderY},
                 {aFootX + 1.5f * unit, shoulderY},
                 {aFootX + 1.1f * unit, hipY + 0.3f * unit},
                 {aFootX - 1.1f * unit, hipY + 0.3f * unit}},
                aBodyColour);
    // Repaints the left part of the body just filled, sharing its left edge, so it has to come
    // after it.
    FillPolygon({{aFootX - 1.5f * unit, shoulderY},
                 {aFootX - 0.4f * unit, shoulderY},
                 {aFootX - 0.4f * unit, hipY + 0.3f * unit},
                 {aFootX - 1.1f * unit, hipY + 0.3f * unit}},
                light);
    // Arms.
    DrawLine(aFootX + 1.6f * unit, shoulderY + 0.3f * unit, aFootX + 2.0f * unit, hipY, dark, 0.8f * unit);
    DrawLine(aFootX - 1.6f * unit, shoulderY + 0.3f * unit, aFootX - 2.0f * unit, hipY, aBodyColour,
             0.8f * unit);
    // Head.
    DrawShadedBall(aFootX, shoulderY - headRadius * 1.05f, headRadius, aHeadColour);
}

// Goes through BlendPixel, so fully transparent source pixels leave this canvas untouched, opaque
// ones replace it, and parts beyond the edges are dropped. aSource should be a different canvas,
// since its pixels are read while this one is being written.
void Canvas::Blit(const Canvas& aSource, int aX, int aY)
{
    for (int y = 0; y < aSource.myHeight; ++y)
    {
        for (int x = 0; x < aSource.myWidth; ++x)
        {
            BlendPixel(aX + x, aY + y, aSource.myPixels[size_t(y) * size_t(aSource.myWidth) + size_t(x)]);
        }
    }
}

// The result is WriteDds's own and has to be checked by the caller; GenerateCursors combines it
// over all its pictures.
bool Canvas::SaveDds(const std::string& aPath, DdsFormat aFormat) const
{
    return WriteDds(aPath, myPixels, myWidth, myHeight, aFormat);
}
} // namespace assetgen
