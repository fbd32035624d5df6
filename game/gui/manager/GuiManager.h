#pragma once
// The owner of every in-game widget (the HUD of a scene). One exists for the whole run: the
// GameContext creates it and WinMain deletes it at shutdown. For now it holds no widgets: the
// scene's calls below do nothing until the GUI module fills them in. Main thread.
#include "messaging/Subscriber.h"

class GameContext;
class SceneCharacterHandler;

class GuiManager : public Subscriber
{
public:
    explicit GuiManager(GameContext* aContext);
    ~GuiManager() override;

    bool ReceiveMessage(Message aMessage) override;

    void Init(SceneCharacterHandler* aCharacterHandler);
    void Update(const float& aDeltaTime);
    bool Render();
    void Clear();

private:
    GameContext* myContext;
};
