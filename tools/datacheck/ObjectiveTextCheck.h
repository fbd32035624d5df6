#pragma once
// The objective texts of one scene folder that the objectives panel would draw nothing of. The
// panel draws a line piece by piece, each piece after a '%' colour code and its letter, and drops
// what comes before the first '%': a text without '%', or whose codes are followed by nothing,
// leaves its line blank. The texts are those the objectives file gives (in progress, won, lost)
// and those the scene's events post in their place (a changed text, a counter's text, which is
// followed by the count it keeps, so it only needs its code).
//
// It warns as well of a text with a code the panel has no colour for ("%q"), or with a '%' that
// starts no code ("50% done", "%%"), which loses the character after it.
//
// The game draws such a line blank and goes on, so the data check reports each as a warning.
//
// Single-threaded; reads the files each time it runs.
#include <string>
#include <vector>

class ObjectiveTextCheck
{
public:
    // aSceneFolder as the game names it ("Data\Scenes\x\").
    explicit ObjectiveTextCheck(const std::string& aSceneFolder);

    // One text for each such objective text, naming its file, line, element and attribute.
    std::vector<std::string> Run() const;
    // Writes each of Run()'s texts as a warning of the data, as the game writes its own.
    void Warn() const;

private:
    std::string myFolder;
};
