#pragma once
// One of the boss's buffer tentacles, which rises next to a player character in its attack zone,
// strikes on the next enemy side and leaves on the one after. For now it is only the Character
// it is built on; its AI and its blocked tiles come with the boss module. Owned by the scene
// handler's buffer-tentacle list; main thread.
#include "characters/Character.h"

class BufferTentacleCharacter : public Character
{
public:
    explicit BufferTentacleCharacter(GameContext* aContext);
    ~BufferTentacleCharacter() override;

    // One frame on the enemies' side; aDone is set once its action for the side is over. False
    // once the tentacle is gone (the caller deletes it). The stand-in is done at once.
    bool UpdateAI(const float& aDeltaTime, TileMap& aTileMap, bool& aDone);
    // True when the tentacle is out and blocks that tile (it then starts dying).
    bool HitAtTile(const Vector2<int>& aColRow);
    void ReleaseBlockedTiles(TileMap& aTileMap);

    // 0 while the tentacle is not out.
    int myAIState;
};
