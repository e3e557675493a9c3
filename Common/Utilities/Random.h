// Reproducible random numbers on the 64-bit Mersenne Twister (MT19937-64).
//
// Content generated from a Seed must come out the same in every run, so each
// draw consumes a fixed number of raw engine values, in a fixed order, and
// turns them into a number by a fixed formula. Most draws use the "six-digit
// draw" u = (low 32 bits of one raw value) mod 1000000, a whole number from 0
// to 999999; floats are single precision. Vector draws take z first, then y,
// then x. The comment of each draw gives the raw values it consumes.
//
// A Random is a plain value: a copy continues the same sequence on its own.
// Not locked: one object must not be used by two threads at once. Code that
// needs no particular seed draws from threadRandom(), one generator per thread.
#pragma once

#include "Utilities/Seed.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

class Random
{
public:
    // Seeded with 5489, the engine's customary default.
    Random();
    explicit Random(const Seed& seed);

    // Re-seeds the engine; the previous state is lost.
    void setSeed(const Seed& seed);

    // The next raw 64-bit value. 1 raw value.
    uint64_t next();
    // A seed whose value is the next raw value. 1 raw value.
    Seed createSeed();

    // True when bit 0 of the next raw value is 0. 1 raw value.
    bool getBool();
    // True with the given probability, for 0 <= probability <= 1. 1 raw value.
    bool test(float probability);

    // 0 to bound, both included (bound may be negative); 0 for a bound of 0
    // without drawing. Otherwise 1 raw value.
    int32_t getInt(int32_t bound);
    // a to b, both included, in either order; a when a equals b without
    // drawing. Otherwise 1 raw value.
    int32_t getInt(int32_t a, int32_t b);

    // 0 to 0.999999. 1 raw value.
    float getFloat();
    // From 0 toward max, max itself excluded. 1 raw value.
    float getFloat(float max);
    // From the smaller to the larger of a and b. 1 raw value, even when a equals b.
    float getFloat(float a, float b);

    // A unit vector, uniform in the cube and then projected onto the sphere,
    // so not uniform over the sphere. 3 raw values.
    glm::vec3 getDirection();
    // Each component as getFloat(max). 3 raw values.
    glm::vec3 getVector(float max);
    // Each component as getFloat of its own component of max. 3 raw values.
    glm::vec3 getVector(const glm::vec3& max);
    // Each component as getFloat(a, b). 3 raw values.
    glm::vec3 getVector(float a, float b);
    // Each component as getFloat of its own components of a and b. 3 raw values.
    glm::vec3 getVector(const glm::vec3& a, const glm::vec3& b);

    // An index chosen in proportion to the weights (pickWeightedIndex). 1 raw value.
    uint32_t getIndex(const std::vector<float>& weights);
    // Replaces weights by count random weights that sum to 1; each starts
    // within 0.5 +- variation / 2. count raw values (none for count <= 0).
    // A variation outside 0 to 1 throws std::invalid_argument and leaves
    // weights untouched.
    void getWeights(std::vector<float>& weights, int32_t count, float variation);

    // One element of a non-empty collection (at most 2^31 elements), by
    // getInt(size - 1): 1 raw value. Throws std::invalid_argument
    // "collection is empty".
    template <typename Collection> decltype(auto) pick(Collection& collection);

    // count distinct elements of the list, drawn by getInt(size - 1) until
    // that many distinct ones are found; all of them, without drawing, when
    // the list holds no more than count distinct elements.
    template <typename List> std::set<typename List::value_type> pickSubset(const List& list, uint32_t count);

private:
    // u = (low 32 bits of the next raw value) mod 1000000.
    uint32_t drawSixDigits();
    int32_t drawInRange(int32_t lowest, int32_t highest);

    std::mt19937_64 engine;
};

template <typename Collection> decltype(auto) Random::pick(Collection& collection)
{
    if (std::empty(collection))
        throw std::invalid_argument("collection is empty");

    const int32_t index = getInt(static_cast<int32_t>(std::size(collection) - 1));
    auto element = std::begin(collection);
    const auto end = std::end(collection);
    for (int32_t step = 0; step < index && element != end; ++step)
        ++element;
    if (element == end)
        throw std::runtime_error("Something went wrong");
    return *element;
}

template <typename List> std::set<typename List::value_type> Random::pickSubset(const List& list, uint32_t count)
{
    // Counting the distinct elements first ends the drawing loop for a list
    // with repeats, which could never yield more distinct elements than it has.
    std::set<typename List::value_type> all(std::begin(list), std::end(list));
    if (count >= all.size())
        return all;

    std::set<typename List::value_type> subset;
    const int32_t last = static_cast<int32_t>(std::size(list) - 1);
    while (subset.size() < count)
        subset.insert(*std::next(std::begin(list), getInt(last)));
    return subset;
}

// The calling thread's own generator, made on the thread's first call and
// seeded from the local time of day in microseconds; it lives until the
// thread ends.
Random& threadRandom();
