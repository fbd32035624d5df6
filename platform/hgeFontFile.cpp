// The font file's side of hgeFont: reading a BMFont text file or the engine's own text format, with
// every number checked where it is read, and loading the pages the file names. Layout and drawing
// are in hgeFont.cpp.
#include "hgeFont.h"

#include "TextureStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace
{
// key=value pairs of one line of a BMFont text file; values may be quoted.
std::map<std::string, std::string> ReadPairs(const std::string& aLine)
{
    // Scans the line once from left to right; i moves on in every pass, through blanks, a key or a
    // value, so malformed text cannot stall the loop.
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
        // A word without '=' is dropped, and the next pass goes on after it.
        if (i >= aLine.size() || aLine[i] != '=')
        {
            continue;
        }
        ++i;
        std::string value;
        if (i < aLine.size() && aLine[i] == '"')
        {
            const size_t close = aLine.find('"', i + 1);
            // A quoted value keeps its blanks, so file="a b.dds" gives a b.dds. Without a closing
            // quote the rest of the line is the value.
            const size_t stop = close == std::string::npos ? aLine.size() : close;
            value = aLine.substr(i + 1, stop - i - 1);
            // After an unclosed quote this is one past the line's size, which the "<" tests take
            // as the end.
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
        // When a key is repeated, the last value wins.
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
    // strtod converts nothing in an empty text and leaves end at its start, which is also its end,
    // so the test below would accept it.
    if (aText.empty())
    {
        return false;
    }
    char* end = nullptr;
    aValue = std::strtod(aText.c_str(), &end);
    // The number must reach the last character, so "12px" fails at 'p'. An overflowing number such
    // as 1e999 becomes infinite and is refused with "inf" and "nan". Leading blanks are skipped by
    // strtod, so " 12" passes.
    return end == aText.c_str() + aText.size() && std::isfinite(aValue);
}

// Every number of a font file lies within these: a page of 65536 pixels is far beyond any
// texture, and code points end at 0x10FFFF.
constexpr double LARGEST_PIXEL = 65535.0;
constexpr double LARGEST_CODE_POINT = 1114111.0;
// Ids from 0 to 255 also bound what a file can make LoadPage allocate: at most 256 slots.
constexpr double LARGEST_PAGE = 255.0;

// One line's values of a font file, each checked where it is read; the first bad one is kept as
// the font's error.
class LineReader
{
public:
    // Keeps references to the pairs and to the error text, so both must outlive the reader;
    // LoadBmFont makes a new one for each line.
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
        // Both bounds are themselves allowed. The parse comes first, as value means nothing when
        // it fails.
        if (!ParseNumber(found->second, value) || value < aLowest || value > aHighest)
        {
            Fail("bad value [" + found->second + "] of [" + aKey + "]");
            // The default lets the caller finish its line; the caller then has to ask IsGood
            // before it relies on the values.
            return aDefault;
        }
        return value;
    }

    void Fail(const std::string& aText)
    {
        // Later failures often follow from the first, so only the first is kept.
        if (myError.empty())
        {
            myError = "line " + std::to_string(myLine) + ": " + aText;
        }
    }

    // The error text is the font's own and serves as the flag, so there is no second state to keep
    // in step.
    bool IsGood() const { return myError.empty(); }

private:
    const std::map<std::string, std::string>& myPairs;
    int myLine;
    std::string& myError;
};
} // namespace

bool hgeFont::Load(const std::string& aFileName)
{
    // The resolved path is used only for reading; the folder for the pages is cut from the name as
    // it was given.
    const std::string path = TextureStore::ResolvePath(aFileName);
    std::vector<uint8_t> bytes;
    if (path.empty() || !TextureStore::ReadFile(path, bytes))
    {
        myError = "the file cannot be read";
        return false;
    }
    // The separator stays with the folder, so that LoadPage can simply append a file name:
    // "Data\Gui\Font\x.fnt" gives "Data\Gui\Font\". A bare name gives an empty folder.
    const size_t slash = aFileName.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : aFileName.substr(0, slash + 1);
    const std::string text(bytes.begin(), bytes.end());
    // The engine's own format names itself on its first line; everything else is read as BMFont.
    std::string first = text.substr(0, text.find('\n'));
    // A file with CRLF line ends leaves '\r' on the first line, which would hide the format's
    // name.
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
        // This waits until the whole file is read, because a glyph's line may come before its
        // page's. The size test must stay first, as it guards the index. Ids may leave gaps: pages
        // 0 and 2 leave slot 1 at texture 0.
        if (myHasLatin1[i] &&
            (size_t(myLatin1[i].myPage) >= myPages.size() || myPages[myLatin1[i].myPage] == 0))
        {
            myHasLatin1[i] = false;
        }
    }
    for (auto it = myOtherGlyphs.begin(); it != myOtherGlyphs.end();)
    {
        const bool valid = size_t(it->second.myPage) < myPages.size() && myPages[it->second.myPage] != 0;
        // erase returns the element after the removed one, so the walk goes on without touching a
        // dead iterator.
        it = valid ? std::next(it) : myOtherGlyphs.erase(it);
    }
    return true;
}

bool hgeFont::LoadPage(size_t aId, const std::string& aFile, const std::string& aFolder, int aLine)
{
    // Pages may come in any order. Slots opened on the way hold texture 0, meaning no page, and
    // size 1, so that a division by it stays defined.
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
    // Stored only once the image has loaded, so a slot other than 0 always holds a texture the
    // destructor has to free.
    myPages[aId] = texture;
    // RenderLine divides glyph positions by these sizes to get texture coordinates.
    myPageWidths[aId] = float(myHge->Texture_GetWidth(texture));
    myPageHeights[aId] = float(myHge->Texture_GetHeight(texture));
    return true;
}

void hgeFont::AddGlyph(unsigned aCodePoint, const Glyph& aGlyph)
{
    // A code given twice keeps its last glyph. The split at 256 must match the one in FindGlyph.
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
        // A line without a space is all tag and has no pairs. Tags not named below are passed over
        // without checking their values.
        const std::string tag = line.substr(0, space);
        const auto pairs = ReadPairs(space == std::string::npos ? std::string() : line.substr(space + 1));
        LineReader values(pairs, lineNumber, myError);
        if (tag == "common")
        {
            myLineHeight = float(values.Get("lineHeight", 0.0, LARGEST_PIXEL));
            myBase = float(values.Get("base", -LARGEST_PIXEL, LARGEST_PIXEL));
            // A missing lineHeight reads as 0 and so counts as no common line at all.
            hasCommon = myLineHeight > 0.0f;
        }
        else if (tag == "page")
        {
            const double id = values.Get("id", 0.0, LARGEST_PAGE);
            // Checked before the page is loaded: a bad id comes back from Get as 0 and would
            // otherwise load the image as page 0.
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
            // Without an id there is no character to store the glyph under, so the line is skipped
            // and is not an error.
            if (!Has(pairs, "id"))
            {
                continue;
            }
            const double id = values.Get("id", 0.0, LARGEST_CODE_POINT);
            Glyph glyph;
            // Keys that are absent read as 0, so a glyph without a width or height draws nothing,
            // though its advance still counts.
            glyph.myX = float(values.Get("x", 0.0, LARGEST_PIXEL));
            glyph.myY = float(values.Get("y", 0.0, LARGEST_PIXEL));
            glyph.myWidth = float(values.Get("width", 0.0, LARGEST_PIXEL));
            glyph.myHeight = float(values.Get("height", 0.0, LARGEST_PIXEL));
            glyph.myOffsetX = float(values.Get("xoffset", -LARGEST_PIXEL, LARGEST_PIXEL));
            glyph.myOffsetY = float(values.Get("yoffset", -LARGEST_PIXEL, LARGEST_PIXEL));
            glyph.myAdvance = float(values.Get("xadvance", -LARGEST_PIXEL, LARGEST_PIXEL));
            // The page may not have been named yet; Load checks it once all lines are read.
            glyph.myPage = int(values.Get("page", 0.0, LARGEST_PAGE));
            AddGlyph(unsigned(id), glyph);
        }
        else if (tag == "kerning")
        {
            // 64 bits are needed before the shift: 'A' and 'V' give (65 << 32) | 86, the key that
            // Kerning looks up.
            const auto first = static_cast<unsigned long long>(values.Get("first", 0.0, LARGEST_CODE_POINT));
            const auto second =
                static_cast<unsigned long long>(values.Get("second", 0.0, LARGEST_CODE_POINT));
            myKernings[(first << 32) | second] = float(values.Get("amount", -LARGEST_PIXEL, LARGEST_PIXEL));
        }
        // One check for the common, char and kerning lines. The bad line's values may already be
        // stored, but the load fails and the font draws nothing.
        if (!values.IsGood())
        {
            return false;
        }
    }
    // Tested only at the end, since the lines may come in any order.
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
    // Returns false so that a caller can report and leave in one statement; lineNumber is captured
    // by reference and so names the current line.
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
        // The first '=' ends the key, so the letter '=' itself, as in Char="=", stays whole in the
        // value.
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
            // The one page is always number 0, so a second Bitmap line is refused as a page named
            // twice.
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
            // Tested by position, not by searching for a comma or a quote, so that both can be
            // letters themselves: "," and """ are read correctly.
            if (value.size() >= 3 && value[0] == '"' && value[2] == '"')
            {
                // Without the cast, a byte above 127 could turn negative where char is signed, and
                // give a huge code.
                code = static_cast<unsigned char>(value[1]);
                next = 3;
            }
            else
            {
                const size_t comma = value.find(',');
                const std::string hex = value.substr(0, comma);
                char* end = nullptr;
                // The digits are base 16: 41 gives 65, the letter 'A'. The end test below refuses
                // a text such as "4g".
                const unsigned long parsed = std::strtoul(hex.c_str(), &end, 16);
                if (hex.empty() || hex.size() > 2 || end != hex.c_str() + hex.size())
                {
                    return fail("bad character [" + hex + "] of [Char]");
                }
                code = unsigned(parsed);
                // Left on the comma, not after it, because the loop below expects one before each
                // number.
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
                // getline has swallowed the comma after the field, and the next round needs it, so
                // it is put back. If the line ended early, the field's last character is put back
                // instead, and the next comma test reports the missing numbers.
                fields.unget();
                // Position and size cannot be negative, but the two spacings can, to let letters
                // overlap.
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
            // The spacing before, the width and the spacing after make the advance: 1 + 8 + 2 =
            // 11. The spacing before is also the offset, so the picture starts 1 pixel after the
            // pen.
            glyph.myAdvance = float(numbers[4] + numbers[2] + numbers[5]);
            glyph.myPage = 0;
            AddGlyph(code, glyph);
            myLineHeight = std::max(myLineHeight, glyph.myHeight);
            hasChar = true;
        }
    }
    // A file whose letters all have height 0 fails too, since its lines would fall on top of each
    // other.
    if (!hasBitmap || !hasChar || !(myLineHeight > 0.0f))
    {
        myError = !hasBitmap ? "no [Bitmap] line" : "no letter with a height";
        return false;
    }
    myBase = myLineHeight;
    return true;
}
