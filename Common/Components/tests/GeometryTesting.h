// Comparisons with a tolerance for the position tests, which print both
// values on failure (the glm stream output of ValueText.h).
#pragma once

#include "Utilities/Matrix.h"
#include "Utilities/ValueText.h"
#include "Utilities/VectorMath.h"

#include <gtest/gtest.h>

template <int Length, typename T>
testing::AssertionResult nearlyEqual(const glm::vec<Length, T>& actual, const glm::vec<Length, T>& expected,
                                     T epsilon = T(1e-5))
{
    if (equalsEpsilon(actual, expected, epsilon))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

inline testing::AssertionResult nearlyEqual(const Matrix& actual, const Matrix& expected, float epsilon = 1e-5f)
{
    for (int column = 0; column < 4; ++column)
    {
        if (!equalsEpsilon(actual[column], expected[column], epsilon))
            return testing::AssertionFailure()
                   << "column " << column << ": " << actual[column] << " is not " << expected[column];
    }
    return testing::AssertionSuccess();
}
