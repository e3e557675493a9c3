// The console table of Google Benchmark, followed by each subject's time as a
// multiple of its baseline's, so that the ratios can be read off one run:
//
//     scriptCallWithIntResult / rawLuaCall = 1.12 (CPU time 1.10)
//
// A run is named as the table names it, arguments included ("nearestHit/1000").
// With repetitions the medians are compared, so run a program as
//
//     build/release/bench/ScriptingBench --benchmark_repetitions=5
//         --benchmark_enable_random_interleaving=true
//
// (one command line)
//
// to interleave the repetitions of all runs. A comparison per item divides
// each time by the run's items per iteration first, which the run states in
// the counter itemsCounter (countItems). Comparisons whose runs were filtered
// out are left out. The first ratio is of wall-clock times, as the table's
// first column; the second of CPU times, which a machine busy with other work
// disturbs less.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The counter of items per iteration.
inline const char* const itemsCounter = "items";

// States that the run handled items in all its iterations.
inline void countItems(benchmark::State& state, int64_t items)
{
    state.counters[itemsCounter] = benchmark::Counter(double(items), benchmark::Counter::kAvgIterations);
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum class Per
    {
        Run,
        Item,
    };

    void compare(const std::string& subject, const std::string& baseline, Per per = Per::Run)
    {
        comparisons.push_back(Comparison{subject, baseline, per});
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            keep(run);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const Comparison& comparison : comparisons)
        {
            const auto subject = times.find(comparison.subject);
            const auto baseline = times.find(comparison.baseline);
            if (subject == times.end() || baseline == times.end())
                continue;
            const bool perItem = comparison.per == Per::Item;
            const Times& a = subject->second;
            const Times& b = baseline->second;
            const double items = perItem ? b.items / a.items : 1.0;
            std::printf("%s / %s%s = %.3g (CPU time %.3g)\n", comparison.subject.c_str(), comparison.baseline.c_str(),
                        perItem ? " per item" : "", a.real / b.real * items, a.cpu / b.cpu * items);
        }
    }

private:
    struct Comparison
    {
        std::string subject;
        std::string baseline;
        Per per;
    };

    struct Times
    {
        double real = 0;
        double cpu = 0;
        // Per iteration; 1 when the run does not count them.
        double items = 1;
        bool median = false;
    };

    void keep(const Run& run)
    {
        if (run.error_occurred || run.report_big_o || run.report_rms)
            return;
        const bool median = run.run_type == Run::RT_Aggregate;
        if (median && run.aggregate_name != "median")
            return;
        Times& seconds = times[run.run_name.str()];
        if (seconds.median && !median)
            return;
        seconds.median = median;
        seconds.real = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        seconds.cpu = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto items = run.counters.find(itemsCounter);
        seconds.items = items != run.counters.end() && items->second.value > 0 ? items->second.value : 1.0;
    }

    std::vector<Comparison> comparisons;
    std::map<std::string, Times> times;
};

// The body of a benchmark program's main, with the reporter.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
