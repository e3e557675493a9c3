// Speed of the core utilities that run on hot paths.

#include "Utilities/Format.h"
#include "Utilities/Logger.h"
#include "Utilities/NaturalCompare.h"
#include "Utilities/NumberDisplay.h"
#include "Utilities/Utf.h"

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

// Text shown on screen converts to UTF-16 for the font code every frame.
static void utf8ToUtf16(benchmark::State& state)
{
    const std::string text = "Price: 1.000 \xE2\x82\xAC at the caf\xC3\xA9 \xF0\x9F\x98\x80";
    for (auto _ : state)
        benchmark::DoNotOptimize(toUtf16(text));
}
BENCHMARK(utf8ToUtf16);

// Lists of saved ships are sorted in natural order.
static void naturalOrderComparison(benchmark::State& state)
{
    const std::string a = "ship_2024_frigate12b", b = "ship_2024_frigate9c";
    for (auto _ : state)
        benchmark::DoNotOptimize(naturalCompare(a, b));
}
BENCHMARK(naturalOrderComparison);
