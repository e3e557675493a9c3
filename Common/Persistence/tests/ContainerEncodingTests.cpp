/*
 * Checks the byte form of vectors, maps and pairs: a four-byte little-endian count, then the
 * elements one after another, with nested containers encoded the same way. Most tests write to a
 * DataStream, compare the bytes and read them back into a container that may already hold other
 * values, which reading must replace. The last tests announce more elements than the stream holds;
 * the reader must throw at the end of the data, keep the whole elements read so far and reserve
 * only what the remaining bytes justify.
 */
#include "Persistence/ColorEncoding.h"
#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/GeometryEncoding.h"
#include "StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::Pair;

TEST(ContainerEncoding, EmptyContainersAreAZeroCount)
{
    DataStream stream;
    stream << std::vector<std::string>() << std::map<int32_t, float>();
    EXPECT_THAT(bytesOf(stream), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));

    // Both targets start filled, so a reader that skipped its work on a zero count would leave the
    // stale entries behind.
    std::vector<std::string> sequence = {"stale"};
    std::map<int32_t, float> map = {{1, 2.0f}};
    stream >> sequence >> map;
    EXPECT_TRUE(sequence.empty());
    EXPECT_TRUE(map.empty());
}

TEST(ContainerEncoding, SequencesAreACountAndTheElements)
{
    DataStream stream;
    stream << std::vector<int32_t>{3, -1};
    EXPECT_THAT(bytesOf(stream), ElementsAre(2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF));

    std::vector<int32_t> restored = {9, 9, 9};
    stream >> restored;
    EXPECT_THAT(restored, ElementsAre(3, -1));

    DataStream flags;
    flags << std::vector<bool>{true, false, true};
    EXPECT_THAT(bytesOf(flags), ElementsAre(3, 0, 0, 0, 1, 0, 1));
    // Flags take a byte each rather than a packed bit, and 0x05 and 0xFF both read as true.
    DataStream otherFlags = streamOf({3, 0, 0, 0, 0x05, 0x00, 0xFF});
    std::vector<bool> readFlags;
    otherFlags >> readFlags;
    EXPECT_THAT(readFlags, ElementsAre(true, false, true));
}

TEST(ContainerEncoding, BulkCopiedElementsHaveTheBytesOfElementWiseWrites)
{
    const std::vector<glm::vec3> points = {{1, 2, 3}, {-4, 0.5f, 6}};
    DataStream bulk;
    bulk << points;
    DataStream elementWise;
    // The count is written as uint32_t to match the container's own count field; another width
    // would shift every byte after it.
    elementWise << uint32_t(2) << points[0] << points[1];
    EXPECT_EQ(bulk, elementWise);

    std::vector<glm::vec3> restored;
    bulk >> restored;
    EXPECT_EQ(restored, points);
}

TEST(ContainerEncoding, MapsAreWrittenInKeyOrder)
{
    DataStream stream;
    stream << std::map<int32_t, std::string>{{2, "b"}, {1, "a"}};
    EXPECT_THAT(bytesOf(stream), ElementsAre(2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 2, 0, 0, 0, 1, 0, 0, 0, 'b'));

    std::map<int32_t, std::string> restored = {{7, "stale"}};
    stream >> restored;
    EXPECT_THAT(restored, ElementsAre(Pair(1, "a"), Pair(2, "b")));
}

TEST(ContainerEncoding, ARepeatedKeyKeepsTheFirstValueAndTheStreamStaysInStep)
{
    DataStream stream;
    // The entries are 4 to 7 and 4 to 9, followed by a separate 42. The second entry loses, but
    // its value must still be consumed, or the next read would return 9 instead of 42.
    stream << uint32_t(2) << int32_t(4) << int32_t(7) << int32_t(4) << int32_t(9) << int32_t(42);
    std::map<int32_t, int32_t> map;
    int32_t after = 0;
    stream >> map >> after;
    EXPECT_THAT(map, ElementsAre(Pair(4, 7)));
    EXPECT_EQ(after, 42);
}

TEST(ContainerEncoding, PairsAndNestedContainers)
{
    const std::vector<std::pair<int32_t, int32_t>> components = {{1, -2}, {3, 4}};
    const std::map<uint32_t, std::vector<float>> nested = {{5, {1.5f}}, {6, {}}};
    DataStream stream;
    stream << components << nested;
    // The two pairs are a count and 16 bytes. The map is a count, then key, inner count and one
    // float (12 bytes), then key and an inner count of zero (8 bytes): 44 in all.
    EXPECT_EQ(stream.getBuffer().size(), 4u + 16 + 4 + (4 + 4 + 4) + (4 + 4));

    std::vector<std::pair<int32_t, int32_t>> restoredComponents;
    std::map<uint32_t, std::vector<float>> restoredNested;
    stream >> restoredComponents >> restoredNested;
    EXPECT_EQ(restoredComponents, components);
    EXPECT_EQ(restoredNested, nested);
}

namespace
{
struct Tag : Serializable
{
    std::string name;
    void serialize(IOutDataStream& stream) const override { stream << name; }
    void deserialize(IInDataStream& stream) override { stream >> name; }
};
} // namespace

TEST(ContainerEncoding, SequencesOfSerializablesUseTheirOwnReaders)
{
    std::vector<Tag> tags(2);
    tags[0].name = "x";
    tags[1].name = "yz";
    DataStream stream;
    // Each element is written through its own serialize, here a length and the characters, so
    // elements may differ in size: 5 bytes for "x" and 6 for "yz".
    stream << tags;
    EXPECT_THAT(bytesOf(stream), ElementsAre(2, 0, 0, 0, 1, 0, 0, 0, 'x', 2, 0, 0, 0, 'y', 'z'));

    std::vector<Tag> restored;
    stream >> restored;
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[1].name, "yz");
}

// A count of 2^31 followed by 16 bytes: every reader must run into the end of
// the stream instead of reserving room for the announced count first.
static DataStream hugeCountWithSixteenBytes()
{
    DataStream stream;
    stream << uint32_t(0x80000000u) << int32_t(1) << int32_t(2) << int32_t(3) << int32_t(4);
    return stream;
}

// Reads a container from that stream, expecting the failure; returned by
// move, so the capacity the reader reserved stays visible.
template <typename Container> Container readAfterHugeCount()
{
    DataStream stream = hugeCountWithSixteenBytes();
    Container container;
    // The exception is caught here, so the container survives with whatever the reader had stored
    // before the failure.
    EXPECT_THROW(stream >> container, std::out_of_range);
    return container;
}

TEST(ContainerEncoding, AHugeCountFailsAtTheEndOfTheStreamWithoutAHugeReservation)
{
    const auto numbers = readAfterHugeCount<std::vector<int32_t>>();
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3, 4));
    // Sixteen bytes hold at most four ints of four bytes. The same bound fits strings, since even
    // an empty one takes its four-byte length.
    EXPECT_LE(numbers.capacity(), 4u);
    EXPECT_LE(readAfterHugeCount<std::vector<std::string>>().capacity(), 4u);
    // The looser bound allows one element for each remaining byte.
    EXPECT_LE(readAfterHugeCount<std::vector<Tag>>().capacity(), 16u);

    // Values whose byte form is smaller than their memory: no more than the bytes could hold.
    EXPECT_EQ(readAfterHugeCount<std::vector<Matrix>>().capacity(), 0u);
    EXPECT_LE(readAfterHugeCount<std::vector<Color>>().capacity(), 4u);

    // Every one of the 16 bytes becomes a flag before the stream ends. The map gets two entries
    // from the same bytes, as each needs four for its key and four for its value.
    EXPECT_EQ(readAfterHugeCount<std::vector<bool>>().size(), 16u);
    EXPECT_THAT((readAfterHugeCount<std::map<int32_t, int32_t>>()), ElementsAre(Pair(1, 2), Pair(3, 4)));
}

TEST(ContainerEncoding, AShortSequenceKeepsTheWholeElementsBeforeTheFailure)
{
    // The count and two ints use 12 of the 14 bytes, and the third int needs four where two are
    // left. The former 7 is gone, because the target is cleared before the elements arrive.
    DataStream stream = streamOf({3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9, 9});
    std::vector<int32_t> numbers = {7};
    EXPECT_EQ(accessErrorOf([&] { stream >> numbers; }),
              "DataStream access error: Accessed data exceeds buffer size: 14, offset: 12, access size: 4\n");
    EXPECT_THAT(numbers, ElementsAre(1, 2));
}
