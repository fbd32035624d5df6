#pragma once
// Every kind of map object of Data\objecttypes.xml, by type name, and the making of objects of
// those kinds for the scene loader: plain objects, destroyable and animated destroyable objects,
// pick-ups and doors. It reads the whole file while it is built at start-up, loading every picture
// it names on the way, and keeps the types until shutdown. One map holds the types of all five
// sections, so any kind of object can be made from any type. Doors get a running id that starts
// at 0 and never resets, so door ids stay unique across the scenes of a run.
//
// Held by value in the FactoryWrapper. Built on the main thread; the create operations run on the
// scene-loading threads, one load at a time, and only read the map (the door counter aside).
#include "objects/ObjectType.h"

#include <map>
#include <string>

class AnimatedDestroyableObject;
class DestroyableObject;
class DoorObject;
class GameContext;
class Object;
class PickupObject;
class XmlDocument;

class ObjectTypeFactory
{
public:
    static const char* const OBJECT_TYPES_PATH;
    static constexpr int ANIMATION_FPS = 24;

    // Reads the object type file at once; a missing file, section, element or door picture stops
    // the program with a message naming what is missing; another picture that does not load is a
    // warning, and its objects are drawn without it.
    explicit ObjectTypeFactory(GameContext* aContext);
    virtual ~ObjectTypeFactory();

    ObjectTypeFactory(const ObjectTypeFactory&) = delete;
    ObjectTypeFactory& operator=(const ObjectTypeFactory&) = delete;

    void LoadTypes();

    // Each makes a new object of the named type with its hit box; the caller owns it and places
    // it. An unknown name stops the program; aNamedAt, when given, is where the data names the
    // type ("At [file], line N"), added to the message.
    Object* CreateObject(const std::string& aTypeName, const std::string& aNamedAt = "");
    DestroyableObject* CreateDestroyableObject(const std::string& aTypeName,
                                               const std::string& aNamedAt = "");
    AnimatedDestroyableObject* CreateAnimatedDestroyableObject(const std::string& aTypeName,
                                                               const std::string& aNamedAt = "");
    PickupObject* CreatePickupObject(const std::string& aTypeName, const std::string& aNamedAt = "");
    DoorObject* CreateDoorObject(const std::string& aTypeName, const std::string& aNamedAt = "");

    // The type of that name, or null.
    const ObjectType* FindType(const std::string& aTypeName) const;
    int GetNextDoorId() const { return myNextDoorId; }

private:
    void ReadNormalObject(XmlDocument& aDocument, ObjectType& aType);
    void ReadDestroyableObject(XmlDocument& aDocument, ObjectType& aType);
    void ReadAnimatedDestroyableObject(XmlDocument& aDocument, ObjectType& aType);
    void ReadDoorObject(XmlDocument& aDocument, ObjectType& aType);
    void ReadPickupObject(XmlDocument& aDocument, ObjectType& aType);

    static void ReadSpriteOffset(XmlDocument& aDocument, ObjectType& aType);
    static void ReadTileSize(XmlDocument& aDocument, ObjectType& aType);
    static void ReadHitbox(XmlDocument& aDocument, ObjectType& aType);
    // A picture that does not load stops the program when aIsRequired (a door's), and otherwise
    // leaves the type without it, with a warning.
    hgeSprite* LoadSprite(XmlDocument& aDocument, const std::string& aElement, const ObjectType& aType,
                          bool aIsRequired);
    void CheckAnimation(const std::string& aPathPrefix, const ObjectType& aType);
    void CheckSound(const std::string& aPath, const ObjectType& aType);
    const ObjectType& GetType(const std::string& aTypeName, const char* aUnknownText,
                              const std::string& aNamedAt) const;
    // A new object of that kind from the named type, given the type's hit box.
    template <typename Kind, typename... Extra>
    Kind* Make(const std::string& aTypeName, const char* aUnknownText, const std::string& aNamedAt,
               const Extra&... aExtra);

    GameContext* myContext;
    std::map<std::string, ObjectType> myTypes;
    int myNextDoorId;
};
