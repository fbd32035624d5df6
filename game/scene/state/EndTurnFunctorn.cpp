/*
 * Passes each Execute on to the scene, which must outlive this functor.
 */
#include "state/EndTurnFunctorn.h"

#include "state/Scene.h"

EndTurnFunctorn::EndTurnFunctorn(Scene* aScene) : myScene(aScene) {}

EndTurnFunctorn::~EndTurnFunctorn() {}

bool EndTurnFunctorn::Execute(int /*aValue*/)
{
    myScene->EndTurn();
    return true;
}
