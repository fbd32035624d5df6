#pragma once
// What the End-Turn button calls: it ends the players' turn of its scene. Created by Scene::Setup
// and owned by the scene; the button only points at it. Main thread.
#include "core/Functor.h"

class Scene;

class EndTurnFunctorn : public Functor
{
public:
    explicit EndTurnFunctorn(Scene* aScene);
    ~EndTurnFunctorn() override;

    // Ends the turn; the value is ignored. Always true.
    bool Execute(int aValue) override;

    Scene* myScene;
};
