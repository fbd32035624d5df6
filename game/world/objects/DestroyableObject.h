#pragma once
// A map object with hit points: a crate, a barrel, a still that the player or the enemies can
// smash. Its footprint is marked as occupied (type 9) over the tiles' own types. Damage shows as a
// scrolling number beside it; when its hit points run out it becomes inactive, shows its destroyed
// picture and, when objects.xml gave it an event, raises that scripted event. A plain destroyable
// object keeps blocking its tiles after its destruction and reports it to the enemies' objectives;
// the animated kind frees its tiles instead. Owned by the scene handler's destroyable list (also
// as the target of an objective). Built on the scene-loading thread, then main thread only.
#include "objects/Object.h"

#include <string>

class DestroyableObject : public Object
{
public:
    DestroyableObject(GameContext* aContext, const ObjectType& aType);
    ~DestroyableObject() override;

    void OccupyTiles(TileMap& aTileMap) override;
    // Gives the footprint back: each tile returns to what it was before the object came.
    void RemoveFromMap(TileMap& aTileMap);

    // The damage step shared by everyone who hits the object: the hit points change by aAmount
    // (negative for damage, not clamped) and the amount scrolls up beside the object. The hit that
    // brings them to 0 or below destroys the object: the destroyed event, inactive, the destroyed
    // picture. Later hits on the wreck change the hit points and show their text but destroy
    // nothing again, so the event goes out once.
    void ApplyDamage(const float& aAmount);
    void ShowDamageText(const float& aAmount);
    // The objects.xml event with its action, when the object has one.
    void SendDestroyedEvent();

    float myHealth;
    float myMaxHealth;
    std::string myEventId; // empty: destruction raises no event
    std::string myEventAction;
    std::string myTooltipText;
    bool myFreesTilesWhenDestroyed; // cleared once the tiles are freed
    bool myReportsDestruction;      // cleared once the destruction is reported
    hgeSprite* myDestroyedSprite;   // null when the type has none
};
