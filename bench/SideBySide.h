#pragma once
// Prints the benchmarks as usual, then a table that puts each case of the project beside the same
// case of its baseline: a benchmark whose name holds "Baseline" is paired with the one whose name
// holds "Project" in its place. Time per iteration (with repetitions, the "min" statistic where
// the case computes one, else the mean): real
// time for cases that measure it, else CPU time; the ratio is the project's time over the baseline's, so
// below 1 is faster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench
{
class SideBySideReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& aRuns) override
    {
        for (const Run& run : aRuns)
        {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            const bool mean = aggregate && run.aggregate_name == "mean";
            const bool fastest = aggregate && run.aggregate_name == "min";
            if (run.error_occurred || (aggregate && !mean && !fastest))
            {
                continue;
            }
            const std::string name = run.run_name.str();
            // The fastest run, where there is one, is not displaced by the mean.
            if (mean && myFastest.count(name) != 0)
            {
                continue;
            }
            if (fastest)
            {
                myFastest.insert(name);
            }
            if (myTimes.count(name) == 0)
            {
                myOrder.push_back(name);
            }
            // Real time where the case asks for it (work on other threads), else the CPU time of the
            // benchmark's thread, which a busy machine disturbs less.
            const bool real = run.run_name.time_type.find("real_time") != std::string::npos;
            myTimes[name] = Time{real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime(), run.time_unit};
        }
        ConsoleReporter::ReportRuns(aRuns);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const std::string& name : myOrder)
        {
            const std::string::size_type at = name.find("Project");
            if (at == std::string::npos)
            {
                continue;
            }
            std::string baseline = name;
            baseline.replace(at, 7, "Baseline");
            const auto found = myTimes.find(baseline);
            if (found == myTimes.end())
            {
                continue;
            }
            if (!header)
            {
                std::printf("\n%-52s %14s %14s %8s\n", "case (project beside baseline)", "project",
                            "baseline", "ratio");
                header = true;
            }
            const Time& project = myTimes[name];
            const Time& other = found->second;
            const double projectSeconds = project.myValue / benchmark::GetTimeUnitMultiplier(project.myUnit);
            const double otherSeconds = other.myValue / benchmark::GetTimeUnitMultiplier(other.myUnit);
            std::printf("%-52s %11.3f %-2s %11.3f %-2s %8.2f\n", name.c_str(), project.myValue,
                        benchmark::GetTimeUnitString(project.myUnit), other.myValue,
                        benchmark::GetTimeUnitString(other.myUnit), projectSeconds / otherSeconds);
        }
        std::fflush(stdout);
    }

private:
    struct Time
    {
        double myValue;
        benchmark::TimeUnit myUnit;
    };
    std::vector<std::string> myOrder;
    std::map<std::string, Time> myTimes;
    std::set<std::string> myFastest;
};

// For a benchmark program's main. The repetitions of all cases run interleaved in a random order
// (unless the command line says otherwise), so that a project and its baseline see the same
// spells of load on a shared machine.
inline int RunSideBySide(int aArgc, char** aArgv)
{
    std::vector<char*> arguments(aArgv, aArgv + aArgc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool asked = false;
    for (int i = 1; i < aArgc; ++i)
    {
        asked = asked || std::string(aArgv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    }
    if (!asked)
    {
        arguments.insert(arguments.begin() + 1, interleave);
    }
    aArgc = static_cast<int>(arguments.size());
    aArgv = arguments.data();
    benchmark::Initialize(&aArgc, aArgv);
    if (benchmark::ReportUnrecognizedArguments(aArgc, aArgv))
    {
        return 1;
    }
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
} // namespace bench
