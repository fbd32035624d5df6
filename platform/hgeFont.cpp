/*
 * Measures, wraps and draws UTF-8 text from the glyph, kerning and page tables that Load fills
 * during construction. LineWidth and RenderLine walk a line in the same way, through
 * NextCodePoint, FindGlyph and Kerning, so alignment and wrapping rest on the advances that
 * drawing uses. Render breaks lines at line feeds alone, while printfb and WrapText go through
 * WrapSpans, which also breaks at spaces and inside long words. The short forms pass on the font's
 * own colour and scale; z, blend mode, tracking and spacing come from the font in the long forms
 * too.
 */
#include "hgeFont.h"

#include "Warning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The next code point of a UTF-8 text; a byte that does not start a valid sequence stands for
// itself (Latin-1).
unsigned NextCodePoint(const char*& aText, const char* aEnd)
{
    const auto* p = reinterpret_cast<const unsigned char*>(aText);
    const auto* end = reinterpret_cast<const unsigned char*>(aEnd);
    // The first byte is read unchecked, so aText must be below aEnd; the callers' loops see to
    // that.
    const unsigned first = *p;
    int length = 0;
    unsigned codePoint = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would pass 0x10FFFF, so
    // they keep length 0, as stray continuation bytes do.
    if (first >= 0xC2 && first <= 0xDF)
    {
        length = 2;
        codePoint = first & 0x1F;
    }
    else if (first >= 0xE0 && first <= 0xEF)
    {
        length = 3;
        codePoint = first & 0x0F;
    }
    else if (first >= 0xF0 && first <= 0xF4)
    {
        length = 4;
        codePoint = first & 0x07;
    }
    // A sequence cut off by aEnd is not read past it: the lead byte alone is taken as a letter.
    if (length == 0 || end - p < length)
    {
        ++aText;
        return first;
    }
    for (int i = 1; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
        {
            // Only the lead byte is used up, so the bytes after it are decoded afresh: E9 61 62
            // gives 0xE9, then 'a', then 'b'.
            ++aText;
            return first;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    aText += length;
    return codePoint;
}
} // namespace

hgeFont::hgeFont(const char* aFileName, bool)
    : myHge(hgeCreate(HGE_VERSION)), myLatin1(), myHasLatin1(), myLineHeight(0.0f), myBase(0.0f),
      myColour(0xFFFFFFFF), myZ(0.5f), myBlend(BLEND_DEFAULT), myScale(1.0f), myTracking(0.0f),
      mySpacing(1.0f), myIsLoaded(false)
{
    myIsLoaded = aFileName != nullptr && Load(aFileName);
    if (!myIsLoaded)
    {
        // Every failing path of Load sets its own message, so this one serves a null file name.
        if (myError.empty())
        {
            myError = "no letters";
        }
        platform::Warning("font", std::string("Can't load font [") + (aFileName != nullptr ? aFileName : "") +
                                      "]: " + myError);
    }
}

hgeFont::~hgeFont()
{
    // A load that failed half-way leaves the pages it had already loaded in myPages, so they are
    // freed here as well. This goes through myHge and so must come before its Release.
    for (HTEXTURE page : myPages)
    {
        myHge->Texture_Free(page);
    }
    myHge->Release();
}

const std::string& hgeFont::GetError() const
{
    return myError;
}

bool hgeFont::IsLoaded() const
{
    return myIsLoaded;
}

const hgeFont::Glyph* hgeFont::FindGlyph(unsigned aCodePoint) const
{
    // Codes below 256 are a plain array index; only the rest pay for a map search. Null means the
    // font lacks the character, and the callers skip it.
    if (aCodePoint < 256)
    {
        return myHasLatin1[aCodePoint] ? &myLatin1[aCodePoint] : nullptr;
    }
    auto found = myOtherGlyphs.find(aCodePoint);
    return found == myOtherGlyphs.end() ? nullptr : &found->second;
}

float hgeFont::Kerning(unsigned aFirst, unsigned aSecond) const
{
    // The engine's own format never fills this table, so its fonts skip the search for each glyph.
    if (myKernings.empty())
    {
        return 0.0f;
    }
    // The pair is packed with the first code in the upper 32 bits, exactly as LoadBmFont stores
    // it; the two must change together.
    auto found = myKernings.find((static_cast<unsigned long long>(aFirst) << 32) | aSecond);
    return found == myKernings.end() ? 0.0f : found->second;
}

float hgeFont::LineWidth(const char* aBegin, const char* aEnd, float aScale) const
{
    float width = 0.0f;
    unsigned previous = 0;
    int count = 0;
    for (const char* p = aBegin; p < aEnd;)
    {
        const unsigned codePoint = NextCodePoint(p, aEnd);
        const Glyph* glyph = FindGlyph(codePoint);
        if (glyph == nullptr)
        {
            // NextCodePoint has already moved p on, so the loop still ends. previous is left
            // alone, so kerning joins the letters on either side of the missing one.
            continue;
        }
        width += (glyph->myAdvance + Kerning(previous, codePoint)) * aScale;
        previous = codePoint;
        ++count;
    }
    // Tracking lies between glyphs only and is not scaled: three glyphs of advance 10 at scale 2
    // with tracking 1 measure 60 + 2 = 62.
    return width + (count > 1 ? myTracking * float(count - 1) : 0.0f);
}

void hgeFont::RenderLine(float aX, float aY, int aAlignment, const char* aBegin, const char* aEnd,
                         DWORD aColour, float aScale) const
{
    float pen = aX;
    const int horizontal = aAlignment & HGETEXT_HORZMASK;
    if (horizontal == HGETEXT_RIGHT)
    {
        pen -= LineWidth(aBegin, aEnd, aScale);
    }
    else if (horizontal == HGETEXT_CENTER)
    {
        pen -= LineWidth(aBegin, aEnd, aScale) * 0.5f;
    }
    // Whole pixels keep the glyphs crisp at scale 1.
    pen = std::floor(pen + 0.5f);
    // Only the start of the line is rounded; fractions in later advances and kernings stay in the
    // pen, so they do not add up to a rounding error along the line.
    const float top = std::floor(aY + 0.5f);
    hgeQuad quad;
    quad.blend = myBlend;
    for (hgeVertex& v : quad.v)
    {
        v.col = aColour;
        v.z = myZ;
    }
    unsigned previous = 0;
    for (const char* p = aBegin; p < aEnd;)
    {
        const unsigned codePoint = NextCodePoint(p, aEnd);
        const Glyph* glyph = FindGlyph(codePoint);
        if (glyph == nullptr)
        {
            continue;
        }
        // Kerning moves the pen before the quad is placed, since it belongs to the gap between the
        // previous glyph and this one.
        pen += Kerning(previous, codePoint) * aScale;
        // A glyph without area, as a space may be, draws no quad but still moves the pen below.
        if (glyph->myWidth > 0.0f && glyph->myHeight > 0.0f)
        {
            // Load drops the glyphs whose page is not there, so the index is not checked again
            // here.
            const size_t page = size_t(glyph->myPage);
            const float x1 = pen + glyph->myOffsetX * aScale;
            const float y1 = top + glyph->myOffsetY * aScale;
            const float x2 = x1 + glyph->myWidth * aScale;
            const float y2 = y1 + glyph->myHeight * aScale;
            // Texture coordinates are fractions of the page: x 64 on a page 256 wide gives 0.25.
            const float u1 = glyph->myX / myPageWidths[page];
            const float v1 = glyph->myY / myPageHeights[page];
            const float u2 = (glyph->myX + glyph->myWidth) / myPageWidths[page];
            const float v2 = (glyph->myY + glyph->myHeight) / myPageHeights[page];
            quad.tex = myPages[page];
            // The corners run top left, top right, bottom right, bottom left, with y growing
            // downwards.
            quad.v[0].x = x1, quad.v[0].y = y1, quad.v[0].tx = u1, quad.v[0].ty = v1;
            quad.v[1].x = x2, quad.v[1].y = y1, quad.v[1].tx = u2, quad.v[1].ty = v1;
            quad.v[2].x = x2, quad.v[2].y = y2, quad.v[2].tx = u2, quad.v[2].ty = v2;
            quad.v[3].x = x1, quad.v[3].y = y2, quad.v[3].tx = u1, quad.v[3].ty = v2;
            myHge->Gfx_RenderQuad(&quad);
        }
        // The tracking after the last glyph only moves a pen that is no longer used, so the drawn
        // line still agrees with LineWidth.
        pen += glyph->myAdvance * aScale + myTracking;
        previous = codePoint;
    }
}

void hgeFont::Render(float aX, float aY, int aAlignment, const char* aText) const
{
    Render(aX, aY, aAlignment, aText, myColour, myScale);
}

void hgeFont::Render(float aX, float aY, int aAlignment, const char* aText, DWORD aColour, float aScale) const
{
    if (aText == nullptr || !myIsLoaded)
    {
        return;
    }
    const char* lineStart = aText;
    float y = aY;
    for (const char* p = aText;; ++p)
    {
        // The terminator closes a line just as a line feed does, so the last line is drawn before
        // the loop ends.
        if (*p == '\n' || *p == '\0')
        {
            RenderLine(aX, y, aAlignment, lineStart, p, aColour, aScale);
            if (*p == '\0')
            {
                break;
            }
            y += LineHeight(aScale);
            lineStart = p + 1;
        }
    }
}

std::vector<std::string> hgeFont::WrapText(const char* aText, float aWidth) const
{
    return Wrap(aText, aWidth, myScale);
}

template <typename Visit>
void hgeFont::WrapSpans(const char* aText, float aWidth, float aScale, Visit&& aVisit) const
{
    // Every line is a stretch of the text itself (words split at single spaces and joined by
    // them again), so the lines are handed out as spans: boxed text is drawn every frame, and
    // laying it out allocates nothing.
    const char* const text = aText;
    // size doubles as the "not found" answer of find, so a missing line feed or space reads as the
    // end of the text.
    const size_t size = std::strlen(aText);
    const auto find = [&](char aLetter, size_t aFrom)
    {
        // A text that ends in a line feed starts its last paragraph at size, where nothing is left
        // to search.
        const void* found = aFrom < size ? std::memchr(text + aFrom, aLetter, size - aFrom) : nullptr;
        return found != nullptr ? size_t(static_cast<const char*>(found) - text) : size;
    };
    size_t paragraphStart = 0;
    while (true)
    {
        const size_t newline = find('\n', paragraphStart);
        const size_t paragraphEnd = newline;
        // The line so far: [lineStart, lineEnd), empty when both are equal.
        size_t lineStart = paragraphStart;
        size_t lineEnd = paragraphStart;
        size_t i = paragraphStart;
        bool paragraphHasLine = false;
        while (i < paragraphEnd)
        {
            size_t wordStart = i;
            // find searches the whole rest of the text, so a space in a later paragraph has to be
            // clipped to this one's end.
            const size_t wordEnd = std::min(find(' ', i), paragraphEnd);
            // Steps over one space only; a second space in a row then yields an empty word, which
            // widens a line already begun but is dropped at the start of a line.
            i = wordEnd + 1;
            const size_t joinedStart = lineStart == lineEnd ? wordStart : lineStart;
            // The whole candidate line is measured anew rather than adding up word widths, so
            // spaces, kerning across them and tracking all count. If "the cat" fits and "the cat
            // sat" does not, "the cat" is handed out and "sat" begins the next line.
            if (LineWidth(text + joinedStart, text + wordEnd, aScale) <= aWidth)
            {
                lineStart = joinedStart;
                lineEnd = wordEnd;
                continue;
            }
            if (lineStart != lineEnd)
            {
                aVisit(text + lineStart, text + lineEnd);
                paragraphHasLine = true;
                lineStart = lineEnd;
            }
            // A word wider than the box is cut where it stops fitting (at least one letter a line, so
            // that every pass takes something off; an empty word has nothing to cut).
            while (wordStart < wordEnd && LineWidth(text + wordStart, text + wordEnd, aScale) > aWidth)
            {
                const char* p = text + wordStart;
                const char* end = text + wordEnd;
                const char* cut = nullptr;
                while (p < end)
                {
                    const char* next = p;
                    NextCodePoint(next, end);
                    // The first letter is taken without measuring, since cut is still null. With
                    // letters of 10 and a box of 25, "abcde" is cut into "ab" and "cd", and "e"
                    // stays as the open line.
                    if (cut != nullptr && LineWidth(text + wordStart, next, aScale) > aWidth)
                    {
                        break;
                    }
                    cut = next;
                    p = next;
                }
                // A single letter wider than the box reaches the word's end here; it becomes the
                // open line below instead of being handed out now.
                if (cut == end)
                {
                    break;
                }
                aVisit(text + wordStart, cut);
                paragraphHasLine = true;
                wordStart = size_t(cut - text);
            }
            // What is left of the word opens the next line, and following words may still join it.
            lineStart = wordStart;
            lineEnd = wordEnd;
        }
        // A paragraph without words still gives one empty line, so blank lines keep their height:
        // "a\n\nb" gives three lines.
        if (lineStart != lineEnd || !paragraphHasLine)
        {
            aVisit(text + lineStart, text + lineEnd);
        }
        if (newline == size)
        {
            break;
        }
        paragraphStart = newline + 1;
    }
}

std::vector<std::string> hgeFont::Wrap(const char* aText, float aWidth, float aScale) const
{
    std::vector<std::string> lines;
    // WrapSpans measures the text with strlen, so null must stop here; it gives no lines.
    if (aText != nullptr)
    {
        WrapSpans(aText, aWidth, aScale,
                  [&](const char* aBegin, const char* aEnd) { lines.emplace_back(aBegin, aEnd); });
    }
    return lines;
}

void hgeFont::printfb(float aX, float aY, float aWidth, float aHeight, int aAlignment,
                      const char* aText) const
{
    printfb(aX, aY, aWidth, aHeight, aAlignment, aText, myColour, myScale);
}

void hgeFont::printfb(float aX, float aY, float aWidth, float aHeight, int aAlignment, const char* aText,
                      DWORD aColour, float aScale) const
{
    if (aText == nullptr || !myIsLoaded)
    {
        return;
    }
    int lineCount = 0;
    // The first pass only counts lines, because the vertical placement needs the text's height
    // before anything is drawn. The second pass must use the same width and scale, or the count
    // would not match.
    WrapSpans(aText, aWidth, aScale, [&](const char*, const char*) { ++lineCount; });
    const float lineHeight = LineHeight(aScale);
    const float textHeight = lineHeight * float(lineCount);
    float y = aY;
    const int vertical = aAlignment & HGETEXT_VERTMASK;
    if (vertical == HGETEXT_BOTTOM)
    {
        // With a box at y 100 of height 60 and three lines of 10, the text starts at 130 here and
        // at 115 for the middle. Text taller than the box starts above aY.
        y = aY + aHeight - textHeight;
    }
    else if (vertical == HGETEXT_MIDDLE)
    {
        y = aY + (aHeight - textHeight) * 0.5f;
    }
    float x = aX;
    const int horizontal = aAlignment & HGETEXT_HORZMASK;
    if (horizontal == HGETEXT_RIGHT)
    {
        // x is the anchor that RenderLine aligns each line on, not the left edge of the text.
        x = aX + aWidth;
    }
    else if (horizontal == HGETEXT_CENTER)
    {
        x = aX + aWidth * 0.5f;
    }
    WrapSpans(aText, aWidth, aScale,
              [&](const char* aBegin, const char* aEnd)
              {
                  RenderLine(x, y, horizontal, aBegin, aEnd, aColour, aScale);
                  y += lineHeight;
              });
}

void hgeFont::SetColor(DWORD aColour)
{
    myColour = aColour;
}

void hgeFont::SetZ(float aZ)
{
    myZ = aZ;
}

void hgeFont::SetBlendMode(int aBlend)
{
    myBlend = aBlend;
}

void hgeFont::SetScale(float aScale)
{
    myScale = aScale;
}

void hgeFont::SetTracking(float aTracking)
{
    // Added in pixels as given, whatever the scale.
    myTracking = aTracking;
}

void hgeFont::SetSpacing(float aSpacing)
{
    mySpacing = aSpacing;
}

DWORD hgeFont::GetColor() const
{
    return myColour;
}

float hgeFont::GetZ() const
{
    return myZ;
}

int hgeFont::GetBlendMode() const
{
    return myBlend;
}

float hgeFont::GetScale() const
{
    return myScale;
}

float hgeFont::GetTracking() const
{
    return myTracking;
}

float hgeFont::GetSpacing() const
{
    return mySpacing;
}

float hgeFont::GetStringWidth(const char* aText, bool aMultiline) const
{
    if (aText == nullptr)
    {
        return 0.0f;
    }
    float widest = 0.0f;
    const char* lineStart = aText;
    for (const char* p = aText;; ++p)
    {
        if (*p == '\n' || *p == '\0')
        {
            // Measured at the font's own scale; text drawn through a form with an explicit scale
            // may have another width.
            widest = std::max(widest, LineWidth(lineStart, p, myScale));
            if (*p == '\0' || !aMultiline)
            {
                break;
            }
            lineStart = p + 1;
        }
    }
    return widest;
}

float hgeFont::GetHeight() const
{
    return LineHeight(myScale);
}

float hgeFont::LineHeight(float aScale) const
{
    // The spacing factor enters here alone, so drawing, box placement and GetHeight all agree on
    // it.
    return myLineHeight * aScale * mySpacing;
}
