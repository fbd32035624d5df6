#pragma once
// The scene loading object: LoadScene and the readers of a scene folder's files are handed it and
// reach everything else through its context (the factories of the FactoryWrapper, the camera, the
// sound manager, the post office, the GUI manager). Held by value in the FactoryWrapper for the
// whole run; used on the scene-loading threads, one load at a time.
class GameContext;

class SceneLoader
{
public:
    explicit SceneLoader(GameContext* aContext);
    virtual ~SceneLoader();

    GameContext* GetContext() const { return myContext; }

private:
    GameContext* myContext;
};
