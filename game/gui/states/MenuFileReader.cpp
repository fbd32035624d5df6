/*
 * Turns parts of a menu's XML file into buttons, decals and music, and wraps two kinds of sound
 * message. ReadButtons, ReadDecals and ReadMusic each start on the parent of the elements they
 * look for, step into a child if there is one and step back out, so they can be called one after
 * another. Pictures and sounds are loaded while reading, and an animation without frames is a
 * fatal error.
 */
#include "gui/states/MenuFileReader.h"

#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "gui/states/MenuButton.h"
#include "gui/states/MenuButtonList.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/Decal.h"
#include "sound/SoundManager.h"

namespace
{
// Screen positions and extents; beyond this a slip of a digit that a cast to a pixel would wrap.
const float MOST_POSITION = 100000.0f;
// Decal depths are negated and cast to an int.
const float MOST_DEPTH = 100000.0f;
} // namespace

void MenuFileReader::ReadButtons(XmlDocument& aDocument, GameContext* aContext, MenuButtonList& aButtons)
{
    if (!aDocument.TryChildElement("Button"))
    {
        return;
    }
    ReadButtonList(aDocument, aContext, aButtons);
    aDocument.GoToParentElement();
}

// Expects the document to stand on the first Button already and leaves it on the last one; going
// back to the parent is up to the caller, as ReadButtons does.
void MenuFileReader::ReadButtonList(XmlDocument& aDocument, GameContext* aContext, MenuButtonList& aButtons)
{
    do
    {
        MenuButton* button = new MenuButton(aContext);
        const std::string image = ReadAttribute<std::string>(aDocument, "Texture", "path");
        // A button without its picture is drawn as nothing; it keeps its hit box and its action.
        button->SetSprite(image, XmlOrigin(aDocument, "Texture", "path"));
        button->myPosition.y = ReadFloatInRange(aDocument, "Position", "y", -MOST_POSITION, MOST_POSITION);
        button->myPosition.x = ReadFloatInRange(aDocument, "Position", "x", -MOST_POSITION, MOST_POSITION);
        button->SetName(ReadAttribute<std::string>(aDocument, "ButtonName", "lowercase"));
        button->myHitboxExtents.y = ReadFloatInRange(aDocument, "Hitbox", "height", 0.0f, MOST_POSITION);
        button->myHitboxExtents.x = ReadFloatInRange(aDocument, "Hitbox", "width", 0.0f, MOST_POSITION);
        button->myClickSoundPath = ReadAttribute<std::string>(aDocument, "Click-sound", "");
        // Loaded now, so that a missing file is reported with the menu, not at the first click.
        if (!button->myClickSoundPath.empty())
        {
            aContext->mySoundManager->LoadSound(button->myClickSoundPath, false);
        }
        aButtons.Add(button);
    } while (aDocument.NextSiblingElement("Button"));
}

// A file without decals leaves aDecals as it was, and those found are added to whatever the array
// already holds.
void MenuFileReader::ReadDecals(XmlDocument& aDocument, GameContext* aContext, GrowingArray<Decal*>& aDecals)
{
    if (!aDocument.TryChildElement("Decal"))
    {
        return;
    }
    do
    {
        const std::string prefix = ReadAttribute<std::string>(aDocument, "file", "");
        const float depth = ReadFloatInRange(aDocument, "Pos", "depth", -MOST_DEPTH, MOST_DEPTH);
        const float y = ReadFloatInRange(aDocument, "Pos", "y", -MOST_POSITION, MOST_POSITION);
        const float x = ReadFloatInRange(aDocument, "Pos", "x", -MOST_POSITION, MOST_POSITION);
        Decal* decal = new Decal();
        decal->myAnimation = LoadMenuAnimation(prefix, aContext, aDocument.GetFileName(), "Decal");
        decal->myPosition = Vector2<float>(x, y);
        // The sign is turned here, so a depth of 5 in the file is stored as -5.
        decal->myDepth = -depth;
        decal->myOffset = Vector2<float>(0.0f, 0.0f);
        decal->myContext = aContext;
        aDecals.Add(decal);
    } while (aDocument.NextSiblingElement("Decal"));
    aDocument.GoToParentElement();
}

// An empty answer means there is no Menu element. The music is loaded but not started; the caller
// can pass the returned path to PostSound for that.
std::string MenuFileReader::ReadMusic(XmlDocument& aDocument, GameContext* aContext)
{
    if (!aDocument.TryChildElement("Menu"))
    {
        return std::string();
    }
    const std::string music = ReadAttribute<std::string>(aDocument, "Music", "path");
    aContext->mySoundManager->LoadSound(music, true);
    aDocument.GoToParentElement();
    return music;
}

// The caller owns the animation returned, which holds at least one frame. aFile and aElement serve
// the error text alone.
Animation* MenuFileReader::LoadMenuAnimation(const std::string& aPrefix, GameContext* aContext,
                                             const std::string& aFile, const std::string& aElement)
{
    Animation* animation = LoadAnimation(aPrefix, ANIMATION_FPS, aContext);
    if (animation->myFrames.Count() == 0)
    {
        delete animation;
        // Relies on the error not returning, since animation has just been deleted.
        FatalError("Could not find any frame of the animation [" + aPrefix + "] (" + aPrefix +
                   "01.dds)\nFile: [" + aFile + "], element \"" + aElement + "\"");
    }
    return animation;
}

// The animations go first because their pointers are reached through the decals, which DeleteAll
// then removes. Two decals must not share an animation, or it would be deleted twice.
void MenuFileReader::DeleteDecals(GrowingArray<Decal*>& aDecals)
{
    for (int i = 0; i < aDecals.Count(); ++i)
    {
        delete aDecals[i]->myAnimation;
    }
    aDecals.DeleteAll();
}

// aType chooses what is done with the sound at aPath, so one helper serves each message kind that
// carries a path.
void MenuFileReader::PostSound(GameContext* aContext, int aType, const std::string& aPath)
{
    Message message(aType);
    message.Set("Path", aPath);
    aContext->myPostMaster->Post(message);
}

// Travels through the post office, unlike LoadingScreen::StopAllSoundsNow, which calls the sound
// manager itself and so also works while the post office is locked.
void MenuFileReader::PostStopAllSounds(GameContext* aContext)
{
    Message message(STOP_ALL_SOUNDS);
    message.Set("Stop", true);
    aContext->myPostMaster->Post(message);
}
