#pragma once
// Two things a scene places on one tile where only one can stand: two objects (of objects.xml and
// the objectives' targets), two player characters, or a player character and an enemy of the
// scene (those of enemies.xml; a spawner's enemies come later, and stand where they are released).
// The game places both and goes on, one hidden in the other, so each is a warning naming both.
// An object's tile is the one its position names, the first of its footprint.
//
// Reads objects.xml, objectives.xml, characters.xml and enemies.xml; single-threaded.
#include <string>
#include <vector>

class TileOverlapCheck
{
public:
    // aSceneFolder as the game names it ("Data\Scenes\x\").
    explicit TileOverlapCheck(const std::string& aSceneFolder);

    // One text for each tile given twice, naming both elements with their files and lines.
    std::vector<std::string> Run() const;

private:
    std::string myFolder;
};
