#pragma once
// The small markup of tooltip and objective texts: a '%' followed by a one-letter code switches
// the colour of the text after it, by index into the render list's colour table. Split cuts a
// text into its segments; Find looks a code letter up. Stateless; any thread.
#include <string>
#include <vector>

class ColourCode
{
public:
    // The colour index of a code letter (w, s 0; r 1; g 2; b 3; y 4; f 7; a 8); false, aIndex
    // untouched, for any other character. Case-sensitive.
    static bool Find(char aCode, int& aIndex);
    // The pieces after each '%': the text before the first '%' is dropped. A text without any '%'
    // is one piece when aWholeWithoutMarker is set, and no piece otherwise.
    static std::vector<std::string> Split(const std::string& aText, bool aWholeWithoutMarker);
};
