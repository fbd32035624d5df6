#pragma once
// Stand-in for the scene's animated effects (fires, smoke, explosions, muzzle flashes): the scene
// handler updates and draws it once a frame. The effects module replaces it with the handler that
// loads animatedeffects.xml and plays "animation-handler" events. A member of the scene handler;
// main thread.
class GameContext;
class TileMap;

class AnimationHandler
{
public:
    AnimationHandler(GameContext* aContext, TileMap* aTileMap);
    virtual ~AnimationHandler();

    AnimationHandler(const AnimationHandler&) = delete;
    AnimationHandler& operator=(const AnimationHandler&) = delete;

    void Update(const float& aDeltaTime);
    void Render();

    GameContext* myContext;
    TileMap* myTileMap;
};
