// Helpers of the geometry tests: boxes from corners, and tolerant comparisons
// of vectors and vector lists with failure messages that show the values.
#pragma once

#include "Plans/Box.h"
#include "Utilities/ValueText.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

// A cube-type box spanning the two corners.
inline Box boxFromCorners(const glm::vec3& lower, const glm::vec3& upper)
{
    Box box;
    box.setCorners(lower, upper);
    return box;
}

// 4 decimals: the precision of the tabled unit vectors (0.7071, 0.5774).
constexpr float tableEpsilon = 1e-4f;

// Returns an AssertionResult instead of a bool, so that a failing EXPECT_TRUE prints both vectors
// and the tolerance.
inline testing::AssertionResult vectorsNear(const glm::vec3& actual, const glm::vec3& expected,
                                            float epsilon = tableEpsilon)
{
    if (equalsEpsilon(actual, expected, epsilon))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << ut::toString(actual) << " is not within " << epsilon << " of "
                                       << ut::toString(expected);
}

// Compares position by position and stops at the first pair that differs, so the message names the
// lowest such index.
inline testing::AssertionResult listsNear(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected,
                                          float epsilon = tableEpsilon)
{
    // Has to come before the loop, which uses the indices of actual on expected too: with 3
    // against 2 vectors it would read past the end.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " vectors instead of " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
    {
        if (!equalsEpsilon(actual[i], expected[i], epsilon))
            return testing::AssertionFailure()
                   << "vector " << i << " is " << ut::toString(actual[i]) << ", not " << ut::toString(expected[i]);
    }
    return testing::AssertionSuccess();
}

// The same vectors in any order.
inline testing::AssertionResult sameVectorSet(const std::vector<glm::vec3>& actual,
                                              const std::vector<glm::vec3>& expected, float epsilon = tableEpsilon)
{
    // The search below starts from the expected vectors, so without this check a surplus vector in
    // actual would go unnoticed.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " vectors instead of " << expected.size();
    for (const glm::vec3& wanted : expected)
    {
        // Matches within the tolerance, because a computed 0.70711 has to count as the tabled
        // 0.7071.
        const bool found =
            std::any_of(actual.begin(), actual.end(),
                        [&](const glm::vec3& candidate) { return equalsEpsilon(candidate, wanted, epsilon); });
        if (!found)
            return testing::AssertionFailure() << ut::toString(wanted) << " is missing";
    }
    return testing::AssertionSuccess();
}
