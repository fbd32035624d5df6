/*
 * Carries one use of an ability from the click to the blow, for the kinds to build on. Execute
 * starts the user's animation and sets myIsExecuted. IsDue then compares the animation frame with
 * myExecuteFrame, and a kind that finds the use due sends the outbox, plays the sound and hits its
 * targets through the helpers here. Nothing in this base clears myIsExecuted again, so the kind
 * has to do that once its effect has landed. The aiming helpers turn mouse pixels into a tile or a
 * door through the context's camera.
 */
#include "abilities/Ability.h"

#include "Character.h"
#include "CharacterState.h"
#include "animation/AnimationContainer.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "map/TileMap.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DoorObject.h"
#include "objects/GameObject.h"
#include "players/PlayerControlledCharacter.h"
#include "sound/SoundManager.h"
#include "state/SceneHandler.h"

namespace
{
const int OUTBOX_SIZE = 10;
const int OUTBOX_GROWTH = 10;
} // namespace

Ability::Ability(GameContext* aContext)
    : myProperties(), myIsSelected(false), myIgnoresLineOfSight(false), myAPCost(0.0f),
      myDistanceRequirement(0.0f), myType(TYPE_HEALTH), myGuaranteedHitLimit(0.0f),
      myAccuracyDecreaseRate(0.0f), myRequiredType(0), myContext(aContext), myHighlightData(),
      myAnimationIndex(0), myExecuteFrame(DEFAULT_EXECUTE_FRAME), myIsExecuted(false), mySoundPath(),
      myUsesMoonshine(false), myIsSingleUse(false), myOutbox(), myUsesAimPose(0), myCursorIndex(0),
      myIsRanged(1), myOutOfReach(-1)
{
    myOutbox.Init(OUTBOX_SIZE, OUTBOX_GROWTH);
    for (int direction = 0; direction < NR_OF_DIRECTIONS; ++direction)
    {
        // Placeholders until AbilityFactory::LoadMuzzleSettings fills all eight slots. The trap's
        // loader does not call it.
        myMuzzleZValues[direction] = -1;
        myMuzzleOffsets[direction] = Vector2<float>(-1.0f, -1.0f);
    }
}

Ability::~Ability()
{
    ClearOutbox();
    myProperties.Clear();
}

// Returns true without looking at the frame, so the result does not tell a kind whether its effect
// is due. A kind ignores it and asks IsDue, as DoorAbility::ApplyEffect does.
bool Ability::ApplyEffect(int* /*aFrame*/)
{
    PostCursor(myCursorIndex);
    return true;
}

bool Ability::IsDue(const int* aFrame) const
{
    // The comparison is strict: with the default execute frame 10, frame 10 is still too early and
    // frame 11 is due. It stays true for later frames as well, until the kind clears myIsExecuted.
    return myIsExecuted && aFrame != nullptr && *aFrame > myExecuteFrame;
}

bool Ability::Execute(Character* aUser, SceneHandler* aSceneHandler)
{
    aUser->SetAnimationKind(myAnimationIndex);
    aUser->RewindAnimation();
    aUser->RequestState(STATE_USING_ABILITY, aSceneHandler != nullptr ? aSceneHandler->myTileMap : nullptr);
    // Arms IsDue. Without it the frames of the animation would pass and no effect would land.
    myIsExecuted = true;
    return true;
}

// Changes the direction of the user's animations and leaves myFacing as it is. A user without
// animations is left alone.
void Ability::AimUser(Character* aUser, SceneHandler* /*aSceneHandler*/, bool aAtPoint, Vector2<float> aPoint)
{
    Vector2<float> direction = aUser->myFacing;
    if (aAtPoint)
    {
        direction = aPoint - aUser->myPosition;
        direction.Normalize();
    }
    if (aUser->myAnimations != nullptr)
    {
        GetDirectionFromVector(direction, aUser->myAnimations->myCurrentDirection);
    }
}

void Ability::SetSelected(bool aIsSelected)
{
    myIsSelected = aIsSelected;
}

bool Ability::PostHighlightData(Character* /*aUser*/, TileMap* /*aTileMap*/)
{
    Message highlight(HIGHLIGHT_DATA);
    highlight.Set("Highlight-Data", myHighlightData);
    myContext->myPostMaster->Post(highlight);
    return true;
}

// aDirection indexes the three muzzle arrays unchecked, so it must lie in 0 to 7. The event waits
// in the outbox until FlushOutbox, which keeps the flare in step with the blow instead of the
// click.
void Ability::AddMuzzleFlareEvent(Message aMessage, const int& aDirection)
{
    aMessage.Set("animation-path", myMuzzleAnimationPaths[aDirection]);
    aMessage.Set("z-value", myMuzzleZValues[aDirection]);
    aMessage.Set("replay-flag", false);
    aMessage.Set("sprite-offset", myMuzzleOffsets[aDirection]);
    myOutbox.Add(aMessage);
}

void Ability::FlushOutbox()
{
    for (int i = 0; i < myOutbox.Count(); ++i)
    {
        myContext->myPostMaster->Post(myOutbox[i]);
        // The queued copy keeps the values alive until the delivery; the outbox lets go of them.
        myOutbox[i].myData.Clear();
    }
    myOutbox.RemoveAll();
}

void Ability::ClearOutbox()
{
    for (int i = 0; i < myOutbox.Count(); ++i)
    {
        myOutbox[i].myData.Clear();
    }
    myOutbox.RemoveAll();
}

void Ability::SpendMoonshine(Character* aUser)
{
    if (PlayerControlledCharacter* player = dynamic_cast<PlayerControlledCharacter*>(aUser))
    {
        // Set even when no charge is left, and to be done before PlaySound, which reads
        // mySoundPath.
        mySoundPath = player->mySpecial02Sound;
        // Keeps the counter from going below zero.
        if (player->myMoonshineCounter > 0)
        {
            --player->myMoonshineCounter;
        }
    }
}

void Ability::PlaySound()
{
    if (mySoundPath.empty())
    {
        return;
    }
    if (myContext->mySoundManager != nullptr)
    {
        myContext->mySoundManager->LoadSound(mySoundPath, false);
    }
    Message sound(PLAY_SOUND);
    sound.Set("Path", mySoundPath);
    myContext->myPostMaster->Post(sound);
}

void Ability::PostCursor(int aIndex)
{
    Message cursor(CURSOR_STATE_CHANGE);
    cursor.Set("state-change", aIndex);
    myContext->myPostMaster->Post(cursor);
}

int Ability::TileUnderMouse(SceneHandler* aSceneHandler, const Vector2<float>* aMousePosition) const
{
    int tile = -1;
    // The tests run from left to right, so the map and the mouse position are known to be there
    // before the conversion from screen to world to tile uses them.
    if (aSceneHandler == nullptr || aSceneHandler->myTileMap == nullptr || aMousePosition == nullptr ||
        !aSceneHandler->myTileMap->PositionToTileIndex(myContext->myCamera->ScreenToWorld(*aMousePosition),
                                                       tile))
    {
        return -1;
    }
    return tile;
}

void Ability::SetShownHitChance(SceneHandler* aSceneHandler, int aUserTileIndex, float aChance)
{
    if (aSceneHandler == nullptr)
    {
        return;
    }
    GrowingArray<PlayerControlledCharacter*>& characters = aSceneHandler->myPlayerCharacters;
    for (int i = 0; i < characters.Count(); ++i)
    {
        // The user is found by its tile, and the search ends at the first active character there.
        // If none matches, no hit chance changes.
        if (characters[i]->myIsActive && characters[i]->myTileIndex == aUserTileIndex)
        {
            characters[i]->myHitChance = aChance;
            return;
        }
    }
}

DoorObject* Ability::DoorUnderMouse(SceneHandler* aSceneHandler, const Vector2<float>* aMousePosition,
                                    Vector2<float>& aWorldPoint) const
{
    if (aSceneHandler == nullptr || aMousePosition == nullptr)
    {
        return nullptr;
    }
    // Written before the search, so the caller has the world point even when no door is hit. With
    // a null scene or mouse position it stays untouched.
    aWorldPoint = myContext->myCamera->ScreenToWorld(*aMousePosition);
    GrowingArray<DoorObject*>& doors = aSceneHandler->myDoors;
    for (int i = 0; i < doors.Count(); ++i)
    {
        if (doors[i]->IsInside(aWorldPoint))
        {
            return doors[i];
        }
    }
    return nullptr;
}

void Ability::ReadTargets(const OpaqueContainer& aContainer, const std::string& aPrefix,
                          GrowingArray<GameObject*>& aTargets)
{
    aTargets.RemoveAll();
    GameObject* target = nullptr;
    // Keys ending in 0, 1 and 3 give two targets: the missing 2 ends the loop and 3 is never asked
    // for.
    for (int n = 0; aContainer.TryGet(aPrefix + std::to_string(n), target); ++n)
    {
        aTargets.Add(target);
    }
}

void Ability::HitTargets(GrowingArray<GameObject*>& aTargets, float aDamage)
{
    for (int i = 0; i < aTargets.Count(); ++i)
    {
        // ChangeHealth takes a signed change, so a damage of 25 goes in as -25.
        aTargets[i]->ChangeHealth(-aDamage, true);
        aTargets[i]->SpendActionPoints(myAPCost);
    }
}
