// The game's default bitmap font, "Data\Gui\Font\pixelFont.fnt": DejaVu Sans rendered with
// FreeType into one DDS page of white glyphs whose alpha is the coverage, described in the
// AngelCode BMFont text format. Printable ASCII and the Latin-1 letters (the texts may be Swedish).
#include "Canvas.h"
#include "Generators.h"

#include <ft2build.h>
#include FT_FREETYPE_H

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

struct Glyph
{
    unsigned myCode;
    int myX, myY, myWidth, myHeight, myOffsetX, myOffsetY, myAdvance;
    std::vector<uint8_t> myCoverage;
};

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
        glyph.myWidth = int(slot->bitmap.width);
        glyph.myHeight = int(slot->bitmap.rows);
        glyph.myOffsetX = slot->bitmap_left;
        glyph.myOffsetY = ascender - slot->bitmap_top;
        glyph.myAdvance = int(slot->advance.x >> 6);
        for (int y = 0; y < glyph.myHeight; ++y)
        {
            const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            glyph.myCoverage.insert(glyph.myCoverage.end(), row, row + glyph.myWidth);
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
                page.SetPixel(glyph.myX + x, glyph.myY + y,
                              Argb(glyph.myCoverage[size_t(y * glyph.myWidth + x)], 255, 255, 255));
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
