/*
 * Checks planet generation by replaying it. A twin generator starts from the same seed, and the
 * replay helpers take its raw values in the order the tables state and build the record they
 * should give. Equal records show that the values were used alike, and an equal next value shows
 * that both generators took the same number. Other tests check companion frequencies, distances
 * and moonPosition on fixed numbers.
 */
#include "Generation/PlanetSpecifics.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

namespace
{

// The companion as the record shows it: 0 none, 1 moon, 2 belt.
int companionOf(const PlanetSpecifics& planet)
{
    if (!planet.moons.empty())
        return 1;
    return planet.hasBelt ? 2 : 0;
}

// The first seed from 1 on whose planet has the kind and companion.
uint64_t seedFor(int32_t type, int companion)
{
    // The search has no upper bound, so asking for a combination that no seed gives, such as kind
    // 4 with a moon, would not end.
    for (uint64_t seed = 1;; ++seed)
    {
        Random random{Seed(seed)};
        PlanetSpecifics planet;
        planet.generate(random);
        if (planet.type == type && companionOf(planet) == companion)
            return seed;
    }
}

// Each kind's draws in draw order ('m' moon possible, 'b' belt possible,
// '0' to '2' a trait), its fixed traits ('t' true, 'f' false, '-' drawn, for
// trait0, trait1, trait2) and its size range.
struct Kind
{
    int32_t type;
    std::string draws;
    std::string fixedTraits;
    float smallest;
    float largest;
};

// replayPlanet picks the row by type, so the rows stay in the order of their type numbers. Only
// kind 4 has neither 'm' nor 'b' and so gets no companion.
const Kind kinds[] = {
    {0, "m0b", "-tt", 10.0f, 14.0f}, {1, "210mb", "---", 2.0f, 10.0f}, {2, "mb", "fft", 50.0f, 140.0f},
    {3, "210mb", "---", 2.0f, 8.0f}, {4, "0", "fff", 0.5f, 4.0f},      {5, "mb", "fft", 9.0f, 15.05f},
};

// The moon kinds by the lowest two bits of their first raw value.
const Kind moonKinds[] = {
    {1, "210", "---", 1.0f, 1.0f},
    {3, "210", "---", 1.0f, 1.0f},
    {4, "0", "ff-", 1.0f, 1.0f},
    {5, "", "fft", 1.0f, 1.0f},
};

// Replays a record's trait draws from the twin generator, in the kind's order.
void replayTraits(Random& twin, const Kind& kind, PlanetSpecifics& expected, bool& moonPossible, bool& beltPossible)
{
    bool* traits[] = {&expected.trait0, &expected.trait1, &expected.trait2};
    // A trait marked '-' starts as false here and gets its value from the draws below.
    for (int trait = 0; trait < 3; ++trait)
        *traits[trait] = kind.fixedTraits[std::size_t(trait)] == 't';
    for (char draw : kind.draws)
    {
        // Each letter takes one bool, so the string's order is the order of the draws. With
        // "210mb" the first bool goes to trait2 and the fourth to moonPossible.
        const bool value = twin.getBool();
        if (draw == 'm')
            moonPossible = value;
        else if (draw == 'b')
            beltPossible = value;
        else
            *traits[draw - '0'] = value;
    }
}

glm::vec3 replayOffset(Random& twin, float size)
{
    const float distance = twin.getFloat(0.7f * size, 2.0f * size);
    return twin.getDirection() * distance;
}

PlanetSpecifics replayMoon(Random& twin)
{
    PlanetSpecifics moon;
    // The row is chosen by position, not by type: a raw value ending in binary 10 picks row 2,
    // which is kind 4.
    const Kind& kind = moonKinds[twin.next() & 3u];
    moon.type = kind.type;
    // No moon kind has 'm' or 'b' among its draws, so one dummy can stand for both flags.
    bool unused = false;
    replayTraits(twin, kind, moon, unused, unused);
    moon.size = 1.0f;
    moon.position = replayOffset(twin, 1.0f);
    return moon;
}

// The planet that the stated draws give, taken from a twin generator by raw
// values alone; the twin ends where the planet's draws end.
PlanetSpecifics replayPlanet(Random& twin)
{
    PlanetSpecifics expected;
    // The cast keeps the low 32 bits before the remainder is taken; the raw value 8 gives kind 2.
    expected.type = int32_t(uint32_t(twin.next()) % 6u);
    const Kind& kind = kinds[expected.type];
    bool moonPossible = false;
    bool beltPossible = false;
    replayTraits(twin, kind, expected, moonPossible, beltPossible);
    expected.size = twin.getFloat(kind.smallest, kind.largest);

    const int options = 1 + int(beltPossible) + int(moonPossible);
    // Without a possible companion no raw value is taken; a draw here would shift the position and
    // all that follows.
    const int pick = options == 1 ? 0 : int(uint32_t(twin.next()) % uint32_t(options));
    // Pick 1 means the belt if one is possible, otherwise the moon. With both possible, picks 0, 1
    // and 2 give none, belt and moon; with the moon alone, pick 1 gives the moon.
    const int companion = pick == 0 ? 0 : (pick == 1 && beltPossible ? 2 : 1);
    expected.position = replayOffset(twin, expected.size);
    expected.hasBelt = companion == 2;
    if (companion == 1)
    {
        // The moon's draws come last, and the drawn position then serves moonPosition as a
        // direction from the planet.
        PlanetSpecifics moon = replayMoon(twin);
        moon.position = PlanetSpecifics::moonPosition(expected.position, expected.size, moon.position, moon.size);
        expected.moons.push_back(moon);
    }
    return expected;
}

} // namespace

TEST(PlanetSpecifics, DefaultIsAllZero)
{
    const PlanetSpecifics planet;
    EXPECT_EQ(planet.type, 0);
    EXPECT_FALSE(planet.trait0 || planet.trait1 || planet.trait2 || planet.hasBelt);
    EXPECT_EQ(planet.size, 0.0f);
    EXPECT_EQ(planet.position, glm::vec3(0.0f));
    EXPECT_TRUE(planet.moons.empty());
}

TEST(PlanetSpecifics, EveryKindAndCompanionTakesTheStatedDrawsInOrder)
{
    struct Case
    {
        int32_t type;
        int companion;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1},
                          {2, 2}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {5, 0}, {5, 1}, {5, 2}};
    for (const Case& c : cases)
    {
        const uint64_t seed = seedFor(c.type, c.companion);
        SCOPED_TRACE("type " + std::to_string(c.type) + ", companion " + std::to_string(c.companion) + ", seed " +
                     std::to_string(seed));
        Random random{Seed(seed)};
        Random twin{Seed(seed)};
        PlanetSpecifics planet;
        planet.generate(random);

        EXPECT_EQ(planet, replayPlanet(twin));
        // The records could match although generate took a value too many at the end; the next raw
        // value shows that.
        EXPECT_EQ(random.next(), twin.next()) << "the planet took another number of raw values";
    }
}

TEST(PlanetSpecifics, AMoonKindPlanetTakesSevenRawValuesAndNoPick)
{
    const uint64_t seed = seedFor(PlanetSpecifics::Moon, 0);
    Random random{Seed(seed)};
    Random twin{Seed(seed)};
    PlanetSpecifics planet;
    planet.generate(random);

    // Kind, trait0, size, distance and the direction's z, y and x.
    for (int draw = 0; draw < 7; ++draw)
        twin.next();
    // The eighth raw value agrees, so generate took seven. A companion pick would have taken one
    // more.
    EXPECT_EQ(random.next(), twin.next());
    EXPECT_FALSE(planet.hasBelt);
    EXPECT_TRUE(planet.moons.empty());
}

TEST(PlanetSpecifics, GenerateOverwritesAFilledRecord)
{
    const uint64_t seed = seedFor(2, 2);
    PlanetSpecifics fresh;
    Random first{Seed(seed)};
    fresh.generate(first);

    PlanetSpecifics reused;
    // This planet has a moon and the next one has none, so a moon left over from the first run
    // would break the equality.
    Random other{Seed(seedFor(0, 1))};
    reused.generate(other);
    Random second{Seed(seed)};
    reused.generate(second);
    EXPECT_EQ(reused, fresh);
}

TEST(PlanetSpecifics, WithBeltAndMoonPossibleTheThreeCompanionsAreEquallyLikely)
{
    // Gas giants draw "moon possible" and "belt possible" right after their
    // kind, so a twin can tell when both were set.
    int counts[3] = {};
    int both = 0;
    for (uint64_t seed = 1; both < 6000; ++seed)
    {
        Random twin{Seed(seed)};
        // The conditions draw in the order of kind 2, first the moon's bool and then the belt's.
        // The twin is not used afterwards, so stopping at the first failure leaves nothing out of
        // step.
        if (uint32_t(twin.next()) % 6u != 2 || !twin.getBool() || !twin.getBool())
            continue;
        ++both;
        Random random{Seed(seed)};
        PlanetSpecifics planet;
        planet.generate(random);
        ++counts[companionOf(planet)];
    }
    for (int companion = 0; companion < 3; ++companion)
    {
        SCOPED_TRACE("companion " + std::to_string(companion));
        // 6000 planets over three companions make 2000 each. The allowed 150 is about four
        // standard deviations, as sqrt(6000 * 1/3 * 2/3) is about 36.5.
        EXPECT_NEAR(counts[companion], 2000, 150);
    }
}

TEST(PlanetSpecifics, PlanetsLieBetweenSevenTenthsAndTwiceTheirSize)
{
    for (uint64_t seed = 1; seed <= 3000; ++seed)
    {
        Random random{Seed(seed)};
        PlanetSpecifics planet;
        planet.generate(random);
        const float distance = glm::length(planet.position);
        // The factor 0.99999 leaves room for rounding, which can put the computed length just
        // below 0.7 times the size.
        ASSERT_GE(distance, 0.7f * planet.size * 0.99999f) << "seed " << seed;
        ASSERT_LT(distance, 2.0f * planet.size) << "seed " << seed;
    }
}

TEST(PlanetSpecifics, MoonsHaveSizeOneNextToTheirPlanet)
{
    int moons = 0;
    for (uint64_t seed = 1; moons < 200; ++seed)
    {
        Random random{Seed(seed)};
        PlanetSpecifics planet;
        planet.generate(random);
        if (planet.moons.empty())
            continue;
        ++moons;
        ASSERT_EQ(planet.moons.size(), 1u);
        const PlanetSpecifics& moon = planet.moons.front();
        EXPECT_EQ(moon.size, 1.0f);
        EXPECT_TRUE(moon.moons.empty());
        EXPECT_FALSE(planet.hasBelt);
        // A planet of size 10 has its moon 13.75 away, from (10 + 1) * 1.25. This is the distance
        // without a push away from the origin.
        EXPECT_NEAR(glm::length(moon.position - planet.position), (planet.size + 1.0f) * 1.25f, 1e-3f)
            << "seed " << seed;
    }
}

TEST(PlanetSpecifics, MoonPositionPushesMoonsNearTheOriginOutwards)
{
    struct Case
    {
        const char* name;
        glm::vec3 planet;
        float planetSize;
        glm::vec3 direction;
        float moonSize;
        glm::vec3 expected;
    };
    // The second row gives 3 - 3.75 = -0.75, far enough from the origin to stay. The third gives
    // 3.5 - 3.75 = -0.25, which is within 0.7 and moves on by 0.5 to -0.75. In the last row the
    // moon starts on the planet at 0.5 and is pushed to 1.0.
    const Case cases[] = {
        // (2 + 1) * 1.25 = 3.75 along the direction, whatever its length.
        {"beside the planet", {10, 0, 0}, 2, {0, 5, 0}, 1, {10, 3.75f, 0}},
        {"just outside 0.7", {3, 0, 0}, 2, {-1, 0, 0}, 1, {-0.75f, 0, 0}},
        {"within 0.7, pushed by 0.5", {3.5f, 0, 0}, 2, {-1, 0, 0}, 1, {-0.75f, 0, 0}},
        {"pushed by half the moon's size", {3.5f, 0, 0}, 2, {-1, 0, 0}, 2, {-1.5f, 0, 0}},
        {"on the origin stays there", {3.75f, 0, 0}, 2, {-1, 0, 0}, 1, {0, 0, 0}},
        {"no direction: on the planet", {0, 4, 0}, 2, {0, 0, 0}, 1, {0, 4, 0}},
        {"no direction, planet near the origin", {0, 0, 0.5f}, 2, {0, 0, 0}, 1, {0, 0, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const glm::vec3 placed = PlanetSpecifics::moonPosition(c.planet, c.planetSize, c.direction, c.moonSize);
        EXPECT_FLOAT_EQ(placed.x, c.expected.x);
        EXPECT_FLOAT_EQ(placed.y, c.expected.y);
        EXPECT_FLOAT_EQ(placed.z, c.expected.z);
    }
}

TEST(PlanetSpecifics, RandomPlanetOffsetDrawsTheDistanceThenTheDirection)
{
    Random random{Seed(77)};
    Random twin{Seed(77)};
    const glm::vec3 offset = randomPlanetOffset(random, 5.0f);

    // The bounds are 0.7 and 2 times the size 5 handed to randomPlanetOffset.
    const float distance = twin.getFloat(3.5f, 10.0f);
    const glm::vec3 direction = twin.getDirection();
    EXPECT_EQ(offset, direction * distance);
    EXPECT_EQ(random.next(), twin.next());
}
