#include "boss/BossFactory.h"

#include "Assert.h"
#include "FatalError.h"
#include "Paths.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/AnimationContainer.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "map/TileMap.h"
#include "state/Scene.h"

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
// Zone corners are walked tile by tile into the tentacles' lists, so they are held to the sides a
// map may have, and so is the number of tiles the zones of one list add up to: each buffer
// tentacle copies both lists whole and walks them every turn, and a short file of many wide zones
// would otherwise ask for gigabytes and overrun the int count of a list. Four times the largest
// map is room for any overlap of zones a designer draws. Health, damage, hit boxes and offsets are
// only compared, added or drawn as floats and take any value.
const int MOST_GRID_SIDE = 512;
const long long MOST_ZONE_TILES = 4LL * MOST_GRID_SIDE * MOST_GRID_SIDE;
const int ZONE_ROOM = 100;
// The boss's tile is the corner of largest row and column of the block it stands on...
const int BLOCK_REACH = 3;
// ...and it keeps the fog off from four tiles back to one beyond it.
const int FOG_REACH_BACK = 4;
const int FOG_REACH_FORWARD = 1;

Vector2<float> ReadOffset(XmlDocument& aDocument, const std::string& aElement)
{
    const float y = ReadAttribute<float>(aDocument, aElement, "y");
    const float x = ReadAttribute<float>(aDocument, aElement, "x");
    return Vector2<float>(x, y);
}

// Every "zone" of the list element aList: the rectangle of its "data" corners.
void ReadZones(XmlDocument& aDocument, const std::string& aList, GrowingArray<Vector2<int>>& aTiles)
{
    if (!aDocument.TryChildElement(aList))
    {
        FatalError("Could not find element [" + aList + "] in [buffer-tentacle] in [" +
                   aDocument.GetFileName() + "]");
    }
    if (!aDocument.TryChildElement("zone"))
    {
        FatalError("Could not find element [zone] in [" + aList + "] in [" + aDocument.GetFileName() +
                   "]: the tentacles need at least one");
    }
    do
    {
        const int y1 = ReadIntInRange(aDocument, "data", "y1", 0, MOST_GRID_SIDE - 1);
        const int x1 = ReadIntInRange(aDocument, "data", "x1", 0, MOST_GRID_SIDE - 1);
        const int y2 = ReadIntInRange(aDocument, "data", "y2", 0, MOST_GRID_SIDE - 1);
        const int x2 = ReadIntInRange(aDocument, "data", "x2", 0, MOST_GRID_SIDE - 1);
        const long long tiles = aTiles.Count() + (std::abs(x2 - x1) + 1LL) * (std::abs(y2 - y1) + 1LL);
        if (tiles > MOST_ZONE_TILES)
        {
            FatalErrorAt("The zones of [" + aList + "] in [buffer-tentacle] in [" + aDocument.GetFileName() +
                             "] hold " + std::to_string(tiles) +
                             " tiles with this [zone]: they may hold at most " +
                             std::to_string(MOST_ZONE_TILES) +
                             " (four times the largest map), as every buffer tentacle keeps a copy",
                         aDocument.GetFileName(), aDocument.GetCurrentElement());
        }
        BufferTentacleCharacter::AddArea(aTiles, Vector2<int>(x1, y1), Vector2<int>(x2, y2));
    } while (aDocument.NextSiblingElement("zone"));
    aDocument.GoToParentElement();
    aDocument.GoToParentElement();
}

void WarnNoHealth(XmlDocument& aDocument, float aHealth, const std::string& aWho)
{
    if (!(aHealth > 0.0f))
    {
        WarnOddValue(aDocument, "boss", "max-hp", "",
                     "the " + aWho + " has no health and falls at its first hit");
    }
}

// A type name of the file must name a folder of animation types: checked where it is read.
void CheckAnimationType(XmlDocument& aDocument, const std::string& aSection, const std::string& aType)
{
    const std::string speeds = "Data\\AnimationContainerTypes\\" + aType + "\\animationsFPS.xml";
    std::error_code error;
    if (!std::filesystem::exists(platform::ResolvePath(speeds), error))
    {
        FatalError("The animation [" + aType + "] in [" + aSection + "] in [" + aDocument.GetFileName() +
                   "] is no animation type: [" + speeds + "] is missing");
    }
}
} // namespace

BossFactory::BossFactory(GameContext* aContext)
    : myFilePath(BOSS_FILE), myFlagFiles{GENERATOR_FILES[0], GENERATOR_FILES[1], GENERATOR_FILES[2]},
      myContext(aContext), myTentacleSettings()
{
    myTentacleSettings.myWaterZone.Init(ZONE_ROOM, ZONE_ROOM);
    myTentacleSettings.myAttackZone.Init(ZONE_ROOM, ZONE_ROOM);
}

BossFactory::~BossFactory() {}

void BossFactory::LoadBufferTentacleSettings()
{
    BufferTentacleSettings& settings = myTentacleSettings;
    if (settings.myIsLoaded)
    {
        return;
    }
    settings.myIsLoaded = true;
    XmlDocument document(myFilePath);
    document.GoToElement("buffer-tentacle");
    settings.myAnimationName = ReadAttribute<std::string>(document, "animation");
    CheckAnimationType(document, "buffer-tentacle", settings.myAnimationName);
    settings.myMaxHealth = ReadAttribute<float>(document, "max-hp");
    WarnNoHealth(document, settings.myMaxHealth, "buffer tentacle");
    settings.myDamage = ReadAttribute<float>(document, "damage");
    settings.mySpriteOffsetNorth = ReadOffset(document, "sprite-offset-north");
    settings.mySpriteOffsetSouth = ReadOffset(document, "sprite-offset-south");
    settings.mySpriteOffsetEast = ReadOffset(document, "sprite-offset-east");
    settings.mySpriteOffsetWest = ReadOffset(document, "sprite-offset-west");
    settings.myStandingHitboxWidth = ReadAttribute<float>(document, "hitbox-standing", "width");
    settings.myStandingHitboxHeight = ReadAttribute<float>(document, "hitbox-standing", "height");
    settings.myBlockingHitboxWidth = ReadAttribute<float>(document, "hitbox-blocking", "width");
    settings.myBlockingHitboxHeight = ReadAttribute<float>(document, "hitbox-blocking", "height");
    ReadZones(document, "water-zone", settings.myWaterZone);
    ReadZones(document, "attack-zone", settings.myAttackZone);
}

BossCharacter* BossFactory::CreateBoss(Scene& aScene)
{
    LoadBufferTentacleSettings();
    XmlDocument document(myFilePath);
    document.GoToElement("settings");
    const Vector2<float> spriteOffset = ReadOffset(document, "sprite-offset");
    const float maxHealth = ReadAttribute<float>(document, "max-hp");
    WarnNoHealth(document, maxHealth, "boss");
    const int row = ReadAttribute<int>(document, "position", "row");
    const int col = ReadAttribute<int>(document, "position", "col");
    const std::string animation = ReadAttribute<std::string>(document, "animation");
    CheckAnimationType(document, "settings", animation);

    TileMap& map = aScene.myTileMap;
    const int lastRow = map.GetHeight() - 1 - FOG_REACH_FORWARD;
    const int lastCol = map.GetWidth() - 1 - FOG_REACH_FORWARD;
    if (row < FOG_REACH_BACK || col < FOG_REACH_BACK || row > lastRow || col > lastCol)
    {
        FatalError("The boss in [" + myFilePath + "] stands at <position row=\"" + std::to_string(row) +
                   "\" col=\"" + std::to_string(col) + "\"/> in [settings], which does not fit the " +
                   std::to_string(map.GetWidth()) + " x " + std::to_string(map.GetHeight()) +
                   " map: row and col must be at least " + std::to_string(FOG_REACH_BACK) + " and at most " +
                   std::to_string(lastRow) + " and " + std::to_string(lastCol) +
                   ", so that its block and the area it keeps clear of fog lie on the map");
    }

    // Held until it is handed over: a flag file or the hit box can still stop the load, and a test
    // or harness that goes on after a stopped load must not lose it.
    std::unique_ptr<BossCharacter> boss(new BossCharacter(myContext, &aScene));
    for (int i = 0; i < BossCharacter::NR_OF_GENERATORS; ++i)
    {
        LoadDataTag(*boss, myFlagFiles[i], i);
    }
    boss->PostGeneratorOneEvent();
    boss->PostGeneratorTwoEvent();
    boss->PostGeneratorThreeEvent();

    boss->mySpriteOffset = spriteOffset;
    boss->myMaxHealth = maxHealth;
    boss->myHealth = maxHealth;
    boss->SetAnimations(LoadAnimationContainer(animation, myContext));

    boss->myTileIndex = row * map.GetWidth() + col;
    const Vector2<float> position = map.GetTilePosition(boss->myTileIndex);
    boss->SetPosition(position.x, position.y, 0.0f);
    for (int r = row; r >= row - BLOCK_REACH; --r)
    {
        for (int c = col; c >= col - BLOCK_REACH; --c)
        {
            map.SetTileType(r * map.GetWidth() + c, TILE_CHARACTER);
        }
    }
    boss->myOccupantTileType = TILE_CHARACTER;

    const float width = ReadAttribute<float>(document, "hitbox", "width");
    const float height = ReadAttribute<float>(document, "hitbox", "height");
    boss->myHasHitbox = true;
    boss->myHitboxSize = Vector2<float>(width, height);
    document.Close();
    return boss.release();
}

void BossFactory::LoadDataTag(BossCharacter& aBoss, const std::string& aPath, int aIndex)
{
    ASSERT(aIndex >= 0 && aIndex < BossCharacter::NR_OF_GENERATORS && "Generator index out of range");
    // A flag file the folder lacks stops the load with the reader's error: the game ships all three
    // and the scenes before the lake rewrite them, so a missing one is a broken game folder.
    XmlDocument document(aPath);
    document.GoToElement("attributes");
    aBoss.myGeneratorStates[aIndex] = ReadAttribute<bool>(document, "data-tag");
}

BufferTentacleCharacter* BossFactory::CreateBufferTentacle()
{
    LoadBufferTentacleSettings();
    const BufferTentacleSettings& settings = myTentacleSettings;
    BufferTentacleCharacter* tentacle = new BufferTentacleCharacter(myContext);
    tentacle->myStandingHitboxHeight = settings.myStandingHitboxHeight;
    tentacle->myStandingHitboxWidth = settings.myStandingHitboxWidth;
    tentacle->myBlockingHitboxHeight = settings.myBlockingHitboxHeight;
    tentacle->myBlockingHitboxWidth = settings.myBlockingHitboxWidth;
    tentacle->myHasHitbox = true;
    tentacle->myHitboxSize = Vector2<float>(settings.myStandingHitboxWidth, settings.myStandingHitboxHeight);
    tentacle->SetAnimations(LoadAnimationContainer(settings.myAnimationName, myContext));
    tentacle->myAIState = BufferTentacleCharacter::AI_HIDDEN;
    tentacle->myMaxHealth = settings.myMaxHealth;
    tentacle->myHealth = settings.myMaxHealth;
    tentacle->myStrikeDamage = settings.myDamage;
    // One block each: a wide zone added tile by tile would be copied over and over as it grows.
    tentacle->myWaterZone = settings.myWaterZone;
    tentacle->myAttackZone = settings.myAttackZone;
    tentacle->mySpriteOffsetNorth = settings.mySpriteOffsetNorth;
    tentacle->mySpriteOffsetSouth = settings.mySpriteOffsetSouth;
    tentacle->mySpriteOffsetEast = settings.mySpriteOffsetEast;
    tentacle->mySpriteOffsetWest = settings.mySpriteOffsetWest;
    return tentacle;
}
