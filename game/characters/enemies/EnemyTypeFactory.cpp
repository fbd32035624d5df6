#include "enemies/EnemyTypeFactory.h"

#include "FatalError.h"
#include "Paths.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/AnimationContainer.h"
#include "Character.h"
#include "map/TileType.h"

#include <fstream>
#include <limits>

const char* const EnemyTypeFactory::ENEMY_TYPES_PATH = "Data\\enemytypes.xml";

namespace
{
const char* const CONTAINER_FOLDER = "Data\\AnimationContainerTypes\\";
const char* const CONTAINER_SPEED_FILE = "\\animationsFPS.xml";

// Limits past which a type cannot play: an attack that costs nothing (or less) would let an
// enemy attack for ever within one turn, and a health of 0 or less (or an endless one) gives a
// health share that is not a number. Everything else is only compared, added or drawn at float
// positions and takes any value.
const float LEAST_ATTACK_COST = 0.1f;
const float LEAST_HEALTH = 0.1f;
const float MOST_AMOUNT = std::numeric_limits<float>::max();

bool FileOpens(const std::string& aPath)
{
    std::ifstream file(platform::ResolvePath(aPath), std::ios::binary);
    return file.is_open();
}
} // namespace

EnemyTypeFactory::EnemyTypeFactory(GameContext* aContext) : myContext(aContext), myTypes()
{
    LoadTypes();
}

EnemyTypeFactory::~EnemyTypeFactory() {}

void EnemyTypeFactory::LoadTypes()
{
    XmlDocument document(ENEMY_TYPES_PATH);
    document.GoToElement("enemies", "enemy");
    do
    {
        EnemyType read;
        ReadType(document, read);
        CheckReferences(read);
        myTypes[read.myId] = read;
    } while (document.NextSiblingElement("enemy"));
    document.Close();
}

void EnemyTypeFactory::ReadType(XmlDocument& aDocument, EnemyType& aType)
{
    aType.myId = ReadAttribute<std::string>(aDocument, "type", "id");
    aType.mySpriteOffset.y = ReadAttribute<float>(aDocument, "sprite-offset", "y");
    aType.mySpriteOffset.x = ReadAttribute<float>(aDocument, "sprite-offset", "x");
    aType.myMaxActionPoints = ReadAttribute<float>(aDocument, "max-ap", "amount");
    aType.myAccuracyDecrease = ReadAttribute<float>(aDocument, "accuracy-decrease", "rate");
    aType.myMaxHealth = ReadFloatInRange(aDocument, "max-hp", "amount", LEAST_HEALTH, MOST_AMOUNT);
    aType.myAttackDamage = ReadAttribute<float>(aDocument, "attack", "damage");
    aType.myAttackCost = ReadFloatInRange(aDocument, "attack", "cost", LEAST_ATTACK_COST, MOST_AMOUNT);
    aType.myGuaranteedHitRange = ReadAttribute<float>(aDocument, "guaranteed-hit", "tiles");
    aType.myTitleName = ReadAttribute<std::string>(aDocument, "title-name", "name");
    aType.myHitboxHeight = ReadAttribute<float>(aDocument, "hitbox", "height");
    aType.myHitboxWidth = ReadAttribute<float>(aDocument, "hitbox", "width");
    aType.myFireSound = ReadAttribute<std::string>(aDocument, "fire-sound", "path");
    // Compared with the attack animation's frame, which ends the attack at its last frame anyway.
    aType.myAttackAnimationIndex = ReadAttribute<int>(aDocument, "animation-index-to-attack-on");
}

void EnemyTypeFactory::CheckReferences(const EnemyType& aType)
{
    // Both are first opened in play, when an enemy is created or attacks; a wrong path found then
    // would end a level half-way through.
    const std::string where = "] of enemy type [" + aType.myId + "] in [" + ENEMY_TYPES_PATH + "]";
    const std::string container = CONTAINER_FOLDER + aType.myId + CONTAINER_SPEED_FILE;
    if (!FileOpens(container))
    {
        FatalError("Could not find the animation container [" + container + where);
    }
    if (!aType.myFireSound.empty() && !FileOpens(aType.myFireSound))
    {
        FatalError("Could not find sound [" + aType.myFireSound + where);
    }
}

Character* EnemyTypeFactory::CreateEnemy(const std::string& aTypeId)
{
    return CreateEnemy(aTypeId, "");
}

Character* EnemyTypeFactory::CreateEnemy(const std::string& aTypeId, const std::string& aRequestingFile,
                                         int aLine)
{
    const auto found = myTypes.find(aTypeId);
    if (found == myTypes.end())
    {
        std::string text = "Tried to create an unknown enemy type: " + aTypeId + "\nNo type [" + aTypeId +
                           "] in [" + ENEMY_TYPES_PATH + "]";
        if (!aRequestingFile.empty())
        {
            text += ", named in [" + aRequestingFile + "]";
            if (aLine > 0)
            {
                text += ", line " + std::to_string(aLine);
            }
        }
        FatalError(text);
    }
    const EnemyType& type = found->second;

    Character* enemy = new Character(myContext);
    enemy->myAccuracyDecrease = type.myAccuracyDecrease;
    enemy->myMaxActionPoints = type.myMaxActionPoints;
    enemy->myActionPoints = type.myMaxActionPoints;
    enemy->myAttackCost = type.myAttackCost;
    enemy->myAttackDamage = type.myAttackDamage;
    enemy->myMaxHealth = type.myMaxHealth;
    enemy->myHealth = type.myMaxHealth;
    enemy->myGuaranteedHitRange = type.myGuaranteedHitRange;
    enemy->SetAnimations(LoadAnimationContainer(type.myId, myContext));
    enemy->mySpriteOffset = type.mySpriteOffset;
    enemy->myName = type.myTitleName;
    enemy->myOccupantTileType = TILE_CHARACTER;
    enemy->myHasHitbox = true;
    enemy->myHitboxSize = Vector2<float>(type.myHitboxWidth, type.myHitboxHeight);
    enemy->myFireSound = type.myFireSound;
    enemy->myAttackFrame = type.myAttackAnimationIndex;
    return enemy;
}

const EnemyType* EnemyTypeFactory::FindType(const std::string& aTypeId) const
{
    const auto found = myTypes.find(aTypeId);
    return found != myTypes.end() ? &found->second : nullptr;
}
