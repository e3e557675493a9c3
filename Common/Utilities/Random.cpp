/*
 * Turns raw 64-bit engine values into bounded numbers by fixed arithmetic. Float, vector and
 * weight draws go through drawSixDigits and integer draws through drawInRange, and both of those
 * keep the low 32 bits of next(). The engine is the only state, so adding, dropping or reordering
 * a draw changes the later results for the same seed. threadRandom keeps a separate generator for
 * each thread.
 */
#include "Random.h"

#include "Utilities/Clock.h"
#include "Utilities/VectorMath.h"
#include "Utilities/WeightedIndex.h"

#include <algorithm>
#include <cmath>

namespace
{

// The single-precision numbers nearest to 0.000001 and 0.000002.
constexpr float oneMillionth = 1e-6f;
constexpr float twoMillionths = 2e-6f;

constexpr uint64_t defaultSeed = 5489;

} // namespace

Random::Random() : engine(defaultSeed)
{
}

Random::Random(const Seed& seed) : engine(seed.value)
{
}

void Random::setSeed(const Seed& seed)
{
    engine.seed(seed.value);
}

uint64_t Random::next()
{
    return engine();
}

Seed Random::createSeed()
{
    return Seed(next());
}

uint32_t Random::drawSixDigits()
{
    // The cast comes before the modulo: reducing the full 64-bit value instead would give other
    // numbers for the same seed.
    return static_cast<uint32_t>(next()) % 1000000u;
}

bool Random::getBool()
{
    return (next() & 1) == 0;
}

bool Random::test(float probability)
{
    // The strict comparison means a probability of 0 never succeeds, while 1 always does because
    // the largest draw stays below it. A probability of 0.25 accepts draws 0 to 249999.
    return probability > static_cast<float>(drawSixDigits()) * oneMillionth;
}

int32_t Random::getInt(int32_t bound)
{
    if (bound == 0)
        return 0;
    // Ordering the bound against 0 serves negative bounds: getInt(-3) draws from -3 to 0.
    return drawInRange(std::min(0, bound), std::max(0, bound));
}

int32_t Random::getInt(int32_t a, int32_t b)
{
    if (a == b)
        return a;
    return drawInRange(std::min(a, b), std::max(a, b));
}

int32_t Random::drawInRange(int32_t lowest, int32_t highest)
{
    const uint32_t raw = static_cast<uint32_t>(next());
    // The number of values in the range, in 32-bit unsigned arithmetic. It
    // wraps to 0 only for the whole int32 range, where every raw value is
    // already a valid offset: reducing by 2^32 changes nothing.
    const uint32_t span = static_cast<uint32_t>(highest) - static_cast<uint32_t>(lowest) + 1u;
    const uint32_t offset = span == 0 ? raw : raw % span;
    // Unsigned addition wraps where signed addition could overflow. For -2 to 3 the span is 6, a
    // raw value of 10 gives offset 4, and 4294967294 + 4 wraps to 2.
    return static_cast<int32_t>(static_cast<uint32_t>(lowest) + offset);
}

float Random::getFloat()
{
    return static_cast<float>(drawSixDigits()) * oneMillionth;
}

float Random::getFloat(float max)
{
    // Scaling max first is part of the fixed formula; getFloat() * max can round differently and
    // so alter seeded content.
    return static_cast<float>(drawSixDigits()) * (max * oneMillionth);
}

float Random::getFloat(float a, float b)
{
    const float lowest = std::min(a, b);
    const float highest = std::max(a, b);
    return lowest + static_cast<float>(drawSixDigits()) * (std::fabs(highest - lowest) * oneMillionth);
}

glm::vec3 Random::getDirection()
{
    // -1 up to, not including, 1.
    const auto drawComponent = [this] { return static_cast<float>(drawSixDigits()) * twoMillionths - 1.0f; };
    // Separate statements fix the order z, y, x. Draws written as constructor arguments in
    // parentheses would run in an unspecified order.
    const float z = drawComponent();
    const float y = drawComponent();
    const float x = drawComponent();
    return normalizeOrZero(glm::vec3(x, y, z));
}

glm::vec3 Random::getVector(float max)
{
    return getVector(glm::vec3(max));
}

glm::vec3 Random::getVector(const glm::vec3& max)
{
    const float z = getFloat(max.z);
    const float y = getFloat(max.y);
    const float x = getFloat(max.x);
    return {x, y, z};
}

glm::vec3 Random::getVector(float a, float b)
{
    return getVector(glm::vec3(a), glm::vec3(b));
}

glm::vec3 Random::getVector(const glm::vec3& a, const glm::vec3& b)
{
    const float z = getFloat(a.z, b.z);
    const float y = getFloat(a.y, b.y);
    const float x = getFloat(a.x, b.x);
    return {x, y, z};
}

uint32_t Random::getIndex(const std::vector<float>& weights)
{
    return pickWeightedIndex(weights, getFloat());
}

void Random::getWeights(std::vector<float>& weights, int32_t count, float variation)
{
    if (variation < 0.0f)
        throw std::invalid_argument("a variation < 0.0f is not allowed");
    if (variation > 1.0f)
        throw std::invalid_argument("a variation > 1.0f is not allowed");

    // Cleared only after both checks, so a throw leaves the caller's weights as they were.
    weights.clear();
    // A variation of 0.5 gives weights from 0.25 to 0.75 before scaling; 0 makes them all 0.5,
    // hence equal shares.
    const float lowest = 0.5f - variation * 0.5f;
    const float highest = 0.5f + variation * 0.5f;
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const float weight = getFloat(lowest, highest);
        sum += weight;
        weights.push_back(weight);
    }

    const float reciprocal = 1.0f / sum;
    for (float& weight : weights)
        weight *= reciprocal;
}

Random& threadRandom()
{
    thread_local Random generator = []
    {
        Random seeded;
        // The 32 bits of the time are taken as signed and widened with their sign.
        const int32_t microseconds = static_cast<int32_t>(getCurrentTimeMicroseconds());
        seeded.setSeed(Seed(static_cast<uint64_t>(static_cast<int64_t>(microseconds))));
        return seeded;
    }();
    // The reference is to the calling thread's object; handing it to another thread would share an
    // engine that has no lock.
    return generator;
}
