#pragma once
// The holder of the data factories for the whole run: the GUI factory, the scene loader, the
// enemy and object type factories, the boss and the ability factories and the cutscene loader,
// each built with the context. The GameContext creates it; WinMain deletes it at shutdown. The factories are
// built in the order of the members below and destroyed in the reverse order. Used on the
// main thread and by the loading threads.
#include "abilities/AbilityFactory.h"
#include "boss/BossFactory.h"
#include "cutscenes/CutsceneFactory.h"
#include "enemies/EnemyTypeFactory.h"
#include "loading/SceneLoader.h"
#include "manager/GuiFactory.h"
#include "objects/ObjectTypeFactory.h"

class GameContext;

class FactoryWrapper
{
public:
    explicit FactoryWrapper(GameContext* aContext);
    virtual ~FactoryWrapper();

    FactoryWrapper(const FactoryWrapper&) = delete;
    FactoryWrapper& operator=(const FactoryWrapper&) = delete;

    GameContext* myContext;
    GuiFactory myGuiFactory;
    SceneLoader mySceneLoader;
    EnemyTypeFactory myEnemyTypeFactory;
    ObjectTypeFactory myObjectTypeFactory;
    BossFactory myBossFactory;
    AbilityFactory myAbilityFactory;
    CutsceneFactory myCutsceneFactory;
};
