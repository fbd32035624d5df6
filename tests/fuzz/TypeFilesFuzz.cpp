// The type files the factories read when the game starts (object types, enemy types, the
// abilities' index and each ability's file) and the squad's shared data (GlobalCharacterData),
// picked by the input's first byte; then the farmstead is loaded on its loading thread and played
// for a few frames, so the types are used as a scene uses them.
#include "FuzzWorld.h"

namespace
{
const fuzzsupport::FuzzTargets TARGETS = {{
                                              "Data/objecttypes.xml",
                                              "Data/enemytypes.xml",
                                              "Data/Abilities/Abilities.xml",
                                              "Data/Abilities/DoubleBarrel.xml",
                                              "Data/Abilities/FireBreath.xml",
                                              "Data/Abilities/FootDoor.xml",
                                              "Data/Abilities/Heal.xml",
                                              "Data/Abilities/Kick.xml",
                                              "Data/Abilities/LockPick.xml",
                                              "Data/Abilities/Trap.xml",
                                              "Data/Scenes/GlobalCharacterData.xml",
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
    return fuzzsupport::LoadAndPlayScene(TARGETS, aData, aSize, "Data\\Scenes\\scene_farmstead\\");
}
