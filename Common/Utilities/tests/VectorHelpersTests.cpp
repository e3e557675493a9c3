/*
 * Checks normalizeOrZero, which gives a zero vector where no direction exists, and
 * getOrCreateShared, which fills an empty shared pointer once and then hands out the same list.
 */
#include "Utilities/VectorHelpers.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(VectorHelpers, NormalizeOrZeroNeverFails)
{
    // The length is 5, so the parts are 3 / 5 and 4 / 5.
    const glm::dvec2 unit = normalizeOrZero(glm::dvec2(3, 4));
    EXPECT_DOUBLE_EQ(unit.x, 0.6);
    EXPECT_DOUBLE_EQ(unit.y, 0.8);
    EXPECT_EQ(normalizeOrZero(glm::dvec2(0, 0)), glm::dvec2(0, 0));
    // One NaN component makes the length NaN; the result is zero instead of spreading it.
    EXPECT_EQ(normalizeOrZero(glm::dvec2(NAN, 1)), glm::dvec2(0, 0));

    EXPECT_EQ(normalizeOrZero(glm::dvec4(0, 0, 0, 2)), glm::dvec4(0, 0, 0, 1));
    EXPECT_EQ(normalizeOrZero(glm::dvec4(0)), glm::dvec4(0));
    EXPECT_EQ(normalizeOrZero(glm::dvec4(1, 1, 1, NAN)), glm::dvec4(0));
    EXPECT_DOUBLE_EQ(normalizeOrZero(glm::dvec4(1, 1, 1, 1)).z, 0.5);
}

TEST(VectorHelpers, GetOrCreateSharedMakesTheListOnce)
{
    std::shared_ptr<std::vector<int32_t>> empty;
    std::vector<int32_t>& first = getOrCreateShared(empty);
    first.push_back(7);
    // Equal addresses prove that the second call made no new list; the 7 pushed through the first
    // reference is therefore visible through the pointer.
    EXPECT_EQ(&getOrCreateShared(empty), &first);
    EXPECT_EQ(*empty, std::vector<int32_t>{7});

    auto held = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2});
    const std::vector<int32_t>* before = held.get();
    EXPECT_EQ(&getOrCreateShared(held), before);
    EXPECT_EQ(held->size(), 2u);
}
