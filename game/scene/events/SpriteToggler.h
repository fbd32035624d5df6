#pragma once
// A scripted event that shows a sprite on a tile and swaps, tints or removes it: the level's
// levers, lamps, opened hatches. It shows its inactive sprite from the start; its id with the
// action "toggle" swaps between the active and the inactive sprite (with no active sprite the
// swap shows and hides the inactive one), "delete" ends it, and an int "color" on any message with
// its id tints it (the hit boxes send their hover colour that way every frame).
//
// The events loader creates and fills it; the scene handler owns it, deletes it once it is no
// longer active and draws it every frame. The sprites belong to the sprite cache. Main thread once
// loaded.
#include "HGE.h"
#include "containers/Vector2.h"
#include "events/Event.h"

#include <string>

class hgeSprite;

class SpriteToggler : public Event
{
public:
    static const DWORD PLAIN_COLOUR = 0xFFFFFFFF;

    SpriteToggler(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId);
    ~SpriteToggler() override;

    bool ReceiveMessage(Message aMessage) override;
    // The current sprite at the tile, rounded to whole pixels, tinted by the last colour.
    void Render() override;

    Vector2<float> myPosition;     // world position of its tile
    Vector2<float> mySpriteOffset; // screen pixels added when drawing
    int myZ;
    hgeSprite* myCurrentSprite; // null draws nothing
    hgeSprite* myInactiveSprite;
    hgeSprite* myActiveSprite;
    DWORD myColour;
};
