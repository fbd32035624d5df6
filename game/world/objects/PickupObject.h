#pragma once
// A stash crate lying on a tile: a player character who steps onto its tile picks it up, which
// adds to that character's moonshine and shows "Picked up stash crate!" scrolling up beside it.
// It marks no tiles and has no behaviour beyond the pick-up text; it is a type of its own so that
// the scene handler keeps pick-ups in a list of their own and deletes each in the frame it is
// picked up. Built on the scene-loading thread, then main thread only.
#include "objects/Object.h"

class PickupObject : public Object
{
public:
    PickupObject(GameContext* aContext, const ObjectType& aType);
    ~PickupObject() override;

    // Posts the pick-up text at aPickup (the scene handler passes the pick-up itself).
    void PickUp(GameObject& aPickup);
};
