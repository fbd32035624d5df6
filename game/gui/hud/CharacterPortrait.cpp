/*
 * Turns clicks and messages into three flags, selected, locked and dead, and picks the pictures to
 * draw from them. Mouse clicks and SELECT_PLAYER_CHARACTER both end in Select, which runs the
 * callback and posts ACTIVE_CHARACTER_CHANGED. Select does not touch myIsSelected: the frame
 * changes through TOGGLE_PORTRAIT_SELECTION or a lock. The constructor and Init each make part of
 * the subscriptions, and Init also loads the animation, so the character id and animation path
 * belong in place first.
 */
#include "hud/CharacterPortrait.h"

#include "FatalError.h"
#include "Warning.h"
#include "animation/Animation.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "hgeSprite.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/PlayerControlledCharacter.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"

namespace
{
const int MESSAGE_PRIORITY = 8;
const int CALLBACK_SLOT = 4;
const DWORD WHITE = 0xFFFFFFFF;
} // namespace

CharacterPortrait::CharacterPortrait(GameContext* aContext)
    : Button(aContext), myCharacterId(-1), myIsSelected(false), myFrameOnSprite(nullptr),
      myFrameSprite(nullptr), myAnimation(nullptr), myDeadSprite(nullptr), myIsDead(false), myIsLocked(false)
{
    SpriteManager* sprites = myContext->mySpriteManager;
    sprites->TryGetSprite(FRAME_ON_PATH, myFrameOnSprite, true);
    sprites->TryGetSprite(FRAME_PATH, myFrameSprite, true);
    PostMaster* postMaster = myContext->myPostMaster;
    postMaster->myPostLists[LOCK_PORTRAIT].Subscribe(this, MESSAGE_PRIORITY);
    postMaster->myPostLists[UNLOCK_PORTRAIT].Subscribe(this, MESSAGE_PRIORITY);
    postMaster->myPostLists[SELECT_PLAYER_CHARACTER].Subscribe(this, MESSAGE_PRIORITY);
}

CharacterPortrait::~CharacterPortrait()
{
    delete myAnimation;
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        // Covers the subscriptions of both the constructor and Init. A type added to either must
        // be added here too, or its list would keep a pointer to a deleted portrait.
        for (int type : {TOGGLE_PORTRAIT_SELECTION, LOCK_PORTRAIT, UNLOCK_PORTRAIT, PLAYER_CHARACTER_DIED,
                         SELECT_PLAYER_CHARACTER})
        {
            postMaster->myPostLists[type].Unsubscribe(this);
        }
    }
}

bool CharacterPortrait::ReceiveMessage(Message aMessage)
{
    // Runs ahead of the turn and lock tests below, so the hover keeps getting messages in either
    // state.
    TrackHover(aMessage);

    // The turn and lock tests below guard the mouse; a selection asked for by message does not
    // pass through them.
    if (aMessage.myType == SELECT_PLAYER_CHARACTER)
    {
        int index = -1;
        if (aMessage.TryGet("PlayerIndex", index) && index == myCharacterId)
        {
            Select();
        }
    }

    if (myIsPlayersTurn && !myIsLocked)
    {
        if (aMessage.myType == MOUSE_CLICK && HandleClick(aMessage, Vector2<float>(0.0f, 0.0f)))
        {
            // A fallen member's portrait still takes the click and returns false, but selects
            // nobody.
            if (!myIsDead)
            {
                Select();
            }
            return false;
        }
        if (aMessage.myType == MOUSE_POSITION && IsInside(aMessage))
        {
            SendTooltip(this);
        }
    }

    if (aMessage.myType == TOGGLE_PORTRAIT_SELECTION)
    {
        int index = -1;
        if (aMessage.TryGet("CharacterIndex", index))
        {
            // The named portrait flips and the others clear, so at most one is framed when each
            // has its own id. With 0 framed, index 1 frames 1 and clears 0; index 1 again clears 1
            // and leaves none framed.
            myIsSelected = index == myCharacterId ? !myIsSelected : false;
        }
    }

    // Death is final here: nothing sets myIsDead back to false, and lock messages are ignored from
    // then on.
    if (!myIsDead)
    {
        int index = -1;
        switch (aMessage.myType)
        {
        case LOCK_PORTRAIT:
            aMessage.TryGet("Index", index);
            if (index == myCharacterId)
            {
                myIsLocked = true;
                // Unlocking does not bring the selection frame back; that takes a new toggle
                // message.
                myIsSelected = false;
            }
            break;
        case UNLOCK_PORTRAIT:
            aMessage.TryGet("Index", index);
            if (index == myCharacterId)
            {
                myIsLocked = false;
            }
            break;
        case PLAYER_CHARACTER_DIED:
        {
            PlayerControlledCharacter* player = nullptr;
            if (aMessage.TryGet("Player", player) && player != nullptr &&
                player->myCharacterIndex == myCharacterId)
            {
                myIsDead = true;
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

bool CharacterPortrait::Render()
{
    Button::Render();
    RenderList* list = myContext->myRenderList;
    if (!myIsDead)
    {
        const DWORD colour = myIsLocked ? LOCKED_COLOUR : WHITE;
        // Without an animation only the frame is shown: the socket stays empty rather than
        // showing somebody else's picture.
        if (myAnimation != nullptr)
        {
            list->Add(
                RenderObject(myPosition, myAnimation->GetCurrentFrame(), -myZValue, 0.0f, colour, myScale));
        }
        hgeSprite* frame = myIsSelected ? myFrameOnSprite : myFrameSprite;
        // With myZValue 5 the face is drawn at depth -5, the plain frame at -15 and the selected
        // frame at -25.
        const int depth = myIsSelected ? -20 - myZValue : -10 - myZValue;
        if (frame != nullptr)
        {
            list->Add(RenderObject(myPosition, frame, depth, 0.0f, colour, myScale));
        }
        return true;
    }
    // For a fallen character neither the lock colour nor the selection matters: the picture is
    // drawn in white with the plain frame.
    if (myDeadSprite != nullptr)
    {
        list->Add(RenderObject(myPosition, myDeadSprite, -10 - myZValue, 0.0f, WHITE, 1.0f));
    }
    if (myFrameSprite != nullptr)
    {
        list->Add(RenderObject(myPosition, myFrameSprite, -20 - myZValue, 0.0f, WHITE, 1.0f));
    }
    return true;
}

bool CharacterPortrait::Init()
{
    Button::Init();
    PostMaster* postMaster = myContext->myPostMaster;
    postMaster->myPostLists[TOGGLE_PORTRAIT_SELECTION].Subscribe(this, MESSAGE_PRIORITY);
    postMaster->myPostLists[PLAYER_CHARACTER_DIED].Subscribe(this, MESSAGE_PRIORITY);
    // The null test keeps an animation that is already there, which a second load would overwrite
    // and leak.
    if (myAnimation == nullptr && !myAnimationPath.empty())
    {
        myAnimation = LoadAnimation(myAnimationPath, ANIMATION_FPS, myContext);
        // Must come before the hot spot code, which needs a first frame to measure.
        if (myAnimation->myFrames.Count() == 0)
        {
            // The portrait stays a button that selects its character; it is drawn without a face.
            platform::Warning("portrait", "Portrait [" + myUniqueId + "]: animation [" + myAnimationPath +
                                              "] has no frames (" + myAnimationPath +
                                              "01.dds): the portrait is drawn without it");
            delete myAnimation;
            // Render and Update test this pointer, and the destructor deletes it, so it must not
            // keep the freed address.
            myAnimation = nullptr;
            return true;
        }
        hgeSprite* first = myAnimation->GetCurrentFrame();
        const float hotX = first->GetWidth() * 0.5f;
        const float hotY = first->GetHeight() * 0.5f;
        // One hot spot for all frames, taken from the first, keeps the picture from shifting as it
        // plays. A first frame of 64 by 80 gives (32, 40), which centres it on myPosition; a frame
        // of another size would sit off centre.
        for (int i = 0; i < myAnimation->myFrames.Count(); ++i)
        {
            myAnimation->myFrames[i]->SetHotSpot(hotX, hotY);
        }
    }
    return true;
}

void CharacterPortrait::Update(const float& aDeltaTime)
{
    Button::Update(aDeltaTime);
    if (myAnimation != nullptr)
    {
        myAnimation->Update(aDeltaTime);
    }
}

void CharacterPortrait::Select()
{
    // The callback comes first, so whoever hears the announcement does so after the switch has
    // been made. With an empty slot the announcement still goes out.
    if (myFunctors[CALLBACK_SLOT] != nullptr)
    {
        myFunctors[CALLBACK_SLOT]->Execute(myCharacterId);
    }
    Message changed(ACTIVE_CHARACTER_CHANGED);
    changed.Set("new-active-character", myCharacterId);
    myContext->myPostMaster->Post(changed);
}
