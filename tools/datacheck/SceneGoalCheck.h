#pragma once
// What a scene asks of the player, or of its script, that can never come about: an end-of-scene
// condition "turns_passed" whose round the turn count never equals (below 1: the first round is
// 1), or an "alive_charactes_in_zone" whose zone holds fewer tiles on the map that can be walked
// than the squad has members (a zone mostly off the grid, or empty), so that the scene can never
// be won; and an objective id that an event or a spawner's enemy names and that no objective of
// objectives.xml has, so that its report, its text or its target goes nowhere. The game plays
// such a scene without a word, so each is a warning naming the file, the element and the line.
//
// Reads endconditions.xml, scene.xml, characters.xml, objectives.xml and events.xml of the folder;
// single-threaded.
#include <string>
#include <vector>

class SceneGoalCheck
{
public:
    // aSceneFolder as the game names it ("Data\Scenes\x\").
    explicit SceneGoalCheck(const std::string& aSceneFolder);

    std::vector<std::string> Run() const;

private:
    std::string myFolder;
};
