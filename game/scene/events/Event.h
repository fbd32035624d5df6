#pragma once
// The base of the scene's scripted events. A level is scripted by small event objects that the
// scene's events file declares; each answers to a text event id on the SCRIPTED_EVENT message type:
// whatever a level designer may react to (the scene built, a tile entered, a hit box used, a new
// round, every player character dead) is posted as a type-50 message naming an event id and,
// mostly, an action, and every event with that id reacts in its own way, often by posting further
// type-50 messages, so that a chain runs to its end within one delivery pass.
//
// Every kind subscribes itself in its constructor (type 50 at priority 8, the position trigger also
// type 27) and unsubscribes in its destructor unless the post office is locked; the base only
// offers the two helpers. Events are created on the scene-loading thread while the post office is
// locked and from then on touched by the main thread only. The scene handler keeps them, calls
// Update once a frame, deletes an event whose Update returns false and draws them with Render.
#include "messaging/Subscriber.h"

#include <string>

class GameContext;
class SceneHandler;

class Event : public Subscriber
{
public:
    // Ids and actions that the game itself raises or that several kinds share.
    static constexpr const char* START_EVENT_ID = "start_event";
    static constexpr const char* ALL_DIED_ID = "all_died";
    static constexpr const char* SMALL_TENTACLE_DIED_ID = "small_tentacle_died";
    static constexpr const char* ANIMATION_HANDLER_ID = "animation-handler";
    static constexpr const char* DAMAGE_BOSS_ID = "damage_boss";
    static constexpr const char* TOGGLE_ACTION = "toggle";
    static constexpr const char* DELETE_ACTION = "delete";
    static constexpr const char* FAIL_ACTION = "fail";
    static constexpr const char* SUCCEED_ACTION = "succeed";
    static constexpr const char* MOVEMENT_ACTION = "movement";

    Event(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~Event() override;

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Called with every type-50 message (and the position trigger's type 27); always true, so a
    // scripted event never keeps a message from the subscribers after it.
    bool ReceiveMessage(Message aMessage) override = 0;

    // Once a frame, by the scene handler; false has the event deleted in that update.
    virtual bool Update(const float& aDeltaTime);
    // Once a frame, by the scene handler's drawing.
    virtual void Render();

    const std::string& GetEventId() const { return myEventId; }
    bool IsActive() const { return myIsActive; }

    // A text key of a message, the empty text when it is missing; false when missing.
    static bool ReadText(const Message& aMessage, const std::string& aKey, std::string& aOut);

protected:
    // Whether the message's "event-id" is this event's own id, byte for byte.
    bool IsAddressedToMe(const Message& aMessage) const;
    // Posts a type-50 message {"event-id", "action"}.
    void PostScriptedEvent(const std::string& aEventId, const std::string& aAction) const;
    void SubscribeTo(int aMessageType);
    // Skipped while the post office is locked: a loading thread owns the lists then.
    void UnsubscribeFrom(int aMessageType);

    GameContext* myContext;
    SceneHandler* mySceneHandler;
    std::string myEventId;
    bool myIsActive;
};
