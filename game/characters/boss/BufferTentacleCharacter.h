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
};
