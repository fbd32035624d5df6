#pragma once
// What the in-game menu button calls: it opens the pause menu over its scene. It travels with the
// button's widget description, and the widget that is built from it owns it from then on. Main
// thread.
#include "core/Functor.h"

class Scene;

class SceneMenuFunctor : public Functor
{
public:
    explicit SceneMenuFunctor(Scene* aScene);
    ~SceneMenuFunctor() override;

    // Opens the pause menu; the value is ignored. Always true.
    bool Execute(int aValue) override;

    Scene* myScene;
};
