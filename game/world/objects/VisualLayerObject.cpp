/*
 * Both members only forward to GameObject; nothing is added here.
 */
#include "objects/VisualLayerObject.h"

VisualLayerObject::VisualLayerObject(GameContext* aContext) : GameObject(aContext) {}

VisualLayerObject::~VisualLayerObject() {}
