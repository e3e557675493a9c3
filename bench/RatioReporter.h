// A console reporter that, after the usual table, prints "subject / baseline
// = r" for each pair it was given: the real time per iteration of the
// subject over the baseline's, the median when the runs were repeated.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    // Pairs of (subject, baseline) benchmark names.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                times[run.run_name.function_name][run.aggregate_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [subject, baseline] : pairs)
        {
            const double subjectTime = timeOf(subject);
            const double baselineTime = timeOf(baseline);
            if (subjectTime > 0.0 && baselineTime > 0.0)
                std::printf("%s / %s = %.2f\n", subject.c_str(), baseline.c_str(), subjectTime / baselineTime);
        }
    }

private:
    // 0 when the benchmark did not run.
    double timeOf(const std::string& name) const
    {
        const auto found = times.find(name);
        if (found == times.end())
            return 0.0;
        const auto median = found->second.find("median");
        return median != found->second.end() ? median->second : found->second.begin()->second;
    }

    std::vector<std::pair<std::string, std::string>> pairs;
    std::map<std::string, std::map<std::string, double>> times;
};
