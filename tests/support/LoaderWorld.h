#pragma once
// What a scene-file reader test needs: a scene over a small ASCII map (see scenetest::SceneWorld),
// the loader object, and a way to write one file of a scene folder below the working directory.
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "loading/SceneLoader.h"

#include <string>

namespace loadertest
{
class LoaderWorld : public scenetest::SceneWorld
{
public:
    // A scene over a 6 x 4 yard.
    Scene& Yard() { return Build({"......", "......", "......", "......"}); }

    SceneLoader& Loader() { return myContext->myFactoryWrapper->mySceneLoader; }

    // Writes "<Global>aBody</Global>" as scenes/reader/aName and returns its path.
    static std::string File(const std::string& aName, const std::string& aBody)
    {
        return tilemaptest::WriteText("scenes/reader/" + aName, "<Global>" + aBody + "</Global>");
    }
};
} // namespace loadertest
