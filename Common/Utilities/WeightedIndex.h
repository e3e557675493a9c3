// Turning a uniform number into an index chosen in proportion to weights.
#pragma once

#include <cstdint>
#include <vector>

// The first index i whose cumulative weight fraction exceeds u, for u in [0, 1).
// Weights of 0 are passed over, except that the last index is the answer when
// rounding leaves u at or above the last fraction. When all weights are 0 the
// fractions are not numbers and the answer is 0.
// Throws std::invalid_argument "Distribution must not be empty".
uint32_t pickWeightedIndex(const std::vector<float>& weights, float u);
