/*
 * Turns the object type file into a table of records keyed by type name, then builds scene objects
 * from them on request. The constructor reads the five sections once, each with its own reader,
 * and checks ranges, pictures, animations and door sounds on the way. Afterwards each Create
 * method goes through Make, which finds the record with GetType, constructs the object and copies
 * the hit box onto it. The context's sprite manager must exist before the factory is built, since
 * loading uses it at once.
 */
#include "scene/objects/ObjectTypeFactory.h"

#include "FatalError.h"
#include "Paths.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "render/SpriteManager.h"
#include "scene/map/TileMap.h"
#include "scene/objects/AnimatedDestroyableObject.h"
#include "scene/objects/DestroyableObject.h"
#include "scene/objects/DoorObject.h"
#include "scene/objects/Object.h"
#include "scene/objects/PickupObject.h"

#include <fstream>
#include <memory>

const char* const ObjectTypeFactory::OBJECT_TYPES_PATH = "Data\\objecttypes.xml";

namespace
{
// A footprint is walked tile by tile when it is placed; a health, a hit box and a depth beyond
// these are slips of a digit.
const int MOST_TILES = 64;
const float MOST_AMOUNT = 1000000.0f;
const float MOST_PIXELS = 4096.0f;
const float MOST_OFFSET = 100000.0f;
const float MOST_Z = 100000.0f;

// Where a type's file reference points, for the messages that name it.
std::string OfType(const ObjectType& aType)
{
    // Starts with the bracket that closes the one its caller opened: "Could not find sprite
    // [a.dds" for a type crate goes on as "] of object type [crate] in [Data\objecttypes.xml]".
    return "] of object type [" + aType.myName + "] in [" + ObjectTypeFactory::OBJECT_TYPES_PATH + "]";
}
} // namespace

ObjectTypeFactory::ObjectTypeFactory(GameContext* aContext) : myContext(aContext), myTypes(), myNextDoorId(0)
{
    LoadTypes();
}

ObjectTypeFactory::~ObjectTypeFactory() {}

void ObjectTypeFactory::LoadTypes()
{
    typedef void (ObjectTypeFactory::*SectionReader)(XmlDocument&, ObjectType&);
    struct Section
    {
        const char* myName;
        SectionReader myReader;
    };
    // Read in this order: a later section's type overrides an earlier one of the same name.
    const Section SECTIONS[] = {
        {"normal-objects", &ObjectTypeFactory::ReadNormalObject},
        {"destroyable-objects", &ObjectTypeFactory::ReadDestroyableObject},
        {"animated-destroyable-objects", &ObjectTypeFactory::ReadAnimatedDestroyableObject},
        {"door-objects", &ObjectTypeFactory::ReadDoorObject},
        {"pickup-objects", &ObjectTypeFactory::ReadPickupObject}};

    XmlDocument document(OBJECT_TYPES_PATH);
    for (const Section& section : SECTIONS)
    {
        document.GoToElement(section.myName, "object");
        // The body runs before the first sibling test, so each section is expected to hold at
        // least one object element.
        do
        {
            // A fresh record for each element: fields that a section does not read, such as a
            // door's health, keep the defaults of ObjectType and not the previous object's values.
            ObjectType type;
            (this->*section.myReader)(document, type);
            // A repeated name replaces the whole record and merges nothing: if crate stands in
            // normal-objects and again in destroyable-objects, only the destroyable record
            // remains, and CreateObject builds from that one too.
            myTypes[type.myName] = type;
        } while (document.NextSiblingElement("object"));
    }
    document.Close();
}

// The name is read first in each reader because the checks that follow put it in their messages.
void ObjectTypeFactory::ReadNormalObject(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myName = ReadAttribute<std::string>(aDocument, "type");
    aType.mySprite = LoadSprite(aDocument, "sprite", aType, false);
    ReadSpriteOffset(aDocument, aType);
    ReadTileSize(aDocument, aType);
    ReadHitbox(aDocument, aType);
}

void ObjectTypeFactory::ReadDestroyableObject(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myName = ReadAttribute<std::string>(aDocument, "type");
    aType.mySprite = LoadSprite(aDocument, "sprite", aType, false);
    aType.mySecondSprite = LoadSprite(aDocument, "destroyed-sprite", aType, false);
    ReadSpriteOffset(aDocument, aType);
    ReadTileSize(aDocument, aType);
    aType.myHealth = ReadFloatInRange(aDocument, "health", "", 0.0f, MOST_AMOUNT);
    aType.myTooltipText = ReadAttribute<std::string>(aDocument, "tooltip-text");
    ReadHitbox(aDocument, aType);
}

// The animations are only checked here: the record keeps their path prefixes, not the loaded
// frames.
void ObjectTypeFactory::ReadAnimatedDestroyableObject(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myName = ReadAttribute<std::string>(aDocument, "type");
    aType.myAnimation = ReadAttribute<std::string>(aDocument, "animation");
    CheckAnimation(aType.myAnimation, aType);
    ReadSpriteOffset(aDocument, aType);
    ReadTileSize(aDocument, aType);
    aType.myHealth = ReadFloatInRange(aDocument, "health", "", 0.0f, MOST_AMOUNT);
    ReadHitbox(aDocument, aType);
    aType.myTooltipText = ReadAttribute<std::string>(aDocument, "tooltip-text");
    aType.myDeathAnimation = ReadAttribute<std::string>(aDocument, "death-animation");
    CheckAnimation(aType.myDeathAnimation, aType);
}

// A door's open and closed states have their own hit box and tile type, and all three of its
// pictures are required. It reads no tile size, health or tooltip.
void ObjectTypeFactory::ReadDoorObject(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myName = ReadAttribute<std::string>(aDocument, "type");
    aType.mySprite = LoadSprite(aDocument, "sprite-closed", aType, true);
    aType.mySecondSprite = LoadSprite(aDocument, "sprite-open", aType, true);
    aType.myThirdSprite = LoadSprite(aDocument, "sprite-destroyed", aType, true);
    ReadSpriteOffset(aDocument, aType);
    aType.myZ = ReadFloatInRange(aDocument, "z-value", "", -MOST_Z, MOST_Z);
    aType.myOpenTileType =
        TileMap::StringToTileType(ReadAttribute<std::string>(aDocument, "tile-type", "open"));
    aType.myClosedTileType =
        TileMap::StringToTileType(ReadAttribute<std::string>(aDocument, "tile-type", "closed"));
    aType.myClosedHitbox.myWidth =
        ReadFloatInRange(aDocument, "closed-hitbox-dimensions", "width", 0.0f, MOST_PIXELS);
    aType.myClosedHitbox.myHeight =
        ReadFloatInRange(aDocument, "closed-hitbox-dimensions", "height", 0.0f, MOST_PIXELS);
    aType.myOpenHitbox.myWidth =
        ReadFloatInRange(aDocument, "open-hitbox-dimensions", "width", 0.0f, MOST_PIXELS);
    aType.myOpenHitbox.myHeight =
        ReadFloatInRange(aDocument, "open-hitbox-dimensions", "height", 0.0f, MOST_PIXELS);
    aType.myClosedHitbox.myOffsetX =
        ReadFloatInRange(aDocument, "closed-hitbox-offsets", "x", -MOST_OFFSET, MOST_OFFSET);
    aType.myClosedHitbox.myOffsetY =
        ReadFloatInRange(aDocument, "closed-hitbox-offsets", "y", -MOST_OFFSET, MOST_OFFSET);
    aType.myOpenHitbox.myOffsetX =
        ReadFloatInRange(aDocument, "open-hitbox-offsets", "x", -MOST_OFFSET, MOST_OFFSET);
    aType.myOpenHitbox.myOffsetY =
        ReadFloatInRange(aDocument, "open-hitbox-offsets", "y", -MOST_OFFSET, MOST_OFFSET);
    // This general hit box is read besides the open and closed ones because Make copies it onto
    // every object it builds, doors included.
    ReadHitbox(aDocument, aType);
    aType.myOpenSound = ReadAttribute<std::string>(aDocument, "open-sound");
    CheckSound(aType.myOpenSound, aType);
    aType.myCloseSound = ReadAttribute<std::string>(aDocument, "close-sound");
    CheckSound(aType.myCloseSound, aType);
}

void ObjectTypeFactory::ReadPickupObject(XmlDocument& aDocument, ObjectType& aType)
{
    ReadNormalObject(aDocument, aType);
}

// The pairs are read in the order the file's sections have always listed them.
void ObjectTypeFactory::ReadSpriteOffset(XmlDocument& aDocument, ObjectType& aType)
{
    aType.mySpriteOffset.y = ReadFloatInRange(aDocument, "sprite-offset", "y", -MOST_OFFSET, MOST_OFFSET);
    aType.mySpriteOffset.x = ReadFloatInRange(aDocument, "sprite-offset", "x", -MOST_OFFSET, MOST_OFFSET);
}

void ObjectTypeFactory::ReadTileSize(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myTileSize.y = ReadIntInRange(aDocument, "tileSize", "height", 0, MOST_TILES);
    aType.myTileSize.x = ReadIntInRange(aDocument, "tileSize", "width", 0, MOST_TILES);
}

void ObjectTypeFactory::ReadHitbox(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myHitboxSize.y = ReadFloatInRange(aDocument, "hitbox", "height", 0.0f, MOST_PIXELS);
    aType.myHitboxSize.x = ReadFloatInRange(aDocument, "hitbox", "width", 0.0f, MOST_PIXELS);
}

// Returns the sprite manager's result unchanged. It may be null when aIsRequired is false, so
// whatever uses the record must expect a missing picture.
hgeSprite* ObjectTypeFactory::LoadSprite(XmlDocument& aDocument, const std::string& aElement,
                                         const ObjectType& aType, bool aIsRequired)
{
    const std::string path = ReadAttribute<std::string>(aDocument, aElement);
    // One that does not load is the sprite cache's warning, naming this file and line.
    hgeSprite* sprite = myContext->mySpriteManager->GetSprite(path, false, XmlOrigin(aDocument, aElement));
    // A door's pictures carry its state; any other object without its picture is drawn as nothing
    // and still stands, blocks and breaks.
    if (sprite == nullptr && aIsRequired)
    {
        FatalError("Could not find sprite [" + path + OfType(aType) + "\n" + ChildLocation(aDocument, aElement));
    }
    return sprite;
}

// Loads the whole animation just to prove that it has a frame; the Animation object itself is
// freed on return.
void ObjectTypeFactory::CheckAnimation(const std::string& aPathPrefix, const ObjectType& aType)
{
    // The frames land in the sprite cache, where the objects made later find them again.
    const std::unique_ptr<Animation> animation(LoadAnimation(aPathPrefix, ANIMATION_FPS, myContext));
    if (animation->myFrames.Count() == 0)
    {
        // Names the first frame's file: for the prefix fx\fire the message reports fx\fire01.dds.
        FatalError("Could not find animation [" + aPathPrefix + "01.dds" + OfType(aType));
    }
}

void ObjectTypeFactory::CheckSound(const std::string& aPath, const ObjectType& aType)
{
    // Doors load their sounds when they first open or close, long after this file was read.
    if (aPath.empty())
    {
        // An empty path means a door without that sound, which is allowed.
        return;
    }
    // Opening is the whole test: nothing is read, and the stream closes itself at the end of the
    // method.
    std::ifstream file(platform::ResolvePath(aPath), std::ios::binary);
    if (!file.is_open())
    {
        FatalError("Could not find sound [" + aPath + OfType(aType));
    }
}

// Null for an unknown name. Otherwise the pointer leads into the factory's own table, so the
// caller must not delete it or use it after the factory is gone.
const ObjectType* ObjectTypeFactory::FindType(const std::string& aTypeName) const
{
    const auto found = myTypes.find(aTypeName);
    return found != myTypes.end() ? &found->second : nullptr;
}

// The strict counterpart of FindType: an unknown name ends in FatalError, so callers need no null
// test. aUnknownText must end with an open bracket, which is closed here after the name.
const ObjectType& ObjectTypeFactory::GetType(const std::string& aTypeName, const char* aUnknownText,
                                             const std::string& aNamedAt) const
{
    const ObjectType* type = FindType(aTypeName);
    if (type == nullptr)
    {
        std::string text =
            aUnknownText + aTypeName + "]\nNo type [" + aTypeName + "] in [" + OBJECT_TYPES_PATH + "]";
        if (!aNamedAt.empty())
        {
            text += "; named here:\n" + aNamedAt;
        }
        FatalError(text);
    }
    // Relies on FatalError not returning, as type is null on that path.
    return *type;
}

// The shared path of the Create methods. Extra arguments go to the constructor after the context
// and the record, which is how a door gets its id. The factory keeps no pointer to the new object,
// so deleting it falls to the caller's side.
template <typename Kind, typename... Extra>
Kind* ObjectTypeFactory::Make(const std::string& aTypeName, const char* aUnknownText,
                              const std::string& aNamedAt, const Extra&... aExtra)
{
    const ObjectType& type = GetType(aTypeName, aUnknownText, aNamedAt);
    Kind* object = new Kind(myContext, type, aExtra...);
    // Set after construction, so these values win over whatever the constructor of Kind put there.
    object->myHasHitbox = true;
    object->myHitboxSize = type.myHitboxSize;
    return object;
}

Object* ObjectTypeFactory::CreateObject(const std::string& aTypeName, const std::string& aNamedAt)
{
    return Make<Object>(aTypeName, "Tried to create an unkown object type [", aNamedAt);
}

DestroyableObject* ObjectTypeFactory::CreateDestroyableObject(const std::string& aTypeName,
                                                              const std::string& aNamedAt)
{
    return Make<DestroyableObject>(aTypeName, "Tried to create an unkown destroyable object type [",
                                   aNamedAt);
}

AnimatedDestroyableObject* ObjectTypeFactory::CreateAnimatedDestroyableObject(const std::string& aTypeName,
                                                                              const std::string& aNamedAt)
{
    return Make<AnimatedDestroyableObject>(
        aTypeName, "Tried to create an unkown animated destroyable object type [", aNamedAt, ANIMATION_FPS);
}

PickupObject* ObjectTypeFactory::CreatePickupObject(const std::string& aTypeName, const std::string& aNamedAt)
{
    return Make<PickupObject>(aTypeName, "Tried to create an unkown destroyable object type [", aNamedAt);
}

DoorObject* ObjectTypeFactory::CreateDoorObject(const std::string& aTypeName, const std::string& aNamedAt)
{
    // The id counts the doors built by this factory: the first gets 0, the second 1. Ids follow
    // the order of creation, so the same doors made in another order get other ids.
    DoorObject* door = Make<DoorObject>(aTypeName, "Tried to create an unkown destroyable object type [",
                                        aNamedAt, myNextDoorId);
    ++myNextDoorId;
    return door;
}
