/*
 * Heals one squad member in a chain of steps. IsValidTarget looks for a player character under the
 * mouse and sets cursor and hit chance, SetTargetData keeps and tints the chosen one, Execute
 * checks points and health before paying, and ApplyEffect heals on the due frame. myTarget links
 * the steps and is cleared after the heal, so each use needs a fresh aim.
 */
#include "abilities/HealAbility.h"

#include "Character.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/PlayerControlledCharacter.h"
#include "state/SceneHandler.h"

#include <cstdlib>
#include <limits>
#include <sstream>

namespace
{
const char* const TEXT_DEFINITION = "Health-Scrolling";
const Vector2<float> AMOUNT_OFFSET(60.0f, 0.0f);
const int CURSOR_OUT_OF_REACH = 7;
} // namespace

HealAbility::HealAbility(GameContext* aContext) : Ability(aContext), myHealAmount(0.0f), myTarget(nullptr) {}

HealAbility::~HealAbility() {}

// Splits each index into row and column and adds the differences. On a grid 10 wide, tiles 23 and
// 41 are row 2, column 3 and row 4, column 1, which gives 2 + 2 = 4 steps. Walls do not count.
float HealAbility::GridDistance(SceneHandler* aSceneHandler, int aFrom, int aTo) const
{
    const int width = aSceneHandler->myTileMap->GetWidth();
    if (aFrom < 0 || aTo < 0 || width < 1)
    {
        // Infinity is never strictly below a reach, so a missing tile fails the callers' tests
        // without a special case. The width check also prevents a division by zero.
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(std::abs(aFrom / width - aTo / width) + std::abs(aFrom % width - aTo % width));
}

bool HealAbility::IsValidTarget(int /*aTileType*/, float /*aPathDistance*/, SceneHandler* aSceneHandler,
                                Vector2<float>* aMousePosition, int aUserTileIndex)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(*aMousePosition);
    // Off the map the mouse reaches nobody by its tile; a friend under it may still count.
    const float mouseDistance =
        GridDistance(aSceneHandler, aUserTileIndex, TileUnderMouse(aSceneHandler, aMousePosition));
    const bool mouseInReach = mouseDistance < myDistanceRequirement;
    // This result is provisional: if no character turns out to be under the mouse, the end of the
    // method replaces it with the out of reach cursor and a chance of 0.
    if (mouseInReach)
    {
        PostCursor(CURSOR_IN_REACH);
        SetShownHitChance(aSceneHandler, aUserTileIndex, 100.0f);
    }
    GrowingArray<PlayerControlledCharacter*>& characters = aSceneHandler->myPlayerCharacters;
    for (int i = 0; i < characters.Count(); ++i)
    {
        PlayerControlledCharacter* character = characters[i];
        if (!character->IsPointInHitbox(world))
        {
            continue;
        }
        // A character's hitbox can cover a tile other than its own, so either distance is enough.
        // With a reach of 3, a friend 3 steps away still counts when the mouse is over a tile 2
        // steps away.
        if (GridDistance(aSceneHandler, aUserTileIndex, character->myTileIndex) < myDistanceRequirement ||
            mouseInReach)
        {
            PostCursor(CURSOR_IN_REACH);
            SetShownHitChance(aSceneHandler, aUserTileIndex, 100.0f);
            return true;
        }
    }
    SetShownHitChance(aSceneHandler, aUserTileIndex, 0.0f);
    PostCursor(CURSOR_OUT_OF_REACH);
    return false;
}

bool HealAbility::SetTargetData(Character* /*aUser*/, GameObject* aTarget, OpaqueContainer /*aTargets*/,
                                SceneHandler* /*aSceneHandler*/)
{
    // The cast is unchecked, so the caller must pass a Character or null.
    myTarget = static_cast<Character*>(aTarget);
    // Null replaces the kept target but leaves myIsSelected as it was, which is why Execute tests
    // both.
    if (myTarget == nullptr)
    {
        return true;
    }
    Message highlight(HIGHLIGHT_DATA);
    highlight.Set("character", myTarget);
    highlight.Set("Highlight-Data", HighlightData(TARGET_TINT, 1, true, HighlightData::MODE_CHARACTER));
    myContext->myPostMaster->Post(highlight);
    myIsSelected = true;
    return true;
}

bool HealAbility::ShowHighlight(Character* aUser, TileMap* aTileMap)
{
    return PostHighlightData(aUser, aTileMap);
}

bool HealAbility::OnSelect(Character* /*aUser*/)
{
    return true;
}

bool HealAbility::Execute(Character* aUser, SceneHandler* aSceneHandler)
{
    if (!myIsSelected || myTarget == nullptr)
    {
        return true;
    }
    // Every refusal comes before the payment, and its text appears at the target rather than at
    // the user.
    if (myAPCost > aUser->myActionPoints)
    {
        aUser->PostScrollingText(myTarget->GetPosition(), "Not enough AP", TEXT_DEFINITION);
        return true;
    }
    // Health equal to or above the maximum counts as full.
    if (!(myTarget->myHealth < myTarget->myMaxHealth))
    {
        aUser->PostScrollingText(myTarget->GetPosition(), "Character already at full health",
                                 TEXT_DEFINITION);
        return true;
    }
    if (myIsExecuted)
    {
        return true;
    }
    Ability::Execute(aUser, aSceneHandler);
    // The sound is taken from the user here so that it is in place before ApplyEffect plays it; a
    // user of another kind leaves the path unchanged.
    if (PlayerControlledCharacter* player = dynamic_cast<PlayerControlledCharacter*>(aUser))
    {
        mySoundPath = player->mySpecial01Sound;
    }
    aUser->SpendActionPoints(myAPCost);
    return true;
}

bool HealAbility::ApplyEffect(int* aFrame)
{
    Ability::ApplyEffect(aFrame);
    if (!IsDue(aFrame))
    {
        return false;
    }
    // The target may have been replaced by null since the click. The use then ends without a heal,
    // and the flags are reset so that another can start.
    if (myTarget == nullptr)
    {
        myIsExecuted = false;
        myIsSelected = false;
        return true;
    }
    FlushOutbox();
    PlaySound();
    std::ostringstream amount;
    // The text shows the full heal amount, not the health gained: a friend at 8 of 10 healed by 5
    // still shows "+ 5".
    amount << "+ " << myHealAmount;
    myTarget->PostScrollingText(myTarget->GetPosition() + AMOUNT_OFFSET, amount.str(), TEXT_DEFINITION);
    myTarget->ChangeHealth(myHealAmount, false);
    myTarget = nullptr;
    myIsExecuted = false;
    myIsSelected = false;
    return true;
}
