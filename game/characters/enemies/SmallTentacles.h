#pragma once
// A small tentacle creature that rises next to a player character, strikes and sinks again. For
// now it is only the Character it is built on; its targeting, its rounds and its handler come
// with the tentacle module. Owned by the scene handler's small-tentacle list; main thread.
#include "characters/Character.h"

class SmallTentacles : public Character
{
public:
    explicit SmallTentacles(GameContext* aContext);
    // Raises "small_tentacle_died" unless myReportsDeath was cleared.
    ~SmallTentacles() override;

    // Cleared when the scene is torn down, so that a tentacle deleted with its scene is no death
    // that the next scene's events hear of.
    bool myReportsDeath;
};
