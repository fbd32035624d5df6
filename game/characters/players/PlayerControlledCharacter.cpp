#include "characters/players/PlayerControlledCharacter.h"

#include "characters/CharacterState.h"
#include "scene/map/TileType.h"

PlayerControlledCharacter::PlayerControlledCharacter(GameContext* aContext)
    : Character(aContext), myCharacterIndex(0), myMoonshineCounter(0), myIsEnemyUnderMouse(false),
      myIsActiveCharacter(false)
{
    myOccupantTileType = TILE_PLAYER_CHARACTER;
}

PlayerControlledCharacter::~PlayerControlledCharacter() {}

void PlayerControlledCharacter::EndDeathWhenShown()
{
    if (myState == STATE_DEAD && (CurrentAnimation() == nullptr || IsOnLastFrame()))
    {
        myState = STATE_IDLE;
    }
}
