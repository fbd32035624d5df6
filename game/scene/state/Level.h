#pragma once
// The kind of game state that plays a level; the Scene is the one there is. It adds nothing to a
// State and exists so that what drives levels names them apart from menus and cutscenes.
#include "core/State.h"

class Level : public State
{
public:
    ~Level() override {}
};
