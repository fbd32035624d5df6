#pragma once
// Two things a scene places on one tile where only one can stand: two objects (of objects.xml and
// the objectives' targets), two player characters, two enemies of the scene (those of
// enemies.xml; a spawner's enemies come later, and stand where they are released), an enemy and a
// player character or an object. A player character may stand on an object's tile (a pick-up's).
// The game places both and goes on, one hidden in the other, so each is a warning naming both.
// An object's tile is the one its position names, the first of its footprint.
// And those who must walk from where they are put, on a tile that scene.xml makes one that cannot
// be walked: a member of the squad, or an enemy a spawner brings in.
//
// Reads objects.xml, objectives.xml, characters.xml, enemies.xml, events.xml and scene.xml;
// single-threaded.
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
