/*
 * Reads the object types from XML into a map keyed by name, then builds game objects from those
 * records. The constructor runs LoadTypes, which sends each section's records to its own reader;
 * the readers share helpers for offsets, sizes and files. Pictures, animations and sounds are
 * tried during this load, so a bad reference shows up at once and not when an object is placed.
 * The Create methods go through Make, which finds the type with GetType and sets the hit box.
 * Lookup is by name alone: a type does not record which section it came from.
 */
#include "objects/ObjectTypeFactory.h"

#include "FatalError.h"
#include "Paths.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "map/TileMap.h"
#include "objects/AnimatedDestroyableObject.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/Object.h"
#include "objects/PickupObject.h"
#include "render/SpriteManager.h"

#include <fstream>
#include <map>
#include <memory>

const char* const ObjectTypeFactory::OBJECT_TYPES_PATH = "Data\\objecttypes.xml";

namespace
{
// A door's depth is added to a screen y and cast to an int: past this no int holds the sum. The
// rest takes any value: health, hit boxes and offsets are only compared, added or drawn as floats,
// and a footprint is checked against the map where it is placed (one of 0 or less covers nothing).
const float MOST_Z = 1.0e9f;

// Where a type's file reference points, for the messages that name it.
std::string OfType(const ObjectType& aType)
{
    // Starts with the closing bracket because callers put the opening one before the path: "[" +
    // path + OfType(type).
    return "] of object type [" + aType.myName + "] in [" + ObjectTypeFactory::OBJECT_TYPES_PATH + "]";
}
} // namespace

// Loading happens here, so the context must already have its sprite manager, which LoadSprite
// uses.
ObjectTypeFactory::ObjectTypeFactory(GameContext* aContext) : myContext(aContext), myTypes(), myNextDoorId(0)
{
    LoadTypes();
}

ObjectTypeFactory::~ObjectTypeFactory() {}

void ObjectTypeFactory::LoadTypes()
{
    // A pointer to a member function lets the table below pair each section name with its reader,
    // so a new section needs one more row and one more reader.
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
    // Where each name was defined, to name both places when one is defined twice.
    std::map<std::string, std::string> defined;
    for (const Section& section : SECTIONS)
    {
        // The loop body runs before a sibling is looked for, so a section is expected to hold at
        // least one object.
        document.GoToElement(section.myName, "object");
        do
        {
            // A fresh record each time, so fields that a reader does not fill hold their defaults
            // and not the previous object's values.
            ObjectType type;
            (this->*section.myReader)(document, type);
            const std::string where = "[object] in [" + std::string(section.myName) + "] in [" +
                                      OBJECT_TYPES_PATH + "], line " +
                                      std::to_string(ChildRow(document, "type"));
            // Looked up before the entry is overwritten below. With three definitions of one name,
            // the second warning points at the second definition, not the first.
            const auto earlier = defined.find(type.myName);
            if (earlier != defined.end())
            {
                platform::Warning("objects",
                                  "The object type [" + type.myName + "] of " + where +
                                      " is defined before, by " + earlier->second +
                                      ": the later definition is used and the earlier one is lost");
            }
            defined[type.myName] = where;
            // Stored by value under the name. Nodes of a std::map stay where they are, so the
            // pointers FindType gives out survive later insertions.
            myTypes[type.myName] = type;
        } while (document.NextSiblingElement("object"));
    }
    document.Close();
}

void ObjectTypeFactory::ReadNormalObject(XmlDocument& aDocument, ObjectType& aType)
{
    // The name is read first in each reader because the helpers' error messages quote
    // aType.myName.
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
    // Like the intact picture, the destroyed one is optional: a failed load leaves a null sprite
    // and reading goes on.
    aType.mySecondSprite = LoadSprite(aDocument, "destroyed-sprite", aType, false);
    ReadSpriteOffset(aDocument, aType);
    ReadTileSize(aDocument, aType);
    aType.myHealth = ReadAttribute<float>(aDocument, "health");
    aType.myTooltipText = ReadAttribute<std::string>(aDocument, "tooltip-text");
    ReadHitbox(aDocument, aType);
}

// Fills no sprite fields: this kind's pictures come from two animations, one for the standing
// object and one for its death. Each path prefix is checked as soon as it is read, and one without
// frames stops the program.
void ObjectTypeFactory::ReadAnimatedDestroyableObject(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myName = ReadAttribute<std::string>(aDocument, "type");
    aType.myAnimation = ReadAttribute<std::string>(aDocument, "animation");
    CheckAnimation(aType.myAnimation, aType);
    ReadSpriteOffset(aDocument, aType);
    ReadTileSize(aDocument, aType);
    aType.myHealth = ReadAttribute<float>(aDocument, "health");
    ReadHitbox(aDocument, aType);
    aType.myTooltipText = ReadAttribute<std::string>(aDocument, "tooltip-text");
    aType.myDeathAnimation = ReadAttribute<std::string>(aDocument, "death-animation");
    CheckAnimation(aType.myDeathAnimation, aType);
}

// A door needs all three pictures, so LoadSprite is called with the required flag. The closed and
// open states each get their own tile type and click rectangle, while ReadHitbox fills the
// separate hit box that Make later copies to the object.
void ObjectTypeFactory::ReadDoorObject(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myName = ReadAttribute<std::string>(aDocument, "type");
    aType.mySprite = LoadSprite(aDocument, "sprite-closed", aType, true);
    aType.mySecondSprite = LoadSprite(aDocument, "sprite-open", aType, true);
    aType.myThirdSprite = LoadSprite(aDocument, "sprite-destroyed", aType, true);
    ReadSpriteOffset(aDocument, aType);
    // The limit leaves room for the sum: 1000000000 plus a screen y of a few thousand stays below
    // 2147483647, the largest 32-bit int.
    aType.myZ = ReadFloatInRange(aDocument, "z-value", "", -MOST_Z, MOST_Z);
    aType.myOpenTileType =
        TileMap::StringToTileType(ReadAttribute<std::string>(aDocument, "tile-type", "open"));
    aType.myClosedTileType =
        TileMap::StringToTileType(ReadAttribute<std::string>(aDocument, "tile-type", "closed"));
    aType.myClosedHitbox.myWidth = ReadAttribute<float>(aDocument, "closed-hitbox-dimensions", "width");
    aType.myClosedHitbox.myHeight = ReadAttribute<float>(aDocument, "closed-hitbox-dimensions", "height");
    aType.myOpenHitbox.myWidth = ReadAttribute<float>(aDocument, "open-hitbox-dimensions", "width");
    aType.myOpenHitbox.myHeight = ReadAttribute<float>(aDocument, "open-hitbox-dimensions", "height");
    aType.myClosedHitbox.myOffsetX = ReadAttribute<float>(aDocument, "closed-hitbox-offsets", "x");
    aType.myClosedHitbox.myOffsetY = ReadAttribute<float>(aDocument, "closed-hitbox-offsets", "y");
    aType.myOpenHitbox.myOffsetX = ReadAttribute<float>(aDocument, "open-hitbox-offsets", "x");
    aType.myOpenHitbox.myOffsetY = ReadAttribute<float>(aDocument, "open-hitbox-offsets", "y");
    ReadHitbox(aDocument, aType);
    aType.myOpenSound = ReadAttribute<std::string>(aDocument, "open-sound");
    CheckSound(aType.myOpenSound, aType);
    aType.myCloseSound = ReadAttribute<std::string>(aDocument, "close-sound");
    CheckSound(aType.myCloseSound, aType);
}

void ObjectTypeFactory::ReadPickupObject(XmlDocument& aDocument, ObjectType& aType)
{
    // Pickups use the same elements as normal objects, so a change to ReadNormalObject changes
    // both sections.
    ReadNormalObject(aDocument, aType);
}

// The pairs are read in the order the file's sections have always listed them.
void ObjectTypeFactory::ReadSpriteOffset(XmlDocument& aDocument, ObjectType& aType)
{
    aType.mySpriteOffset.y = ReadAttribute<float>(aDocument, "sprite-offset", "y");
    aType.mySpriteOffset.x = ReadAttribute<float>(aDocument, "sprite-offset", "x");
}

void ObjectTypeFactory::ReadTileSize(XmlDocument& aDocument, ObjectType& aType)
{
    // Height goes to y as rows and width to x as columns, the order in which Object::FillFootprint
    // reads them. Swapping them would turn a 3 x 1 footprint on its side.
    aType.myTileSize.y = ReadAttribute<int>(aDocument, "tileSize", "height");
    aType.myTileSize.x = ReadAttribute<int>(aDocument, "tileSize", "width");
}

void ObjectTypeFactory::ReadHitbox(XmlDocument& aDocument, ObjectType& aType)
{
    aType.myHitboxSize.y = ReadAttribute<float>(aDocument, "hitbox", "height");
    aType.myHitboxSize.x = ReadAttribute<float>(aDocument, "hitbox", "width");
}

// Returns the cache's sprite, or null when the picture did not load and aIsRequired is false. A
// missing required picture ends in a fatal error that names the path, the type and the place in
// the document.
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
        FatalError("Could not find sprite [" + path + OfType(aType) + "\n" +
                   ChildLocation(aDocument, aElement));
    }
    return sprite;
}

// Loads the animation once to see that it has frames, then drops the Animation object when the
// unique_ptr leaves scope. The message adds the first frame's ending to the prefix, so a prefix of
// "crate" is reported as "crate01.dds".
void ObjectTypeFactory::CheckAnimation(const std::string& aPathPrefix, const ObjectType& aType)
{
    // The frames land in the sprite cache, where the objects made later find them again.
    const std::unique_ptr<Animation> animation(LoadAnimation(aPathPrefix, ANIMATION_FPS, myContext));
    if (animation->myFrames.Count() == 0)
    {
        FatalError("Could not find animation [" + aPathPrefix + "01.dds" + OfType(aType));
    }
}

void ObjectTypeFactory::CheckSound(const std::string& aPath, const ObjectType& aType)
{
    // Doors load their sounds when they first open or close, long after this file was read.
    if (aPath.empty())
    {
        // An empty path means the door has no such sound, which is allowed.
        return;
    }
    // Opened only to prove that the file is there; nothing is read, and the stream closes itself
    // on return.
    std::ifstream file(platform::ResolvePath(aPath), std::ios::binary);
    if (!file.is_open())
    {
        FatalError("Could not find sound [" + aPath + OfType(aType));
    }
}

// Gives null for an unknown name and leaves the reaction to the caller; GetType is the variant
// that stops the program. The pointer leads into the factory's own map, so it must not outlive the
// factory.
const ObjectType* ObjectTypeFactory::FindType(const std::string& aTypeName) const
{
    const auto found = myTypes.find(aTypeName);
    return found != myTypes.end() ? &found->second : nullptr;
}

// aUnknownText has to end with an opening bracket, since the name and the closing one are added to
// it. The reference returned at the end relies on FatalError not coming back when the type is
// null.
const ObjectType& ObjectTypeFactory::GetType(const std::string& aTypeName, const char* aUnknownText,
                                             const std::string& aNamedAt) const
{
    const ObjectType* type = FindType(aTypeName);
    if (type == nullptr)
    {
        std::string text =
            aUnknownText + aTypeName + "]\nNo type [" + aTypeName + "] in [" + OBJECT_TYPES_PATH + "]";
        // The place that named the type is added only when the caller supplied one.
        if (!aNamedAt.empty())
        {
            text += "; named here:\n" + aNamedAt;
        }
        FatalError(text);
    }
    return *type;
}

// Shared by the Create methods: Kind is the class to build, and aExtra holds whatever its
// constructor takes after the context and the type. The object comes from a plain new and is not
// kept here, so the caller must take ownership.
template <typename Kind, typename... Extra>
Kind* ObjectTypeFactory::Make(const std::string& aTypeName, const char* aUnknownText,
                              const std::string& aNamedAt, const Extra&... aExtra)
{
    const ObjectType& type = GetType(aTypeName, aUnknownText, aNamedAt);
    Kind* object = new Kind(myContext, type, aExtra...);
    // Set after construction because GameObject starts without a hit box and IsPointInHitbox
    // asserts that there is one. These two lines also replace any value the Kind constructor gave
    // these fields.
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
    // The frame rate is the same constant that CheckAnimation used when it loaded the frames.
    return Make<AnimatedDestroyableObject>(
        aTypeName, "Tried to create an unkown animated destroyable object type [", aNamedAt, ANIMATION_FPS);
}

PickupObject* ObjectTypeFactory::CreatePickupObject(const std::string& aTypeName, const std::string& aNamedAt)
{
    return Make<PickupObject>(aTypeName, "Tried to create an unkown destroyable object type [", aNamedAt);
}

DoorObject* ObjectTypeFactory::CreateDoorObject(const std::string& aTypeName, const std::string& aNamedAt)
{
    // The door receives the current id and the counter moves on afterwards, so the first door gets
    // 0 and the second 1. The count belongs to the factory and runs on across calls, which keeps
    // the ids of its doors distinct.
    DoorObject* door = Make<DoorObject>(aTypeName, "Tried to create an unkown destroyable object type [",
                                        aNamedAt, myNextDoorId);
    ++myNextDoorId;
    return door;
}
