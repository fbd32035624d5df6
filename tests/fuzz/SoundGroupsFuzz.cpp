// Data\Sounds\soundgroups.xml through the sound manager, which reads it when it is built, and a
// draw from every group it names.
#include "FuzzContext.h"
#include "FuzzSupport.h"

#include "RecordingSoundSystem.h"
#include "sound/SoundManager.h"

namespace
{
const char* const PATH = "Data\\Sounds\\soundgroups.xml";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    fuzzsupport::RunLoader(
        []
        {
            std::shared_ptr<RecordingSoundSystem> system = RecordingSoundSystem::Install();
            SoundManager manager;
            manager.Update();
        });
    return 0;
}
