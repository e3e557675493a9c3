/*
 * Checks the binary form of materials, directions and boxes, byte by byte and by reading them
 * back. The readers differ in how strict they are: the material reader refuses unknown values,
 * while the plain direction and box readers store what they find, so that a bad value shows up
 * only when it is used. readCheckedBox reads the same box bytes but tests shape type and
 * directions first. A refused or cut-off read is expected to leave the target as it was.
 */
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/PlanValueEncoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::StrEq;
using testing::ThrowsMessage;

TEST(PlanValueEncoding, MaterialIsOneByte)
{
    for (const Material& material : Material::all())
    {
        DataStream stream;
        stream << material;
        EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{uint8_t(material.tier)});
        Material restored;
        stream >> restored;
        EXPECT_EQ(restored, material);
    }
    DataStream dizovo;
    dizovo << Material(MaterialType::Dizovo);
    EXPECT_EQ(bytesOf(dizovo), std::vector<uint8_t>{0x04});
}

// The byte is read as signed, so 0x80 is reported as -128 and 0xFF as -1, and both ends of the
// range need a check. The target starts as a material other than the default, which shows that a
// failed read does not assign to it.
TEST(PlanValueEncoding, MaterialReaderRefusesBadBytes)
{
    const std::pair<uint8_t, const char*> cases[] = {
        {0x07, "Invalid material type: 7"},
        {0x80, "Invalid material type: -128"},
        {0xFF, "Invalid material type: -1"},
    };
    for (const auto& [byte, message] : cases)
    {
        DataStream stream = streamOf({byte});
        Material material(MaterialType::Divaroz);
        EXPECT_THAT([&] { stream >> material; }, ThrowsMessage<std::invalid_argument>(StrEq(message)));
        EXPECT_EQ(material, Material(MaterialType::Divaroz));
    }

    // A stream without data must fail too, and again before the material changes.
    DataStream empty;
    Material material(MaterialType::Titanium);
    EXPECT_NE(accessErrorOf([&] { empty >> material; }), "");
    EXPECT_EQ(material, Material(MaterialType::Titanium));
}

// Reading accepts any byte, so code that takes a direction from a stream has to check it before
// use; here toString is the first call to complain about the 9.
TEST(PlanValueEncoding, DirectionIsOneUncheckedByte)
{
    for (const Direction& direction : Direction::all())
    {
        DataStream stream;
        stream << direction;
        EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{uint8_t(direction.value)});
        Direction restored;
        stream >> restored;
        EXPECT_EQ(restored, direction);
    }

    // Out-of-range bytes are stored as they are, sign-extended.
    DataStream stream = streamOf({0x09, 0xFF});
    Direction nine, minusOne;
    stream >> nine >> minusOne;
    EXPECT_EQ(nine.value, 9);
    EXPECT_EQ(minusOne.value, -1);
    EXPECT_THAT([&] { nine.toString(); }, ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 9")));
}

namespace
{

// Position, size, shape and directions all have different values, so fields that are swapped or
// skipped change the result.
Box exampleBox()
{
    return Box(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6), Box::Wedge, Direction(DirectionType::PositiveZ),
               Direction(DirectionType::PositiveY));
}

// The example box's 30 bytes with the look, up and type bytes replaced.
std::vector<uint8_t> boxBytes(uint8_t look, uint8_t up, std::vector<uint8_t> type)
{
    DataStream stream;
    stream << exampleBox();
    std::vector<uint8_t> bytes = bytesOf(stream);
    // Keeps the position and size, six floats of 4 bytes each, and drops the rest. The type is
    // passed as separate bytes so that a caller can give fewer than four and get a box that is cut
    // short.
    bytes.resize(24);
    bytes.push_back(look);
    bytes.push_back(up);
    bytes.insert(bytes.end(), type.begin(), type.end());
    return bytes;
}

} // namespace

// The size adds up to 12 bytes of position, 12 of size, one each for look and up, and 4 for the
// type. Numbers are stored with the lowest byte first.
TEST(PlanValueEncoding, BoxIsThirtyBytesWithTheTypeLast)
{
    DataStream stream;
    stream << exampleBox();
    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, // position 1, 2, 3
        0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xC0, 0x40, // size 4, 5, 6
        0x05, 0x03, 0x02, 0x00, 0x00, 0x00,                                     // look z, up y, type 2
    };
    EXPECT_EQ(bytesOf(stream), expected);

    // Both readers must accept the same bytes and use them up completely, otherwise the next value
    // in a stream would be read from the wrong place. Each pass writes a new stream because
    // reading consumes it.
    for (const bool checked : {false, true})
    {
        DataStream written;
        written << exampleBox();
        Box restored;
        if (checked)
            readCheckedBox(written, restored);
        else
            written >> restored;
        EXPECT_EQ(restored.position, glm::vec3(1, 2, 3));
        EXPECT_EQ(restored.size, glm::vec3(4, 5, 6));
        EXPECT_EQ(restored.type, Box::Wedge);
        EXPECT_EQ(restored.look.value, 5);
        EXPECT_EQ(restored.up.value, 3);
        EXPECT_EQ(written.getBytesLeft(), 0u);
    }
}

// None of the three bad values stops the plain reader. The error comes later, from volume, which
// has to know the shape.
TEST(PlanValueEncoding, RawBoxReaderStoresValuesAsRead)
{
    DataStream stream = streamOf(boxBytes(0x07, 0xFF, {0x09, 0x00, 0x00, 0x00}));
    Box box;
    stream >> box;
    EXPECT_EQ(box.type, 9);
    EXPECT_EQ(box.look.value, 7);
    EXPECT_EQ(box.up.value, -1);
    EXPECT_THAT([&] { box.volume(); }, ThrowsMessage<std::runtime_error>(StrEq("unknown SAT shape type: 9")));
}

// A bad shape type gives a runtime_error and a bad direction an invalid_argument, so the cases are
// kept in two lists. Each case has one bad field and is otherwise a valid box.
TEST(PlanValueEncoding, CheckedBoxReaderRefusesBadTypesAndDirections)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case runtimeErrors[] = {
        {boxBytes(0x05, 0x03, {0x09, 0x00, 0x00, 0x00}), "unknown SAT shape type: 9"},
        {boxBytes(0x05, 0x03, {0x06, 0x00, 0x00, 0x00}), "unknown SAT shape type: 6"},
        {boxBytes(0x05, 0x03, {0xFF, 0xFF, 0xFF, 0xFF}), "unknown SAT shape type: -1"},
    };
    const Case invalidArguments[] = {
        {boxBytes(0x06, 0x03, {0x01, 0x00, 0x00, 0x00}), "Invalid direction type: 6"},
        {boxBytes(0x05, 0x80, {0x01, 0x00, 0x00, 0x00}), "Invalid direction type: -128"},
    };
    // Differs from the boxes in the streams in position, size, type and look, so that a field
    // written before the error would be noticed.
    const Box untouched(glm::vec3(-1), glm::vec3(8), Box::InnerCorner, Direction(DirectionType::NegativeY),
                        Direction(DirectionType::PositiveX));
    // The matcher is an auto parameter because the two exception types give matchers of different
    // types. The position bytes are valid in each case, so an unchanged position shows that the
    // reader assigns nothing until its checks are done.
    const auto expectRefused = [&](const Case& refused, auto matcher)
    {
        SCOPED_TRACE(refused.message);
        DataStream stream = streamOf(refused.bytes);
        Box box = untouched;
        EXPECT_THAT([&] { readCheckedBox(stream, box); }, matcher);
        EXPECT_EQ(box.position, untouched.position);
        EXPECT_EQ(box.type, untouched.type);
        EXPECT_EQ(box.look, untouched.look);
    };
    for (const Case& refused : runtimeErrors)
        expectRefused(refused, ThrowsMessage<std::runtime_error>(StrEq(refused.message)));
    for (const Case& refused : invalidArguments)
        expectRefused(refused, ThrowsMessage<std::invalid_argument>(StrEq(refused.message)));

    // A short stream fails as every read does and changes nothing either.
    std::vector<uint8_t> bytes = boxBytes(0x05, 0x03, {0x01, 0x00, 0x00});
    // These are 29 of the 30 bytes: the read fails in the type, the last field, after position,
    // size and directions were available.
    DataStream shortStream = streamOf(bytes);
    Box box = untouched;
    EXPECT_NE(accessErrorOf([&] { readCheckedBox(shortStream, box); }), "");
    EXPECT_EQ(box.size, untouched.size);
}
