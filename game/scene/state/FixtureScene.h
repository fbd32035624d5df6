#pragma once
// A temporary way into a scene before the campaign can load one: a state that builds a Scene over
// a single scene.xml, with the three player characters on the map's middle tile and its two
// eastern neighbours and the camera on them, and forwards its frames to it as the campaign state
// will (nothing beneath is drawn). The main menu pushes one when MOONSHINE_FIXTURE_SCENE names a
// scene file, so a scene can be seen and scrolled in the real program; it goes once the campaign
// loads scenes. Owned by the state stack, it owns its scene. Main thread.
#include "core/State.h"

#include <string>

class GameContext;
class Scene;

class FixtureScene : public State
{
public:
    static constexpr const char* ENVIRONMENT_SWITCH = "MOONSHINE_FIXTURE_SCENE";

    FixtureScene(GameContext* aContext, const std::string& aSceneFile);
    ~FixtureScene() override;

    FixtureScene(const FixtureScene&) = delete;
    FixtureScene& operator=(const FixtureScene&) = delete;

    bool ReceiveMessage(Message aMessage) override;
    bool Update(const float& aDeltaTime) override;
    bool Render() override;

    Scene* myScene;
};
