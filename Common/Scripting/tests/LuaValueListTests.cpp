/*
 * Checks the binary form of a list of Lua values and who owns the objects read from it. A plain
 * vector is written to a stream and a LuaValueList is read back; hand-made byte sequences cover
 * unknown tags and a count that is too large. The list owns the objects it creates until release
 * hands one over.
 */
#include "TestTypes.h"

#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scripting/LuaValueList.h"
#include "Scripting/ScriptValueEncoding.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

using Bytes = std::vector<uint8_t>;

} // namespace

TEST(LuaValueList, WritesAndReadsTheCountAndTheTaggedValues)
{
    const std::vector<LuaValue> values{ScriptValue(5), ScriptValue(std::string("ab")), ScriptValue()};
    DataStream stream;
    stream << values;
    // The count 3 takes four bytes, low byte first. Then come tag 0 with the int 5, tag 3 with the
    // length 2 and the two characters, and tag 4 for nil, which has no data: 4 + 5 + 7 + 1 = 17
    // bytes.
    EXPECT_EQ(bytesOf(stream), (Bytes{3, 0, 0, 0, 0, 5, 0, 0, 0, 3, 2, 0, 0, 0, 'a', 'b', 4}));

    LuaValueList list;
    // A value from before the read must not survive, or the size would be 4.
    list.values.push_back(ScriptValue(1.0));
    stream >> list;
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    ASSERT_EQ(list.values.size(), 3u);
    EXPECT_EQ(std::get<int>(list.values[0].plain()), 5);
    EXPECT_EQ(std::get<std::string>(list.values[1].plain()), "ab");
    EXPECT_TRUE(Scripting::isNil(list.values[2].plain()));
}

TEST(LuaValueList, AnElementOfAnUnknownTagIsNilAndTheNextFollowsItsTag)
{
    // Tag 9 is unknown and consumes only its own byte, so the 0 after it is read as the tag of the
    // int 5.
    DataStream stream = streamOf({3, 0, 0, 0, 9, 0, 5, 0, 0, 0, 9});
    LuaValueList list;
    stream >> list;
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    ASSERT_EQ(list.values.size(), 3u);
    EXPECT_TRUE(Scripting::isNil(list.values[0].plain()));
    EXPECT_EQ(std::get<int>(list.values[1].plain()), 5);
    EXPECT_TRUE(Scripting::isNil(list.values[2].plain()));
}

TEST(LuaValueList, AHugeCountFailsOnTheStreamWithoutReserving)
{
    // The count claims 4294967295 elements but only two nil tags follow. Memory must therefore
    // grow with the values read, not with the count.
    DataStream stream = streamOf({0xFF, 0xFF, 0xFF, 0xFF, 4, 4});
    LuaValueList list;
    EXPECT_NE(accessErrorOf([&] { stream >> list; }), "");
    // The values before the end stay.
    EXPECT_EQ(list.values.size(), 2u);
}

TEST(LuaValueList, ReleasesOnlyObjectsThatAreValuesThemselves)
{
    Probe probe(4);
    const ScriptValue object(static_cast<UserObject*>(&probe));
    const std::vector<LuaValue> values{object, ScriptValue(3), ScriptTable{{1, object}}};
    DataStream stream;
    stream << values;
    LuaValueList list;
    stream >> list;

    UserObject* read = std::get<UserObject*>(list.values[0].plain());
    EXPECT_NE(read, &probe);
    // Ownership moves to the caller, so a second release of the same position gives null, as do a
    // number, a table and a position past the end.
    std::unique_ptr<UserObject> released = list.release(0);
    EXPECT_EQ(released.get(), read);
    EXPECT_EQ(dynamic_cast<Probe&>(*released).value, 4);
    EXPECT_EQ(list.release(0), nullptr);
    EXPECT_EQ(list.release(1), nullptr);
    // The object inside the table stays with the list.
    EXPECT_EQ(list.release(2), nullptr);
    EXPECT_EQ(list.release(3), nullptr);
    EXPECT_EQ(dynamic_cast<Probe*>(std::get<UserObject*>(list.values[2].table().begin()->second.plain()))->value, 4);
}
