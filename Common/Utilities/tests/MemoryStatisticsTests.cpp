/*
 * The counters belong to the whole process, and other code may have moved them before a test
 * starts. The tests therefore take a snapshot before and after and compare the differences. The
 * report tests need no counters: they print a structure filled by hand and compare the text.
 */
#include "Utilities/MemoryStatistics.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>

TEST(MemoryStatistics, RegistrationsMoveTheirCounters)
{
    const MemoryStatistics before = getMemoryStatistics();
    registerAllocation(100);
    registerAllocation(50);
    registerDeallocation(100);
    registerLuaAllocation(8);
    countAllocation();
    countDeallocation();
    const MemoryStatistics after = getMemoryStatistics();

    // Two plain registrations, the Lua one and countAllocation make 4. The count functions add no
    // bytes: 100 + 50 + 8 = 158 in total, and 58 remain after the 100 are released.
    EXPECT_EQ(after.allocations - before.allocations, 4u);
    EXPECT_EQ(after.luaAllocations - before.luaAllocations, 1u);
    EXPECT_EQ(after.deallocations - before.deallocations, 2u);
    EXPECT_EQ(after.totalBytes - before.totalBytes, 158u);
    EXPECT_EQ(after.currentBytes - before.currentBytes, 58);
    // Only a lower bound, since the peak may stem from earlier in the process.
    EXPECT_GE(after.maxBytes, uint64_t(before.currentBytes + 150));
    EXPECT_EQ(getAllocationCount().load(), after.allocations);
}

TEST(MemoryStatistics, ConcurrentRegistrationsAreNotLost)
{
    const MemoryStatistics before = getMemoryStatistics();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([] {
            for (int i = 0; i < 10000; ++i)
            {
                registerAllocation(16);
                registerDeallocation(16);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const MemoryStatistics after = getMemoryStatistics();
    EXPECT_EQ(after.allocations - before.allocations, 40000u);
    EXPECT_EQ(after.deallocations - before.deallocations, 40000u);
    // Every thread releases what it registers, so after the joins the balance must be exactly the
    // old one; a lost update would show here.
    EXPECT_EQ(after.currentBytes, before.currentBytes);
}

TEST(MemoryStatistics, ReportShowsCountsAndByteAmounts)
{
    MemoryStatistics statistics;
    statistics.allocations = 3;
    statistics.luaAllocations = 1;
    statistics.deallocations = 2;
    statistics.maxBytes = 1536;
    statistics.totalBytes = 2500000;
    // The current amount is signed, and the report prints a negative one with its sign. The units
    // step by 1000 and keep three digits: 1536 becomes 1.54kB.
    statistics.currentBytes = -50;
    std::ostringstream report;
    printMemoryStatistics(report, statistics);
    EXPECT_EQ(report.str(), "allocations: 3\nallocations in lua: 1\ndeallocations: 2\nmax: 1.54kB\n"
                            "allocated: 2.5MB\ncurrent: -50B\n");
}

TEST(MemoryStatistics, TheReportOfAFreshProcessShowsZeroBytes)
{
    std::ostringstream report;
    printMemoryStatistics(report, MemoryStatistics());
    EXPECT_EQ(report.str(), "allocations: 0\nallocations in lua: 0\ndeallocations: 0\nmax: 0B\n"
                            "allocated: 0B\ncurrent: 0B\n");
}
