#include "hgeFont.h"

#include "TextureStore.h"
#include "Warning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{
// The next code point of a UTF-8 text; a byte that does not start a valid sequence stands for
// itself (Latin-1).
unsigned NextCodePoint(const char*& aText, const char* aEnd)
{
    const auto* p = reinterpret_cast<const unsigned char*>(aText);
    const auto* end = reinterpret_cast<const unsigned char*>(aEnd);
    const unsigned first = *p;
    int length = 0;
    unsigned codePoint = 0;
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
    if (length == 0 || end - p < length)
    {
        ++aText;
        return first;
    }
    for (int i = 1; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
        {
            ++aText;
            return first;
        }
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    aText += length;
    return codePoint;
}

// key=value pairs of one line of a BMFont text file; values may be quoted.
std::map<std::string, std::string> ReadPairs(const std::string& aLine)
{
    std::map<std::string, std::string> pairs;
    size_t i = 0;
    while (i < aLine.size())
    {
        while (i < aLine.size() && (aLine[i] == ' ' || aLine[i] == '\t' || aLine[i] == '\r'))
        {
            ++i;
        }
        const size_t keyStart = i;
        while (i < aLine.size() && aLine[i] != '=' && aLine[i] != ' ' && aLine[i] != '\t')
        {
            ++i;
        }
        const std::string key = aLine.substr(keyStart, i - keyStart);
        if (i >= aLine.size() || aLine[i] != '=')
        {
            continue;
        }
        ++i;
        std::string value;
        if (i < aLine.size() && aLine[i] == '"')
        {
            const size_t close = aLine.find('"', i + 1);
            const size_t stop = close == std::string::npos ? aLine.size() : close;
            value = aLine.substr(i + 1, stop - i - 1);
            i = stop + 1;
        }
        else
        {
            const size_t valueStart = i;
            while (i < aLine.size() && aLine[i] != ' ' && aLine[i] != '\t' && aLine[i] != '\r')
            {
                ++i;
            }
            value = aLine.substr(valueStart, i - valueStart);
        }
        pairs[key] = value;
    }
    return pairs;
}

bool Has(const std::map<std::string, std::string>& aPairs, const char* aKey)
{
    return aPairs.find(aKey) != aPairs.end();
}

// The whole text as a finite number; false for anything else ("12px", "inf", "", "nan").
bool ParseNumber(const std::string& aText, double& aValue)
{
    if (aText.empty())
    {
        return false;
    }
    char* end = nullptr;
    aValue = std::strtod(aText.c_str(), &end);
    return end == aText.c_str() + aText.size() && std::isfinite(aValue);
}

// Every number of a font file lies within these: a page of 65536 pixels is far beyond any
// texture, and code points end at 0x10FFFF.
constexpr double LARGEST_PIXEL = 65535.0;
constexpr double LARGEST_CODE_POINT = 1114111.0;
constexpr double LARGEST_PAGE = 255.0;

// One line's values of a font file, each checked where it is read; the first bad one is kept as
// the font's error.
class LineReader
{
public:
    LineReader(const std::map<std::string, std::string>& aPairs, int aLine, std::string& aError)
        : myPairs(aPairs), myLine(aLine), myError(aError)
    {
    }

    // The key's value, aDefault when the key is absent; a value that is not a number within
    // [aLowest, aHighest] is an error.
    double Get(const char* aKey, double aLowest, double aHighest, double aDefault = 0.0)
    {
        auto found = myPairs.find(aKey);
        if (found == myPairs.end())
        {
            return aDefault;
        }
        double value = 0.0;
        if (!ParseNumber(found->second, value) || value < aLowest || value > aHighest)
        {
            Fail("bad value [" + found->second + "] of [" + aKey + "]");
            return aDefault;
        }
        return value;
    }

    void Fail(const std::string& aText)
    {
        if (myError.empty())
        {
            myError = "line " + std::to_string(myLine) + ": " + aText;
        }
    }

    bool IsGood() const { return myError.empty(); }

private:
    const std::map<std::string, std::string>& myPairs;
    int myLine;
    std::string& myError;
};
} // namespace

hgeFont::hgeFont(const char* aFileName, bool)
    : myHge(hgeCreate(HGE_VERSION)), myLatin1(), myHasLatin1(), myLineHeight(0.0f), myBase(0.0f),
      myColour(0xFFFFFFFF), myZ(0.5f), myBlend(BLEND_DEFAULT), myScale(1.0f), myTracking(0.0f),
      mySpacing(1.0f), myIsLoaded(false)
{
    myIsLoaded = aFileName != nullptr && Load(aFileName);
    if (!myIsLoaded)
    {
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
    for (HTEXTURE page : myPages)
    {
        myHge->Texture_Free(page);
    }
    myHge->Release();
}

bool hgeFont::Load(const std::string& aFileName)
{
    const std::string path = TextureStore::ResolvePath(aFileName);
    std::vector<uint8_t> bytes;
    if (path.empty() || !TextureStore::ReadFile(path, bytes))
    {
        myError = "the file cannot be read";
        return false;
    }
    const size_t slash = aFileName.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : aFileName.substr(0, slash + 1);
    const std::string text(bytes.begin(), bytes.end());
    // The engine's own format names itself on its first line; everything else is read as BMFont.
    std::string first = text.substr(0, text.find('\n'));
    while (!first.empty() && (first.back() == '\r' || first.back() == ' ' || first.back() == '\t'))
    {
        first.pop_back();
    }
    const bool loaded = first == "[HGEFONT]" ? LoadHgeFont(text, folder) : LoadBmFont(text, folder);
    if (!loaded)
    {
        return false;
    }
    // A glyph on a page that never came is dropped rather than drawn from texture 0.
    for (int i = 0; i < 256; ++i)
    {
        if (myHasLatin1[i] &&
            (size_t(myLatin1[i].myPage) >= myPages.size() || myPages[myLatin1[i].myPage] == 0))
        {
            myHasLatin1[i] = false;
        }
    }
    for (auto it = myOtherGlyphs.begin(); it != myOtherGlyphs.end();)
    {
        const bool valid = size_t(it->second.myPage) < myPages.size() && myPages[it->second.myPage] != 0;
        it = valid ? std::next(it) : myOtherGlyphs.erase(it);
    }
    return true;
}

bool hgeFont::LoadPage(size_t aId, const std::string& aFile, const std::string& aFolder, int aLine)
{
    if (aId >= myPages.size())
    {
        myPages.resize(aId + 1, 0);
        myPageWidths.resize(aId + 1, 1.0f);
        myPageHeights.resize(aId + 1, 1.0f);
    }
    if (myPages[aId] != 0)
    {
        myError = "line " + std::to_string(aLine) + ": page [" + std::to_string(aId) + "] named twice";
        return false;
    }
    const HTEXTURE texture = myHge->Texture_Load((aFolder + aFile).c_str());
    if (texture == 0)
    {
        myError =
            "line " + std::to_string(aLine) + ": the page image [" + aFolder + aFile + "] cannot be loaded";
        return false;
    }
    myPages[aId] = texture;
    myPageWidths[aId] = float(myHge->Texture_GetWidth(texture));
    myPageHeights[aId] = float(myHge->Texture_GetHeight(texture));
    return true;
}

void hgeFont::AddGlyph(unsigned aCodePoint, const Glyph& aGlyph)
{
    if (aCodePoint < 256)
    {
        myLatin1[aCodePoint] = aGlyph;
        myHasLatin1[aCodePoint] = true;
    }
    else
    {
        myOtherGlyphs[aCodePoint] = aGlyph;
    }
}

bool hgeFont::LoadBmFont(const std::string& aText, const std::string& aFolder)
{
    std::istringstream in(aText);
    std::string line;
    bool hasCommon = false;
    int lineNumber = 0;
    while (std::getline(in, line))
    {
        ++lineNumber;
        const size_t space = line.find(' ');
        const std::string tag = line.substr(0, space);
        const auto pairs = ReadPairs(space == std::string::npos ? std::string() : line.substr(space + 1));
        LineReader values(pairs, lineNumber, myError);
        if (tag == "common")
        {
            myLineHeight = float(values.Get("lineHeight", 0.0, LARGEST_PIXEL));
            myBase = float(values.Get("base", -LARGEST_PIXEL, LARGEST_PIXEL));
            hasCommon = myLineHeight > 0.0f;
        }
        else if (tag == "page")
        {
            const double id = values.Get("id", 0.0, LARGEST_PAGE);
            if (!values.IsGood())
            {
                return false;
            }
            if (!Has(pairs, "file"))
            {
                values.Fail("a page without [file]");
                return false;
            }
            if (!LoadPage(size_t(id), pairs.at("file"), aFolder, lineNumber))
            {
                return false;
            }
        }
        else if (tag == "char")
        {
            if (!Has(pairs, "id"))
            {
                continue;
            }
            const double id = values.Get("id", 0.0, LARGEST_CODE_POINT);
            Glyph glyph;
            glyph.myX = float(values.Get("x", 0.0, LARGEST_PIXEL));
            glyph.myY = float(values.Get("y", 0.0, LARGEST_PIXEL));
            glyph.myWidth = float(values.Get("width", 0.0, LARGEST_PIXEL));
            glyph.myHeight = float(values.Get("height", 0.0, LARGEST_PIXEL));
            glyph.myOffsetX = float(values.Get("xoffset", -LARGEST_PIXEL, LARGEST_PIXEL));
            glyph.myOffsetY = float(values.Get("yoffset", -LARGEST_PIXEL, LARGEST_PIXEL));
            glyph.myAdvance = float(values.Get("xadvance", -LARGEST_PIXEL, LARGEST_PIXEL));
            glyph.myPage = int(values.Get("page", 0.0, LARGEST_PAGE));
            AddGlyph(unsigned(id), glyph);
        }
        else if (tag == "kerning")
        {
            const auto first = static_cast<unsigned long long>(values.Get("first", 0.0, LARGEST_CODE_POINT));
            const auto second =
                static_cast<unsigned long long>(values.Get("second", 0.0, LARGEST_CODE_POINT));
            myKernings[(first << 32) | second] = float(values.Get("amount", -LARGEST_PIXEL, LARGEST_PIXEL));
        }
        if (!values.IsGood())
        {
            return false;
        }
    }
    if (!hasCommon || myPages.empty())
    {
        myError = !hasCommon ? "no [common] line with a [lineHeight] above 0" : "no page";
        return false;
    }
    return true;
}

// The engine's text format: a "Bitmap=" line naming the one page image, and "Char=" lines with
// the character (in quotes, or as hexadecimal digits), then x, y, width, height and the spacing
// before and after the letter. The line height is the tallest letter's.
bool hgeFont::LoadHgeFont(const std::string& aText, const std::string& aFolder)
{
    std::istringstream in(aText);
    std::string line;
    int lineNumber = 0;
    bool hasBitmap = false;
    bool hasChar = false;
    auto fail = [&](const std::string& aWhat)
    {
        myError = "line " + std::to_string(lineNumber) + ": " + aWhat;
        return false;
    };
    while (std::getline(in, line))
    {
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        {
            line.pop_back();
        }
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '[' || equals == std::string::npos)
        {
            continue;
        }
        std::string key = line.substr(0, equals);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
        {
            key.pop_back();
        }
        const std::string value = line.substr(equals + 1);
        if (key == "Bitmap")
        {
            if (!LoadPage(0, value, aFolder, lineNumber))
            {
                return false;
            }
            hasBitmap = true;
        }
        else if (key == "Char")
        {
            size_t next = 0;
            unsigned code = 0;
            if (value.size() >= 3 && value[0] == '"' && value[2] == '"')
            {
                code = static_cast<unsigned char>(value[1]);
                next = 3;
            }
            else
            {
                const size_t comma = value.find(',');
                const std::string hex = value.substr(0, comma);
                char* end = nullptr;
                const unsigned long parsed = std::strtoul(hex.c_str(), &end, 16);
                if (hex.empty() || hex.size() > 2 || end != hex.c_str() + hex.size())
                {
                    return fail("bad character [" + hex + "] of [Char]");
                }
                code = unsigned(parsed);
                next = comma == std::string::npos ? value.size() : comma;
            }
            double numbers[6];
            std::istringstream fields(value.substr(next));
            for (int i = 0; i < 6; ++i)
            {
                std::string field;
                if (fields.get() != ',' || !std::getline(fields, field, ','))
                {
                    return fail("a [Char] needs x, y, width, height and two spacings");
                }
                fields.unget();
                const double lowest = i < 4 ? 0.0 : -LARGEST_PIXEL;
                if (!ParseNumber(field, numbers[i]) || numbers[i] < lowest || numbers[i] > LARGEST_PIXEL)
                {
                    return fail("bad value [" + field + "] of [Char]");
                }
            }
            Glyph glyph;
            glyph.myX = float(numbers[0]);
            glyph.myY = float(numbers[1]);
            glyph.myWidth = float(numbers[2]);
            glyph.myHeight = float(numbers[3]);
            glyph.myOffsetX = float(numbers[4]);
            glyph.myOffsetY = 0.0f;
            glyph.myAdvance = float(numbers[4] + numbers[2] + numbers[5]);
            glyph.myPage = 0;
            AddGlyph(code, glyph);
            myLineHeight = std::max(myLineHeight, glyph.myHeight);
            hasChar = true;
        }
    }
    if (!hasBitmap || !hasChar || !(myLineHeight > 0.0f))
    {
        myError = !hasBitmap ? "no [Bitmap] line" : "no letter with a height";
        return false;
    }
    myBase = myLineHeight;
    return true;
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
    if (aCodePoint < 256)
    {
        return myHasLatin1[aCodePoint] ? &myLatin1[aCodePoint] : nullptr;
    }
    auto found = myOtherGlyphs.find(aCodePoint);
    return found == myOtherGlyphs.end() ? nullptr : &found->second;
}

float hgeFont::Kerning(unsigned aFirst, unsigned aSecond) const
{
    if (myKernings.empty())
    {
        return 0.0f;
    }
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
            continue;
        }
        width += (glyph->myAdvance + Kerning(previous, codePoint)) * aScale;
        previous = codePoint;
        ++count;
    }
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
        pen += Kerning(previous, codePoint) * aScale;
        if (glyph->myWidth > 0.0f && glyph->myHeight > 0.0f)
        {
            const size_t page = size_t(glyph->myPage);
            const float x1 = pen + glyph->myOffsetX * aScale;
            const float y1 = top + glyph->myOffsetY * aScale;
            const float x2 = x1 + glyph->myWidth * aScale;
            const float y2 = y1 + glyph->myHeight * aScale;
            const float u1 = glyph->myX / myPageWidths[page];
            const float v1 = glyph->myY / myPageHeights[page];
            const float u2 = (glyph->myX + glyph->myWidth) / myPageWidths[page];
            const float v2 = (glyph->myY + glyph->myHeight) / myPageHeights[page];
            quad.tex = myPages[page];
            quad.v[0].x = x1, quad.v[0].y = y1, quad.v[0].tx = u1, quad.v[0].ty = v1;
            quad.v[1].x = x2, quad.v[1].y = y1, quad.v[1].tx = u2, quad.v[1].ty = v1;
            quad.v[2].x = x2, quad.v[2].y = y2, quad.v[2].tx = u2, quad.v[2].ty = v2;
            quad.v[3].x = x1, quad.v[3].y = y2, quad.v[3].tx = u1, quad.v[3].ty = v2;
            myHge->Gfx_RenderQuad(&quad);
        }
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
    const size_t size = std::strlen(aText);
    const auto find = [&](char aLetter, size_t aFrom)
    {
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
            const size_t wordEnd = std::min(find(' ', i), paragraphEnd);
            i = wordEnd + 1;
            const size_t joinedStart = lineStart == lineEnd ? wordStart : lineStart;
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
                    if (cut != nullptr && LineWidth(text + wordStart, next, aScale) > aWidth)
                    {
                        break;
                    }
                    cut = next;
                    p = next;
                }
                if (cut == end)
                {
                    break;
                }
                aVisit(text + wordStart, cut);
                paragraphHasLine = true;
                wordStart = size_t(cut - text);
            }
            lineStart = wordStart;
            lineEnd = wordEnd;
        }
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
    WrapSpans(aText, aWidth, aScale, [&](const char*, const char*) { ++lineCount; });
    const float lineHeight = LineHeight(aScale);
    const float textHeight = lineHeight * float(lineCount);
    float y = aY;
    const int vertical = aAlignment & HGETEXT_VERTMASK;
    if (vertical == HGETEXT_BOTTOM)
    {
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
    return myLineHeight * aScale * mySpacing;
}
