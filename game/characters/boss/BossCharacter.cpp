/*
 * Runs the boss's reactions to damage, fog updates and scripted events. ReceiveMessage clears the
 * fog around the boss or turns the damage event into a ChangeHealth call; when health runs out,
 * ChangeHealth starts the death animation, and IsActive reports the end once that animation is on
 * its last frame. The generator methods go the other way and post events from the stored states.
 * Footprint and fog areas are both measured from the boss's own tile.
 */
#include "boss/BossCharacter.h"

#include "AnimationKind.h"
#include "core/GameContext.h"
#include "enemies/TentacleCues.h"
#include "events/Event.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "state/Scene.h"

#include <cmath>
#include <string>

namespace
{
const Vector2<float> AIM_OFFSET(64.0f, -96.0f);
// The block that area attacks hit ends at the boss's tile and reaches this far back.
const int FOOTPRINT_REACH = 4;
// The fog is cleared from this far back to one tile beyond the boss's tile.
const int FOG_REACH_BACK = 4;
const int FOG_REACH_FORWARD = 1;
} // namespace

BossCharacter::BossCharacter(GameContext* aContext, Scene* aScene)
    : Character(aContext), Subscriber(), myScene(aScene), myGeneratorStates(), myDeathState(0)
{
    for (int i = 0; i < NR_OF_GENERATORS; ++i)
    {
        myGeneratorStates[i] = false;
    }
    myContext->myPostMaster->myPostLists[UPDATE_FOG_OF_WAR].Subscribe(this, 8);
    myContext->myPostMaster->myPostLists[SCRIPTED_EVENT].Subscribe(this, 8);
    myDrawsOverlay = false;
    myFlipX = false;
}

BossCharacter::~BossCharacter()
{
    // Each subscription from the constructor has to be undone, or the list would keep a pointer to
    // a destroyed boss. The lists are left untouched while the post master is locked.
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[UPDATE_FOG_OF_WAR].Unsubscribe(this);
        myContext->myPostMaster->myPostLists[SCRIPTED_EVENT].Unsubscribe(this);
    }
}

bool BossCharacter::IsActive(const float& aDeltaTime)
{
    // The animation advances before the test, so reaching the last death frame ends the boss in
    // the same call. Other animations may reach their last frame without that effect, because
    // myDeathState is still 0.
    UpdateAnimation(aDeltaTime);
    return !(myDeathState == 1 && IsOnLastFrame());
}

// The amount is signed and added, so damage is negative: 50 health and -60 leave -10, which is
// death, as is exactly 0.
void BossCharacter::ChangeHealth(const float& aAmount, const bool& aShowText)
{
    if (aShowText)
    {
        PostDamageText(*this, aAmount);
    }
    myHealth += aAmount;
    if (myHealth > 0.0f)
    {
        PostSoundGroup(myContext, DAMAGE_SOUND_GROUP);
        return;
    }
    myIsActive = false;
    myDeathState = 1;
    // The animation has to change together with myDeathState; otherwise IsActive could take the
    // last frame of the previous animation for the end of the death.
    SetAnimationKind(KIND_DEATH);
    Message camera(CAMERA_WAYPOINT);
    camera.Set("desired-pos", GetPosition());
    camera.Set("wait-time", DEATH_CAMERA_WAIT);
    myContext->myPostMaster->Post(camera);
    PostSoundGroup(myContext, DEATH_SOUND_GROUP);
}

Vector2<float> BossCharacter::GetAimPoint()
{
    return myPosition + AIM_OFFSET;
}

// Covers a square of 5 by 5 tiles with the boss's tile at its highest column and row. For a boss
// at (10, 10), column 6 is inside while columns 5 and 11 are outside.
bool BossCharacter::IsInFootprint(const Vector2<int>& aColRow) const
{
    if (myScene == nullptr)
    {
        return false;
    }
    const Vector2<int> own = myScene->myTileMap.GetColRow(myTileIndex);
    return aColRow.x >= own.x - FOOTPRINT_REACH && aColRow.x <= own.x &&
           aColRow.y >= own.y - FOOTPRINT_REACH && aColRow.y <= own.y;
}

bool BossCharacter::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == UPDATE_FOG_OF_WAR)
    {
        UnfogArea();
    }
    else if (aMessage.myType == SCRIPTED_EVENT)
    {
        std::string id;
        if (aMessage.TryGet("event-id", id) && id == Event::DAMAGE_BOSS_ID)
        {
            // The share is the single-precision constant, multiplied in double precision and cut
            // to whole points there: a health the loader takes may lie far past what an int holds.
            const double damage =
                std::trunc(static_cast<double>(myMaxHealth) * static_cast<double>(DAMAGE_EVENT_SHARE));
            // The sign is turned because ChangeHealth adds its amount. A share of 37.9 has been
            // cut to 37 by now, so the boss loses 37.
            ChangeHealth(-static_cast<float>(damage), true);
        }
    }
    return true;
}

void BossCharacter::UnfogArea()
{
    if (myScene == nullptr)
    {
        return;
    }
    TileMap& map = myScene->myTileMap;
    const Vector2<int> own = map.GetColRow(myTileIndex);
    // Both ends are included, which makes 6 by 6 tiles: for a boss at (10, 10), rows and columns
    // 11 down to 6.
    for (int row = own.y + FOG_REACH_FORWARD; row >= own.y - FOG_REACH_BACK; --row)
    {
        for (int col = own.x + FOG_REACH_FORWARD; col >= own.x - FOG_REACH_BACK; --col)
        {
            // The loader keeps the boss far enough inside the grid; an edited map may not.
            if (row >= 0 && col >= 0 && row < map.GetHeight() && col < map.GetWidth())
            {
                // Columns need their own bounds check, since a column past the edge would give a
                // valid index in the next row: on a map 20 wide, row 2, column 20 is index 60, the
                // start of row 3.
                map.GetTile(row * map.GetWidth() + col)->myIsFogged = false;
            }
        }
    }
}

// Only reads the generator's state, so the state must be updated before the event is posted. The
// index must lie between 0 and NR_OF_GENERATORS - 1.
void BossCharacter::PostGeneratorEvent(int aIndex, const char* aOnId, const char* aOffId)
{
    Message event(SCRIPTED_EVENT);
    // Wrapped in std::string because that is the type ReceiveMessage asks for when it reads
    // "event-id".
    event.Set("event-id", std::string(myGeneratorStates[aIndex] ? aOnId : aOffId));
    event.Set("action", std::string(Event::TOGGLE_ACTION));
    myContext->myPostMaster->Post(event);
}

void BossCharacter::PostGeneratorOneEvent()
{
    // The stored states count from 0, so generator one is index 0.
    PostGeneratorEvent(0, "generator_one_on", "generator_one_off");
}

void BossCharacter::PostGeneratorTwoEvent()
{
    PostGeneratorEvent(1, "generator_two_on", "generator_two_off");
}

void BossCharacter::PostGeneratorThreeEvent()
{
    PostGeneratorEvent(2, "generator_three_on", "generator_three_off");
}
