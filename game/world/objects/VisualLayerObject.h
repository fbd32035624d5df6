#pragma once
// A decoration of the tile map: a wall piece (layer 0) or another picture (layer 1) standing on
// one tile. The tile map creates, owns and draws them; the editor places and removes them. It is
// a GameObject with nothing of its own, a type of its own so that the layers say what they hold.
#include "objects/GameObject.h"

class VisualLayerObject : public GameObject
{
public:
    explicit VisualLayerObject(GameContext* aContext);
    ~VisualLayerObject() override;
};
