// The game's default bitmap font, "Data\Gui\Font\pixelFont.fnt": DejaVu Sans rendered with
// FreeType into one DDS page of white glyphs whose alpha is the coverage, described in the
// AngelCode BMFont text format. Printable ASCII and the Latin-1 letters (the texts may be Swedish).
// Every glyph is ringed by a dark one-pixel outline: the font is drawn tinted by the text's
// colour, which leaves a dark pixel dark, so a yellow damage number or a white cost reads on
// cream cloth, planks and grass alike. The outline grows each glyph's cell by a pixel on every
// side and its offsets by one the other way, so the body lands where it always did and the
// advances and line height, which alone lay out the texts, are FreeType's own.
#include "Canvas.h"
#include "Generators.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace assetgen
{
namespace
{
const char* const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int PIXEL_SIZE = 16;
constexpr int PAGE_WIDTH = 256;
constexpr int PADDING = 1;
constexpr int OUTLINE = 1;
// Near black with a touch of brown, the ink of the game's painted signs.
constexpr int OUTLINE_RED = 24;
constexpr int OUTLINE_GREEN = 16;
constexpr int OUTLINE_BLUE = 8;

struct Glyph
{
    unsigned myCode;
    int myX, myY, myWidth, myHeight, myOffsetX, myOffsetY, myAdvance;
    std::vector<uint32_t> myPixels;
};

// The glyph's coverage set in a cell OUTLINE pixels larger on every side, as the page's pixels:
// the white body over a dark ring whose opacity is twice the strongest coverage among the eight
// neighbours (a faint edge of a stroke still gets a firm ring), composited so that an edge pixel of the body
// shades into the ring, not into whatever ground the text is drawn on.
std::vector<uint32_t> OutlinedCell(const std::vector<uint8_t>& aCoverage, int aWidth, int aHeight)
{
    const int cellWidth = aWidth + 2 * OUTLINE;
    const int cellHeight = aHeight + 2 * OUTLINE;
    const auto coverage = [&](int aX, int aY) {
        return aX < 0 || aY < 0 || aX >= aWidth || aY >= aHeight ? 0
                                                                 : int(aCoverage[size_t(aY * aWidth + aX)]);
    };
    std::vector<uint32_t> cell(size_t(cellWidth * cellHeight));
    for (int y = 0; y < cellHeight; ++y)
    {
        for (int x = 0; x < cellWidth; ++x)
        {
            const int gx = x - OUTLINE;
            const int gy = y - OUTLINE;
            int ring = 0;
            for (int dy = -OUTLINE; dy <= OUTLINE; ++dy)
            {
                for (int dx = -OUTLINE; dx <= OUTLINE; ++dx)
                {
                    ring = std::max(ring, coverage(gx + dx, gy + dy));
                }
            }
            ring = std::min(255, 2 * ring);
            const int body = coverage(gx, gy);
            const int under = ring * (255 - body) / 255;
            const int alpha = body + under;
            if (alpha == 0)
            {
                // White, so that filtering at the cell's edge pulls in no fringe.
                cell[size_t(y * cellWidth + x)] = Argb(0, 255, 255, 255);
                continue;
            }
            const auto channel = [&](int aDark) { return (255 * body + aDark * under) / alpha; };
            cell[size_t(y * cellWidth + x)] =
                Argb(alpha, channel(OUTLINE_RED), channel(OUTLINE_GREEN), channel(OUTLINE_BLUE));
        }
    }
    return cell;
}

std::vector<unsigned> CharacterSet()
{
    std::vector<unsigned> codes;
    for (unsigned c = 32; c <= 126; ++c)
    {
        codes.push_back(c);
    }
    for (unsigned c = 160; c <= 255; ++c)
    {
        codes.push_back(c);
    }
    return codes;
}

bool GenerateFont(const std::string& aGameDir)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return false;
    }
    if (FT_New_Face(library, FONT_FILE, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, PIXEL_SIZE) != 0)
    {
        std::fprintf(stderr, "assetgen: cannot open the font %s (package fonts-dejavu-core)\n", FONT_FILE);
        FT_Done_FreeType(library);
        return false;
    }
    const int ascender = int(face->size->metrics.ascender >> 6);
    const int lineHeight = int(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    int penX = PADDING;
    int penY = PADDING;
    int rowHeight = 0;
    for (unsigned code : CharacterSet())
    {
        if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.myCode = code;
        const int bodyWidth = int(slot->bitmap.width);
        const int bodyHeight = int(slot->bitmap.rows);
        glyph.myAdvance = int(slot->advance.x >> 6);
        std::vector<uint8_t> coverage;
        for (int y = 0; y < bodyHeight; ++y)
        {
            const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            coverage.insert(coverage.end(), row, row + bodyWidth);
        }
        // A blank glyph (the space) has no body to ring and keeps its empty cell.
        const int outline = bodyWidth > 0 && bodyHeight > 0 ? OUTLINE : 0;
        glyph.myWidth = bodyWidth + 2 * outline;
        glyph.myHeight = bodyHeight + 2 * outline;
        glyph.myOffsetX = slot->bitmap_left - outline;
        glyph.myOffsetY = ascender - slot->bitmap_top - outline;
        if (outline > 0)
        {
            glyph.myPixels = OutlinedCell(coverage, bodyWidth, bodyHeight);
        }
        if (penX + glyph.myWidth + PADDING > PAGE_WIDTH)
        {
            penX = PADDING;
            penY += rowHeight + PADDING;
            rowHeight = 0;
        }
        glyph.myX = penX;
        glyph.myY = penY;
        penX += glyph.myWidth + PADDING;
        rowHeight = std::max(rowHeight, glyph.myHeight);
        glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    int pageHeight = 16;
    while (pageHeight < penY + rowHeight + PADDING)
    {
        pageHeight *= 2;
    }
    // White everywhere, so that filtering at a glyph's edge does not pull in a dark fringe.
    Canvas page(PAGE_WIDTH, pageHeight, Argb(0, 255, 255, 255));
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans\" size=" << PIXEL_SIZE
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << PADDING << "," << PADDING << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << PAGE_WIDTH
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"pixelFont_0.dds\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& glyph : glyphs)
    {
        for (int y = 0; y < glyph.myHeight; ++y)
        {
            for (int x = 0; x < glyph.myWidth; ++x)
            {
                page.SetPixel(glyph.myX + x, glyph.myY + y, glyph.myPixels[size_t(y * glyph.myWidth + x)]);
            }
        }
        fnt << "char id=" << glyph.myCode << " x=" << glyph.myX << " y=" << glyph.myY
            << " width=" << glyph.myWidth << " height=" << glyph.myHeight << " xoffset=" << glyph.myOffsetX
            << " yoffset=" << glyph.myOffsetY << " xadvance=" << glyph.myAdvance << " page=0 chnl=15\n";
    }
    const std::string folder = aGameDir + "/Data/Gui/Font/";
    const std::string text = fnt.str();
    return page.SaveDds(folder + "pixelFont_0.dds") &&
           WriteFileIfChanged(folder + "pixelFont.fnt", text.data(), text.size());
}

GeneratorRegistrar ourFontGenerator("font", GenerateFont);
} // namespace
} // namespace assetgen
