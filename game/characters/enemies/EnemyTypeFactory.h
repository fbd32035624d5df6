#pragma once
// Makes the plain enemies. Every enemy is a Character whose numbers, name, animations, hit box and
// attack sound come from a named type of Data\enemytypes.xml; the factory reads every type once,
// when it is built, and creates a new enemy of a type on request. The FactoryWrapper builds it at
// start-up (main thread) and keeps it for the whole run; afterwards the type map is only read, by
// the scene loader on its loading thread and by the spawners on the main thread.
#include "enemies/EnemyType.h"

#include <map>
#include <string>

class Character;
class GameContext;
class XmlDocument;

class EnemyTypeFactory
{
public:
    static const char* const ENEMY_TYPES_PATH;

    explicit EnemyTypeFactory(GameContext* aContext);
    virtual ~EnemyTypeFactory();

    EnemyTypeFactory(const EnemyTypeFactory&) = delete;
    EnemyTypeFactory& operator=(const EnemyTypeFactory&) = delete;

    // Reads the type file into the map; a later type of the same id replaces an earlier one.
    void LoadTypes();

    // A new enemy of the type, owned by the caller, who places it and hands it to the enemy
    // handler. The id is matched exactly (letter case included); an unknown id is fatal, naming
    // the id and the type file.
    Character* CreateEnemy(const std::string& aTypeId);
    // The same, for a loader: an unknown id is fatal naming aRequestingFile (the scene's enemy list
    // or event file that asked for it) as well, and aLine there when it is known (above 0).
    Character* CreateEnemy(const std::string& aTypeId, const std::string& aRequestingFile, int aLine = 0);

    // The stored type, or null.
    const EnemyType* FindType(const std::string& aTypeId) const;

private:
    void ReadType(XmlDocument& aDocument, EnemyType& aType);
    void CheckReferences(const EnemyType& aType);

    GameContext* myContext;
    std::map<std::string, EnemyType> myTypes;
};
