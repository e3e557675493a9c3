// Speed of the core utilities that run on hot paths.

#include "Utilities/Format.h"
#include "Utilities/Hashing.h"
#include "Utilities/Logger.h"
#include "Utilities/NaturalCompare.h"
#include "Utilities/NumberDisplay.h"
#include "Utilities/Utf.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

namespace
{

constexpr std::size_t oneMebibyte = 1 << 20;

// Bytes that are not all alike, so the hash does real work.
std::vector<char> benchmarkBytes(std::size_t size)
{
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 131 + (i >> 8));
    return bytes;
}

} // namespace

// The cost per key of the kind that names and small records hash to.
static void cityHash64WithSeed16ByteKey(benchmark::State& state)
{
    const std::vector<char> key = benchmarkBytes(16);
    uint64_t seed = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CityHash64WithSeed(key.data(), key.size(), seed));
        ++seed;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(key.size()));
}
BENCHMARK(cityHash64WithSeed16ByteKey);

// Bandwidth on a large serialised description; compare with memcpy1MiB.
static void cityHash64WithSeed1MiB(benchmark::State& state)
{
    const std::vector<char> buffer = benchmarkBytes(oneMebibyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(CityHash64WithSeed(buffer.data(), buffer.size(), 42));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(cityHash64WithSeed1MiB);

static void memcpy1MiB(benchmark::State& state)
{
    const std::vector<char> source = benchmarkBytes(oneMebibyte);
    std::vector<char> target(oneMebibyte);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(memcpy1MiB);
