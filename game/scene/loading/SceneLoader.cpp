/*
 * Keeps the context pointer it is given; destruction leaves the context alone.
 */
#include "loading/SceneLoader.h"

SceneLoader::SceneLoader(GameContext* aContext) : myContext(aContext) {}

SceneLoader::~SceneLoader() {}
