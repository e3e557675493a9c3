/*
 * Checks that the hashes of a DataStream depend on its bytes and the seed alone, by comparing them
 * with CityHash run over the same bytes as a string, also for a stream without data.
 */
#include "Persistence/DataStreamHash.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/Hashing.h"

#include <gtest/gtest.h>

#include <string>

TEST(DataStreamHash, HashesTheWholeBufferWhateverThePositions)
{
    DataStream stream;
    stream << std::string("Vantrel") << int32_t(-2) << 1.5f;
    const std::vector<char>& bytes = stream.getBuffer();
    const std::string content(bytes.begin(), bytes.end());

    const Hash64 hash = hashDataStream(stream, 77);
    EXPECT_EQ(hash, CityHash64WithSeed(content, 77));
    EXPECT_EQ(CityHash32(stream), CityHash32(content));

    // Reading moves the read position, not the hash.
    std::string text;
    stream >> text;
    EXPECT_EQ(hashDataStream(stream, 77), hash);
    // The write position now lies inside the data, so a hash that stopped there would cover 3
    // bytes only.
    stream.setWritePosition(3);
    EXPECT_EQ(hashDataStream(stream, 77), hash);
    EXPECT_EQ(CityHash32(stream), CityHash32(content));

    // Equal bytes and equal seeds give equal hashes; the seed matters.
    DataStream copy;
    // Filled in one raw write instead of three typed ones, so only the bytes can make the hashes
    // agree.
    copy.write(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(hashDataStream(copy, 77), hash);
    EXPECT_NE(hashDataStream(copy, 78), hash);
}

TEST(DataStreamHash, EmptyStreamHashesLikeTheEmptyText)
{
    const DataStream empty;
    for (const uint64_t seed : {uint64_t(0), uint64_t(1), uint64_t(0x9ae16a3b2f90404fULL), ~uint64_t(0)})
        EXPECT_EQ(hashDataStream(empty, seed), CityHash64WithSeed("", seed)) << seed;
    EXPECT_EQ(hashDataStream(empty, 0).value, 0);
    EXPECT_EQ(CityHash32(empty), CityHash32(""));
}
