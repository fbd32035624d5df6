#pragma once
// The numbered states of a Character's state machine. The numbers are an interface: the player
// side, the abilities, the scene's handlers and the enemy turn test and request them by number,
// so they are kept as plain ints in Character::myState and never renumbered.
enum CharacterState : int
{
    STATE_IDLE = 0,
    STATE_PATH_SHOWN = 1, // a planned path waits for the player's confirmation
    STATE_WALKING = 2,
    STATE_AIMING = 3,
    STATE_AIMING_ABILITY = 4,
    STATE_FIRING = 5, // a player's shot
    STATE_RAISING_WEAPON = 6,
    STATE_RAISING_FOR_ABILITY = 7,
    STATE_LOWERING_WEAPON = 8,
    STATE_USING_ABILITY = 9,
    STATE_HIT = 10,
    STATE_DEAD = 11,
    STATE_ATTACKING = 12 // an enemy's attack
};
