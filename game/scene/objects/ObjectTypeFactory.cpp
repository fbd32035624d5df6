#include "scene/objects/ObjectTypeFactory.h"

ObjectTypeFactory::ObjectTypeFactory(GameContext* aContext) : myContext(aContext) {}

ObjectTypeFactory::~ObjectTypeFactory() {}
