/*
 * Builds the player characters of a scene from its XML file. For each "character" element
 * LoadCharacters has ReadRecord read the values into a plain record and BuildCharacter make the
 * character from it, marks the tile it stands on, adds its muzzle flares from the global character
 * data and hands it to the scene handler. The documents carry a current element that these
 * functions read from and move, so a function that steps down has to step back up before it
 * returns. Values the game cannot run with are fatal; merely odd ones give a warning.
 */
#include "loading/CharactersFile.h"

#include "FactoryWrapper.h"
#include "FatalError.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "abilities/Ability.h"
#include "abilities/AbilityFactory.h"
#include "abilities/AbilityMachine.h"
#include "animation/AnimationContainer.h"
#include "core/GameContext.h"
#include "loading/ReadTilePosition.h"
#include "loading/SceneFileReaders.h"
#include "loading/SceneLoader.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "players/PlayerControlledCharacter.h"
#include "state/Scene.h"

#include <tinyxml.h>

#include <cmath>
#include <limits>

namespace
{
// The facings are numbered 0 to 7, in the order of the "offset" elements.
const int NR_OF_FLARE_DIRECTIONS = 8;
// The limits of a character's numbers, each where a value past it faults: a walking speed of 0 or
// less never arrives, and the players' turn, which cannot end while a character walks, with it;
// depths are added to a screen y and cast to ints (past MOST_Z no int holds the sum). Everything
// else (offsets, action points, health, the accuracy's fall, the damage, the costs of an attack
// and a door) is only added, subtracted and compared and takes any value: the action-point bar
// has its ten icons and the health bar its segments whatever the numbers are.
const float LEAST_SPEED = std::numeric_limits<float>::denorm_min();
// In effect no upper limit: the largest finite float.
const float MOST_AMOUNT = std::numeric_limits<float>::max();
// An int reaches 2147483647, which leaves more than 1100 million for the screen y added to a
// depth. The number also converts to float exactly, so the bounds of the character's z are not
// rounded.
const int MOST_Z = 1000000000;

// The values of one "character" element, read in the file's order.
struct CharacterRecord
{
    std::string myName;
    // Where the name was given: it names the character's animation folder as well.
    platform::DataOrigin myNameOrigin;
    Vector2<float> mySpriteOffset;
    int myTileIndex = 0;
    float myMaxAp = 0.0f;
    float myCurrentAp = 0.0f;
    float myAccuracyDecrease = 0.0f;
    float myMaxHp = 0.0f;
    float myCurrentHp = 0.0f;
    float myAttackDamage = 0.0f;
    float myAttackCost = 0.0f;
    float myOpenDoorCost = 0.0f;
    float mySpeed = 0.0f;
    float myZ = 0.0f;
    std::string myDamageSoundGroup;
    std::string myAttackSoundGroup;
    std::string myFootstepSoundGroup;
    std::string myAimSoundGroup;
    // Slots one, two and three, in the same order as ABILITY_ELEMENTS.
    std::string myAbilityIds[3];
    std::string myFiringSound;
    std::string mySpecialSoundOne;
    std::string mySpecialSoundTwo;
    std::string myAttackButton;
};

// A start that loads but is odd: one warning with the file, the element, the value and the line.
void WarnOutside(XmlDocument& aDocument, const std::string& aName, const std::string& aElement, float aValue,
                 float aLowest, float aHighest, const std::string& aWhy)
{
    // Both bounds are allowed: with a maximum of 10, a current value of 10 passes and 12 warns.
    // The test is written as "not inside" so that a NaN, which fails every comparison, warns as
    // well.
    if (!(aValue >= aLowest && aValue <= aHighest))
    {
        WarnOddValue(aDocument, "scene", aElement, "amount", "the character [" + aName + "] " + aWhy);
    }
}

// Expects the document to stand on a "character" element and reads that element's children. The
// tile map is needed only to turn the position into a tile index.
CharacterRecord ReadRecord(XmlDocument& aDocument, const TileMap& aTileMap)
{
    CharacterRecord record;
    // Read first, since the warnings further down name the character.
    record.myName = ReadAttribute<std::string>(aDocument, "Name", "aName");
    // Taken while the document still stands on this character; BuildCharacter passes it on with
    // the name when the animations are loaded.
    record.myNameOrigin = XmlOrigin(aDocument, "Name", "aName");
    record.mySpriteOffset.y = ReadAttribute<float>(aDocument, "sprite-offset", "y");
    record.mySpriteOffset.x = ReadAttribute<float>(aDocument, "sprite-offset", "x");
    record.myTileIndex = ReadTilePosition(aDocument, aTileMap, "position");
    // The maximum comes before the current value because it is the upper bound of the check that
    // follows.
    record.myMaxAp = ReadAttribute<float>(aDocument, "max-ap", "amount");
    record.myCurrentAp = ReadAttribute<float>(aDocument, "current-ap", "amount");
    WarnOutside(aDocument, record.myName, "current-ap", record.myCurrentAp, 0.0f, record.myMaxAp,
                "starts with more action points than its maximum, or fewer than none");
    record.myAccuracyDecrease = ReadAttribute<float>(aDocument, "accuracy-decrease", "rate");
    // Here too the maximum is read first, as the bound for the current health. The lower bound
    // passed below, nextafter(0, 1), is the smallest float above 0: since the check allows its
    // bounds, passing 0 itself would let a character start with no health unnoticed.
    record.myMaxHp = ReadAttribute<float>(aDocument, "max-hp", "amount");
    record.myCurrentHp = ReadAttribute<float>(aDocument, "current-hp", "amount");
    // Above 0 and up to the maximum: at none it falls at the first hit, and past the maximum the
    // first heal refuses and the first change of health cuts it back.
    WarnOutside(aDocument, record.myName, "current-hp", record.myCurrentHp, std::nextafter(0.0f, 1.0f),
                record.myMaxHp, "starts with no health, or with more than its maximum");
    record.myAttackDamage = ReadAttribute<float>(aDocument, "attack", "damage");
    record.myAttackCost = ReadAttribute<float>(aDocument, "attack", "cost");
    record.myOpenDoorCost = ReadAttribute<float>(aDocument, "open-door-cost", "ap");
    // The lower bound is the smallest positive float, so 0 and negative speeds lie outside the
    // range while very slow ones stay inside.
    record.mySpeed = ReadFloatInRange(aDocument, "movement", "speed", LEAST_SPEED, MOST_AMOUNT);
    record.myZ =
        ReadFloatInRange(aDocument, "z-value", "z", static_cast<float>(-MOST_Z), static_cast<float>(MOST_Z));
    record.myDamageSoundGroup = ReadAttribute<std::string>(aDocument, "damage-taken-soundgroup");
    record.myAttackSoundGroup = ReadAttribute<std::string>(aDocument, "attack-soundgroup");
    record.myFootstepSoundGroup = ReadAttribute<std::string>(aDocument, "footstep-soundgroup");
    record.myAimSoundGroup = ReadAttribute<std::string>(aDocument, "aim-soundgroup");
    record.myAbilityIds[0] = ReadAttribute<std::string>(aDocument, "ability-one-id", "id");
    record.myAbilityIds[1] = ReadAttribute<std::string>(aDocument, "ability-two-id", "id");
    record.myAbilityIds[2] = ReadAttribute<std::string>(aDocument, "ability-three-id", "id");
    record.myFiringSound = ReadAttribute<std::string>(aDocument, "firing-sound");
    record.mySpecialSoundOne = ReadAttribute<std::string>(aDocument, "special01-sound");
    record.mySpecialSoundTwo = ReadAttribute<std::string>(aDocument, "special02-sound");
    record.myAttackButton = ReadAttribute<std::string>(aDocument, "attack-button", "id");
    return record;
}

// Indexed by slot, together with myAbilityIds, so that an error names the element the bad id came
// from.
const char* const ABILITY_ELEMENTS[AbilityMachine::NR_OF_ABILITIES] = {"ability-one-id", "ability-two-id",
                                                                       "ability-three-id"};

// The three abilities from the factory, each with the animation its file names. A kind that the
// index lists but that is no ability would leave a slot empty that a button then selects.
void SetAbilities(GameContext* aContext, PlayerControlledCharacter& aCharacter,
                  const CharacterRecord& aRecord, XmlDocument& aDocument)
{
    // Until SetAbilities hands the list to the character at the end, this function has to delete
    // what it has built: a failure at slot 2 deletes the abilities of slots 0 and 1 before the
    // error is raised.
    GrowingArray<Ability*> abilities;
    abilities.Init(AbilityMachine::NR_OF_ABILITIES, 1);
    for (int slot = 0; slot < AbilityMachine::NR_OF_ABILITIES; ++slot)
    {
        AbilityFactory& factory = aContext->myFactoryWrapper->myAbilityFactory;
        // Checked before anything is created, so that a misspelt name gets an error that points to
        // the index file and to the element. A name that is listed but makes no ability is caught
        // after the creation instead.
        if (!factory.IsListed(aRecord.myAbilityIds[slot]))
        {
            for (int i = 0; i < abilities.Count(); ++i)
            {
                delete abilities[i];
            }
            FatalError("Unknown ability [" + aRecord.myAbilityIds[slot] + "] of attribute [id] of [" +
                       ABILITY_ELEMENTS[slot] + "] in [character] [" + aRecord.myName + "] in [" +
                       aDocument.GetFileName() + "]: [" + AbilityFactory::INDEX_FILE +
                       "] lists no ability of that name\n" +
                       ChildLocation(aDocument, ABILITY_ELEMENTS[slot]));
        }
        // Filled by the factory through the pointer and stored in the ability below, once it is
        // known not to be null.
        int animationIndex = 0;
        Ability* ability = aContext->myFactoryWrapper->myAbilityFactory.CreateAbility(
            aRecord.myAbilityIds[slot], &animationIndex);
        if (ability == nullptr)
        {
            for (int i = 0; i < abilities.Count(); ++i)
            {
                delete abilities[i];
            }
            FatalErrorAt("The ability [" + aRecord.myAbilityIds[slot] + "] in [" + ABILITY_ELEMENTS[slot] +
                             "] of [" + aRecord.myName + "] in [" + aDocument.GetFileName() +
                             "] is listed in [" + AbilityFactory::INDEX_FILE +
                             "] but is none of the ability kinds (Health, Fire-Breath, Double-Barrel, "
                             "Foot-Door, Lock-Pick, Kick, Trap)",
                         aDocument.GetFileName(), aDocument.GetCurrentElement());
        }
        ability->myAnimationIndex = animationIndex;
        abilities.Add(ability);
    }
    aCharacter.SetAbilities(abilities);
}

// Makes a character from a record. The document is used only by SetAbilities, for its error texts,
// and has to stand on the same "character" element the record was read from. The caller receives a
// bare pointer and has to store it.
PlayerControlledCharacter* BuildCharacter(GameContext* aContext, TileMap& aTileMap,
                                          const CharacterRecord& aRecord, int aIndex, XmlDocument& aDocument)
{
    PlayerControlledCharacter* character = new PlayerControlledCharacter(aContext);
    character->myName = aRecord.myName;
    character->myFiringSound = aRecord.myFiringSound;
    character->mySpecial01Sound = aRecord.mySpecialSoundOne;
    character->mySpecial02Sound = aRecord.mySpecialSoundTwo;
    character->SetAnimations(LoadAnimationContainer(aRecord.myName, aContext, aRecord.myNameOrigin));
    character->mySpriteOffset = aRecord.mySpriteOffset;
    character->myTileIndex = aRecord.myTileIndex;
    // The world position is derived from the tile index, so the two agree from the start; only the
    // z comes from the file.
    const Vector2<float> position = aTileMap.GetTilePosition(aRecord.myTileIndex);
    character->SetPosition(position.x, position.y, aRecord.myZ);
    character->myAccuracyDecrease = aRecord.myAccuracyDecrease;
    character->myMaxActionPoints = aRecord.myMaxAp;
    character->myActionPoints = aRecord.myCurrentAp;
    character->myMaxHealth = aRecord.myMaxHp;
    character->myHealth = aRecord.myCurrentHp;
    character->myAttackDamage = aRecord.myAttackDamage;
    character->myAttackCost = aRecord.myAttackCost;
    character->CreateAbilityButtons(&aTileMap, aRecord.myAttackButton);
    SetAbilities(aContext, *character, aRecord, aDocument);
    // The same type that LoadCharacters gives the starting tile.
    character->myOccupantTileType = TILE_PLAYER_CHARACTER;
    character->myOpenDoorCost = aRecord.myOpenDoorCost;
    character->mySpeed = aRecord.mySpeed;
    character->myDamageSoundGroup = aRecord.myDamageSoundGroup;
    character->myAttackSoundGroup = aRecord.myAttackSoundGroup;
    character->myFootstepSoundGroup = aRecord.myFootstepSoundGroup;
    character->myAimSoundGroup = aRecord.myAimSoundGroup;
    character->myCharacterIndex = aIndex;
    // The index is tested before the array is read: with three counters, indices 0 to 2 take their
    // stored value and index 3 gets -1 in place of a count.
    character->myMoonshineCounter =
        aIndex < GameContext::NR_OF_MOONSHINE_COUNTERS ? aContext->myMoonshineCounters[aIndex] : -1;
    return character;
}
} // namespace

// Expects the document on the character's element in the global data and leaves it there. It steps
// down to the offsets, then to the single offsets, and climbs one level for each step. A character
// without the element simply has no flares.
void LoadMuzzleFlareOffsets(PlayerControlledCharacter* aCharacter, XmlDocument& aDocument)
{
    if (!aDocument.TryChildElement("muzzle-flare-offsets"))
    {
        return;
    }
    const std::string file = aDocument.GetFileName();
    const std::string where = "[muzzle-flare-offsets] of [" + aCharacter->myName + "] in [" + file + "]";
    // Kept before stepping further down, so that the warnings after the loop can give the row of
    // the whole element.
    const TiXmlElement* offsets = aDocument.GetCurrentElement();
    int direction = 0;
    if (aDocument.TryChildElement("offset"))
    {
        do
        {
            Vector2<float> offset;
            offset.y = ReadAttribute<float>(aDocument, "offset-data", "y");
            offset.x = ReadAttribute<float>(aDocument, "offset-data", "x");
            const std::string animation = ReadAttribute<std::string>(aDocument, "animation");
            const int z = ReadIntInRange(aDocument, "z-value", "", -MOST_Z, MOST_Z);
            // Only the first frame is looked for: the animation "flare" needs the file
            // "flare01.dds". The check comes before the data is set, so a wrong name is reported
            // while the facing and the element are known.
            if (!DataFileExists(animation + "01.dds"))
            {
                FatalErrorAt("The muzzle flare of facing " + std::to_string(direction) + " in " + where +
                                 " has no frames: there is no [" + animation + "01.dds]",
                             file, aDocument.GetCurrentElement());
            }
            aCharacter->SetDirectionData(direction, offset, animation, z);
            // The count is tested first, so after the eighth offset the document is not moved on;
            // the check for a ninth is made once, after the loop.
            ++direction;
        } while (direction < NR_OF_FLARE_DIRECTIONS && aDocument.NextSiblingElement("offset"));
        // With fewer than eight read, the loop has already found that no sibling is left. With
        // nine elements, eight are read and this step finds the ninth.
        const bool hasMore = direction == NR_OF_FLARE_DIRECTIONS && aDocument.NextSiblingElement("offset");
        // A ninth offset has the same parent as the eighth, so one step up is right whether or not
        // one was found.
        aDocument.GoToParentElement();
        if (hasMore)
        {
            platform::Warning("scene", where + " holds more than " + std::to_string(NR_OF_FLARE_DIRECTIONS) +
                                           " [offset] elements: only the first " +
                                           std::to_string(NR_OF_FLARE_DIRECTIONS) + " are read. " +
                                           DataLocation(file, offsets->Row()));
        }
    }
    // Offsets go to the facings in order; a facing without one fires without a flare.
    if (direction > 0 && direction < NR_OF_FLARE_DIRECTIONS)
    {
        // With five offsets the direction ends at 5 and the text names facings 5 to 7. An element
        // with no offset at all gives no warning, just as a missing one gives none.
        platform::Warning("scene", where + " holds " + std::to_string(direction) +
                                       " [offset] elements: facings " + std::to_string(direction) + " to " +
                                       std::to_string(NR_OF_FLARE_DIRECTIONS - 1) +
                                       " fire without a muzzle flare. " + DataLocation(file, offsets->Row()));
    }
    // Undoes the first step down, back to the character's element.
    aDocument.GoToParentElement();
}

// Characters are built in file order, and that order gives each its index, which in turn picks its
// moonshine counter.
void LoadCharacters(SceneLoader& aLoader, Scene& aScene, const std::string& aPath)
{
    GameContext* context = aLoader.GetContext();
    TileMap& tileMap = aScene.myTileMap;
    XmlDocument document(aPath);
    // Goes to the first character. The loop below runs its body before it looks for a sibling, so
    // the file has to hold at least one.
    document.GoToElement("player-characters", "character");
    // Opened once for all characters; each pass searches it again from the character's name.
    XmlDocument globalData(GLOBAL_CHARACTER_DATA);

    int index = 0;
    do
    {
        // Tested for equality so that the warning comes once: with a maximum of 3 it appears at
        // index 3, the fourth character, and not again for a fifth.
        if (index == MAX_PLAYER_CHARACTERS)
        {
            // Built and played like the others, with no moonshine of its own: the HUD's
            // portraits, bars and counters stop at three, and so does the write-back of the
            // counters.
            platform::Warning("scene", "[" + aPath + "] holds more than " +
                                           std::to_string(MAX_PLAYER_CHARACTERS) +
                                           " [character] elements: character " + std::to_string(index + 1) +
                                           " and those after it play, but the HUD shows only the first " +
                                           std::to_string(MAX_PLAYER_CHARACTERS) + ". " +
                                           DataLocation(aPath, document.GetCurrentElement()->Row()));
        }
        const CharacterRecord record = ReadRecord(document, tileMap);
        PlayerControlledCharacter* character = BuildCharacter(context, tileMap, record, index, document);
        // The last argument is worked out before the call, so it is the type the tile had until
        // now, not the mark being set.
        tileMap.SetTileTypes(record.myTileIndex, TILE_PLAYER_CHARACTER,
                             tileMap.GetTileType(record.myTileIndex));

        // The name doubles as an element name here, so a character in the scene's file needs an
        // element of the same name under "characters" in the global data.
        globalData.GoToElement("characters", record.myName);
        LoadMuzzleFlareOffsets(character, globalData);

        // Added last, with its flares already set; the handler's list thus has the same order as
        // the indices.
        aScene.mySceneHandler.myPlayerCharacters.Add(character);
        ++index;
    } while (document.NextSiblingElement("character"));
}
