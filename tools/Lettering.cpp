/*
 * Turns a string into pixels by loading one FreeType glyph per byte and blending its coverage
 * bitmap onto a canvas. Letter wraps a whole drawing job: it opens the font, hands the object to
 * the callback and then looks at the count of cut-off lines. Measuring and drawing share one face,
 * whose pixel size and glyph slot change with each call, so both need a font that opened.
 */
#include "Lettering.h"

#include <cstdio>

namespace assetgen
{
Lettering::Lettering() : myLibrary(nullptr), myFace(nullptr)
{
    if (FT_Init_FreeType(&myLibrary) == 0 && FT_New_Face(myLibrary, BOLD_FONT_FILE, 0, &myFace) != 0)
    {
        // Null is what IsReady and the destructor test for a face that never opened.
        myFace = nullptr;
    }
}

bool Lettering::Letter(const char* aGenerator, const std::function<bool(Lettering&)>& aDraw)
{
    Lettering lettering;
    if (!lettering.IsReady())
    {
        std::fprintf(stderr, "assetgen: %s: cannot open the font %s (package fonts-dejavu-core)\n",
                     aGenerator, BOLD_FONT_FILE);
        return false;
    }
    const bool drawn = aDraw(lettering);
    // The count also catches a cut line whose false result aDraw ignored.
    return drawn && lettering.CutOffCount() == 0;
}

Lettering::~Lettering()
{
    if (myFace != nullptr)
    {
        // The face goes first, because closing the library destroys the faces still open in it.
        FT_Done_Face(myFace);
    }
    if (myLibrary != nullptr)
    {
        FT_Done_FreeType(myLibrary);
    }
}

int Lettering::Measure(const std::string& aText, int aPixelSize)
{
    FT_Set_Pixel_Sizes(myFace, 0, static_cast<FT_UInt>(aPixelSize));
    int width = 0;
    for (unsigned char c : aText)
    {
        if (FT_Load_Char(myFace, c, FT_LOAD_DEFAULT) == 0)
        {
            // Advances are in 64ths of a pixel, so 640 gives 10.
            width += static_cast<int>(myFace->glyph->advance.x >> 6);
        }
    }
    return width;
}

bool Lettering::DrawCentred(Canvas& aCanvas, const std::string& aText, int aPixelSize, int aCentreX,
                            int aBaseline, uint32_t aColour)
{
    // Measure also sets the face's pixel size, which the loads below rely on.
    int penX = aCentreX - Measure(aText, aPixelSize) / 2;
    bool cutOff = false;
    for (unsigned char c : aText)
    {
        if (FT_Load_Char(myFace, c, FT_LOAD_RENDER) != 0)
        {
            continue;
        }
        const FT_GlyphSlot glyph = myFace->glyph;
        for (unsigned row = 0; row < glyph->bitmap.rows; ++row)
        {
            for (unsigned column = 0; column < glyph->bitmap.width; ++column)
            {
                const int coverage =
                    glyph->bitmap.buffer[row * static_cast<unsigned>(glyph->bitmap.pitch) + column];
                if (coverage > 0)
                {
                    const int x = penX + glyph->bitmap_left + static_cast<int>(column);
                    const int y = aBaseline - glyph->bitmap_top + static_cast<int>(row);
                    // Only inked pixels count, so a glyph's blank margin may hang over the edge.
                    cutOff = cutOff || x < 0 || y < 0 || x >= aCanvas.GetWidth() || y >= aCanvas.GetHeight();
                    // Coverage scales the colour's own alpha: 200 at coverage 128 gives 100.
                    const int alpha = static_cast<int>(((aColour >> 24) & 0xFF) * coverage / 255);
                    aCanvas.BlendPixel(x, y, (aColour & 0x00FFFFFF) | (static_cast<uint32_t>(alpha) << 24));
                }
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    if (cutOff)
    {
        ++myCutOffs;
        std::fprintf(stderr, "assetgen: the lettering \"%s\" at %d pixels runs off its %d x %d picture\n",
                     aText.c_str(), aPixelSize, aCanvas.GetWidth(), aCanvas.GetHeight());
    }
    return !cutOff;
}
} // namespace assetgen
