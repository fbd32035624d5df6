#pragma once
// The kinds of animation in a character's AnimationContainer, by their fixed index. The names in
// the comments are the folders under a type's "Data\AnimationContainerTypes" directory that hold
// each kind's frames.
enum AnimationKind : int
{
    KIND_IDLE = 0,           // "idle"
    KIND_WALK = 1,           // "walk"
    KIND_AIM = 2,            // "aim"
    KIND_FIRE = 3,           // "fire"
    KIND_AIM_TRANSITION = 4, // "aim_transition"
    KIND_EXIT_AIM = 5,       // "exit_anim"
    KIND_HIT = 6,            // "hit"
    KIND_ABILITY_ONE = 7,    // "anim_1_active"
    KIND_ABILITY_TWO = 8,    // "anim_2_active"
    KIND_DEATH = 9           // "death"
};
