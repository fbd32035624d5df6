/*
 * Looks letters up in a small fixed table and cuts marked texts at each '%'. The two are separate
 * steps: Split leaves the code letter at the front of its piece and does not check it, so the
 * caller passes that letter to Find.
 */
#include "hud/ColourCode.h"

namespace
{
struct Code
{
    char myLetter;
    int myIndex;
};

const Code CODES[] = {{'w', 0}, {'r', 1}, {'g', 2}, {'b', 3}, {'y', 4}, {'s', 0}, {'f', 7}, {'a', 8}};
} // namespace

bool ColourCode::Find(char aCode, int& aIndex)
{
    for (const Code& code : CODES)
    {
        if (code.myLetter == aCode)
        {
            aIndex = code.myIndex;
            return true;
        }
    }
    return false;
}

std::vector<std::string> ColourCode::Split(const std::string& aText, bool aWholeWithoutMarker)
{
    std::vector<std::string> pieces;
    size_t start = aText.find('%');
    if (start == std::string::npos)
    {
        if (aWholeWithoutMarker)
        {
            pieces.push_back(aText);
        }
        return pieces;
    }
    while (start != std::string::npos)
    {
        const size_t next = aText.find('%', start + 1);
        // "%rHit%w 5" gives "rHit" and "w 5". A '%' at the end, or two in a row, gives an empty
        // piece, so test for one before reading its letter.
        pieces.push_back(
            aText.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
        start = next;
    }
    return pieces;
}
