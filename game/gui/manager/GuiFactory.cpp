#include "gui/manager/GuiFactory.h"

GuiFactory::GuiFactory(GameContext* aContext) : myContext(aContext) {}

GuiFactory::~GuiFactory() {}
