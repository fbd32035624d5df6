/*
 * Builds the drawing commands of a frame. Each constructor with arguments first runs the default
 * one, which leaves a neutral item without sprite, font, quad or box, and then sets only the
 * fields its kind needs. The sprite kinds share SetSprite, the formatted texts share FormatText,
 * and a line is worked out here into finished quad vertices.
 */
#include "render/RenderObject.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
// Not quite a right angle: the line quads of the game have always been turned by this much, and
// the debug outlines and the slider frame were laid out with it.
const float LINE_ANGLE = 1.572895f;
const DWORD WHITE = 0xFFFFFFFF;
// As ARGB, the alpha 0x7A is 122 of 255, about 48 percent, over a dark blue of 50.
const DWORD SHADOW_TINT = 0x7A000032;

// Output of 4096 characters or more keeps its first 4095, since vsnprintf needs the last byte for
// the terminator. The argument list is used up afterwards, so the caller may only end it.
std::string FormatText(const char* aFormat, va_list aArguments)
{
    char buffer[RenderObject::MAX_FORMATTED_TEXT] = {};
    std::vsnprintf(buffer, sizeof(buffer), aFormat, aArguments);
    return std::string(buffer);
}

void SetCorners(float* aCorners, float aValue)
{
    for (int i = 0; i < 4; ++i)
    {
        aCorners[i] = aValue;
    }
}
} // namespace

// NO_BOX (5000) lies above NO_BOX_LIMIT (4999), so a text that keeps these defaults counts as
// unboxed.
RenderObject::RenderObject()
    : myIsQuad(false), mySprite(nullptr), myFont(nullptr), myDepth(0), myAlignment(0), myRotation(0.0f),
      myScale(1.0f), myText(), myPosition(0.0f, 0.0f), myQuad(), myBoxWidth(NO_BOX), myBoxHeight(NO_BOX),
      myStretchEnd(0.0f, 0.0f), myStretchStart(0.0f, 0.0f), myUseCorners(false), myColour(WHITE)
{
    SetCorners(myCornersX, -1.0f);
    SetCorners(myCornersY, -1.0f);
}

// Leaves the colour, stretch points and corners as the default constructor set them; a constructor
// that wants others assigns them itself.
void RenderObject::SetSprite(hgeSprite* aSprite, const Vector2<float>& aPosition, int aDepth, float aRotation,
                             float aScale)
{
    mySprite = aSprite;
    myPosition = aPosition;
    myDepth = aDepth;
    myRotation = aRotation;
    myScale = aScale;
}

RenderObject::RenderObject(const Vector2<float>& aPosition, hgeSprite* aSprite, int aDepth, float aRotation,
                           DWORD aColour, float aScale)
    : RenderObject()
{
    SetSprite(aSprite, aPosition, aDepth, aRotation, aScale);
    myColour = aColour;
    myStretchStart = Vector2<float>(-1.0f, -1.0f);
    myStretchEnd = Vector2<float>(-1.0f, -1.0f);
}

RenderObject::RenderObject(hgeSprite* aSprite, const Vector2<float>& aPosition, int aDepth, float aRotation,
                           float aScale, const Vector2<float>& aTopLeft, const Vector2<float>& aBottomRight)
    : RenderObject()
{
    SetSprite(aSprite, aPosition, aDepth, aRotation, aScale);
    myStretchStart = aTopLeft;
    myStretchEnd = aBottomRight;
}

RenderObject::RenderObject(hgeSprite* aSprite, const Vector2<float>& aPosition, int aDepth, float aRotation,
                           float aScale, const float aCornersX[4], const float aCornersY[4])
    : RenderObject()
{
    SetSprite(aSprite, aPosition, aDepth, aRotation, aScale);
    // The values are copied, so the caller's arrays may go once the item is built.
    for (int i = 0; i < 4; ++i)
    {
        myCornersX[i] = aCornersX[i];
        myCornersY[i] = aCornersY[i];
    }
    myUseCorners = true;
    myColour = SHADOW_TINT;
}

RenderObject::RenderObject(const Vector2<float>& aFrom, const Vector2<float>& aTo, DWORD aColour,
                           float aWidth)
    : RenderObject()
{
    Vector2<float> direction = aTo - aFrom;
    direction.Normalize();
    const Vector2<float> half = direction * (aWidth * 0.5f);
    const float cosine = std::cos(LINE_ANGLE);
    const float sine = std::sin(LINE_ANGLE);
    // Turns the half-width vector by LINE_ANGLE, about 90.12 degrees, so that it points sideways.
    // From (0, 0) to (10, 0) with width 4, half is (2, 0) and offset about (0, 2), which gives the
    // corners (0, 2), (0, -2), (10, -2) and (10, 2), in order round the outline.
    const Vector2<float> offset(half.x * cosine - half.y * sine, half.x * sine + half.y * cosine);

    const Vector2<float> corners[4] = {aFrom + offset, aFrom - offset, aTo - offset, aTo + offset};
    for (int i = 0; i < 4; ++i)
    {
        hgeVertex& vertex = myQuad.v[i];
        vertex.x = corners[i].x;
        vertex.y = corners[i].y;
        vertex.z = 0.5f;
        vertex.col = aColour;
        vertex.tx = 0.0f;
        vertex.ty = 0.0f;
    }
    // Without a texture the quad shows its vertex colours alone, so the texture coordinates can
    // stay 0.
    myQuad.tex = 0;
    myQuad.blend = BLEND_DEFAULT;
    myIsQuad = true;
    myColour = aColour;
    myDepth = LINE_DEPTH;
}

RenderObject::RenderObject(std::string aText, const Vector2<float>& aPosition, int aDepth, DWORD aColour,
                           const float& aBoxWidth, const float& aBoxHeight, float aScale)
    : RenderObject()
{
    myText = std::move(aText);
    myPosition = aPosition;
    myDepth = aDepth;
    myColour = aColour;
    myBoxWidth = aBoxWidth;
    myBoxHeight = aBoxHeight;
    myScale = aScale;
}

RenderObject::RenderObject(const Vector2<float>& aPosition, int aDepth, const char* aFormat, ...)
    : RenderObject()
{
    // The text is formatted at once, so the item does not depend on the arguments when it is drawn
    // later.
    va_list arguments;
    va_start(arguments, aFormat);
    myText = FormatText(aFormat, arguments);
    va_end(arguments);
    myPosition = aPosition;
    myDepth = aDepth;
    myStretchStart = Vector2<float>(-1.0f, -1.0f);
    myStretchEnd = Vector2<float>(-1.0f, -1.0f);
}

RenderObject::RenderObject(hgeFont* aFont, const Vector2<float>& aPosition, int aDepth, const char* aFormat,
                           ...)
    : RenderObject()
{
    va_list arguments;
    va_start(arguments, aFormat);
    myText = FormatText(aFormat, arguments);
    va_end(arguments);
    myFont = aFont;
    myPosition = aPosition;
    myDepth = aDepth;
}
