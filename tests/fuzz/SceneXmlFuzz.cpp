// A scene's tile map file (scene.xml) through the tile map's loader, then a few picks and a path
// over what was loaded.
#include "FuzzContext.h"
#include "FuzzSupport.h"

#include "map/TileMap.h"

namespace
{
const char* const PATH = "Data\\Scenes\\fuzz\\scene.xml";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    fuzzsupport::FuzzContext context;
    fuzzsupport::RunLoader(
        [&]
        {
            TileMap map(context.myContext.get());
            map.Load(PATH);
            for (const Vector2<float>& point :
                 {Vector2<float>(0.0f, 0.0f), Vector2<float>(100.0f, 50.0f), Vector2<float>(-40.0f, 700.0f),
                  Vector2<float>(5000.0f, 3000.0f)})
            {
                int index = -1;
                map.PositionToTileIndex(point, index);
            }
        });
    return 0;
}
