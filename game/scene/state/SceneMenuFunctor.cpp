#include "scene/state/SceneMenuFunctor.h"

#include "scene/state/Scene.h"

SceneMenuFunctor::SceneMenuFunctor(Scene* aScene) : myScene(aScene) {}

SceneMenuFunctor::~SceneMenuFunctor() {}

bool SceneMenuFunctor::Execute(int /*aValue*/)
{
    myScene->OpenPauseMenu();
    return true;
}
