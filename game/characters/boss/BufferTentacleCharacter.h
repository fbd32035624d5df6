#pragma once
// One of the boss's buffer tentacles. Hidden in the boss's water, it rises on a water tile next
// to a player character who stands in its attack zone, strikes across the two tiles in front of
// it on the next enemies' side (hurting whoever stands there), lies across them, blocking them,
// for a turn and then draws back under. Its AI is a small numbered state machine (AI_* below)
// that the scene handler runs on the enemies' side; traps and the area abilities test it by tile.
//
// The tiles it uses: its own water tile is marked as taken while it is out; the two blocked tiles
// are written as tentacle-blocked (17) while it lies across them. Each keeps its base type, and
// gets back what it held when the tentacle lets go of it, however the tentacle goes.
//
// Made by the BossFactory; owned by the scene handler's buffer-tentacle list. Main thread.
#include "Character.h"
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"

class SceneHandler;
class TileMap;

class BufferTentacleCharacter : public Character
{
public:
    enum AIState : int
    {
        AI_HIDDEN = 0, // looking for a target; not drawn
        AI_APPEARING = 1,
        AI_STANDING = 2,
        AI_STRIKING = 3,
        AI_EXTENDED = 4, // across its two blocked tiles
        AI_DYING = 5,    // killed while standing
        AI_LEAVING = 6   // after its turn, a trap, or killed while extended
    };
    static constexpr float DEFAULT_STRIKE_DAMAGE = 100.0f;
    static constexpr const char* APPEAR_SOUND_GROUP = "buffer-tentakle-appear";
    static constexpr const char* ATTACK_SOUND_GROUP = "buffer-tentakle-attack";
    static constexpr const char* DEATH_SOUND_GROUP = "buffer-tentakle-death";

    explicit BufferTentacleCharacter(GameContext* aContext);
    ~BufferTentacleCharacter() override;

    // One frame on the enemies' side; sets aTurnDone (never clears it) once its action for the
    // side is over. False once the tentacle is gone: the caller deletes it.
    bool UpdateAI(SceneHandler& aSceneHandler, const float& aDeltaTime, TileMap& aTileMap, bool& aTurnDone);
    // The water tile to rise on next to a player character in the attack zone, taken at once;
    // (-1, -1) when there is none.
    Vector2<int> ChooseTargetAndTile(TileMap& aTileMap, SceneHandler& aSceneHandler);
    // The free water tile nearest to aTarget at a distance the tentacle strikes from; (-1, -1).
    Vector2<int> FindWaterTile(const Vector2<int>& aTarget, TileMap& aTileMap);
    // Lets go of the two blocked tiles (nothing while it does not lie across them).
    void ReleaseBlockedTiles(TileMap& aTileMap);
    // Lets go of every tile it holds: the blocked pair and its own water tile.
    void ReleaseTiles(TileMap& aTileMap);
    // True when the tentacle lies across that tile; it then leaves.
    bool HitAtTile(const Vector2<int>& aColRow, TileMap& aTileMap);
    // Whether the living tentacle covers that tile: its own, and while extended the pair.
    bool OccupiesTile(const Vector2<int>& aColRow) const;

    void ChangeHealth(const float& aAmount, const bool& aShowText) override;
    bool IsPointInHitbox(const Vector2<float>& aPoint) override;
    Vector2<float> GetAimPoint() override;
    void Render(const Vector2<float>& aMousePosition) override;

    // 0 north, 2 east, 4 south, 6 west: the way from its tile to the target's; any other value
    // before it has a target.
    int GetFacing() const;
    // The two tiles in front of it that the strike covers, for its facing.
    void GetBlockedPair(Vector2<int>& aFirst, Vector2<int>& aSecond) const;
    // Appends every tile of the rectangle between two corners (any order), row by row from the
    // smallest row, each row from the smallest column, both ends included.
    static void AddArea(GrowingArray<Vector2<int>>& aTiles, const Vector2<int>& aCorner,
                        const Vector2<int>& aOther);

    int myAIState;
    Vector2<int> myTile;       // (column, row); (0, 0) until placed
    Vector2<int> myTargetTile; // the target's tile when it was chosen
    GrowingArray<Vector2<int>> myWaterZone;
    GrowingArray<Vector2<int>> myAttackZone;
    Vector2<float> mySpriteOffsetNorth;
    Vector2<float> mySpriteOffsetSouth;
    Vector2<float> mySpriteOffsetEast;
    Vector2<float> mySpriteOffsetWest;
    float myStandingHitboxHeight;
    float myStandingHitboxWidth;
    float myBlockingHitboxHeight;
    float myBlockingHitboxWidth;
    // What the strike takes from each player character on the pair.
    float myStrikeDamage;

private:
    void StartAnimation(int aKind);
    void SetHitbox(float aWidth, float aHeight);
    void StartLeaving();
    void ReleaseOwnTile(TileMap& aTileMap);
    void BlockPair(TileMap& aTileMap);
    Vector2<float> TilePosition(TileMap& aTileMap, const Vector2<int>& aColRow) const;

    bool myHoldsOwnTile;
    bool myBlocksPair;
    // The types the pair held before the strike, given back when it lets go.
    int myPairTypes[2];
};
