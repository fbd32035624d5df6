/*
 * Keeps a list of animated effects, filled from scripted events and from an XML file, and steps,
 * draws, edits and saves that list. Both ways in load the animation, refuse one without frames,
 * set its replay flag, speed and start frame, then append an effect that owns it. Update deletes
 * an effect as soon as its animation answers false. LoadAnimatedEffects has to come before
 * SaveAnimatedEffects, which writes to the path remembered there.
 */
#include "effects/AnimationHandler.h"

#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "effects/AnimatedEffect.h"
#include "loading/ReadTilePosition.h"
#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <tinyxml.h>

namespace
{
const int EFFECT_PRIORITY = 8;
const char* const EVENT_ID = "animation-handler";
// Depth values are added to a screen y and cast to an int: past this no int holds the sum. Speeds
// only scale the frame timer and offsets are added to float positions: they take any value.
const int MOST_Z = 1000000000;

// LinkEndChild hands the new node over to its parent, so callers must not delete the child; the
// pointer returned is for filling it in.
TiXmlElement* NewChild(TiXmlElement* aParent, const char* aName)
{
    TiXmlElement* child = new TiXmlElement(aName);
    aParent->LinkEndChild(child);
    return child;
}

// Reads a key the event cannot do without: when TryGet fails, FatalError gets the caller's text,
// which says what was left out. T has to be spelled out in the call, since no parameter lets the
// compiler deduce it.
template <typename T> T RequiredKey(const Message& aMessage, const std::string& aKey, const char* aError)
{
    T value{};
    if (!aMessage.TryGet(aKey, value))
    {
        FatalError(aError);
    }
    return value;
}
} // namespace

AnimationHandler::AnimationHandler(GameContext* aContext, TileMap* aTileMap)
    : myContext(aContext), myTileMap(aTileMap), myEffects(), myFilePath()
{
    myEffects.Init(50, 50);
    myContext->myPostMaster->myPostLists[SCRIPTED_EVENT].Subscribe(this, EFFECT_PRIORITY);
}

AnimationHandler::~AnimationHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[SCRIPTED_EVENT].Unsubscribe(this);
    }
    myEffects.DeleteAll();
}

bool AnimationHandler::ReceiveMessage(Message aMessage)
{
    std::string eventId;
    // Scripted events meant for other subscribers arrive here too; one without an id, or with
    // another id, is passed on untouched.
    if (!aMessage.TryGet("event-id", eventId) || eventId != EVENT_ID)
    {
        return true;
    }
    const Vector2<float> position = RequiredKey<Vector2<float>>(
        aMessage, "position", "Tried to create an animation-event without a position");
    const std::string path = RequiredKey<std::string>(
        aMessage, "animation-path", "Tried to create an animation-event without an animationpath");
    const bool replay = RequiredKey<bool>(aMessage, "replay-flag",
                                          "Tried to create an animation-event without a replay-flag");
    const int z =
        RequiredKey<int>(aMessage, "z-value", "Tried to create an animation-event without a z-value");
    const int tileIndex =
        RequiredKey<int>(aMessage, "tile-index", "Tried to create an animation-event without a tile-index");

    // From here the keys are optional: TryGet's answers are ignored, and the values set beforehand
    // are the defaults.
    Vector2<float> spriteOffset(0.0f, 0.0f);
    int fps = DEFAULT_FPS;
    int startFrame = 0;
    aMessage.TryGet("sprite-offset", spriteOffset);
    aMessage.TryGet("fps", fps);
    aMessage.TryGet("animation-start-frame", startFrame);

    // Caught here rather than where the effect is drawn, a frame later and far from the sender.
    if (tileIndex < 0 || tileIndex >= myTileMap->GetWidth() * myTileMap->GetHeight())
    {
        FatalError("Tried to create an animation-event [" + path + "] with tile-index " +
                   std::to_string(tileIndex) + ", which is off the map");
    }
    Animation* animation = LoadAnimation(path, DEFAULT_FPS, myContext);
    // Has to come before the start frame is checked, since an empty animation has no valid index.
    // No effect owns the animation yet, so it is deleted by hand.
    if (animation->myFrames.Count() == 0)
    {
        delete animation;
        FatalError("Tried to create an animation-event whose animation [" + path + "] has no frames (no [" +
                   path + "01.dds])");
    }
    // LoadAnimation was given the default speed; the event's own flag and speed are put in place
    // before the effect is first stepped.
    animation->myReplay = replay;
    animation->myFPS = fps;
    // With 10 frames, 0 to 9 are kept while -1 or 10 become 0. Unlike the file's reader, this
    // gives no warning.
    if (startFrame < 0 || startFrame >= animation->myFrames.Count())
    {
        startFrame = 0;
    }
    animation->myCurrentFrame = startFrame;
    AnimatedEffect* effect = new AnimatedEffect(myContext, animation, position, spriteOffset, z, tileIndex);
    // Records the corrected frame, not the one the message asked for, so a save writes an index
    // the animation has.
    effect->myStartFrame = startFrame;
    myEffects.Add(effect);
    return true;
}

bool AnimationHandler::Update(const float& aDeltaTime)
{
    // Backwards for the swap removal: with 5 effects, when number 2 ends, number 4 moves into its
    // place. It has been stepped already, so it is neither skipped nor stepped twice.
    for (int i = myEffects.Count() - 1; i >= 0; --i)
    {
        if (!myEffects[i]->myAnimation->Update(aDeltaTime))
        {
            delete myEffects[i];
            myEffects.RemoveBySwap(i);
        }
    }
    return true;
}

void AnimationHandler::Render()
{
    for (int i = 0; i < myEffects.Count(); ++i)
    {
        AnimatedEffect* effect = myEffects[i];
        // Fog is looked up at each draw, so the tint follows the tile as it is covered or cleared;
        // a fogged effect is darkened, not hidden.
        effect->Render(myTileMap->IsTileFogged(effect->myTileIndex) ? FOGGED_TINT : PLAIN_TINT);
    }
}

// True means that no effect in the list has this tile; nothing else on the map is consulted.
bool AnimationHandler::IsTileFree(int aTileIndex) const
{
    for (int i = 0; i < myEffects.Count(); ++i)
    {
        if (myEffects[i]->myTileIndex == aTileIndex)
        {
            return false;
        }
    }
    return true;
}

void AnimationHandler::ResetEffectAt(int aTileIndex)
{
    for (int i = 0; i < myEffects.Count(); ++i)
    {
        if (myEffects[i]->myTileIndex == aTileIndex)
        {
            myEffects[i]->myAnimation->Reset();
            // Restarted by hand, the effect is saved starting where it now starts.
            myEffects[i]->myStartFrame = 0;
            // When several effects share the tile, only the one earliest in the list restarts.
            // Swap removals may have changed that order since loading.
            return;
        }
    }
}

void AnimationHandler::RemoveEffectAt(int aTileIndex)
{
    // Backwards, so the entry a removal swaps in has been looked at already.
    for (int i = myEffects.Count() - 1; i >= 0; --i)
    {
        if (myEffects[i]->myTileIndex == aTileIndex)
        {
            delete myEffects[i];
            myEffects.RemoveBySwap(i);
        }
    }
}

void AnimationHandler::LoadAnimatedEffects(const std::string& aPath)
{
    // Remembered before the early return below, so a file without effects still leaves a path to
    // save to.
    myFilePath = aPath;
    XmlDocument document(aPath);
    document.GoToElement("animated-effects");
    if (!document.TryChildElement("animated-effect"))
    {
        return;
    }
    // Counts from 1 and serves only to name the effect in ReadEffect's messages.
    int ordinal = 1;
    do
    {
        ReadEffect(document, ordinal);
        ++ordinal;
    } while (document.NextSiblingElement("animated-effect"));
}

// Reads the element the document stands on, which the caller's loop moves along, and appends one
// effect to the list. A bad start frame or replay flag gives a warning and a fallback; an
// animation without frames is fatal.
void AnimationHandler::ReadEffect(XmlDocument& aDocument, int aOrdinal)
{
    const int tileIndex = ReadTilePosition(aDocument, *myTileMap, "position");
    const int z = ReadIntInRange(aDocument, "z-value", "", -MOST_Z, MOST_Z);
    // Kept as text so that the warning further down can quote it. Only the exact word false turns
    // replay off: "False" or "0" still loops.
    const std::string replayText = ReadAttribute<std::string>(aDocument, "replay");
    const bool replay = replayText != "false";
    const std::string path = ReadAttribute<std::string>(aDocument, "animation");
    int fps = DEFAULT_FPS;
    if (!TryReadAttribute<int>(aDocument, "animation-speed", fps))
    {
        // Set again so that the default holds whatever the failed read left in fps.
        fps = DEFAULT_FPS;
    }
    Vector2<float> spriteOffset;
    spriteOffset.y = ReadAttribute<float>(aDocument, "sprite-offset", "y");
    spriteOffset.x = ReadAttribute<float>(aDocument, "sprite-offset", "x");
    int startFrame = ReadAttribute<int>(aDocument, "animation-start-frame");

    const std::string effect = "animated-effect " + std::to_string(aOrdinal) + " [" + path + "] in [" +
                               aDocument.GetFileName() + "]";
    const TiXmlElement* element = aDocument.GetCurrentElement();
    Animation* animation = LoadAnimation(path, DEFAULT_FPS, myContext, XmlOrigin(aDocument, "animation"));
    const int frames = animation->myFrames.Count();
    if (frames == 0)
    {
        delete animation;
        FatalErrorAt("The animation of " + effect + " has no frames: there is no [" + path + "01.dds]",
                     aDocument.GetFileName(), element);
    }
    if (replayText != "true" && replayText != "false")
    {
        platform::Warning("scene", "The [replay] flag [" + replayText + "] of " + effect +
                                       " is not exactly \"false\": the effect replays. " +
                                       ChildLocation(aDocument, "replay"));
    }
    // The start frame is applied only when the animation has it; otherwise the effect starts at
    // its first frame (a saved file whose frames were since cut keeps loading).
    if (startFrame < 0 || startFrame >= frames)
    {
        platform::Warning("scene", "The animation-start-frame [" + std::to_string(startFrame) + "] of " +
                                       effect + " is not one of its " + std::to_string(frames) +
                                       " frames (0 to " + std::to_string(frames - 1) +
                                       "): the effect starts at frame 0. " +
                                       ChildLocation(aDocument, "animation-start-frame"));
        startFrame = 0;
    }
    animation->myReplay = replay;
    animation->myFPS = fps;
    animation->myCurrentFrame = startFrame;
    // The position is derived from the tile here, whereas a scripted event brings its own.
    AnimatedEffect* loaded = new AnimatedEffect(myContext, animation, myTileMap->GetTilePosition(tileIndex),
                                                spriteOffset, z, tileIndex);
    loaded->myStartFrame = startFrame;
    myEffects.Add(loaded);
}

// Writes every effect in the list, a one-shot still playing included, in list order, which swap
// removals may have changed. The element and attribute names must match those ReadEffect reads.
bool AnimationHandler::SaveAnimatedEffects(std::string& aError)
{
    XmlDocument document(myFilePath, XmlDocument::Fresh());
    TiXmlElement* effects = document.NewElement("animated-effects");
    for (int i = 0; i < myEffects.Count(); ++i)
    {
        const AnimatedEffect& effect = *myEffects[i];
        const Animation& animation = *effect.myAnimation;
        // Only the tile is written, not myPosition: once loaded again, the effect stands where
        // GetTilePosition puts that tile.
        const Vector2<int> colRow = myTileMap->GetColRow(effect.myTileIndex);
        TiXmlElement* element = NewChild(effects, "animated-effect");
        TiXmlElement* position = NewChild(element, "position");
        WriteAttribute<int>(position, "col", colRow.x);
        WriteAttribute<int>(position, "row", colRow.y);
        WriteAttribute<int>(NewChild(element, "z-value"), "value", effect.myZ);
        WriteAttribute<std::string>(NewChild(element, "replay"), "flag",
                                    animation.myReplay ? "true" : "false");
        WriteAttribute<std::string>(NewChild(element, "animation"), "filepath", animation.myPath);
        WriteAttribute<int>(NewChild(element, "animation-speed"), "fps", animation.myFPS);
        TiXmlElement* offset = NewChild(element, "sprite-offset");
        WriteAttribute<float>(offset, "x", effect.mySpriteOffset.x);
        WriteAttribute<float>(offset, "y", effect.mySpriteOffset.y);
        WriteAttribute<int>(NewChild(element, "animation-start-frame"), "frame", effect.myStartFrame);
    }
    document.InsertElement(effects, false);
    // Frees the whole tree built above, children included; what TrySave writes is the document's
    // own content.
    delete effects;
    return document.TrySave(aError);
}
