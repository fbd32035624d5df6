#pragma once
// A bitmap font read from an AngelCode BMFont text file (".fnt") with DDS pages, or from the
// engine's own text format (a "[HGEFONT]" first line, one "Bitmap=" page): the frame
// rate, the tooltips, the menus and every text output of the game. Text is drawn glyph by glyph
// as quads in the font's colour and scale. Texts are UTF-8 (a byte that is not part of a valid
// UTF-8 sequence is taken as a Latin-1 letter); characters the font lacks are skipped. Text is
// always data: nothing here reads format directives. Loaded on any thread, drawn on the drawing
// thread. Drawing never changes the font: the forms that take a colour and a scale draw in those
// instead of the font's own, so one shared font shows every text in its own colour and size.
#include "HGE.h"

#include <map>
#include <string>
#include <vector>

// Horizontal alignment, or-ed with one vertical alignment (used only by printfb's box).
#define HGETEXT_LEFT 0
#define HGETEXT_RIGHT 1
#define HGETEXT_CENTER 2
#define HGETEXT_HORZMASK 0x03
#define HGETEXT_TOP 0
#define HGETEXT_BOTTOM 4
#define HGETEXT_MIDDLE 8
#define HGETEXT_VERTMASK 0x0C

class hgeFont
{
public:
    // aFileName is a game path ("Data\Gui\Font\x.fnt"); page files are looked for beside it.
    // A file that is missing or malformed gives a font with no glyphs (IsLoaded false) that
    // draws nothing; GetError then says what was wrong (with the line), for callers that
    // cannot go on without the font.
    explicit hgeFont(const char* aFileName, bool aMipmap = false);
    ~hgeFont();
    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    bool IsLoaded() const;
    const std::string& GetError() const;

    // aText's lines ('\n') drawn from (aX, aY) down, each aligned on aX by aAlignment's
    // horizontal part (left: starts at aX, right: ends at aX, centre: centred on aX).
    void Render(float aX, float aY, int aAlignment, const char* aText) const;
    // aText word-wrapped to lines no wider than aWidth (a word longer than the box is broken)
    // and placed in the box (aX, aY, aWidth, aHeight) as aAlignment says, horizontally and
    // vertically. Lines that do not fit the box's height are drawn all the same.
    void printfb(float aX, float aY, float aWidth, float aHeight, int aAlignment, const char* aText) const;
    // The lines printfb would draw for aText in a box aWidth wide.
    std::vector<std::string> WrapText(const char* aText, float aWidth) const;

    // The same in aColour at aScale instead of the font's own colour and scale.
    void Render(float aX, float aY, int aAlignment, const char* aText, DWORD aColour, float aScale) const;
    void printfb(float aX, float aY, float aWidth, float aHeight, int aAlignment, const char* aText,
                 DWORD aColour, float aScale) const;

    void SetColor(DWORD aColour);
    void SetZ(float aZ);
    void SetBlendMode(int aBlend);
    void SetScale(float aScale);
    // Extra pixels between glyphs (tracking) and the line-height factor (spacing).
    void SetTracking(float aTracking);
    void SetSpacing(float aSpacing);

    DWORD GetColor() const;
    float GetZ() const;
    int GetBlendMode() const;
    float GetScale() const;
    float GetTracking() const;
    float GetSpacing() const;

    // The width of aText's widest line (of its first line when aMultiline is false), at the
    // current scale.
    float GetStringWidth(const char* aText, bool aMultiline = true) const;
    // The line height at the current scale (times the spacing).
    float GetHeight() const;

private:
    struct Glyph
    {
        float myX, myY, myWidth, myHeight;
        float myOffsetX, myOffsetY, myAdvance;
        int myPage;
    };

    bool Load(const std::string& aFileName);
    bool LoadBmFont(const std::string& aText, const std::string& aFolder);
    bool LoadHgeFont(const std::string& aText, const std::string& aFolder);
    // A page, refused when the image does not load or the id was given before (its first
    // texture would be lost).
    bool LoadPage(size_t aId, const std::string& aFile, const std::string& aFolder, int aLine);
    void AddGlyph(unsigned aCodePoint, const Glyph& aGlyph);
    const Glyph* FindGlyph(unsigned aCodePoint) const;
    float Kerning(unsigned aFirst, unsigned aSecond) const;
    float LineWidth(const char* aBegin, const char* aEnd, float aScale) const;
    float LineHeight(float aScale) const;
    std::vector<std::string> Wrap(const char* aText, float aWidth, float aScale) const;
    // Hands each line of the wrapped text to aVisit as (begin, end) within aText.
    template <typename Visit>
    void WrapSpans(const char* aText, float aWidth, float aScale, Visit&& aVisit) const;
    void RenderLine(float aX, float aY, int aAlignment, const char* aBegin, const char* aEnd, DWORD aColour,
                    float aScale) const;

    HGE* myHge;
    std::vector<HTEXTURE> myPages;
    std::vector<float> myPageWidths;
    std::vector<float> myPageHeights;
    Glyph myLatin1[256];
    bool myHasLatin1[256];
    std::map<unsigned, Glyph> myOtherGlyphs;
    std::map<unsigned long long, float> myKernings;
    float myLineHeight;
    float myBase;
    DWORD myColour;
    float myZ;
    int myBlend;
    float myScale;
    float myTracking;
    float mySpacing;
    bool myIsLoaded;
    std::string myError;
};
