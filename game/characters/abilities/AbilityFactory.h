#pragma once
// Makes the player characters' abilities by their type name from the ability data files. The
// index file Data\Abilities\Abilities.xml maps each type name to the ability's own file, which
// holds its costs, reach, hit-chance numbers, animation, execute frame, the effect animation of
// each of the eight facings and the kind's own values. Every call reads both files afresh and
// keeps nothing.
//
// Held by value in the FactoryWrapper for the whole run; the scene loader calls CreateAbility on
// the scene-loading thread (three per player character), and the caller owns what it returns.
#include <string>

class Ability;
class DoubleBarrel;
class FireBreath;
class GameContext;
class HealAbility;
class Itsatrap;
class XmlDocument;

class AbilityFactory
{
public:
    static constexpr const char* INDEX_FILE = "Data\\Abilities\\Abilities.xml";
    static constexpr int EFFECT_FPS = 24;

    explicit AbilityFactory(GameContext* aContext);
    virtual ~AbilityFactory();

    // A new ability of the named kind, aAnimationIndex set to the user's animation kind it plays;
    // null for a name that the index lists but that is none of the seven kinds. A name the index
    // lacks, a missing file, element or attribute, or a value that cannot play stops the program.
    Ability* CreateAbility(std::string aTypeName, int* aAnimationIndex);
    // Whether the index file lists aTypeName, so that a loader can report a name it lacks against
    // the file that names it. A missing index file stops the program.
    bool IsListed(const std::string& aTypeName) const;

    void LoadCommonSettings(XmlDocument& aDocument, Ability* aAbility);
    void LoadMuzzleSettings(XmlDocument& aDocument, Ability* aAbility);
    void LoadFireBreathSettings(XmlDocument& aDocument, FireBreath* aAbility);
    void LoadDoubleBarrelSettings(XmlDocument& aDocument, DoubleBarrel* aAbility);
    void LoadHealSettings(XmlDocument& aDocument, HealAbility* aAbility);
    void LoadTrapSettings(XmlDocument& aDocument, Itsatrap* aAbility);
    static void SetMuzzleAnimationPath(Ability* aAbility, const std::string& aPath, int aDirection);
    static void SetTrapSoundPath(Itsatrap* aAbility, const std::string& aPath);
    static void SetExplosionPath(Itsatrap* aAbility, const std::string& aPath);

private:
    // Loads a frame series once, so that its frames wait in the sprite cache for the effect that
    // plays it; a series without its first frame cannot play and stops the program.
    void PreloadFrames(XmlDocument& aDocument, const std::string& aElement, const std::string& aPath);

    GameContext* myContext;
};
