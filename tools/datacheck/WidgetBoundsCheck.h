#pragma once
// The widget definitions of the GUI factory's index files whose box does not lie on the screen
// that Config.xml sets: a button's box is its hit box (its base position, the centre, and its
// widths), any other widget's its base position. The game builds them all the same, and a button
// off screen (the end of the turn) leaves a scene that cannot be played, without a word; so each
// is a warning. Widgets at (0, 0) that the game places itself when they show (the scrolling texts)
// are on the screen by that rule.
//
// Reads Config.xml, the four index files and the definitions they list; single-threaded.
#include <string>
#include <vector>

class WidgetBoundsCheck
{
public:
    // One text for each such widget, naming its file, element and line and the screen's size.
    std::vector<std::string> Run() const;
};
