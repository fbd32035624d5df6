/*
 * Hands the same context pointer to each factory; the wrapper keeps that pointer but never deletes
 * it.
 */
#include "FactoryWrapper.h"

FactoryWrapper::FactoryWrapper(GameContext* aContext)
    : myContext(aContext), myGuiFactory(aContext), mySceneLoader(aContext), myEnemyTypeFactory(aContext),
      myObjectTypeFactory(aContext), myBossFactory(aContext), myAbilityFactory(aContext),
      myCutsceneFactory(aContext)
{
}

FactoryWrapper::~FactoryWrapper() {}
