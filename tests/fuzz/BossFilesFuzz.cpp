// The boss file, the three flag files that the earlier scenes' save-to-file events rewrite and
// the boss loader reads back, and the small tentacles' settings, picked by the input's first
// byte; the boss scene is then loaded on its loading thread (the loader places the boss) and
// played for a few frames, with two ends of turn for the tentacles and the boss to act.
#include "FuzzWorld.h"

namespace
{
const fuzzsupport::FuzzTargets TARGETS = {{
                                              "Data/boss.xml",
                                              "Data/Scenes/scene_boss/sprites.xml",
                                              "Data/Scenes/scene_boss/extraobjects.xml",
                                              "Data/Scenes/scene_boss/specifics.xml",
                                              "Data/Scenes/scene_boss/SmallTentacleHandler.xml",
                                          },
                                          {}};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* aArgc, char*** aArgv)
{
    fuzzsupport::SetupWorld(aArgc, aArgv, TARGETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    return fuzzsupport::LoadAndPlayScene(TARGETS, aData, aSize, "Data\\scenes\\scene_boss\\");
}
