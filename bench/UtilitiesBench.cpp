// Speed of the core utilities that run on hot paths.

#include "Utilities/Format.h"
#include "Utilities/Logger.h"
#include "Utilities/NumberDisplay.h"

#include <benchmark/benchmark.h>

static void disabledTraceChannelWrite(benchmark::State& state)
{
    std::ostream& stream = Logger::getInstance().getTraceStream(TraceType::Debug);
    for (auto _ : state)
        stream << "value " << 42 << '\n';
}
BENCHMARK(disabledTraceChannelWrite);

static void formatMessage(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ut::format("position %1% is not free", 7));
}
BENCHMARK(formatMessage);

static void siString(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(toSIString(2500000.0, "B"));
}
BENCHMARK(siString);
