#include "enemies/SmallTentacleHandler.h"

#include "AnimationKind.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "enemies/SmallTentacles.h"
#include "enemies/TentacleCues.h"
#include "map/TileMap.h"
#include "players/PlayerControlledCharacter.h"

#include <algorithm>

namespace
{
// Room for every tile a wide search can reach without growing on the way.
const int CANDIDATE_ROOM = 30000;
const int CANDIDATE_GROWTH = 10;
} // namespace

SmallTentacleHandler::SmallTentacleHandler(GameContext* aContext, GrowingArray<SmallTentacles*>& aTentacles)
    : myTentacles(aTentacles), myContext(aContext), myCurrentIndex(0), myMaxSearchIndex(0)
{
    LoadSettings(SETTINGS_FILE);
}

SmallTentacleHandler::~SmallTentacleHandler() {}

void SmallTentacleHandler::LoadSettings(const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("Tentacle-Handler-Settings");
    // Any number: the search stops where its rings leave the map (0 or less searches nothing).
    myMaxSearchIndex = ReadAttribute<int>(document, "max-search-index");
}

void SmallTentacleHandler::StartNewRound()
{
    for (int i = 0; i < myTentacles.Count(); ++i)
    {
        SmallTentacles& tentacle = *myTentacles[i];
        if (tentacle.myAIState == SmallTentacles::AI_UP)
        {
            tentacle.myAIState = SmallTentacles::AI_STRIKING;
            tentacle.SetAnimationKind(KIND_AIM);
        }
        else if (tentacle.myAIState == SmallTentacles::AI_RESTING)
        {
            tentacle.myAIState = SmallTentacles::AI_SINKING;
            tentacle.StartAnimation(KIND_ABILITY_ONE);
        }
    }
    myCurrentIndex = 0;
}

bool SmallTentacleHandler::Update(const float& aDeltaTime, TileMap& aTileMap)
{
    if (myCurrentIndex >= myTentacles.Count())
    {
        for (int i = 0; i < myTentacles.Count(); ++i)
        {
            myTentacles[i]->UpdateAI(aDeltaTime, aTileMap);
        }
        return false;
    }
    SmallTentacles& tentacle = *myTentacles[myCurrentIndex];
    if (tentacle.UpdateAI(aDeltaTime, aTileMap))
    {
        return true;
    }
    switch (tentacle.myAIState)
    {
    case SmallTentacles::AI_WAITING_FOR_PLACE:
        RelocateTentacle(aTileMap, tentacle);
        if (tentacle.myAIState != SmallTentacles::AI_RESTING)
        {
            return true;
        }
        // It found no place and stays under: its step is over.
        ++myCurrentIndex;
        return myCurrentIndex != myTentacles.Count();
    case SmallTentacles::AI_UP:
    case SmallTentacles::AI_RESTING:
        ++myCurrentIndex;
        return myCurrentIndex != myTentacles.Count();
    default:
        return true;
    }
}

bool SmallTentacleHandler::IsTakenByAnother(const SmallTentacles& aTentacle, int aTileIndex) const
{
    for (int i = 0; i < myTentacles.Count(); ++i)
    {
        if (myTentacles[i] != &aTentacle && myTentacles[i]->myHoldsTile &&
            myTentacles[i]->myTileIndex == aTileIndex)
        {
            return true;
        }
    }
    return false;
}

void SmallTentacleHandler::RelocateTentacle(TileMap& aTileMap, SmallTentacles& aTentacle)
{
    int found = -1;
    if (aTentacle.myTarget != nullptr)
    {
        const int start = aTentacle.myTarget->myTileIndex;
        GrowingArray<Tile*> candidates;
        candidates.Init(CANDIDATE_ROOM, CANDIDATE_GROWTH);
        // A flood wider than the map's longer side finds no more tiles than one that wide.
        const int rings = std::min(myMaxSearchIndex, std::max(aTileMap.GetWidth(), aTileMap.GetHeight()) + 2);
        for (int range = 1; range < rings && found < 0; ++range)
        {
            candidates.RemoveAll();
            aTileMap.FloodFillTiles(start, range, candidates, TILE_NOT_WALKABLE);
            for (int i = 0; i < candidates.Count() && found < 0; ++i)
            {
                if (!IsTakenByAnother(aTentacle, candidates[i]->myIndex))
                {
                    found = candidates[i]->myIndex;
                }
            }
        }
    }
    if (found >= 0)
    {
        aTentacle.TakeTile(aTileMap, found);
        aTentacle.myAIState = SmallTentacles::AI_RISING;
        PostFastCameraWaypoint(myContext, aTentacle.GetPosition());
    }
    else if (aTentacle.myHasPlace)
    {
        // Nowhere to go: it rises where it sank, on the tile it gave back there.
        aTentacle.TakeTile(aTileMap, aTentacle.myTileIndex);
        aTentacle.myAIState = SmallTentacles::AI_RISING;
    }
    else
    {
        // A tentacle that has never been on the map has nowhere to rise: it stays under.
        aTentacle.myAIState = SmallTentacles::AI_RESTING;
        return;
    }
    aTentacle.StartAnimation(KIND_ABILITY_TWO);
}
