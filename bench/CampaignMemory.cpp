// Resident memory over the campaign: the real engine (the GL back end on SDL's offscreen surface,
// or the X server of DISPLAY), its render thread and the game's objects load every scene of
// Data\Scenes\scenes.xml in playing order into one sprite cache, as a game does, each drawn for a
// few dozen frames (so that every texture is uploaded) and then deleted before the next. Two ways
// in one process, the project first (what the baseline frees is not all given back to the system, and
// would count against the project; what the project leaves counts against the baseline instead):
// - Baseline: textures as they were kept: block-compressed ones decoded for the device, and every
//   texture's decoded pixels kept on the CPU as well (each one locked for reading).
// - Project: the engine's own way: DXT textures compressed on the device, no CPU copy.
// Figures: the peak resident size of the process during the way (the kernel's high-water mark,
// reset before each), and how far above the resident size before it that peak lies. Aim: at most
// 450 MB at the peak of the whole campaign.
#include "RealProgram.h"

#include "FactoryWrapper.h"
#include "XmlAttributes.h"
#include "hgeSprite.h"
#include "loading/LoadScene.h"
#include "state/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int FRAMES_PER_SCENE = 30;
const char* const CAMPAIGN_ORDER[] = {"Data\\Scenes\\scene_farmstead\\", "Data\\Scenes\\scene_sawmill\\",
                                      "Data\\Scenes\\scene_depot\\", BOSS_SCENE_FOLDER};

// Under the scenes: draws nothing, so that the cache can be emptied between the two ways.
class BlankState : public State
{
public:
    bool ReceiveMessage(Message) override { return true; }
    bool Update(const float&) override { return true; }
    bool Render() override { return true; }
};

// The kernel's figure for this process, in MB.
double StatusMegabytes(const char* aField)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(aField, 0) == 0)
        {
            return std::strtod(line.c_str() + std::string(aField).size(), nullptr) / 1024.0;
        }
    }
    return 0.0;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Program : bench::RealProgram
{
    Program() : RealProgram([](GameContext* aContext) { aContext->myStateStack->Push(new BlankState()); }) {}

    void RunFrames(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
        {
            game->Update();
        }
        // Drawn, not only handed over.
        frameSync.WaitUntilTaken();
        frameSync.HandOver();
        frameSync.WaitUntilTaken();
        frameSync.HandOver();
    }

    // Returns the peak and the size before, in MB.
    void Campaign(bool aBaseline, double& aPeak, double& aBefore)
    {
        hge->System_SetState(HGE_TEXTURECOMPRESSION, !aBaseline);
        RunFrames(3);
        aBefore = StatusMegabytes("VmRSS:");
        ResetPeak();
        for (const char* folder : CAMPAIGN_ORDER)
        {
            postMaster.myIsLocked = true;
            Scene* scene = LoadScene(folder, context->myFactoryWrapper->mySceneLoader);
            postMaster.myIsLocked = false;
            stateStack.Push(scene);
            RunFrames(FRAMES_PER_SCENE);
            if (aBaseline)
            {
                for (const auto& entry : spriteManager->mySprites)
                {
                    hge->Texture_Lock(entry.second->GetTexture());
                }
            }
            std::printf("  %-38s resident %7.1f MB\n", folder, StatusMegabytes("VmRSS:"));
            stateStack.Pop();
            postMaster.ClearMessages();
            RunFrames(3);
            delete scene;
        }
        aPeak = StatusMegabytes("VmHWM:");
        // Everything cached goes, with the factories and the GUI that hold sprites of it, for the
        // next way to start from an empty cache as a game does.
        RunFrames(3);
        GameSetup::DeleteContextObjects(context);
        spriteManager->myReleaseAllowed = true;
        spriteManager->ReleaseAll();
        spriteManager->myReleaseAllowed = false;
        GameSetup::CreateContextObjects(context);
        RunFrames(3);
    }
};
} // namespace

int main()
{
    bench::EnterGameFolder();
    Program program;
    double peak[2] = {};
    double before[2] = {};
    const char* names[2] = {"Project", "Baseline"};
    for (int way : {0, 1})
    {
        std::printf("%s\n", names[way]);
        program.Campaign(way == 1, peak[way], before[way]);
    }
    std::printf("\n%-9s %18s %18s\n", "way", "peak resident", "above the start");
    for (int way : {0, 1})
    {
        std::printf("%-9s %15.1f MB %15.1f MB\n", names[way], peak[way], peak[way] - before[way]);
    }
    std::printf("ratio (project / baseline) of the peak: %.2f\n", peak[0] / peak[1]);
    program.End(0);
}
