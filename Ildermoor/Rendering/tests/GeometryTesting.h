// Comparisons of vectors with a tolerance per component, for the camera and
// frustum tests.
#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
