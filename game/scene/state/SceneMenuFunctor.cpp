/*
 * Passes a button's call on to the scene it was given, which it never deletes.
 */
#include "state/SceneMenuFunctor.h"

#include "state/Scene.h"

SceneMenuFunctor::SceneMenuFunctor(Scene* aScene) : myScene(aScene) {}

SceneMenuFunctor::~SceneMenuFunctor() {}

bool SceneMenuFunctor::Execute(int /*aValue*/)
{
    myScene->OpenPauseMenu();
    return true;
}
