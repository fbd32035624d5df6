#pragma once
// One heart of a health bar: shown while its character's health is at least its place in the row
// (from 1). It follows its own character's CURRENT_HEALTH_POINTS at all times, active or not, so
// every bar stays visible and up to date whoever is selected.
//
// Made and owned by a HealthPanel. Main thread.
#include "widgets/Plate.h"

class HealthImage : public Plate
{
public:
    explicit HealthImage(GameContext* aContext);
    ~HealthImage() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    bool Init() override;

    int myIndex;
    bool myIsLit;
    int myCharacterId;
};
