// Throughput of DataStream against a plain memcpy of the same bytes, and the
// cost of building a keyed table row by row.
//
// Bulk: a sequence of floats written into a fresh stream and read back into a
// reused vector. Mixed: records of numbers, a vector, a text and a flag, each
// field through its own operator. The memcpy rows copy the same number of
// bytes into a buffer allocated the same way.

#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::vector<float> makeFloats(size_t count)
{
    std::vector<float> floats(count);
    for (size_t i = 0; i < count; ++i)
        floats[i] = float(i) * 0.5f;
    return floats;
}

struct Record : Serializable
{
    int32_t id = 0;
    float mass = 0;
    glm::vec3 position{};
    std::string name;
    bool active = false;
    double credits = 0;
    uint16_t kind = 0;

    void serialize(IOutDataStream& stream) const override
    {
        stream << id << mass << position << name << active << credits << kind;
    }
    void deserialize(IInDataStream& stream) override
    {
        stream >> id >> mass >> position >> name >> active >> credits >> kind;
    }
};

std::vector<Record> makeRecords(size_t count)
{
    std::vector<Record> records(count);
    for (size_t i = 0; i < count; ++i)
    {
        records[i].id = int32_t(i);
        records[i].mass = float(i);
        records[i].position = glm::vec3(1, 2, float(i));
        records[i].name = "record " + std::to_string(i);
        records[i].active = i % 2 == 0;
        records[i].credits = double(i) * 1.5;
        records[i].kind = uint16_t(i);
    }
    return records;
}

template <typename T> size_t encodedSize(const T& value)
{
    DataStream stream;
    stream << value;
    return stream.getBuffer().size();
}

// Copies bytes into a freshly allocated buffer, as a stream's write does.
void memcpyWrite(benchmark::State& state, size_t bytes)
{
    const std::vector<char> source(bytes, 7);
    for (auto _ : state)
    {
        std::vector<char> target;
        target.reserve(bytes);
        target.insert(target.end(), source.begin(), source.end());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// Copies bytes into a reused buffer, as a stream's read into a reused target does.
void memcpyRead(benchmark::State& state, size_t bytes)
{
    const std::vector<char> source(bytes, 7);
    std::vector<char> target(bytes);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// Writes value into a fresh stream per iteration.
template <typename T> void streamWrite(benchmark::State& state, const T& value)
{
    for (auto _ : state)
    {
        DataStream stream;
        stream << value;
        benchmark::DoNotOptimize(stream.getBuffer().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(encodedSize(value)));
}

// Reads value back from one stream into a reused target per iteration.
template <typename T> void streamRead(benchmark::State& state, const T& value)
{
    DataStream stream;
    stream << value;
    T target;
    for (auto _ : state)
    {
        stream.resetPositions();
        stream >> target;
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.getBuffer().size()));
}

} // namespace

static void bulkWrite(benchmark::State& state)
{
    streamWrite(state, makeFloats(size_t(state.range(0))));
}
BENCHMARK(bulkWrite)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 18);

static void bulkRead(benchmark::State& state)
{
    streamRead(state, makeFloats(size_t(state.range(0))));
}
BENCHMARK(bulkRead)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 18);

static void bulkMemcpyWrite(benchmark::State& state)
{
    memcpyWrite(state, encodedSize(makeFloats(size_t(state.range(0)))));
}
BENCHMARK(bulkMemcpyWrite)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 18);

static void bulkMemcpyRead(benchmark::State& state)
{
    memcpyRead(state, encodedSize(makeFloats(size_t(state.range(0)))));
}
BENCHMARK(bulkMemcpyRead)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 18);

static void mixedWrite(benchmark::State& state)
{
    streamWrite(state, makeRecords(size_t(state.range(0))));
}
BENCHMARK(mixedWrite)->Arg(1 << 10)->Arg(1 << 14);

static void mixedRead(benchmark::State& state)
{
    streamRead(state, makeRecords(size_t(state.range(0))));
}
BENCHMARK(mixedRead)->Arg(1 << 10)->Arg(1 << 14);

static void mixedMemcpyWrite(benchmark::State& state)
{
    memcpyWrite(state, encodedSize(makeRecords(size_t(state.range(0)))));
}
BENCHMARK(mixedMemcpyWrite)->Arg(1 << 10)->Arg(1 << 14);

static void mixedMemcpyRead(benchmark::State& state)
{
    memcpyRead(state, encodedSize(makeRecords(size_t(state.range(0)))));
}
BENCHMARK(mixedMemcpyRead)->Arg(1 << 10)->Arg(1 << 14);

// New keys are checked against an index, so a table of n keyed rows costs
// about n, not n^2 / 2 key comparisons; the complexity fit shows which.
static void keyedRows(benchmark::State& state)
{
    const auto rows = int(state.range(0));
    for (auto _ : state)
    {
        DataTable table(nullptr, columnTypeId<int>);
        for (int key = 0; key < rows; ++key)
            table.newRow(key);
        benchmark::DoNotOptimize(table.getRowCount());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(keyedRows)->RangeMultiplier(8)->Range(1 << 9, 1 << 15)->Complexity();
