/*
 * Checks the collection helpers on small literal inputs: pairing, multiset intersection and
 * joining, each with its empty case, and the error for unequal sizes.
 */
#include "Utilities/CollectionHelpers.h"

#include <gtest/gtest.h>
#include <map>

TEST(CollectionHelpers, ZipPairsEntriesInIterationOrder)
{
    // Written out of key order on purpose: the maps iterate sorted, so "a" must meet "x" although
    // both were listed second.
    const std::map<std::string, int> a{{"b", 2}, {"a", 1}};
    const std::map<std::string, int> b{{"y", 8}, {"x", 7}};
    const auto pairs = ut::zip(a, b);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.front().first, (std::pair<const std::string, int>("a", 1)));
    EXPECT_EQ(pairs.front().second, (std::pair<const std::string, int>("x", 7)));
    EXPECT_EQ(pairs.back().first.first, "b");
    EXPECT_EQ(pairs.back().second.second, 8);

    EXPECT_TRUE(ut::zip(std::map<std::string, int>(), std::map<std::string, int>()).empty());
}

TEST(CollectionHelpers, ZipRefusesCollectionsOfDifferentSizes)
{
    const std::map<std::string, int> two{{"a", 1}, {"b", 2}};
    const std::map<std::string, int> three{{"a", 1}, {"b", 2}, {"c", 3}};
    try
    {
        ut::zip(two, three);
        // Reached only when zip returns normally; an exception of another type escapes the handler
        // and fails the test as well.
        ADD_FAILURE() << "no error for sizes 2 and 3";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "collections must have the same size");
    }
}

TEST(CollectionHelpers, IntersectionKeepsCommonElementsSorted)
{
    // Duplicates count as often as both lists hold them: 3 occurs twice on the left and three
    // times on the right, so it is kept twice.
    EXPECT_EQ(ut::intersection(std::list<int>{3, 1, 3, 5}, std::list<int>{5, 3, 3, 3, 0}), (std::list<int>{3, 3, 5}));
    EXPECT_EQ(ut::intersection(std::list<int>{1, 2}, std::list<int>{}), std::list<int>{});
    EXPECT_EQ(ut::intersection(std::list<int>{4, 2}, std::list<int>{2, 4}), (std::list<int>{2, 4}));
}

TEST(CollectionHelpers, JoinPutsTheSeparatorOnlyBetweenItems)
{
    EXPECT_EQ(ut::join(std::vector<std::string>{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(ut::join(std::vector<std::string>{"a"}, ", "), "a");
    EXPECT_EQ(ut::join(std::vector<std::string>{}, ", "), "");
    // Empty items still count as items, so two of them leave exactly one separator.
    EXPECT_EQ(ut::join(std::list<std::string>{"", ""}, "\n\n"), "\n\n");
}
