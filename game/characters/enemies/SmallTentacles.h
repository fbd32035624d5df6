#pragma once
// A small tentacle creature that rises next to a player character, strikes and sinks again. For
// now it is only the Character it is built on with what the events loader gives it (health, damage,
// the distance it strikes from, its hit box, the player characters it chooses its target from);
// its targeting, its rounds and its handler come with the tentacle module. Owned by a tentacle
// spawner's stock until released, then by the scene handler's small-tentacle list; main thread
// once loaded.
#include "characters/Character.h"
#include "containers/GrowingArray.h"

class PlayerControlledCharacter;

class SmallTentacles : public Character
{
public:
    explicit SmallTentacles(GameContext* aContext);
    // A tentacle that chooses its target among aPlayerCharacters (the scene handler's list, not
    // owned).
    SmallTentacles(GameContext* aContext, GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters);
    // Raises "small_tentacle_died" unless myReportsDeath was cleared.
    ~SmallTentacles() override;

    GrowingArray<PlayerControlledCharacter*>* myPlayerCharacters; // null: no targets
    float myDistanceRequirement;
    // Cleared when the scene is torn down, so that a tentacle deleted with its scene is no death
    // that the next scene's events hear of.
    bool myReportsDeath;
};
