#include "enemies/EnemyTypeFactory.h"

#include "Character.h"
#include "FatalError.h"
#include "Paths.h"
#include "Warning.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/AnimationContainer.h"
#include "enemies/EnemyHandler.h"
#include "map/TileType.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

const char* const EnemyTypeFactory::ENEMY_TYPES_PATH = "Data\\enemytypes.xml";

namespace
{
const char* const CONTAINER_FOLDER = "Data\\AnimationContainerTypes\\";
const char* const CONTAINER_SPEED_FILE = "\\animationsFPS.xml";

// An enemy attacks while its action points pay for an attack, each attack taking its cost off:
// at a cost of 0 or less the points never fall, and neither do they at a cost too small to lower
// the float total (10 - 1e-7 is 10 again), so the enemies' turn would never end. The least cost is
// the one that still lowers the largest total the enemy can hold, its own maximum or a turn's
// points: then every smaller total, whose float steps are no coarser, falls as well. Health and
// everything else are only compared, added or drawn at float positions and take any value.
float LeastAttackCost(float aMaxActionPoints)
{
    const float largest = std::max(aMaxActionPoints, EnemyHandler::TURN_ACTION_POINTS);
    const float step = largest - std::nextafter(largest, 0.0f);
    // Just past half a step: the difference then rounds down, not back to the total.
    return std::nextafter(step / 2.0f, std::numeric_limits<float>::infinity());
}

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
    // The line each id was defined at, to name both when one is defined twice.
    std::map<std::string, int> defined;
    do
    {
        EnemyType read;
        ReadType(document, read);
        CheckReferences(read);
        const int row = ChildRow(document, "type");
        const auto earlier = defined.find(read.myId);
        if (earlier != defined.end())
        {
            platform::Warning("enemies", "The enemy type [" + read.myId + "] of [enemy] in [enemies] in [" +
                                             ENEMY_TYPES_PATH + "], line " + std::to_string(row) +
                                             " is defined before, at line " +
                                             std::to_string(earlier->second) +
                                             ": the later definition is used and the earlier one is lost");
        }
        defined[read.myId] = row;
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
    aType.myMaxHealth = ReadAttribute<float>(aDocument, "max-hp", "amount");
    if (!(aType.myMaxHealth > 0.0f))
    {
        WarnOddValue(aDocument, "enemies", "max-hp", "amount",
                     "the enemy type [" + aType.myId + "] has no health and falls at its first hit");
    }
    aType.myAttackDamage = ReadAttribute<float>(aDocument, "attack", "damage");
    aType.myAttackCost =
        ReadFloatInRange(aDocument, "attack", "cost", LeastAttackCost(aType.myMaxActionPoints), MOST_AMOUNT);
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
