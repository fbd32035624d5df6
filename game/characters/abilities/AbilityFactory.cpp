/*
 * Builds an ability in two steps: the index file gives the path of the ability's own file, and
 * that file gives the values. CreateAbility picks the class by the type name, runs the loaders
 * that fit it and sets the kind's fixed flags last, so that these win over whatever the
 * constructor set. One XmlDocument serves both files and is handed by reference to each loader,
 * which reads from the element CreateAbility has moved to. Effect frames and the trap's sound are
 * tried out while loading, so a bad path shows up here and not in the middle of a fight.
 */
#include "abilities/AbilityFactory.h"

#include "AnimationKind.h"
#include "FatalError.h"
#include "Paths.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "abilities/DoubleBarrel.h"
#include "abilities/FireBreath.h"
#include "abilities/FootDestroyer.h"
#include "abilities/HealAbility.h"
#include "abilities/Itsatrap.h"
#include "abilities/Kick.h"
#include "abilities/LockPick.h"
#include "animation/Animation.h"

#include <tinyxml.h>

#include <fstream>

namespace
{
// The ability files take any number, with two exceptions that would fault: the animation index
// picks one of the character's animation kinds, and a muzzle depth is added to a depth and cast to
// an int (past MOST_Z no int holds the sum). Costs, reaches, rates, damages and the execute frame
// are only compared and added; a radius floods the map only as far as the map reaches.
const int MOST_Z = 1000000000;

// One facing's row: its slot in the ability's muzzle arrays and the three elements that describe
// it. The slots run clockwise from 0 for up: 1 is up-right, 2 right, 4 down, 6 left and 7 up-left.
// The offset element carries an x and a y attribute.
struct MuzzleElements
{
    int myDirection;
    const char* myPath;
    const char* myZValue;
    const char* myOffset;
};
// In the order they are read. The three facings up are named without "-sprite".
const MuzzleElements MUZZLE_ELEMENTS[] = {
    {6, "muzzle-left-direction-path", "muzzle-left-z-value", "muzzle-left-sprite-offset"},
    {2, "muzzle-right-direction-path", "muzzle-right-z-value", "muzzle-right-sprite-offset"},
    {4, "muzzle-down-direction-path", "muzzle-down-z-value", "muzzle-down-sprite-offset"},
    {5, "muzzle-down-left-direction-path", "muzzle-down-left-z-value", "muzzle-down-left-sprite-offset"},
    {3, "muzzle-down-right-direction-path", "muzzle-down-right-z-value", "muzzle-down-right-sprite-offset"},
    {0, "muzzle-up-direction-path", "muzzle-up-z-value", "muzzle-up-offset"},
    {7, "muzzle-up-left-direction-path", "muzzle-up-left-z-value", "muzzle-up-left-offset"},
    {1, "muzzle-up-right-direction-path", "muzzle-up-right-z-value", "muzzle-up-right-offset"}};

// Tries the path by opening it for reading; the stream closes itself on return.
bool FileOpens(const std::string& aPath)
{
    std::ifstream file(platform::ResolvePath(aPath), std::ios::binary);
    return file.is_open();
}

// The flags and the cursor each kind is given, whatever its file says.
void SetKindValues(Ability* aAbility, int aType, bool aUsesMoonshine, bool aIsSingleUse, int aUsesAimPose,
                   int aCursorIndex, int aIsRanged)
{
    // Called after the constructor and the loaders, so these six values replace any set earlier. A
    // flag changed in a kind's constructor alone has no effect on an ability made here.
    aAbility->myType = aType;
    aAbility->myUsesMoonshine = aUsesMoonshine;
    aAbility->myIsSingleUse = aIsSingleUse;
    aAbility->myUsesAimPose = aUsesAimPose;
    aAbility->myCursorIndex = aCursorIndex;
    aAbility->myIsRanged = aIsRanged;
}
} // namespace

// Keeps the pointer and passes it on to each ability it makes, so the context must outlive their
// use of it.
AbilityFactory::AbilityFactory(GameContext* aContext) : myContext(aContext) {}

AbilityFactory::~AbilityFactory() {}

bool AbilityFactory::IsListed(const std::string& aTypeName) const
{
    XmlDocument document(INDEX_FILE);
    document.GoToElement("Abilities");
    std::string path;
    // An empty name is refused before the lookup, but the index file has been opened by then, so a
    // missing index is noticed either way.
    return !aTypeName.empty() && TryReadAttribute<std::string>(document, aTypeName, path);
}

Ability* AbilityFactory::CreateAbility(std::string aTypeName, int* aAnimationIndex)
{
    XmlDocument document(INDEX_FILE);
    document.GoToElement("Abilities");
    // The index is read first; the same document is then opened on the file found there, whose
    // element bears the type name too. A new ability therefore needs the same name in the index,
    // in its own file and in the chain of comparisons below.
    const std::string path = ReadAttribute<std::string>(document, aTypeName);
    document.Open(path);
    document.GoToElement(aTypeName);
    // Limited to 0 to KIND_DEATH because Ability::Execute hands the ability's index to the
    // character to pick an animation kind.
    const int animationIndex = ReadIntInRange(document, "animation-index", "", 0, KIND_DEATH);
    // The index goes out through the pointer, which may be null. It is not written into the
    // ability's myAnimationIndex here, so a caller that wants it there has to store it.
    if (aAnimationIndex != nullptr)
    {
        *aAnimationIndex = animationIndex;
    }

    // Stays null when no branch matches. By then the ability's file has been read and the
    // animation index handed out.
    Ability* ability = nullptr;
    if (aTypeName == "Fire-Breath")
    {
        // Held by its own type first, because the kind's loader needs members that Ability lacks.
        // The door kinds further down read just the common settings and go straight into the base
        // pointer.
        FireBreath* fireBreath = new FireBreath(myContext);
        LoadCommonSettings(document, fireBreath);
        LoadFireBreathSettings(document, fireBreath);
        SetKindValues(fireBreath, Ability::TYPE_FIRE_BREATH, true, false, 0, 6, 1);
        ability = fireBreath;
    }
    else if (aTypeName == "Health")
    {
        HealAbility* heal = new HealAbility(myContext);
        LoadCommonSettings(document, heal);
        LoadHealSettings(document, heal);
        SetKindValues(heal, Ability::TYPE_HEALTH, false, false, 0, 7, 1);
        ability = heal;
    }
    else if (aTypeName == "Double-Barrel")
    {
        DoubleBarrel* doubleBarrel = new DoubleBarrel(myContext);
        LoadCommonSettings(document, doubleBarrel);
        LoadDoubleBarrelSettings(document, doubleBarrel);
        // Read the arguments after the type as moonshine, single use, aim pose, cursor, ranged.
        // Here that means it uses moonshine, can be used again, holds the aim pose, shows cursor 6
        // and is used from where the user stands. Of the seven kinds this one alone sets the aim
        // pose.
        SetKindValues(doubleBarrel, Ability::TYPE_DOUBLE_BARREL, true, false, 1, 6, 1);
        ability = doubleBarrel;
    }
    else if (aTypeName == "Lock-Pick")
    {
        ability = new LockPick(myContext);
        LoadCommonSettings(document, ability);
        SetKindValues(ability, Ability::TYPE_LOCK_PICK, false, true, 0, 10, 0);
    }
    else if (aTypeName == "Foot-Door")
    {
        ability = new FootDestroyer(myContext);
        LoadCommonSettings(document, ability);
        // Differs from the other two door kinds, Lock-Pick and Kick, in being reusable and ranged:
        // they pass true for single use and 0 for ranged.
        SetKindValues(ability, Ability::TYPE_FOOT_DOOR, false, false, 0, 3, 1);
    }
    else if (aTypeName == "Kick")
    {
        ability = new Kick(myContext);
        LoadCommonSettings(document, ability);
        SetKindValues(ability, Ability::TYPE_KICK, false, true, 0, 11, 0);
    }
    else if (aTypeName == "Trap")
    {
        Itsatrap* trap = new Itsatrap(myContext);
        // The trap skips LoadCommonSettings. Its cost, reach, hit-chance numbers and muzzle data
        // keep the values from construction, and its file needs no elements for them.
        LoadTrapSettings(document, trap);
        SetKindValues(trap, Ability::TYPE_TRAP, true, true, 0, 6, 1);
        ability = trap;
    }
    document.Close();
    return ability;
}

void AbilityFactory::LoadCommonSettings(XmlDocument& aDocument, Ability* aAbility)
{
    const float apCost = ReadAttribute<float>(aDocument, "AP-cost");
    const float distance = ReadAttribute<float>(aDocument, "Distance-Req");
    // The one optional value: the ability's present value goes in as the default, while the other
    // elements read here must exist.
    int requiredType = aAbility->myRequiredType;
    TryReadAttribute<int>(aDocument, "required-type", requiredType);
    const float decreaseRate = ReadAttribute<float>(aDocument, "Accuracy-Decrease-Rate");
    const float hitLimit = ReadAttribute<float>(aDocument, "Guaranteed-Hit-Limit");
    const int executeFrame = ReadAttribute<int>(aDocument, "animation-execute-index");
    LoadMuzzleSettings(aDocument, aAbility);
    aAbility->myAPCost = apCost;
    aAbility->myDistanceRequirement = distance;
    aAbility->myRequiredType = requiredType;
    aAbility->myAccuracyDecreaseRate = decreaseRate;
    aAbility->myGuaranteedHitLimit = hitLimit;
    aAbility->myExecuteFrame = executeFrame;
}

void AbilityFactory::LoadMuzzleSettings(XmlDocument& aDocument, Ability* aAbility)
{
    // Each facing needs all of its elements; none may be left out. The row for slot 6, for
    // example, fills entry 6 of the paths, depths and offsets, and AddMuzzleFlareEvent later reads
    // the three with that same index.
    for (const MuzzleElements& elements : MUZZLE_ELEMENTS)
    {
        const std::string path = ReadAttribute<std::string>(aDocument, elements.myPath);
        // At the limit of 1,000,000,000 there is still room for about 1,147,000,000 more before a
        // 32-bit int overflows.
        const int z = ReadIntInRange(aDocument, elements.myZValue, "", -MOST_Z, MOST_Z);
        Vector2<float> offset;
        offset.x = ReadAttribute<float>(aDocument, elements.myOffset, "x");
        offset.y = ReadAttribute<float>(aDocument, elements.myOffset, "y");
        // Run for each facing, so one facing without frames is enough to stop the load.
        PreloadFrames(aDocument, elements.myPath, path);
        SetMuzzleAnimationPath(aAbility, path, elements.myDirection);
        aAbility->myMuzzleZValues[elements.myDirection] = z;
        aAbility->myMuzzleOffsets[elements.myDirection] = offset;
    }
}

void AbilityFactory::LoadFireBreathSettings(XmlDocument& aDocument, FireBreath* aAbility)
{
    aAbility->myDamage = ReadAttribute<float>(aDocument, "damage-modifier-value");
    // The radius goes through the setter, not into a field as the damage does. Keep it that way
    // when adding values.
    aAbility->SetRadius(ReadAttribute<int>(aDocument, "radius"));
}

void AbilityFactory::LoadDoubleBarrelSettings(XmlDocument& aDocument, DoubleBarrel* aAbility)
{
    aAbility->SetRadius(ReadAttribute<int>(aDocument, "radius"));
    aAbility->myDamage = ReadAttribute<float>(aDocument, "damage-modifier-value");
}

void AbilityFactory::LoadHealSettings(XmlDocument& aDocument, HealAbility* aAbility)
{
    aAbility->myHealAmount = ReadAttribute<float>(aDocument, "health-modifier");
}

void AbilityFactory::LoadTrapSettings(XmlDocument& aDocument, Itsatrap* aAbility)
{
    // Read here because the trap does not pass through LoadCommonSettings, which reads it for the
    // other kinds.
    aAbility->myExecuteFrame = ReadAttribute<int>(aDocument, "animation-execute-index");
    const std::string explosion = ReadAttribute<std::string>(aDocument, "Trap-Explosion");
    const std::string snap = ReadAttribute<std::string>(aDocument, "Trap-Snap");
    // The snap is a single file, so opening it is test enough. The explosion is a frame series,
    // whose path is only the front part of its file names, and so is tested by PreloadFrames
    // instead.
    if (!FileOpens(snap))
    {
        FatalErrorAt("The trap's sound [" + snap + "] in [Trap-Snap] cannot be opened",
                     aDocument.GetFileName(), aDocument.GetCurrentElement());
    }
    SetTrapSoundPath(aAbility, snap);
    SetExplosionPath(aAbility, explosion);
    PreloadFrames(aDocument, "Trap-Explosion", explosion);
}

void AbilityFactory::SetMuzzleAnimationPath(Ability* aAbility, const std::string& aPath, int aDirection)
{
    aAbility->myMuzzleAnimationPaths[aDirection] = aPath;
}

void AbilityFactory::SetTrapSoundPath(Itsatrap* aAbility, const std::string& aPath)
{
    aAbility->SetTrapSoundPath(aPath);
}

void AbilityFactory::SetExplosionPath(Itsatrap* aAbility, const std::string& aPath)
{
    aAbility->SetExplosionPath(aPath);
}

void AbilityFactory::PreloadFrames(XmlDocument& aDocument, const std::string& aElement,
                                   const std::string& aPath)
{
    // The animation is made just to get its frames loaded and counted, and this function deletes
    // it. The count is taken before the delete, since the frames cannot be asked for afterwards.
    Animation* animation = LoadAnimation(aPath, EFFECT_FPS, myContext);
    const bool empty = animation->myFrames.Count() == 0;
    delete animation;
    if (empty)
    {
        // The message names the first file of the series: a path ending in "flare" is reported as
        // "flare01.dds".
        FatalErrorAt("The frame series [" + aPath + "] of [" + aElement + "] has no frames: there is no [" +
                         aPath + "01.dds" + "]",
                     aDocument.GetFileName(), aDocument.GetCurrentElement());
    }
}
