/*
 * Picks an index by walking the running sum of normalised weights until it passes u.
 */
#include "WeightedIndex.h"

#include <cmath>
#include <stdexcept>

uint32_t pickWeightedIndex(const std::vector<float>& weights, float u)
{
    if (weights.empty())
        throw std::invalid_argument("Distribution must not be empty");

    float sum = 0.0f;
    for (const float weight : weights)
        sum += weight;
    const float reciprocal = 1.0f / sum;

    float cumulative = 0.0f;
    for (uint32_t i = 0; i < weights.size(); ++i)
    {
        // Weights {1, 3} give the fractions 0.25 and 1: u = 0.2 picks index 0, u = 0.25 already
        // index 1.
        cumulative += weights[i] * reciprocal;
        // A fraction that is not a number (all weights 0) counts as reached.
        if (u < cumulative || std::isnan(cumulative))
            return i;
    }
    return static_cast<uint32_t>(weights.size() - 1);
}
