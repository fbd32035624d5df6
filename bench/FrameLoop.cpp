// The frame loop at rest: the real program's objects (the window and GL engine of Config.xml, the
// render list and its thread, the input poll thread, the sound manager, the Game) run the idle
// main menu and the idle farmstead for a few seconds at a time, and the CPU they burn is measured
// beside the frames the screen shows:
// - Project: the game's own loop (RunMessagePump over Game::Update, which sleeps until the render
//   thread has taken the last frame), presented at the display's refresh rate (vsync, or the
//   engine's limiter where the driver has none), each frame drawn only where it differs from the
//   last one.
// - Baseline: the loop as it was, spinning: the pump yields and goes round again, a frame is run
//   only once it sees the render thread's hand-over byte set (a frame that had to wait returned
//   at once), presentation is not paced at all, and every frame is drawn whole.
// Figures: the main thread's CPU in % of one core, the whole process's CPU in % of one core, and
// the frames shown per second; each the median of the repetitions, the two ways taking turns so
// that both see the same spells of load on a shared machine. With DISPLAY set it draws into that
// X server's window (run it under xvfb-run), otherwise on SDL's offscreen surface.
#include "RealProgram.h"
#include "SideBySide.h"

#include "FactoryWrapper.h"
#include "MenuState.h"
#include "core/MessagePump.h"
#include "loading/LoadScene.h"
#include "state/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double WARM_UP_SECONDS = 0.5;
constexpr double MEASURED_SECONDS = 3.0;
constexpr int REPETITIONS = 5;
const char* const FARMSTEAD = "Data\\Scenes\\scene_farmstead\\";

double CpuSeconds(clockid_t aClock)
{
    timespec now{};
    clock_gettime(aClock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

bench::RealProgram* ourProgram = nullptr;
// The farmstead, loaded once and kept (its textures cached, as in a game).
Scene* ourScene = nullptr;

struct Figures
{
    double myMainThreadPercent;
    double myProcessPercent;
    double myFramesPerSecond;
};

std::map<std::string, std::vector<Figures>> ourFigures;

// Runs the loop for aSeconds; aSpin picks the old spinning way.
void RunFor(double aSeconds, bool aSpin)
{
    bench::RealProgram& program = *ourProgram;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(aSeconds));
    const HWND window = program.hge->System_GetState(HGE_HWND);
    if (!aSpin)
    {
        RunMessagePump(program.eventPump, window,
                       [&] { return program.game->Update() && Clock::now() < end; });
        return;
    }
    while (Clock::now() < end)
    {
        bool isQuit = false;
        if (program.eventPump.PeekEvent(isQuit))
        {
            continue;
        }
        program.eventPump.HideCursorOverActiveWindow(window);
        if (program.frameSync.myFrameTaken.load(std::memory_order_acquire) == 1)
        {
            program.game->Update();
        }
        std::this_thread::yield();
    }
}

void Measure(benchmark::State& aState, const char* aName, bool aSpin, bool aScene)
{
    bench::RealProgram& program = *ourProgram;
    if (aScene && ourScene == nullptr)
    {
        program.postMaster.myIsLocked = true;
        ourScene = LoadScene(FARMSTEAD, program.context->myFactoryWrapper->mySceneLoader);
        program.postMaster.myIsLocked = false;
        program.stateStack.Push(ourScene);
    }
    if (!aScene && ourScene != nullptr && program.stateStack.Top() == ourScene)
    {
        // The scene stays loaded (its textures cached, as in a game); only the menu is on top.
        program.stateStack.Pop();
    }
    if (aScene && program.stateStack.Top() != ourScene)
    {
        program.stateStack.Push(ourScene);
    }
    program.hge->System_SetState(HGE_VSYNC, !aSpin);
    program.hge->System_SetState(HGE_DRAWCHANGES, !aSpin);
    for (auto _ : aState)
    {
        RunFor(WARM_UP_SECONDS, aSpin);
        const Clock::time_point start = Clock::now();
        const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const uint64_t framesStart = program.hge->Gfx_GetFrameCount();
        RunFor(MEASURED_SECONDS, aSpin);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const Figures figures{100.0 * (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart) / wall,
                              100.0 * (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / wall,
                              double(program.hge->Gfx_GetFrameCount() - framesStart) / wall};
        aState.SetIterationTime(wall);
        aState.counters["main_cpu_%"] = figures.myMainThreadPercent;
        aState.counters["process_cpu_%"] = figures.myProcessPercent;
        aState.counters["fps"] = figures.myFramesPerSecond;
        ourFigures[aName].push_back(figures);
    }
}

void IdleMenuProject(benchmark::State& aState)
{
    Measure(aState, "IdleMenuProject", false, false);
}
void IdleMenuBaseline(benchmark::State& aState)
{
    Measure(aState, "IdleMenuBaseline", true, false);
}
void IdleSceneProject(benchmark::State& aState)
{
    Measure(aState, "IdleSceneProject", false, true);
}
void IdleSceneBaseline(benchmark::State& aState)
{
    Measure(aState, "IdleSceneBaseline", true, true);
}

#define LOOP_CASE(aName)                                                                                     \
    BENCHMARK(aName)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(REPETITIONS)->UseManualTime()
LOOP_CASE(IdleMenuProject);
LOOP_CASE(IdleMenuBaseline);
LOOP_CASE(IdleSceneProject);
LOOP_CASE(IdleSceneBaseline);

double Median(std::vector<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    const size_t middle = aValues.size() / 2;
    return aValues.size() % 2 == 1 ? aValues[middle] : (aValues[middle - 1] + aValues[middle]) / 2.0;
}

void PrintFigures()
{
    std::printf("\n%-10s %-9s %16s %18s %12s\n", "case", "way", "main thread CPU", "process CPU", "frames/s");
    for (const char* name : {"IdleMenu", "IdleScene"})
    {
        for (const char* way : {"Project", "Baseline"})
        {
            const auto found = ourFigures.find(std::string(name) + way);
            if (found == ourFigures.end() || found->second.empty())
            {
                continue;
            }
            std::vector<double> main, process, fps;
            for (const Figures& figures : found->second)
            {
                main.push_back(figures.myMainThreadPercent);
                process.push_back(figures.myProcessPercent);
                fps.push_back(figures.myFramesPerSecond);
            }
            std::printf("%-10s %-9s %15.1f%% %17.1f%% %12.1f\n", name, way, Median(main), Median(process),
                        Median(fps));
        }
    }
    std::printf("(medians of the repetitions; CPU in %% of one core)\n");
    std::fflush(stdout);
}
} // namespace

int main(int aArgc, char** aArgv)
{
    bench::EnterGameFolder();
    ourProgram = new bench::RealProgram(
        [](GameContext* aContext)
        {
            aContext->myPostMaster->myIsLocked = false;
            aContext->myStateStack->Push(new MenuState(aContext));
        });
    const int result = bench::RunSideBySide(aArgc, aArgv);
    PrintFigures();
    ourProgram->End(result);
}
