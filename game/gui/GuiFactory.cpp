/*
 * Stores the context pointer; construction and destruction do nothing else.
 */
#include "GuiFactory.h"

GuiFactory::GuiFactory(GameContext* aContext) : myContext(aContext) {}

GuiFactory::~GuiFactory() {}
