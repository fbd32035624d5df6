#pragma once
// Fills widget descriptions from the GUI definition files. A definition whose id is the id
// generator's prefix gets a generated id of its own instead (AutoGeneratorID). For now it
// holds only the context and the generator; the definitions come with the GUI module. Held by
// value in the FactoryWrapper.
#include "app/AutoGeneratorID.h"

class GameContext;

class GuiFactory
{
public:
    explicit GuiFactory(GameContext* aContext);
    virtual ~GuiFactory();

private:
    GameContext* myContext;
    AutoGeneratorID myIdGenerator;
};
