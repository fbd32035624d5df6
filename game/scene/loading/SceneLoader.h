#pragma once
// The scene loading object that LoadScene is given: it builds a Scene from a scene folder on a loading
// thread. For now it holds only the context; its data and operations come with the module that builds it.
// Held by value in the FactoryWrapper.

class GameContext;

class SceneLoader
{
public:
    explicit SceneLoader(GameContext* aContext);
    virtual ~SceneLoader();

private:
    GameContext* myContext;
};
