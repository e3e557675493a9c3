#include "Generation/SectorSpecifics.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// The records of a row of sectors, built on the calling thread with its own
// script; a thread's script goes when the thread ends.
std::vector<SectorSpecifics> describeRow(int y)
{
    std::vector<SectorSpecifics> records;
    for (int x = -20; x < 20; ++x)
        records.emplace_back(Coordinates(x, y), Seed(uint64_t(31337)));
    return records;
}

} // namespace

TEST(SectorSpecificsThreads, TwoThreadsAtOnceGiveEqualRecords)
{
    std::vector<SectorSpecifics> first;
    std::vector<SectorSpecifics> second;
    std::thread one([&first] { first = describeRow(7); });
    std::thread two([&second] { second = describeRow(7); });
    one.join();
    two.join();

    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, describeRow(7));
}
