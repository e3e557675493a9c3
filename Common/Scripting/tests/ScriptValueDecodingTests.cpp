/*
 * Feeds hand-built bytes to deserializeLuaValue and checks the value, how far the stream was read
 * and which objects were made. A value is a tag byte and its data: 0 int, 1 unsigned int, 2
 * double, 3 string, 4 nil, 5 table, 6 user object. Strings and tables carry a four-byte count, low
 * byte first, and table entries are complete tagged values themselves. Results are encoded again
 * with operator<< and compared as bytes, which covers kinds and contents together. New user
 * objects go into a list that the caller owns, while the values only point to them.
 */
#include "TestTypes.h"

#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scripting/ScriptTypeRegistry.h"
#include "Scripting/ScriptValueDecoding.h"
#include "Scripting/ScriptValueEncoding.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

using Bytes = std::vector<uint8_t>;
using Objects = std::vector<std::unique_ptr<UserObject>>;

Bytes bytesOfValue(const LuaValue& value)
{
    DataStream stream;
    stream << value;
    return bytesOf(stream);
}

// Copies the id in the machine's byte order, which has to be low byte first to fit the numbers
// written out in the tests.
Bytes idBytes(int32_t id)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &id, 4);
    return bytes;
}

Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Tables nested `depth` deep as values: {0 = {0 = ... {}}}.
Bytes nestedTables(int depth)
{
    Bytes bytes;
    // Each outer level takes ten bytes: tag 5, the count 1, and the int key 0 with its tag. The
    // next table follows as the value, so depth 3 gives 10 + 10 + 5 = 25 bytes.
    for (int level = 1; level < depth; ++level)
        bytes = bytes + Bytes{5, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    return bytes + Bytes{5, 0, 0, 0, 0};
}

} // namespace

TEST(ScriptValueDecoding, ReadsEachTagAndWritesTheSameBytesBack)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::size_t kind; // the ScriptValue alternative; 9 for a table
    };
    const Case cases[] = {
        {"int", {0, 0xFE, 0xFF, 0xFF, 0xFF}, 0},
        {"unsigned int", {1, 7, 0, 0, 0}, 1},
        {"double 1.5", {2, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 2},
        {"string", {3, 2, 0, 0, 0, 'a', 'b'}, 3},
        {"string with a zero byte", {3, 3, 0, 0, 0, 'a', 0, 'b'}, 3},
        {"nil", {4}, 4},
        {"empty table", {5, 0, 0, 0, 0}, 9},
        {"table {1: 'x'}", {5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 3, 1, 0, 0, 0, 'x'}, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataStream stream = streamOf(c.bytes);
        // Starts with a value that no case contains, so a read that stores nothing is noticed.
        LuaValue value(ScriptValue(77));
        Objects created;
        deserializeLuaValue(stream, value, created);
        EXPECT_EQ(stream.getBytesLeft(), 0u);
        // Only a plain value has an alternative to ask for, so tables are sorted out first.
        EXPECT_EQ(value.isTable() ? 9 : value.plain().index(), c.kind);
        EXPECT_EQ(bytesOfValue(value), c.bytes);
        EXPECT_TRUE(created.empty());
    }
}

TEST(ScriptValueDecoding, AnUnknownTagTakesOnlyItsByteAndLeavesTheValue)
{
    DataStream stream = streamOf({9, 0, 5, 0, 0, 0});
    LuaValue value(ScriptValue(77));
    Objects created;
    deserializeLuaValue(stream, value, created);
    EXPECT_EQ(std::get<int>(value.plain()), 77);
    // Without a known tag there is no known length, so nothing more is skipped. The next read
    // starts at the following byte and finds the int 5.
    EXPECT_EQ(stream.readPosition, 1);
    deserializeLuaValue(stream, value, created);
    EXPECT_EQ(std::get<int>(value.plain()), 5);
}

TEST(ScriptValueDecoding, ARepeatedKeyKeepsTheFirstPair)
{
    // {1: "x", 1: "y"}
    DataStream stream = streamOf({5, 2, 0, 0, 0, 0, 1, 0, 0, 0, 3, 1, 0, 0, 0, 'x', 0, 1, 0, 0, 0, 3, 1, 0, 0, 0, 'y'});
    LuaValue value;
    Objects created;
    deserializeLuaValue(stream, value, created);
    // The second pair is read to its end although it is dropped; otherwise its bytes would be
    // taken for the next value. Written back, the count is 1 instead of 2.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(bytesOfValue(value), (Bytes{5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 3, 1, 0, 0, 0, 'x'}));
}

TEST(ScriptValueDecoding, NestedTablesAsKeysAndValuesComeBackUnchanged)
{
    const ScriptTable inner{{1, "a"}, {2, ScriptTable{{"deep", 2.5}}}};
    // A table serves as key and as value here, and holds a further table, so the decoder has to
    // recurse on both sides of a pair.
    const LuaValue nested(ScriptTable{{ScriptTable(inner), ScriptTable(inner)}, {7u, ScriptTable{}}});
    DataStream stream;
    stream << nested;
    LuaValue read;
    Objects created;
    deserializeLuaValue(stream, read, created);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(bytesOfValue(read), bytesOfValue(nested));
    ASSERT_TRUE(read.isTable());
    EXPECT_EQ(read.table().size(), 2u);
}

TEST(ScriptValueDecoding, UserObjectsAreMadeNewAndOwnedByTheCaller)
{
    const int32_t probeId = scriptTypeInfo<Probe>()->scriptTypeId;
    // A Probe of value 0x0102 alone, and one inside a table under the key 3.
    DataStream stream = streamOf(Bytes{6} + idBytes(probeId) + Bytes{2, 1, 0, 0} +
                                 Bytes{5, 1, 0, 0, 0, 0, 3, 0, 0, 0, 6} + idBytes(probeId) + Bytes{9, 0, 0, 0});
    LuaValue single;
    LuaValue table;
    // Both reads append to this list. The pointers inside the values are good only as long as it
    // lives.
    Objects created;
    deserializeLuaValue(stream, single, created);
    deserializeLuaValue(stream, table, created);
    // The two values stand in the stream without a separator, so each read has to stop exactly at
    // its own end.
    EXPECT_EQ(stream.getBytesLeft(), 0u);

    ASSERT_EQ(created.size(), 2u);
    Probe* probe = Scripting::userObjectCast<Probe>(single.plain());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe, created[0].get());
    EXPECT_EQ(probe->value, 0x0102);
    Probe* inside = Scripting::userObjectCast<Probe>(table.table().begin()->second.plain());
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside, created[1].get());
    EXPECT_EQ(inside->value, 9);
}

TEST(ScriptValueDecoding, RefusalsLeaveTheValueAndFreeWhatNothingHolds)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::string error;
    };
    // The refusals come from different stages: looking up the id, making the object, letting it
    // read itself, and counting the depth. The text "map::at" is that of the standard library's
    // exception.
    const Case cases[] = {
        {"a type that cannot read itself", Bytes{6} + idBytes(scriptTypeInfo<Line>()->scriptTypeId),
         "type Line is not (de)serializable"},
        {"an unknown script type id", Bytes{6, 0x78, 0x56, 0x34, 0x12}, "map::at"},
        {"a type whose construction fails", Bytes{6} + idBytes(scriptTypeInfo<Unmakeable>()->scriptTypeId),
         "invalid usage of unmakeable"},
        {"201 tables nested", nestedTables(201), "lua value nested deeper than 200 levels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataStream stream = streamOf(c.bytes);
        LuaValue value(ScriptValue(77));
        Objects created;
        EXPECT_EQ(errorOf([&] { deserializeLuaValue(stream, value, created); }), c.error);
        EXPECT_EQ(std::get<int>(value.plain()), 77);
        // An object made before the failure is not handed over to the caller.
        EXPECT_TRUE(created.empty());
    }

    // The innermost empty table counts as a level too, so 200 tables are just accepted and 201 are
    // refused.
    DataStream deepest = streamOf(nestedTables(200));
    LuaValue value;
    Objects created;
    deserializeLuaValue(deepest, value, created);
    EXPECT_EQ(deepest.getBytesLeft(), 0u);
}

TEST(ScriptValueDecoding, EveryShorterStreamFailsWithTheStreamError)
{
    const int32_t probeId = scriptTypeInfo<Probe>()->scriptTypeId;
    // Covers every plain kind, nil included, and a table as key; a user object follows as a second
    // value.
    const LuaValue value(
        ScriptTable{{1, 2u}, {2, "text"}, {3, 0.5}, {ScriptTable{{ScriptValue(), ScriptValue()}}, ScriptTable{}}});
    const Bytes bytes = bytesOfValue(value) + Bytes{6} + idBytes(probeId) + Bytes{1, 0, 0, 0};
    // The full length is left out, since it would succeed. A cut exactly between the two values
    // lets the first read pass and the second fail on its tag, so both belong to one attempt.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        LuaValue first;
        LuaValue second;
        Objects created;
        EXPECT_NE(accessErrorOf(
                      [&]
                      {
                          deserializeLuaValue(stream, first, created);
                          deserializeLuaValue(stream, second, created);
                      }),
                  "");
    }

    // 2^31 pairs announced in 20 bytes: the table runs into the end of the
    // stream after the pairs that are there.
    DataStream huge = streamOf({5, 0, 0, 0, 0x80, 0, 1, 0, 0, 0, 4, 0, 2, 0, 0, 0, 4, 0, 3, 0});
    LuaValue table;
    Objects created;
    // The announced count must not be trusted for reserving memory: that could fail with a
    // different error before the stream runs out.
    EXPECT_NE(accessErrorOf([&] { deserializeLuaValue(huge, table, created); }), "");
}
