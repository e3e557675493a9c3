// Throughput of DataStream against a plain memcpy of the same bytes and
// against a hand-written writer and reader, and the cost of building a keyed
// table row by row.
//
// Bulk: a sequence of floats written into a fresh stream and read back into a
// reused vector. Mixed: records of numbers, a vector, a text and a flag, each
// field through its own operator. The memcpy rows copy the same number of
// bytes into a buffer allocated the same way.
//
// Value by value: what saves and messages do. Fields: 1024 records of an int,
// a float, a vec3, a text of 8 to 10 bytes and a bool, each field through its
// operator, into a fresh stream (without and with a reserve hint of the whole
// size) and read back from one stream; floats: 1 MiB of floats, one operator
// call each. The baselines do the same with a hand-written little-endian
// writer (a cursor into a buffer reserved for the whole output, memcpy of
// each value) and reader (a cursor, a bounds check and memcpy per value).
// The program prints each stream row's time as a multiple of its baseline's
// (the goals are written the other way round: baseline / stream).

#include "RatioReporter.h"

#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <stdexcept>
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

namespace
{

// The five fields that the value-by-value rows write.
struct Fields
{
    int32_t id = 0;
    float mass = 0;
    glm::vec3 position{};
    std::string name;
    bool active = false;
};

constexpr int fieldsPerRecord = 5;
constexpr int recordCount = 1024;
constexpr size_t floatCount = (1 << 20) / sizeof(float);

std::vector<Fields> makeFields()
{
    std::vector<Fields> records(recordCount);
    for (int i = 0; i < recordCount; ++i)
        records[size_t(i)] =
            Fields{i, float(i) * 0.5f, glm::vec3(1, 2, float(i)), "ship " + std::to_string(i), i % 2 == 0};
    return records;
}

size_t fieldBytes(const std::vector<Fields>& records)
{
    size_t bytes = 0;
    for (const Fields& record : records)
        bytes += 4 + 4 + 12 + 4 + record.name.size() + 1;
    return bytes;
}

// A writer made for one known output: a buffer reserved for all of it, a
// cursor, and the memory image of each value copied to the cursor.
class HandWrittenWriter
{
public:
    explicit HandWrittenWriter(size_t size) : buffer(new char[size]), cursor(buffer.get()) {}

    template <typename T> void put(const T& value)
    {
        std::memcpy(cursor, &value, sizeof(T));
        cursor += sizeof(T);
    }
    void put(const std::string& text)
    {
        put(uint32_t(text.size()));
        std::memcpy(cursor, text.data(), text.size());
        cursor += text.size();
    }
    void put(bool value) { put(char(value ? 1 : 0)); }

    const char* data() const { return buffer.get(); }

private:
    std::unique_ptr<char[]> buffer;
    char* cursor;
};

// The matching reader: a cursor and the end of the bytes, checked per value.
class HandWrittenReader
{
public:
    HandWrittenReader(const char* bytes, size_t size) : cursor(bytes), end(bytes + size) {}

    template <typename T> void get(T& value)
    {
        check(sizeof(T));
        std::memcpy(&value, cursor, sizeof(T));
        cursor += sizeof(T);
    }
    void get(std::string& text)
    {
        uint32_t length = 0;
        get(length);
        check(length);
        text.assign(cursor, length);
        cursor += length;
    }
    void get(bool& value)
    {
        char byte = 0;
        get(byte);
        value = byte != 0;
    }

private:
    void check(size_t size) const
    {
        if (size_t(end - cursor) < size)
            throw std::out_of_range("past the end");
    }

    const char* cursor;
    const char* end;
};

void writeFields(IOutDataStream& stream, const std::vector<Fields>& records)
{
    for (const Fields& record : records)
        stream << record.id << record.mass << record.position << record.name << record.active;
}

void fieldsWrite(benchmark::State& state, bool reserve)
{
    const std::vector<Fields> records = makeFields();
    const size_t bytes = fieldBytes(records);
    for (auto _ : state)
    {
        DataStream stream;
        if (reserve)
            stream.reserve(uint32_t(bytes));
        writeFields(stream, records);
        benchmark::DoNotOptimize(stream.getBuffer().data());
    }
    countItems(state, int64_t(state.iterations()) * recordCount * fieldsPerRecord);
}

} // namespace

static void fieldsWrite(benchmark::State& state)
{
    fieldsWrite(state, false);
}
BENCHMARK(fieldsWrite);

static void fieldsWriteReserved(benchmark::State& state)
{
    fieldsWrite(state, true);
}
BENCHMARK(fieldsWriteReserved);

static void fieldsHandWritten(benchmark::State& state)
{
    const std::vector<Fields> records = makeFields();
    const size_t bytes = fieldBytes(records);
    for (auto _ : state)
    {
        HandWrittenWriter writer(bytes);
        for (const Fields& record : records)
        {
            writer.put(record.id);
            writer.put(record.mass);
            writer.put(record.position);
            writer.put(record.name);
            writer.put(record.active);
        }
        benchmark::DoNotOptimize(writer.data());
    }
    countItems(state, int64_t(state.iterations()) * recordCount * fieldsPerRecord);
}
BENCHMARK(fieldsHandWritten);

static void fieldsRead(benchmark::State& state)
{
    DataStream stream;
    writeFields(stream, makeFields());
    Fields record;
    for (auto _ : state)
    {
        stream.resetPositions();
        for (int i = 0; i < recordCount; ++i)
            stream >> record.id >> record.mass >> record.position >> record.name >> record.active;
        benchmark::DoNotOptimize(record);
    }
    countItems(state, int64_t(state.iterations()) * recordCount * fieldsPerRecord);
}
BENCHMARK(fieldsRead);

static void fieldsHandRead(benchmark::State& state)
{
    DataStream stream;
    writeFields(stream, makeFields());
    const StreamBytes bytes = stream.getBuffer();
    Fields record;
    for (auto _ : state)
    {
        HandWrittenReader reader(bytes.data(), bytes.size());
        for (int i = 0; i < recordCount; ++i)
        {
            reader.get(record.id);
            reader.get(record.mass);
            reader.get(record.position);
            reader.get(record.name);
            reader.get(record.active);
        }
        benchmark::DoNotOptimize(record);
    }
    countItems(state, int64_t(state.iterations()) * recordCount * fieldsPerRecord);
}
BENCHMARK(fieldsHandRead);

static void floatsWrite(benchmark::State& state)
{
    const std::vector<float> floats = makeFloats(floatCount);
    for (auto _ : state)
    {
        DataStream stream;
        for (const float value : floats)
            stream << value;
        benchmark::DoNotOptimize(stream.getBuffer().data());
    }
    countItems(state, int64_t(state.iterations()) * int64_t(floatCount));
}
BENCHMARK(floatsWrite)->Unit(benchmark::kMicrosecond);

static void floatsHandWritten(benchmark::State& state)
{
    const std::vector<float> floats = makeFloats(floatCount);
    for (auto _ : state)
    {
        HandWrittenWriter writer(floatCount * sizeof(float));
        for (const float value : floats)
            writer.put(value);
        benchmark::DoNotOptimize(writer.data());
        benchmark::ClobberMemory();
    }
    countItems(state, int64_t(state.iterations()) * int64_t(floatCount));
}
BENCHMARK(floatsHandWritten)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("fieldsWrite", "fieldsHandWritten");
    reporter.compare("fieldsWriteReserved", "fieldsHandWritten");
    reporter.compare("floatsWrite", "floatsHandWritten");
    reporter.compare("fieldsRead", "fieldsHandRead");
    return runWithRatios(argc, argv, reporter);
}
