#pragma once
// The map's tooltips: every time the mouse position is posted it looks for an enemy, a small or
// large tentacle, the boss or a destroyable object under the mouse and posts a NEW_TOOLTIP with
// what it is and the hit points it has left, for the HUD's tooltip box (none while the mouse is
// on the drawn interface, GuiManager::IsOverInterface); and when the selected
// player character aims, it tints the enemy under the aim point. The box size comes from
// "Data\Gui\Tooltip\DefaultTooltipSettings.xml".
//
// A member of the scene handler, built with it (on the scene-loading thread, while the post office
// is locked) and deleted with it; it points at the scene handler's lists and owns none of them.
// Messages on the main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"

#include <string>

class BossCharacter;
class BufferTentacleCharacter;
class Character;
class DestroyableObject;
class GameContext;
class SceneHandler;
class SmallTentacles;

class TooltipHandler : public Subscriber
{
public:
    static constexpr const char* SETTINGS_PATH = "Data\\Gui\\Tooltip\\DefaultTooltipSettings.xml";
    static constexpr unsigned AIM_TINT = 0xFFFF0101;

    TooltipHandler(GameContext* aContext, GrowingArray<Character*>* aEnemies, BossCharacter** aBoss,
                   GrowingArray<SmallTentacles*>* aSmallTentacles,
                   GrowingArray<BufferTentacleCharacter*>* aBufferTentacles);
    ~TooltipHandler() override;

    TooltipHandler(const TooltipHandler&) = delete;
    TooltipHandler& operator=(const TooltipHandler&) = delete;

    // MOUSE_POSITION and CHARACTER_AIMING; always true.
    bool ReceiveMessage(Message aMessage) override;
    void LoadSettings(const std::string& aPath);

    void ShowEnemyTooltip(Character* aEnemy);
    void ShowSmallTentacleTooltip(SmallTentacles* aTentacle);
    void ShowBufferTentacleTooltip(BufferTentacleCharacter* aTentacle);
    void ShowBossTooltip(BossCharacter* aBoss);
    void ShowObjectTooltip(DestroyableObject* aObject);
    void MarkAimedCharacter(Character* aCharacter);

    // Hit points as the tooltips write them: a stream's float, up to six significant digits.
    static std::string FormatPoints(float aPoints);
    // The texts of the map's tooltips, by what is under the mouse and its hit points.
    static std::string EnemyText(const std::string& aName, float aHealth);
    static std::string SmallTentacleText(float aHealth);
    static std::string BufferTentacleText(float aHealth);
    static std::string BossText(float aHealth);
    static std::string ObjectText(const std::string& aTooltipText, float aHealth, float aMaxHealth);

    GrowingArray<Character*>* myEnemies;
    GrowingArray<SmallTentacles*>* mySmallTentacles;
    GrowingArray<BufferTentacleCharacter*>* myBufferTentacles;
    BossCharacter** myBoss;
    GameContext* myContext;
    SceneHandler* mySceneHandler;
    std::string myDefaultText;
    float myWidth;
    float myHeight;

private:
    void PostTooltip(const std::string& aText);
    void OnMouse(const Message& aMessage);
    void OnAiming(const Message& aMessage);
};
