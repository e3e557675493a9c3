/*
 * Pins down the bytes that values take in a DataStream and checks that reading gives the values
 * back. expectEncoding covers both directions for one value, while the tests of odd or short input
 * build their bytes with streamOf. Writes append and reads advance from the start, so one stream
 * serves for both. A read past the end throws std::out_of_range: numbers and vectors then keep
 * their old value, but a text is left with the bytes that were there.
 */
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(ValueEncoding, BoolIntAndTextFollowEachOtherWithoutGaps)
{
    DataStream stream;
    // One byte for the bool, four for the number, four for the length and three letters make 12
    // bytes, with no padding after the bool.
    stream << false << int32_t(-2) << std::string("abc");
    EXPECT_THAT(bytesOf(stream), ElementsAre(0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63));

    // The starting values differ from the written ones, so a read that did nothing would show.
    bool flag = true;
    int32_t number = 0;
    std::string text;
    stream >> flag >> number >> text;
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, -2);
    EXPECT_EQ(text, "abc");

    EXPECT_EQ(accessErrorOf([&] { stream >> number; }),
              "DataStream access error: Accessed data exceeds buffer size: 12, offset: 12, access size: 4\n");
    EXPECT_EQ(number, -2);
}

// Writes value, checks the bytes, reads it back into a different value.
template <typename T> void expectEncoding(const T& value, const std::vector<uint8_t>& bytes)
{
    DataStream stream;
    stream << value;
    EXPECT_THAT(bytesOf(stream), ElementsAreArray(bytes)) << testing::PrintToString(bytes);
    // For an empty text this already equals value; there the check of getBytesLeft shows that the
    // length was read.
    T restored{};
    stream >> restored;
    EXPECT_EQ(restored, value);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}

TEST(ValueEncoding, NumbersAreTheirLittleEndianImage)
{
    expectEncoding(true, {0x01});
    expectEncoding(char(-1), {0xFF});
    expectEncoding(int8_t(-128), {0x80});
    expectEncoding(uint8_t(200), {0xC8});
    expectEncoding(int16_t(0x1234), {0x34, 0x12});
    expectEncoding(int16_t(-2), {0xFE, 0xFF});
    expectEncoding(uint16_t(0xBEEF), {0xEF, 0xBE});
    expectEncoding(uint32_t(0xDEADBEEF), {0xEF, 0xBE, 0xAD, 0xDE});
    expectEncoding(std::numeric_limits<int32_t>::min(), {0x00, 0x00, 0x00, 0x80});
    expectEncoding(int64_t(-2), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    expectEncoding(uint64_t(0x0102030405060708), {8, 7, 6, 5, 4, 3, 2, 1});
    // long long is a type distinct from int64_t where that is a long, so it needs a check of its
    // own.
    expectEncoding(static_cast<long long>(1), {1, 0, 0, 0, 0, 0, 0, 0});
    expectEncoding(static_cast<unsigned long long>(1) << 63, {0, 0, 0, 0, 0, 0, 0, 0x80});
    expectEncoding(1.0f, {0x00, 0x00, 0x80, 0x3F});
    // -2.5 is -1.25 times 2, which gives 0xC004000000000000 as a double; only the two highest
    // bytes are not zero, and they come last.
    expectEncoding(-2.5, {0, 0, 0, 0, 0, 0, 0x04, 0xC0});
}

TEST(ValueEncoding, VectorsAreTheirComponentsInOrder)
{
    expectEncoding(glm::ivec2(1, -1), {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    expectEncoding(glm::vec3(1, 0, -2), {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0});
    expectEncoding(glm::dvec2(1, 0), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0});

    // The size is the number of components times their size, with no count in front: three ints
    // take 12 bytes, four doubles 32.
    const auto sizeOf = [](const auto& value)
    {
        DataStream stream;
        stream << value;
        return stream.getBuffer().size();
    };
    EXPECT_EQ(sizeOf(glm::ivec3()), 12u);
    EXPECT_EQ(sizeOf(glm::ivec4()), 16u);
    EXPECT_EQ(sizeOf(glm::vec2()), 8u);
    EXPECT_EQ(sizeOf(glm::vec4()), 16u);
    EXPECT_EQ(sizeOf(glm::dvec3()), 24u);
    EXPECT_EQ(sizeOf(glm::dvec4()), 32u);
}

// Sets the fields by name because the glm constructor takes w first by default, which is easily
// mixed up with the order in the stream.
static glm::quat quaternion(float x, float y, float z, float w)
{
    glm::quat q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}

TEST(ValueEncoding, QuaternionsAreXYZWAndKeepTheirLength)
{
    expectEncoding(quaternion(1, 2, 3, 4), {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40});
    // A quaternion of length 2 must come back with w = 2; normalising it on the way would give 1.
    expectEncoding(quaternion(0, 0, 0, 2), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40});
}

TEST(ValueEncoding, AnyNonZeroByteReadsAsTrue)
{
    DataStream stream = streamOf({0x07, 0x80, 0x00});
    bool a = false, b = false, c = true;
    stream >> a >> b >> c;
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(c);
}

TEST(ValueEncoding, TextsAreLengthAndBytes)
{
    expectEncoding(std::string(), {0, 0, 0, 0});
    // The length counts bytes, not characters: two for the first letter, one zero and one z. The
    // explicit 4 is needed because a string made from the literal alone would end at the zero.
    expectEncoding(std::string("\xC3\xA4\0z", 4), {4, 0, 0, 0, 0xC3, 0xA4, 0x00, 0x7A});

    DataStream literal;
    // A literal is a pointer, which C++ converts to bool in preference to std::string, so this
    // guards against a single byte 01 being written.
    literal << "hi";
    EXPECT_THAT(bytesOf(literal), ElementsAre(2, 0, 0, 0, 'h', 'i'));
}

TEST(ValueEncoding, ATextLongerThanTheStreamKeepsTheBytesThereWithoutAHugeReservation)
{
    // The length field says 2147483647, but only two bytes follow. The text must grow with the
    // bytes present, not by the announced length.
    DataStream stream = streamOf({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    std::string text = "old";
    EXPECT_THROW(stream >> text, std::out_of_range);
    EXPECT_EQ(text, "ab");
    EXPECT_LT(text.capacity(), 1024u);
}

TEST(ValueEncoding, FailedReadsLeaveNumbersAndVectorsUnchanged)
{
    // Three bytes are one short of the int32_t and of the first vector component, and the failed
    // first read must not use them up.
    DataStream stream = streamOf({1, 2, 3});
    int32_t number = 5;
    glm::vec3 vector(1, 2, 3);
    EXPECT_THROW(stream >> number, std::out_of_range);
    EXPECT_THROW(stream >> vector, std::out_of_range);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(vector, glm::vec3(1, 2, 3));
    EXPECT_EQ(stream.readPosition, 0);
}

namespace
{
struct Waypoint : Serializable
{
    int16_t id = 0;
    glm::vec2 where{};
    std::string label;

    // Fields carry no names in the stream, so deserialize must read them in exactly this order.
    void serialize(IOutDataStream& stream) const override { stream << id << where << label; }
    void deserialize(IInDataStream& stream) override { stream >> id >> where >> label; }
};
} // namespace

TEST(ValueEncoding, SerializablesWriteTheirOwnFieldsWithoutATag)
{
    Waypoint waypoint;
    waypoint.id = 3;
    waypoint.where = glm::vec2(0.5f, 0);
    waypoint.label = "x";
    DataStream stream;
    stream << waypoint;
    // The id takes 2 bytes, the two floats 8, the length 4 and the letter 1, which makes 15; 0.5f
    // is 0x3F000000.
    EXPECT_THAT(bytesOf(stream), ElementsAre(3, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0, 1, 0, 0, 0, 'x'));

    Waypoint restored;
    stream >> restored;
    EXPECT_EQ(restored.id, 3);
    EXPECT_EQ(restored.where, waypoint.where);
    EXPECT_EQ(restored.label, "x");
}
