#include "characters/players/SceneCharacterHandler.h"

#include "Assert.h"
#include "app/GameContext.h"
#include "characters/CharacterState.h"
#include "characters/players/PlayerControlledCharacter.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "scene/highlights/HighlightData.h"
#include "scene/map/TileMap.h"
#include "scene/state/SceneHandler.h"

namespace
{
const int FOG_PRIORITY = 7;
const int SQUAD_SIZE = 3;
} // namespace

SceneCharacterHandler::SceneCharacterHandler(GameContext* aContext, TileMap* aTileMap,
                                             SceneHandler* aSceneHandler, BossCharacter** aBoss)
    : myEnemies(&aSceneHandler->myEnemies), myPlayerCharacters(&aSceneHandler->myPlayerCharacters),
      myDestroyableObjects(&aSceneHandler->myDestroyableObjects), myPickups(&aSceneHandler->myPickups),
      mySmallTentacles(&aSceneHandler->mySmallTentacles),
      myBufferTentacles(&aSceneHandler->myBufferTentacles), myBoss(aBoss), mySelectedCharacter(nullptr),
      mySelectedIndex(0), myContext(aContext), myTileMap(aTileMap), mySceneHandler(aSceneHandler),
      myMayGiveOrders(true), myCharacterSwitchFunctor(nullptr)
{
    myContext->myPostMaster->myPostLists[UPDATE_FOG_OF_WAR].Subscribe(this, FOG_PRIORITY);
    myContext->myPostMaster->myPostLists[CLEAR_FOG_OF_WAR].Subscribe(this, 8);
}

SceneCharacterHandler::~SceneCharacterHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[UPDATE_FOG_OF_WAR].Unsubscribe(this);
        myContext->myPostMaster->myPostLists[CLEAR_FOG_OF_WAR].Unsubscribe(this);
    }
}

bool SceneCharacterHandler::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == UPDATE_FOG_OF_WAR)
    {
        UpdateFog();
    }
    else if (aMessage.myType == CLEAR_FOG_OF_WAR)
    {
        myTileMap->ClearFogAllTiles();
    }
    return true;
}

void SceneCharacterHandler::UpdateFog()
{
    myTileMap->FogAllTiles();
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        if (character->myIsActive)
        {
            myTileMap->UpdateFogAround(*character);
        }
        else if (character->myTileIndex >= 0 &&
                 character->myTileIndex < myTileMap->GetWidth() * myTileMap->GetHeight())
        {
            myTileMap->GetTile(character->myTileIndex)->myIsFogged = false;
        }
    }
}

bool SceneCharacterHandler::Update(const Vector2<float>& aMousePosition)
{
    if (mySelectedCharacter != nullptr)
    {
        mySelectedCharacter->myIsActiveCharacter = true;
        mySelectedCharacter->Update(myContext->myDeltaTime, *mySceneHandler, *myTileMap, aMousePosition);
    }
    int deadCount = 0;
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        if (character != mySelectedCharacter)
        {
            character->UpdateAnimation(myContext->myDeltaTime);
            character->myIsActiveCharacter = false;
        }
        if (character->myState == STATE_DEAD)
        {
            character->EndDeathWhenShown();
        }
        if (!character->myIsActive && character->myState != STATE_DEAD)
        {
            ++deadCount;
        }
    }
    if (deadCount >= SQUAD_SIZE)
    {
        Message dead(ALL_PLAYERS_DEAD);
        dead.Set("dead", true);
        myContext->myPostMaster->Post(dead);
    }
    return true;
}

void SceneCharacterHandler::SetSelected(int aIndex)
{
    ASSERT(aIndex < 3 && aIndex > -1 && "aIndex < 3 && aIndex > -1");
    mySelectedCharacter = (*myPlayerCharacters)[aIndex];
    mySelectedIndex = aIndex;
}

bool SceneCharacterHandler::RequestSelectedState(const int& aState)
{
    if (mySelectedCharacter == nullptr || !mySelectedCharacter->RequestState(aState, myTileMap))
    {
        return false;
    }
    Message highlight(HIGHLIGHT_DATA);
    highlight.Set("Highlight-Data", HighlightData(0xFF01FF01, 1, false, HighlightData::MODE_TILES));
    myContext->myPostMaster->Post(highlight);
    return true;
}

void SceneCharacterHandler::SetActionPoints(const float& aPoints)
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        (*myPlayerCharacters)[i]->myActionPoints = aPoints;
    }
}

bool SceneCharacterHandler::IsAnyCharacterDying() const
{
    for (int i = 0; i < myPlayerCharacters->Count(); ++i)
    {
        if ((*myPlayerCharacters)[i]->myState == STATE_DEAD)
        {
            return true;
        }
    }
    return false;
}
