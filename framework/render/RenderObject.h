#pragma once
// One drawing command of one frame: a sprite (plain, stretched between two corners or drawn
// through four free corners), a raw coloured quad (lines and outlines) or a text. Whatever
// draws builds these in its Render and appends copies to the RenderList; the render thread draws
// them one frame later, so an item carries everything the drawing needs: screen positions, the
// tint, the depth and pointers to the shared sprite or font (owned by the sprite cache or the
// render list, never by the item). Items are plain values, built on the main thread, copied into
// the list and read by the render thread after the hand-over.
//
// The render list tells the kinds apart in this order: a sprite pointer makes a sprite item, else
// a font pointer a text item, else the quad flag a quad item; anything else is an error.
#include "HGE.h"
#include "containers/Vector2.h"

#include <string>

class hgeFont;
class hgeSprite;

#if defined(__GNUC__)
#define RENDEROBJECT_PRINTF(aFormatIndex, aFirstArgument)                                                    \
    __attribute__((format(printf, aFormatIndex, aFirstArgument)))
#else
#define RENDEROBJECT_PRINTF(aFormatIndex, aFirstArgument)
#endif

class RenderObject
{
public:
    // Size of the buffer a formatted text is written into; longer output is cut to one less.
    static constexpr int MAX_FORMATTED_TEXT = 4096;
    // A box dimension above this means the text has no box.
    static constexpr float NO_BOX_LIMIT = 4999.0f;
    static constexpr float NO_BOX = 5000.0f;
    // Lines are drawn above everything else.
    static constexpr int LINE_DEPTH = -500000;

    // A placeholder slot of an item array; it is never drawn.
    RenderObject();
    // The common sprite item: the sprite's hot spot lands on aPosition.
    RenderObject(const Vector2<float>& aPosition, hgeSprite* aSprite, int aDepth, float aRotation,
                 DWORD aColour, float aScale);
    // The sprite's top-left corner at aTopLeft and its bottom-right at aBottomRight, untinted.
    RenderObject(hgeSprite* aSprite, const Vector2<float>& aPosition, int aDepth, float aRotation,
                 float aScale, const Vector2<float>& aTopLeft, const Vector2<float>& aBottomRight);
    // The sprite through four corners (top-left, top-right, bottom-right, bottom-left) in a fixed
    // translucent dark tint: the darkened copies game objects draw of themselves.
    RenderObject(hgeSprite* aSprite, const Vector2<float>& aPosition, int aDepth, float aRotation,
                 float aScale, const float aCornersX[4], const float aCornersY[4]);
    // A quad aWidth pixels wide around the segment from aFrom to aTo.
    RenderObject(const Vector2<float>& aFrom, const Vector2<float>& aTo, DWORD aColour, float aWidth);
    // A text without a font; RenderList::AddText and its twins give it one.
    RenderObject(std::string aText, const Vector2<float>& aPosition, int aDepth, DWORD aColour,
                 const float& aBoxWidth, const float& aBoxHeight, float aScale);
    // A text formatted printf-style, white, unboxed, without a font; for RenderList::AddText.
    // aFormat must be the program's own format: game text goes in as an argument ("%s").
    RenderObject(const Vector2<float>& aPosition, int aDepth, const char* aFormat, ...)
        RENDEROBJECT_PRINTF(4, 5);
    // The same in aFont, ready for RenderList::Add.
    RenderObject(hgeFont* aFont, const Vector2<float>& aPosition, int aDepth, const char* aFormat, ...)
        RENDEROBJECT_PRINTF(5, 6);

    RenderObject(const RenderObject& aOther) = default;
    RenderObject& operator=(const RenderObject& aOther) = default;
    RenderObject(RenderObject&& aOther) = default;
    RenderObject& operator=(RenderObject&& aOther) = default;
    ~RenderObject() = default;

    bool myIsQuad;
    hgeSprite* mySprite;
    hgeFont* myFont;
    int myDepth;
    int myAlignment;
    float myRotation;
    float myScale;
    std::string myText;
    Vector2<float> myPosition;
    hgeQuad myQuad;
    float myBoxWidth;
    float myBoxHeight;
    Vector2<float> myStretchEnd;
    Vector2<float> myStretchStart;
    float myCornersX[4];
    float myCornersY[4];
    bool myUseCorners;
    DWORD myColour;

private:
    void SetSprite(hgeSprite* aSprite, const Vector2<float>& aPosition, int aDepth, float aRotation,
                   float aScale);
};
