#pragma once
// The parts the three menu files share: the "Button" list (image, position, name, hit box, click
// sound), the "Decal" list (an animation at a screen position and depth) and the looping music
// of "Menu" / "Music". The main, pause and game-over menus read their files anew each time they
// open, through these helpers, and own what they return. Everything a file names is loaded here,
// so a broken file stops the program when it is read, naming the file and the element, and not
// later, when a picture would be drawn. Main thread.
#include "containers/GrowingArray.h"

#include <string>

class Animation;
class GameContext;
class MenuButtonList;
class XmlDocument;
struct Decal;

class MenuFileReader
{
public:
    static constexpr int ANIMATION_FPS = 24;

    // Every "Button" child of the cursor's element and the siblings that follow it, added to
    // aButtons in file order. The cursor is back on the element afterwards. Nothing without a
    // "Button".
    static void ReadButtons(XmlDocument& aDocument, GameContext* aContext, MenuButtonList& aButtons);
    // The buttons of a list whose cursor is on its first "Button" already (the pause menu's file).
    static void ReadButtonList(XmlDocument& aDocument, GameContext* aContext, MenuButtonList& aButtons);
    // Every "Decal" child in the same way. A decal does not own its animation: DeleteDecals
    // releases both.
    static void ReadDecals(XmlDocument& aDocument, GameContext* aContext, GrowingArray<Decal*>& aDecals);
    // The music path of "Menu" / "Music", loaded as a looping sound; empty without "Menu".
    static std::string ReadMusic(XmlDocument& aDocument, GameContext* aContext);
    // A looping animation of aPrefix at 24 frames per second; fatal, naming aFile and aElement,
    // when not one frame file exists.
    static Animation* LoadMenuAnimation(const std::string& aPrefix, GameContext* aContext,
                                        const std::string& aFile, const std::string& aElement);
    // Deletes every decal and its animation; the list is empty afterwards.
    static void DeleteDecals(GrowingArray<Decal*>& aDecals);
    // Posts a sound message {"Path": aPath} of aType (PLAY_SOUND, STOP_SOUND).
    static void PostSound(GameContext* aContext, int aType, const std::string& aPath);
    // Posts STOP_ALL_SOUNDS {"Stop": true}.
    static void PostStopAllSounds(GameContext* aContext);
};
