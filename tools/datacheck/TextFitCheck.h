#pragma once
// The texts of a game folder that the game gives a box, each laid out as the game draws it (see
// TextFit) and reported when it runs out of its box:
// - the tooltips of the button definitions that Data\Gui\Button\Button.xml lists (portraits, the
//   end-turn and menu buttons, the squad's weapon and ability buttons), in their own boxes;
// - the map's tooltips in the box of Data\Gui\Tooltip\DefaultTooltipSettings.xml: every enemy type
//   of Data\enemytypes.xml, every destroyable object type of Data\objecttypes.xml, the boss and
//   its buffer tentacles of Data\boss.xml and the small tentacles a scene's events spawn, each at
//   its full health;
// - the tooltips of every scene's hit boxes (events.xml), in their own boxes;
// - every scene's objective lines (objectives.xml, and the texts its events put in their place) in
//   their rows of the open objectives panel, as the panel reads its settings: from the left edge of
//   its text box to the inside of the panel picture's border, the box's height shared among them;
// - the texts the game-over menu shows when a scene is lost (its restart-level events' texts), on
//   one line across the window (Config.xml's resolution);
// - the cutscenes' cards (the pictures named card_..., title, story_... or caption, which carry
//   the lettering), wherever they come to rest while they are shown: they must stand whole in
//   the window (Config.xml's resolution). Their lettering is the art generator's, which refuses
//   lettering that runs off its card.
//
// The game draws such a text cut or over its border and goes on, so the data check reports each
// as a warning, naming the file, the line and the element of the text.
//
// Single-threaded, over a started game (it measures with the game's font and plays the cutscenes
// through), with the working directory the game folder.
#include <string>
#include <vector>

class GameContext;

class TextFitCheck
{
public:
    // aSceneFolders and aCutsceneFiles as the game names them ("Data\Scenes\x\").
    TextFitCheck(GameContext& aContext, const std::vector<std::string>& aSceneFolders,
                 const std::vector<std::string>& aCutsceneFiles);

    // One text for each text out of its box.
    std::vector<std::string> Run() const;
    // Writes each of Run()'s texts as a warning of the data, as the game writes its own.
    void Warn() const;
    // How many texts the last Run laid out.
    int GetTextCount() const { return myTextCount; }

private:
    GameContext& myContext;
    std::vector<std::string> mySceneFolders;
    std::vector<std::string> myCutsceneFiles;
    mutable int myTextCount;
};
