#pragma once
// Lettering for generated art: DejaVu Sans Bold through FreeType, blended onto a Canvas. The
// splash logos, the menu signs and the credits cards are lettered with it. Single-threaded.
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>

namespace assetgen
{
class Lettering
{
public:
    static constexpr const char* BOLD_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Runs aDraw with a lettering of its own and says whether every picture it lettered came out
    // whole: false, said on the error stream with aGenerator's name, when the font cannot be opened;
    // false when aDraw fails or any of its lines ran off its canvas. The one check of every
    // generator that letters its pictures.
    static bool Letter(const char* aGenerator, const std::function<bool(Lettering&)>& aDraw);

    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // False when the font could not be opened (the generator says so and fails).
    bool IsReady() const { return myFace != nullptr; }

    // The advance width of aText in pixels at aPixelSize.
    int Measure(const std::string& aText, int aPixelSize);
    // aText centred on aCentreX with its baseline at aBaseline, blended in aColour. False, said
    // on the error stream, when some of it falls outside the canvas.
    bool DrawCentred(Canvas& aCanvas, const std::string& aText, int aPixelSize, int aCentreX, int aBaseline,
                     uint32_t aColour);
    // How many drawings ran off their canvas: a generator fails on any, so that no picture ships
    // with its lettering cut.
    int CutOffCount() const { return myCutOffs; }

private:
    FT_Library myLibrary;
    FT_Face myFace;
    int myCutOffs = 0;
};
} // namespace assetgen
