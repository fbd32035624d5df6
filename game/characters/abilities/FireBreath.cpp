/*
 * Burns the targets gathered while aiming. SetTargetData fills myTargets and selects, Execute pays
 * the moonshine, ends the highlight and plays the sound, and ApplyEffect deals the damage when its
 * frame is due. myIsExecuted is set for the time between the last two, and either finishing or
 * deselecting empties the target list.
 */
#include "abilities/FireBreath.h"

#include "Character.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

namespace
{
const int TARGETS_SIZE = 10;
const int TARGETS_GROWTH = 5;
const DWORD HIGHLIGHT_OFF_COLOUR = 0xFF01FF01;
} // namespace

FireBreath::FireBreath(GameContext* aContext) : Ability(aContext), myTargets(), myRadius(0), myDamage(0.0f)
{
    myTargets.Init(TARGETS_SIZE, TARGETS_GROWTH);
    myHighlightData = HighlightData(AREA_COLOUR, myRadius, true, HighlightData::MODE_TILES);
    myIgnoresLineOfSight = true;
}

FireBreath::~FireBreath() {}

void FireBreath::SetRadius(const int& aRadius)
{
    myRadius = aRadius;
    // The highlight holds its own copy of the radius; setting myRadius alone would leave the shown
    // area at the old size.
    myHighlightData.myRange = aRadius;
    myProperties.Set("radius", aRadius);
}

bool FireBreath::IsValidTarget(int /*aTileType*/, float aPathDistance, SceneHandler* /*aSceneHandler*/,
                               Vector2<float>* /*aMousePosition*/, int /*aUserTileIndex*/)
{
    // With a requirement of 3, a path of 2.9 passes and one of exactly 3 is refused.
    return aPathDistance < myDistanceRequirement;
}

bool FireBreath::SetTargetData(Character* /*aUser*/, GameObject* /*aTarget*/, OpaqueContainer aTargets,
                               SceneHandler* /*aSceneHandler*/)
{
    ReadTargets(aTargets, "ENEMY", myTargets);
    myIsSelected = true;
    return true;
}

bool FireBreath::ShowHighlight(Character* aUser, TileMap* aTileMap)
{
    return PostHighlightData(aUser, aTileMap);
}

bool FireBreath::OnSelect(Character* /*aUser*/)
{
    return true;
}

bool FireBreath::Execute(Character* aUser, SceneHandler* aSceneHandler)
{
    // While a use is under way, further calls neither pay again nor replay the sound.
    if (myIsExecuted)
    {
        return true;
    }
    Ability::Execute(aUser, aSceneHandler);
    SpendMoonshine(aUser);
    // Passing false where the constructor passes true is what ends the area highlight, ahead of
    // the damage.
    Message highlight(HIGHLIGHT_DATA);
    highlight.Set("Highlight-Data", HighlightData(HIGHLIGHT_OFF_COLOUR, 1, false, HighlightData::MODE_TILES));
    myContext->myPostMaster->Post(highlight);
    PlaySound();
    return true;
}

bool FireBreath::ApplyEffect(int* aFrame)
{
    Ability::ApplyEffect(aFrame);
    if (!IsDue(aFrame))
    {
        return false;
    }
    FlushOutbox();
    HitTargets(myTargets, myDamage);
    // The selection flag is cleared directly below, not through SetSelected, so the list has to be
    // emptied here as well.
    myTargets.RemoveAll();
    myIsExecuted = false;
    myIsSelected = false;
    return true;
}

void FireBreath::SetSelected(bool aIsSelected)
{
    myIsSelected = aIsSelected;
    if (!aIsSelected)
    {
        myTargets.RemoveAll();
    }
}
