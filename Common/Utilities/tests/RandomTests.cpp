/*
 * Pins the random generator and its helpers down to exact results, so that a given seed keeps
 * producing the same sequence. Many tests build two generators from one seed: one makes the draw
 * under test, the other supplies raw 64-bit values from which the expected result is worked out.
 * The two must stay in step, so each draw needs as many calls of raw.next() as it consumes. The
 * last tests cover the generator of each thread and the ways to make a Seed.
 */
#include "Utilities/Hashing.h"
#include "Utilities/Random.h"
#include "Utilities/WeightedIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The six-digit draw from a raw value, written out independently.
float sixDigits(uint64_t raw)
{
    // Takes the low 32 bits and keeps their last six decimal digits, so the result is a whole
    // number from 0 to 999999, which a float holds exactly. A low half of 1234567 gives 234567.
    return static_cast<float>((raw & 0xFFFFFFFFULL) % 1000000ULL);
}

// Checks that the operation consumed exactly count raw values: afterwards
// the generator goes on like a twin that skipped count values.
void expectConsumes(const std::function<void(Random&)>& operation, int count, const std::string& name)
{
    Random random(Seed(1234));
    Random twin(Seed(1234));
    operation(random);
    for (int i = 0; i < count; ++i)
        twin.next();
    // Comparing one further raw value shows whether both generators stand at the same place in the
    // sequence.
    EXPECT_EQ(random.next(), twin.next()) << name << " should consume " << count << " raw values";
}

// The message of the std::invalid_argument that call throws, or "" when it throws none.
template <typename Call> std::string invalidArgumentMessageOf(Call call)
{
    // Only std::invalid_argument is caught; any other exception leaves the helper and fails the
    // test.
    try
    {
        call();
    }
    catch (const std::invalid_argument& error)
    {
        return error.what();
    }
    return "";
}

} // namespace

TEST(Random, EngineIsTheReferenceMersenneTwister64)
{
    // 5489 is the default seed of std::mt19937_64, and the C++ standard gives the 10000th value
    // checked below. Any change to the engine or its seeding shows here.
    Random byDefault;
    Random seeded(Seed(5489));
    EXPECT_EQ(byDefault.next(), 14514284786278117030ULL);
    EXPECT_EQ(seeded.next(), 14514284786278117030ULL);

    Random reference;
    uint64_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = reference.next();
    EXPECT_EQ(value, 9981545732273789042ULL);
}

TEST(Random, CopiesAndReseedingContinueTheSameSequence)
{
    Random original(Seed(99));
    original.next();
    // Copied after a draw, so the copy has to take over the position in the sequence and not just
    // the seed.
    Random copy = original;
    const uint64_t expected = original.next();
    EXPECT_EQ(copy.next(), expected);

    Random reseeded;
    reseeded.next();
    // Setting the seed must discard the draw made before, or the next value would be the second of
    // the sequence.
    reseeded.setSeed(Seed(99));
    Random fresh(Seed(99));
    EXPECT_EQ(reseeded.next(), fresh.next());

    Random parent(Seed(3));
    Random twin(Seed(3));
    // createSeed uses up one raw value of the parent and passes it on unchanged.
    EXPECT_EQ(parent.createSeed().value, twin.next());
}

// The number of raw values must not depend on the result, or later draws of the same seed would
// shift. An integer range with a single value takes none, while test(0), test(1) and getFloat(3,
// 3) take one although their answers are fixed. Vectors take one per component, and weights one
// per entry, with none for a negative count.
TEST(Random, EveryDrawConsumesItsFixedNumberOfRawValues)
{
    expectConsumes([](Random& r) { r.getInt(0); }, 0, "getInt(0)");
    expectConsumes([](Random& r) { r.getInt(7, 7); }, 0, "getInt(7, 7)");
    expectConsumes([](Random& r) { r.getInt(5); }, 1, "getInt(5)");
    expectConsumes([](Random& r) { r.getInt(5, 2); }, 1, "getInt(5, 2)");
    expectConsumes([](Random& r) { r.getBool(); }, 1, "getBool");
    expectConsumes([](Random& r) { r.test(0.0f); }, 1, "test(0)");
    expectConsumes([](Random& r) { r.test(1.0f); }, 1, "test(1)");
    expectConsumes([](Random& r) { r.getFloat(); }, 1, "getFloat()");
    expectConsumes([](Random& r) { r.getFloat(2.0f); }, 1, "getFloat(m)");
    expectConsumes([](Random& r) { r.getFloat(3.0f, 3.0f); }, 1, "getFloat(3, 3)");
    expectConsumes([](Random& r) { r.getDirection(); }, 3, "getDirection");
    expectConsumes([](Random& r) { r.getVector(1.0f); }, 3, "getVector(m)");
    expectConsumes([](Random& r) { r.getVector(glm::vec3(1, 2, 3)); }, 3, "getVector(vec3)");
    expectConsumes([](Random& r) { r.getVector(-1.0f, 1.0f); }, 3, "getVector(a, b)");
    expectConsumes([](Random& r) { r.getVector(glm::vec3(0), glm::vec3(1)); }, 3, "getVector(vec3, vec3)");
    expectConsumes([](Random& r) { r.getIndex({1.0f, 2.0f}); }, 1, "getIndex");
    expectConsumes(
        [](Random& r)
        {
            std::vector<float> weights;
            r.getWeights(weights, 5, 0.5f);
        },
        5, "getWeights(5)");
    expectConsumes(
        [](Random& r)
        {
            std::vector<float> weights;
            r.getWeights(weights, -2, 0.5f);
        },
        0, "getWeights(-2)");
}

TEST(Random, IntegerDrawsFollowTheFormula)
{
    Random random(Seed(77));
    Random raw(Seed(77));
    for (int i = 0; i < 2000; ++i)
    {
        // Integer draws use the low 32 bits modulo the number of values. From -3 to 0 there are 4,
        // so a low half of 10 gives -3 + 10 % 4 = -1.
        const uint32_t v = static_cast<uint32_t>(raw.next());
        const int32_t negative = random.getInt(-3);
        EXPECT_EQ(negative, -3 + static_cast<int32_t>(v % 4));

        const uint32_t w = static_cast<uint32_t>(raw.next());
        // Bounds in the wrong order are swapped: the result runs from 2 to 5.
        const int32_t swapped = random.getInt(5, 2);
        EXPECT_EQ(swapped, 2 + static_cast<int32_t>(w % 4));

        const uint64_t b = raw.next();
        // An even raw value means true.
        EXPECT_EQ(random.getBool(), (b & 1) == 0);
    }
    EXPECT_EQ(random.getInt(0), 0);
    EXPECT_EQ(random.getInt(7, 7), 7);
}

TEST(Random, FullIntegerRangeDoesNotDivideByZero)
{
    // hi - lo + 1 wraps to 0 here; the raw 32 bits map straight into the range.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    Random random(Seed(5));
    Random raw(Seed(5));
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t v = static_cast<uint32_t>(raw.next());
        // Flipping the top bit equals adding the lowest int32: 0 maps to the minimum and
        // 0xFFFFFFFF to the maximum. Every raw value has its own result.
        EXPECT_EQ(random.getInt(lowest, highest), static_cast<int32_t>(v ^ 0x80000000u));
        const uint32_t w = static_cast<uint32_t>(raw.next());
        EXPECT_EQ(random.getInt(highest, lowest), static_cast<int32_t>(w ^ 0x80000000u));
    }
    // The widest one-bound span, from the smallest int32 to 0, does not wrap.
    const uint32_t v = static_cast<uint32_t>(raw.next());
    // From the minimum to 0 there are 2^31 + 1 values, hence the modulus 0x80000001. The largest
    // remainder, 0x80000000, wraps the sum round to 0.
    EXPECT_EQ(random.getInt(lowest), static_cast<int32_t>(0x80000000u + v % 0x80000001u));
}

TEST(Random, FloatDrawsFollowTheSixDigitFormula)
{
    Random random(Seed(11));
    Random raw(Seed(11));
    for (int i = 0; i < 2000; ++i)
    {
        // The comparisons are exact, so the expected values must multiply in the same order as the
        // generator: first the span by 1e-6f, then the digits by that product. Regrouping could
        // change the last bit.
        EXPECT_EQ(random.getFloat(), sixDigits(raw.next()) * 1e-6f);
        EXPECT_EQ(random.getFloat(4.0f), sixDigits(raw.next()) * (4.0f * 1e-6f));
        // Swapped bounds again: the lower one is -1.5 and the span 6.5.
        EXPECT_EQ(random.getFloat(5.0f, -1.5f), -1.5f + sixDigits(raw.next()) * (6.5f * 1e-6f));
        const float p = sixDigits(raw.next()) * 1e-6f;
        // test succeeds when the chance is greater than the drawn fraction. That fraction runs
        // from 0 to 0.999999, so a chance of 0 never succeeds and 1 always does.
        EXPECT_EQ(random.test(0.25f), 0.25f > p);
        EXPECT_FALSE(random.test(0.0f));
        EXPECT_TRUE(random.test(1.0f));
        // These two calls make up for test(0) and test(1), which consumed a value each.
        raw.next();
        raw.next();
    }
    EXPECT_EQ(random.getFloat(3.0f, 3.0f), 3.0f);
}

TEST(Random, VectorsDrawZThenYThenX)
{
    Random random(Seed(21));
    Random raw(Seed(21));
    const glm::vec3 a(0.0f, 10.0f, -100.0f);
    const glm::vec3 b(1.0f, 20.0f, 100.0f);
    const glm::vec3 v = random.getVector(a, b);
    // The order of these three checks matters, because each takes the next raw value: z first,
    // then y, then x. The spans are 200, 10 and 1.
    EXPECT_EQ(v.z, -100.0f + sixDigits(raw.next()) * (200.0f * 1e-6f));
    EXPECT_EQ(v.y, 10.0f + sixDigits(raw.next()) * (10.0f * 1e-6f));
    EXPECT_EQ(v.x, 0.0f + sixDigits(raw.next()) * (1.0f * 1e-6f));

    const glm::vec3 scaled = random.getVector(glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(scaled.z, sixDigits(raw.next()) * (3.0f * 1e-6f));
    EXPECT_EQ(scaled.y, sixDigits(raw.next()) * (2.0f * 1e-6f));
    EXPECT_EQ(scaled.x, sixDigits(raw.next()) * (1.0f * 1e-6f));

    // Two generators with the same seed agree even with different ranges per component.
    Random first(Seed(8));
    Random second(Seed(8));
    EXPECT_EQ(first.getVector(a, b), second.getVector(a, b));
}

TEST(Random, DirectionsAreUnitVectorsFromTheCube)
{
    Random random(Seed(31));
    Random raw(Seed(31));
    for (int i = 0; i < 500; ++i)
    {
        // Maps the digits to a coordinate from -1 to 0.999998. The three coordinates give a point
        // in a cube, and dividing by its length makes it a unit vector. The checks allow for
        // rounding in that division.
        const float z = sixDigits(raw.next()) * 2e-6f - 1.0f;
        const float y = sixDigits(raw.next()) * 2e-6f - 1.0f;
        const float x = sixDigits(raw.next()) * 2e-6f - 1.0f;
        const glm::vec3 direction = random.getDirection();
        const float length = std::sqrt(x * x + y * y + z * z);
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-6f);
        EXPECT_NEAR(direction.x, x / length, 1e-6f);
        EXPECT_NEAR(direction.y, y / length, 1e-6f);
        EXPECT_NEAR(direction.z, z / length, 1e-6f);
    }
}

TEST(Random, WeightsSumToOne)
{
    Random random(Seed(41));
    std::vector<float> weights;
    // Without variation all weights are equal, here a third each, but three raw values are still
    // consumed.
    random.getWeights(weights, 3, 0.0f);
    ASSERT_EQ(weights.size(), 3u);
    for (const float weight : weights)
        EXPECT_NEAR(weight, 1.0f / 3.0f, 1e-6f);

    // Skips the three values used by the first getWeights call.
    Random raw(Seed(41));
    for (int i = 0; i < 3; ++i)
        raw.next();
    random.getWeights(weights, 4, 0.5f);
    std::array<float, 4> drawn{};
    float sum = 0.0f;
    for (float& weight : drawn)
    {
        // With four weights and a variation of 0.5 each draw lies between 0.25 and just under 0.75
        // before scaling.
        weight = 0.25f + sixDigits(raw.next()) * (0.5f * 1e-6f);
        sum += weight;
    }
    ASSERT_EQ(weights.size(), 4u);
    // Multiplies by the reciprocal of the sum instead of dividing by the sum, since the two can
    // differ in the last bit and the comparison is exact.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(weights[i], drawn[i] * (1.0f / sum));

    // The vector still holds four weights from before; asking for none must empty it.
    random.getWeights(weights, 0, 0.5f);
    EXPECT_TRUE(weights.empty());
}

TEST(Random, WeightsRefuseAVariationOutsideZeroToOne)
{
    Random random;
    // The 7 must still be there after each refusal, so the variation has to be checked before the
    // vector is touched.
    std::vector<float> weights = {7.0f};
    const std::vector<std::pair<float, std::string>> cases = {{-0.1f, "a variation < 0.0f is not allowed"},
                                                              {1.1f, "a variation > 1.0f is not allowed"}};
    for (const auto& [variation, message] : cases)
    {
        // Clang 14 cannot capture a structured binding in a lambda yet (C++20 allows it).
        const float refused = variation;
        EXPECT_EQ(invalidArgumentMessageOf([&] { random.getWeights(weights, 2, refused); }), message);
        EXPECT_EQ(weights, std::vector<float>{7.0f});
    }
}

TEST(WeightedIndex, PicksTheFirstCumulativeFractionAboveU)
{
    struct Case
    {
        std::vector<float> weights;
        float u;
        uint32_t index;
    };
    // For {1, 0, 1} the cumulative fractions are 0.5, 0.5 and 1. With u = 0.5 the first two are
    // not above u, so index 2 is picked; with 0.49 it is index 0. When no fraction is above u, as
    // at 1.0, the last index is returned even if its weight is 0. Weights that are all zero give
    // index 0.
    const std::vector<Case> cases = {
        {{1, 0, 1}, 0.5f, 2}, {{1, 0, 1}, 0.0f, 0}, {{1, 0, 1}, 0.49f, 0}, {{1, 1, 2}, 0.6f, 2}, {{1, 1, 2}, 0.25f, 1},
        {{1, 2}, 1.0f, 1},    {{2, 0}, 1.0f, 1},    {{0, 0, 0}, 0.5f, 0},  {{5}, 0.999999f, 0},  {{0, 3, 0}, 0.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickWeightedIndex(c.weights, c.u), c.index) << "u = " << c.u;

    EXPECT_EQ(invalidArgumentMessageOf([] { pickWeightedIndex({}, 0.5f); }), "Distribution must not be empty");

    Random random(Seed(51));
    Random raw(Seed(51));
    const std::vector<float> weights = {0.2f, 0.3f, 0.5f};
    // getIndex is one float draw handed to pickWeightedIndex, so both have to agree for every
    // draw.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(random.getIndex(weights), pickWeightedIndex(weights, sixDigits(raw.next()) * 1e-6f));
}

TEST(Random, PickTakesTheDrawnElement)
{
    Random random(Seed(61));
    Random raw(Seed(61));
    std::list<std::string> names = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 50; ++i)
    {
        // The index is the low half of one raw value modulo the size. A std::list has no index
        // access, so this also shows that pick works with containers that can only be walked.
        const uint32_t k = static_cast<uint32_t>(raw.next()) % 5;
        EXPECT_EQ(random.pick(names), *std::next(names.begin(), k));
    }

    std::vector<int> single = {42};
    int& picked = random.pick(single);
    // Equal addresses show that pick returns a reference to the element itself, not a copy.
    EXPECT_EQ(&picked, &single[0]);

    std::vector<int> empty;
    EXPECT_EQ(invalidArgumentMessageOf([&] { random.pick(empty); }), "collection is empty");
}

TEST(Random, PickSubsetEndsWhenFewerDistinctElementsExist)
{
    int a = 0, b = 0, c = 0, d = 0;
    const std::vector<int*> list = {&a, &b, &c, &d};
    Random random(Seed(71));

    EXPECT_EQ(random.pickSubset(list, 4), (std::set<int*>{&a, &b, &c, &d}));
    // Asking for more elements than there are gives all of them, without an error.
    EXPECT_EQ(random.pickSubset(list, 9).size(), 4u);
    EXPECT_TRUE(random.pickSubset(list, 0).empty());
    const std::set<int*> two = random.pickSubset(list, 2);
    EXPECT_EQ(two.size(), 2u);
    for (int* element : two)
        EXPECT_NE(std::find(list.begin(), list.end(), element), list.end());

    // Four entries but only two distinct elements: asking for three must end.
    const std::vector<int*> repeats = {&a, &a, &a, &b};
    EXPECT_EQ(random.pickSubset(repeats, 3), (std::set<int*>{&a, &b}));
    EXPECT_EQ(random.pickSubset(repeats, 2), (std::set<int*>{&a, &b}));

    // Without drawing when all are returned.
    expectConsumes([&](Random& r) { r.pickSubset(list, 4); }, 0, "pickSubset(all)");
    // The three entries of &a count once, so asking for three already takes in both distinct
    // elements and leaves nothing to choose.
    expectConsumes([&](Random& r) { r.pickSubset(repeats, 3); }, 0, "pickSubset(all distinct)");
}

TEST(ThreadRandom, EachThreadHasItsOwnReproducibleGenerator)
{
    // Works out the sequence that each thread has to reproduce after seeding its own generator
    // with 123. If the threads shared one generator, their draws would mix and neither list would
    // match.
    Random reference(Seed(123));
    std::vector<uint64_t> expected(5000);
    for (uint64_t& value : expected)
        value = reference.next();

    const auto drawSeeded = [](Random*& generator, std::vector<uint64_t>& values)
    {
        // Hands out the address of the thread's generator for comparison outside; the second call
        // checks that the thread gets the same object each time.
        generator = &threadRandom();
        EXPECT_EQ(generator, &threadRandom());
        threadRandom().setSeed(Seed(123));
        values.resize(5000);
        for (uint64_t& value : values)
            value = threadRandom().next();
    };
    Random* first = nullptr;
    Random* second = nullptr;
    std::vector<uint64_t> firstValues, secondValues;
    // std::thread copies its arguments, so std::ref is needed for the results to reach the
    // variables here.
    std::thread one(drawSeeded, std::ref(first), std::ref(firstValues));
    std::thread two(drawSeeded, std::ref(second), std::ref(secondValues));
    // Both threads must have ended before their results are read, or the reads would race with the
    // writes.
    one.join();
    two.join();

    EXPECT_NE(first, second);
    EXPECT_NE(first, &threadRandom());
    EXPECT_EQ(firstValues, expected);
    EXPECT_EQ(secondValues, expected);
}

TEST(Seed, ComesFromANumberATextOrTheClock)
{
    // Both halves of the 64 bits count in the shorter number: 1 in the upper and 2 in the lower
    // half give 3.
    EXPECT_EQ(Seed(uint64_t(1) << 32 | 2).toInt(), 3u);
    EXPECT_EQ(Seed(0xFFFFFFFF00000000ULL).toInt(), 0xFFFFFFFFu);

    EXPECT_EQ(Seed("").value, 0u);
    // A text seed is the CityHash of its characters with hash seed 0, so the same name gives the
    // same seed whether it comes as a literal or as a std::string.
    EXPECT_EQ(Seed("Iron").value, static_cast<uint64_t>(CityHash64WithSeed("Iron", 0).value));
    EXPECT_EQ(Seed(std::string("Iron")).value, Seed("Iron").value);
    EXPECT_NE(Seed("Iron").value, Seed("Titanium").value);

    // Milliseconds of the local time of day.
    EXPECT_LT(Seed().value, 86400000u);
}
