/*
 * Checks PlayerInfoMessage byte by byte in both directions and how its reader treats short,
 * negative, repeated and oversized input. Expected streams are put together by hand from le and
 * zeros, so the writer is held to fixed bytes and not merely to what the reader accepts. Several
 * tests go through playerInfoRead, which reads over a message that is already filled, so a value
 * that survives the read shows up.
 */
#include "MessageBytes.h"

#include "Messages/PlayerInfoMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// The relations are given in the order 5, 2, 9 on purpose: the write test expects them as 2, 5, 9.
// The second sector view is a default one, so a filled and a default view are both streamed.
PlayerInfoMessage filledPlayerInfo()
{
    SectorView known(Coordinates(4, 5), 1, 0, 2, 0, 3);
    known.titles = {"Outpost"};
    return PlayerInfoMessage(7, 1500, Resources{10, 20}, "Ada", Coordinates(-3, 9), {known, SectorView()},
                             {{5, Relation(5, 100)}, {2, Relation(2, -20)}, {9, Relation(9, 0)}});
}

// A message of index 0, money 0, no name and home (0, 0), then the given
// known-sector count and bytes, then default resources and the relations.
Bytes playerInfoBytes(const Bytes& knownSectors, const Bytes& relations)
{
    // The 7 counts the resource values that follow, 4 bytes each, which makes the 28 zero bytes.
    return le(int32_t(6)) + zeros(8) + zeros(4) + zeros(4) + knownSectors + le(uint32_t(7)) + zeros(28) + relations;
}

// Starts from the filled message, so an empty list or default resources afterwards prove that
// reading replaced what was held. The stream must also be used up to the last byte.
PlayerInfoMessage playerInfoRead(const Bytes& bytes)
{
    DataStream stream = streamOf(bytes);
    PlayerInfoMessage message = filledPlayerInfo();
    message.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    return message;
}

} // namespace

// The sum is 4 type + 8 index and money + 4 name length + 4 home + 4 sector count + 4 resource
// count + 28 resources + 4 relation count = 60.
TEST(PlayerInfoMessage, ADefaultMessageIs60Bytes)
{
    EXPECT_EQ(streamFormOf(PlayerInfoMessage()), playerInfoBytes(zeros(4), zeros(4)));
    EXPECT_EQ(streamFormOf(PlayerInfoMessage()).size(), 60u);
}

TEST(PlayerInfoMessage, WritesResourcesAfterTheViewsAndRelationsByFaction)
{
    const PlayerInfoMessage message = filledPlayerInfo();
    const Bytes bytes = streamFormOf(message);
    // Name, sector list, resources and relations each carry a count in front, while the home
    // sector is two 16-bit values. Of the seven resources the first two are 10 and 20, and
    // zeros(20) covers the other five.
    const Bytes expected = le(int32_t(6)) + le(int32_t(7)) + le(int32_t(1500)) + le(uint32_t(3)) +
                           Bytes{'A', 'd', 'a'} + le(int16_t(-3)) + le(int16_t(9)) + le(int32_t(2)) +
                           streamFormOf(message.knownSectors[0]) + streamFormOf(SectorView()) + le(uint32_t(7)) +
                           le(10) + le(20) + zeros(20) + le(int32_t(3)) + le(2) + le(-20) + le(5) + le(100) + le(9) +
                           le(0);
    EXPECT_EQ(bytes, expected);

    PlayerInfoMessage read;
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.index, 7);
    EXPECT_EQ(read.name, "Ada");
    EXPECT_EQ(read.homeSector, Coordinates(-3, 9));
    EXPECT_EQ(read.knownSectors, message.knownSectors);
    EXPECT_EQ(read.resources, message.resources);
    EXPECT_EQ(read.relations, message.relations);

    // Cuts the stream at each length from 0 to one byte short of the whole. Each cut must end in
    // an access error, so no field at the end may be treated as optional.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(Bytes(bytes.begin(), bytes.begin() + long(length)));
        PlayerInfoMessage partial;
        EXPECT_NE(accessErrorOf([&] { partial.deserialize(prefix); }), "");
    }
}

TEST(PlayerInfoMessage, ReadingEmptiesTheListsAndToleratesOddCounts)
{
    // No count of 0 or less reads anything.
    const PlayerInfoMessage negative = playerInfoRead(playerInfoBytes(le(int32_t(-1)), le(int32_t(-5))));
    // The counts are -1 and -5. The resources lie between the two lists, so reading them as
    // defaults also shows that the first negative count moved the stream by no more than its own 4
    // bytes.
    EXPECT_THAT(negative.knownSectors, IsEmpty());
    EXPECT_THAT(negative.relations, IsEmpty());
    EXPECT_EQ(negative.resources, Resources());

    // The first relation of a faction stays.
    const PlayerInfoMessage twice =
        playerInfoRead(playerInfoBytes(zeros(4), le(int32_t(2)) + le(3) + le(100) + le(3) + le(200)));
    // Faction 3 comes with level 100 and then 200. Both records are consumed, but the second does
    // not overwrite the first.
    ASSERT_EQ(twice.relations.size(), 1u);
    EXPECT_EQ(twice.relations.at(3), Relation(3, 100));
}

TEST(PlayerInfoMessage, TheHomeSectorIsClamped)
{
    // Built by hand because the home sector has to be out of range: x is 900 and is read as 500,
    // while y stays 0.
    DataStream stream = streamOf(le(int32_t(6)) + zeros(8) + zeros(4) + le(int16_t(900)) + le(int16_t(0)) + zeros(4) +
                                 le(uint32_t(7)) + zeros(28) + zeros(4));
    PlayerInfoMessage message;
    message.deserialize(stream);
    EXPECT_EQ(message.homeSector, Coordinates(500, 0));
}

TEST(PlayerInfoMessage, AHugeKnownSectorCountRunsOutOfBytesWithoutReserving)
{
    // The stream stops right after the count. Reading has to fail on the first missing view with
    // the list still empty; room reserved up front for INT32_MAX views would exhaust memory before
    // that.
    DataStream stream = streamOf(le(int32_t(6)) + zeros(8) + zeros(4) + zeros(4) + le(int32_t(INT32_MAX)));
    PlayerInfoMessage message;
    EXPECT_NE(accessErrorOf([&] { message.deserialize(stream); }), "");
    EXPECT_THAT(message.knownSectors, IsEmpty());
}

TEST(PlayerInfoMessage, ACopyIsDeep)
{
    // Changes a title inside a copied view and the level of a copied relation, two places where a
    // shallow copy would reach back into the source.
    const PlayerInfoMessage source = filledPlayerInfo();
    PlayerInfoMessage copy(source);
    copy.knownSectors[0].titles.push_back("Another");
    copy.relations[5].level = 1;
    EXPECT_THAT(source.knownSectors[0].titles, ElementsAre("Outpost"));
    EXPECT_EQ(source.relations.at(5).level, 100);
    EXPECT_EQ(streamFormOf(PlayerInfoMessage(source)), streamFormOf(source));
}
