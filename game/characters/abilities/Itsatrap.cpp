/*
 * Lets the user pick a nearby tile and has a trap laid there. ShowHighlight collects the allowed
 * tiles in myArea, IsValidTarget accepts only a tile from that list, and SetTargetData stores the
 * clicked one. Execute copies it to myClickedTile and pays, and ApplyEffect posts it to the scene
 * on the due frame. The highlight must therefore have been built before an aim can be valid.
 */
#include "abilities/Itsatrap.h"

#include "Character.h"
#include "core/GameContext.h"
#include "map/Tile.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/PlayerControlledCharacter.h"
#include "state/SceneHandler.h"

#include <string>

namespace
{
const int AREA_SIZE = 8;
const int AREA_GROWTH = 8;
const int CURSOR = 6;
const float ACCURACY_DECREASE_RATE = 50.0f;
const int REQUIRED_TYPE = 11;
} // namespace

Itsatrap::Itsatrap(GameContext* aContext)
    : Ability(aContext), myTrapSoundPath(), myExplosionPath(), myArea(), myTargetData(),
      myClickedTile(nullptr)
{
    myArea.Init(AREA_SIZE, AREA_GROWTH);
    myAccuracyDecreaseRate = ACCURACY_DECREASE_RATE;
    myRequiredType = REQUIRED_TYPE;
    myCursorIndex = CURSOR;
}

Itsatrap::~Itsatrap()
{
    myTargetData.Clear();
}

bool Itsatrap::OnSelect(Character* /*aUser*/)
{
    // Tiles from an earlier aim are dropped, so nothing is valid until ShowHighlight fills the
    // list again.
    myArea.RemoveAll();
    return true;
}

bool Itsatrap::ShowHighlight(Character* aUser, TileMap* aTileMap)
{
    // The flood fill needs a start tile inside the grid: on a map of 10 by 8, only indices 0 to 79
    // go on.
    if (aTileMap == nullptr || aUser->myTileIndex < 0 ||
        aUser->myTileIndex >= aTileMap->GetWidth() * aTileMap->GetHeight())
    {
        return true;
    }
    aTileMap->FloodFillTiles(aUser->myTileIndex, AREA_RANGE, myArea, -1);
    // Walls, corners and floor take a trap; an object or a character on the tile (the user's own
    // included) does not.
    for (int i = myArea.Count() - 1; i >= 0; --i)
    {
        if (myArea[i]->myType > TILE_WALKABLE)
        {
            // Walking from the end keeps the removal simple: the tile swapped into the gap has
            // already been tested, so none is skipped.
            myArea.RemoveBySwap(i);
        }
    }
    Message highlight(HIGHLIGHT_DATA);
    for (int i = 0; i < myArea.Count(); ++i)
    {
        // The keys are numbered after the filtering, so they run from TILE0 without gaps.
        highlight.Set("TILE" + std::to_string(i), myArea[i]);
    }
    highlight.Set("Highlight-Data", HighlightData(AREA_COLOUR, 0, true, HighlightData::MODE_TILES));
    myContext->myPostMaster->Post(highlight);
    return true;
}

bool Itsatrap::IsValidTarget(int /*aTileType*/, float /*aPathDistance*/, SceneHandler* aSceneHandler,
                             Vector2<float>* aMousePosition, int aUserTileIndex)
{
    const int index = TileUnderMouse(aSceneHandler, aMousePosition);
    // A negative index means no tile is under the mouse; the null then skips the search and the
    // chance shown becomes 0.
    Tile* tile = index >= 0 ? aSceneHandler->myTileMap->GetTile(index) : nullptr;
    for (int i = 0; tile != nullptr && i < myArea.Count(); ++i)
    {
        // Tiles are compared by address, so the area and the scene must refer to the same map.
        if (myArea[i] == tile)
        {
            SetShownHitChance(aSceneHandler, aUserTileIndex, 100.0f);
            return true;
        }
    }
    SetShownHitChance(aSceneHandler, aUserTileIndex, 0.0f);
    return false;
}

bool Itsatrap::SetTargetData(Character* /*aUser*/, GameObject* /*aTarget*/, OpaqueContainer aTargets,
                             SceneHandler* /*aSceneHandler*/)
{
    Tile* tile = nullptr;
    // When no tile is handed over, the one stored earlier stays in place.
    if (aTargets.TryGet("clicked-tile", tile))
    {
        myTargetData.Set("clicked-tile", tile);
    }
    return true;
}

bool Itsatrap::Execute(Character* aUser, SceneHandler* aSceneHandler)
{
    // SetTargetData does not select, so a stored tile alone is not enough to start a use.
    if (!myIsSelected)
    {
        return false;
    }
    PlayerControlledCharacter* player = dynamic_cast<PlayerControlledCharacter*>(aUser);
    Tile* tile = nullptr;
    // The null test must come before the counter is read, since the cast gives null for a user
    // that is not a player character.
    if (!myTargetData.TryGet("clicked-tile", tile) || player == nullptr || player->myMoonshineCounter == 0)
    {
        return false;
    }
    myClickedTile = tile;
    // The charge is spent once per use, however often this is called before the effect lands.
    if (!myIsExecuted)
    {
        Ability::Execute(aUser, aSceneHandler);
        SpendMoonshine(player);
        // An empty area makes IsValidTarget refuse further aims until the highlight is built
        // again.
        myArea.RemoveAll();
    }
    return true;
}

bool Itsatrap::ApplyEffect(int* aFrame)
{
    Ability::ApplyEffect(aFrame);
    if (!IsDue(aFrame))
    {
        return false;
    }
    FlushOutbox();
    PlaySound();
    // The scene handler keeps the two paths from the first two and lays the trap on the third.
    Message sound(PLACE_TRAP);
    sound.Set("trap-sound", myTrapSoundPath);
    myContext->myPostMaster->Post(sound);
    Message explosion(PLACE_TRAP);
    explosion.Set("expl-path", myExplosionPath);
    myContext->myPostMaster->Post(explosion);
    Message place(PLACE_TRAP);
    place.Set("place-trap", myClickedTile);
    myContext->myPostMaster->Post(place);
    myClickedTile = nullptr;
    myIsExecuted = false;
    myArea.RemoveAll();
    myIsSelected = false;
    return true;
}
