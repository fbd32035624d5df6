/*
 * Builds a menu's parts from its open XML document and holds the sound and clean-up helpers that
 * go with them. The readers share the document's current element: each looks for its own child
 * element, reads it, and steps back to the parent, so they can be called one after another from
 * the same place. A missing element is no error and leaves the list or the path empty. What they
 * create belongs to the caller, which must free decals through DeleteDecals so that their
 * animations go too.
 */
#include "MenuFileReader.h"

#include "MenuButton.h"
#include "MenuButtonList.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/Decal.h"
#include "sound/SoundManager.h"

namespace
{
// Decal depths are negated and cast to an int: past this no int holds them. Positions and hit
// boxes are drawn and compared as floats and take any value.
const float MOST_DEPTH = 1.0e9f;
} // namespace

void MenuFileReader::ReadButtons(XmlDocument& aDocument, GameContext* aContext, MenuButtonList& aButtons)
{
    // When no child is found the function leaves without going to the parent, since the document
    // has not stepped down.
    if (!aDocument.TryChildElement("Button"))
    {
        return;
    }
    ReadButtonList(aDocument, aContext, aButtons);
    aDocument.GoToParentElement();
}

void MenuFileReader::ReadButtonList(XmlDocument& aDocument, GameContext* aContext, MenuButtonList& aButtons)
{
    // The document must already stand on a "Button": the body runs before any sibling is looked
    // for.
    do
    {
        // The constructor already subscribes the button to the mouse, before its position and hit
        // box are read.
        MenuButton* button = new MenuButton(aContext);
        const std::string image = ReadAttribute<std::string>(aDocument, "Texture", "path");
        // A button without its picture is drawn as nothing; it keeps its hit box and its action.
        button->SetSprite(image, XmlOrigin(aDocument, "Texture", "path"));
        button->myPosition.y = ReadAttribute<float>(aDocument, "Position", "y");
        button->myPosition.x = ReadAttribute<float>(aDocument, "Position", "x");
        button->SetName(ReadAttribute<std::string>(aDocument, "ButtonName", "lowercase"));
        button->myHitboxExtents.y = ReadAttribute<float>(aDocument, "Hitbox", "height");
        button->myHitboxExtents.x = ReadAttribute<float>(aDocument, "Hitbox", "width");
        button->myClickSoundPath = ReadAttribute<std::string>(aDocument, "Click-sound", "");
        // Loaded now, so that a missing file is reported with the menu, not at the first click.
        if (!button->myClickSoundPath.empty())
        {
            aContext->mySoundManager->LoadSound(button->myClickSoundPath, false);
        }
        // The list takes the pointer but does not free it by itself; the button lives until
        // DeleteButtons is called.
        aButtons.Add(button);
    } while (aDocument.NextSiblingElement("Button"));
}

void MenuFileReader::ReadDecals(XmlDocument& aDocument, GameContext* aContext, GrowingArray<Decal*>& aDecals)
{
    if (!aDocument.TryChildElement("Decal"))
    {
        return;
    }
    do
    {
        const std::string prefix = ReadAttribute<std::string>(aDocument, "file", "");
        // The range check comes before the cast to int that the depth meets later, and it is
        // symmetric because the sign is flipped below.
        const float depth = ReadFloatInRange(aDocument, "Pos", "depth", -MOST_DEPTH, MOST_DEPTH);
        const float y = ReadAttribute<float>(aDocument, "Pos", "y");
        const float x = ReadAttribute<float>(aDocument, "Pos", "x");
        Decal* decal = new Decal();
        decal->myAnimation = LoadMenuAnimation(prefix, aContext, aDocument.GetFileName(), "Decal");
        decal->myPosition = Vector2<float>(x, y);
        // A depth of 20 in the file is stored as -20.
        decal->myDepth = -depth;
        decal->myOffset = Vector2<float>(0.0f, 0.0f);
        decal->myContext = aContext;
        aDecals.Add(decal);
    } while (aDocument.NextSiblingElement("Decal"));
    aDocument.GoToParentElement();
}

std::string MenuFileReader::ReadMusic(XmlDocument& aDocument, GameContext* aContext)
{
    if (!aDocument.TryChildElement("Menu"))
    {
        return std::string();
    }
    const std::string music = ReadAttribute<std::string>(aDocument, "Music", "path");
    // Loaded here but not played; the returned path lets the caller start it when the menu is
    // ready.
    aContext->mySoundManager->LoadSound(music, true);
    aDocument.GoToParentElement();
    return music;
}

Animation* MenuFileReader::LoadMenuAnimation(const std::string& aPrefix, GameContext* aContext,
                                             const std::string& aFile, const std::string& aElement)
{
    // LoadAnimation hands back an object even when it finds no frames, so a wrong prefix shows
    // only in the count. With the prefix "Data\\Menu\\fire" the message names
    // "Data\\Menu\\fire01.dds".
    Animation* animation = LoadAnimation(aPrefix, ANIMATION_FPS, aContext);
    if (animation->myFrames.Count() == 0)
    {
        delete animation;
        FatalError("Could not find any frame of the animation [" + aPrefix + "] (" + aPrefix +
                   "01.dds)\nFile: [" + aFile + "], element \"" + aElement + "\"");
    }
    return animation;
}

void MenuFileReader::DeleteDecals(GrowingArray<Decal*>& aDecals)
{
    for (int i = 0; i < aDecals.Count(); ++i)
    {
        // The animations go first, because the decals hold the pointers to them and DeleteAll then
        // removes the decals.
        delete aDecals[i]->myAnimation;
    }
    aDecals.DeleteAll();
}

void MenuFileReader::PostSound(GameContext* aContext, int aType, const std::string& aPath)
{
    // The caller chooses the message type, so the same "Path" message can serve different sound
    // requests.
    Message message(aType);
    message.Set("Path", aPath);
    aContext->myPostMaster->Post(message);
}

void MenuFileReader::PostStopAllSounds(GameContext* aContext)
{
    // This one goes through the post office, unlike LoadingScreen::StopAllSoundsNow, which calls
    // the sound manager directly and so does not depend on the lock.
    Message message(STOP_ALL_SOUNDS);
    message.Set("Stop", true);
    aContext->myPostMaster->Post(message);
}
