/*
 * Keeps the door that was clicked and marks the ability as selected, accepting any aim. It
 * overrides neither Execute nor ApplyEffect, so the base class runs the use and no code here
 * changes the door.
 */
#include "abilities/FootDestroyer.h"

#include "Assert.h"
#include "objects/DoorObject.h"

namespace
{
const int CURSOR = 3;
} // namespace

FootDestroyer::FootDestroyer(GameContext* aContext) : Ability(aContext), myClickedDoor(nullptr)
{
    myCursorIndex = CURSOR;
}

FootDestroyer::~FootDestroyer() {}

bool FootDestroyer::IsValidTarget(int /*aTileType*/, float /*aPathDistance*/, SceneHandler* /*aSceneHandler*/,
                                  Vector2<float>* /*aMousePosition*/, int /*aUserTileIndex*/)
{
    return true;
}

bool FootDestroyer::SetTargetData(Character* /*aUser*/, GameObject* /*aTarget*/, OpaqueContainer aTargets,
                                  SceneHandler* /*aSceneHandler*/)
{
    // The lookup stands outside the ASSERT so that it still runs in a build where the macro
    // expands to nothing; the void cast then avoids an unused variable warning.
    const bool found = aTargets.TryGet("Clicked-door", myClickedDoor);
    ASSERT(found && "Invalid clicked door");
    (void)found;
    myIsSelected = true;
    return true;
}

bool FootDestroyer::ShowHighlight(Character* aUser, TileMap* aTileMap)
{
    return PostHighlightData(aUser, aTileMap);
}

bool FootDestroyer::OnSelect(Character* /*aUser*/)
{
    return true;
}

bool FootDestroyer::Deselect()
{
    myIsSelected = false;
    return true;
}
