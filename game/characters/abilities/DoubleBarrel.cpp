/*
 * Damages a list of targets in two steps. While aiming, SetTargetData refills myTargets; Execute
 * then starts the use and pays one moonshine charge, and ApplyEffect later plays the sound and
 * deals the damage once IsDue accepts the frame. The targets and myIsExecuted carry the state
 * between the two steps.
 */
#include "abilities/DoubleBarrel.h"

#include "Character.h"
#include "core/GameContext.h"

namespace
{
const int TARGETS_SIZE = 10;
const int TARGETS_GROWTH = 5;
} // namespace

DoubleBarrel::DoubleBarrel(GameContext* aContext)
    : Ability(aContext), myTargets(), myDamage(0.0f), myRadius(0)
{
    myTargets.Init(TARGETS_SIZE, TARGETS_GROWTH);
    myHighlightData = HighlightData(AREA_COLOUR, myRadius, true, HighlightData::MODE_TILES);
    myHighlightData.myReserved1 = 1;
    myHighlightData.myReserved2 = 1;
    myUsesAimPose = 1;
}

DoubleBarrel::~DoubleBarrel() {}

void DoubleBarrel::SetRadius(const int& aRadius)
{
    // The radius lives in the member, the highlight and the "radius" property, so change it
    // through here to keep the three in agreement.
    myRadius = aRadius;
    myHighlightData.myRange = aRadius;
    myProperties.Set("radius", aRadius);
}

bool DoubleBarrel::IsValidTarget(int /*aTileType*/, float /*aPathDistance*/, SceneHandler* /*aSceneHandler*/,
                                 Vector2<float>* /*aMousePosition*/, int /*aUserTileIndex*/)
{
    return true;
}

bool DoubleBarrel::SetTargetData(Character* /*aUser*/, GameObject* /*aTarget*/, OpaqueContainer aTargets,
                                 SceneHandler* /*aSceneHandler*/)
{
    ReadTargets(aTargets, "OBJECT", myTargets);
    return true;
}

bool DoubleBarrel::ShowHighlight(Character* /*aUser*/, TileMap* /*aTileMap*/)
{
    return true;
}

bool DoubleBarrel::OnSelect(Character* /*aUser*/)
{
    return true;
}

bool DoubleBarrel::Execute(Character* aUser, SceneHandler* aSceneHandler)
{
    // A repeated call before the effect lands must not pay a second charge.
    if (myIsExecuted)
    {
        return true;
    }
    Ability::Execute(aUser, aSceneHandler);
    SpendMoonshine(aUser);
    return true;
}

bool DoubleBarrel::ApplyEffect(int* aFrame)
{
    Ability::ApplyEffect(aFrame);
    if (!IsDue(aFrame))
    {
        return false;
    }
    FlushOutbox();
    PlaySound();
    HitTargets(myTargets, myDamage);
    // The targets are not owned, so the pointers are dropped once hit. Clearing myIsExecuted then
    // lets the next Execute start and pay again.
    myTargets.RemoveAll();
    myIsExecuted = false;
    myIsSelected = false;
    return true;
}
