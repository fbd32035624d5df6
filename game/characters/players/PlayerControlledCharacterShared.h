#pragma once
// What more than one of the files of PlayerControlledCharacter's source needs: the plain tint and
// the "not enough action points" answer. Only those files include it.
#include "HGE.h"
#include "containers/Vector2.h"

const DWORD WHITE = 0xFFFFFFFF;

// Where the refusals and answers float up, from the world point of the click.
const Vector2<float> CUT_OFFSET(-40.0f, -10.0f);

const char* const NOT_ENOUGH_AP = "Not enough AP";
const char* const DAMAGE_TEXT = "Damage-Scrolling";
