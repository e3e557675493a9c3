/*
 * Checks a shield mesh's glow, separation, break-down, visibility, geometry and texture offset
 * against values worked out in the tests. The mesh draws its random start from the thread's
 * generator, so the helpers repeat those draws on a second generator of the same seed and can
 * either predict them or search for a seed that suits the test. A test seeds the thread's
 * generator first, then builds the mesh, fires an event, advances the time with update and reads
 * the getters. The last tests put the mesh into an entity, where its shield drives it, or read the
 * clock.
 */
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Clock.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The table's literals are rounded to seven or eight digits, so the comparisons need some slack;
// separation is at most 0.0075 and gets a tighter bound of its own.
constexpr float shieldTolerance = 1e-5f;

// The start values a shield mesh draws from a generator of the seed, and
// whether the hit after them is a strong flash.
struct ShieldStart
{
    float cycleTime;
    float flickerTime1;
    float flickerTime2;
    bool flashOnHit;
};

// Repeats the draws in the order the mesh makes them: cycle time, first flicker, second flicker,
// then the flash test of the first hit. Each draw moves the generator on, so swapping two lines
// would give wrong values for both.
ShieldStart shieldStartOf(uint64_t seed)
{
    Random twin{Seed(seed)};
    ShieldStart start{};
    start.cycleTime = twin.getFloat(60.0f);
    // With a draw in [0, 1) the moment lies in [5, 55), so a flicker, which reaches 2.5 s to
    // either side, stays inside the 60 s cycle.
    start.flickerTime1 = 5.0f + twin.getFloat() * 50.0f;
    start.flickerTime2 = 5.0f + twin.getFloat() * 50.0f;
    start.flashOnHit = twin.test(0.025f);
    return start;
}

// A flicker glows from moment - 2.5 to moment + 2.5 and is zero at both ends, so touching the
// window still counts as clear. For a moment of 20, the window 22.5 to 29.5 is clear and 22 to 29
// is not.
bool shieldFlickerClear(float moment, float from, float to)
{
    return moment + 2.5f <= from || moment - 2.5f >= to;
}

// The first seed whose flickers stay out of the next `span` seconds of the
// cycle, which does not end meanwhile, and whose first hit flashes or not.
uint64_t quietShieldSeed(float span, bool flashOnHit)
{
    // The loop has no upper bound and ends at the first match. A flash has a chance of 0.025, so
    // asking for one rejects about 39 of 40 seeds before the flickers are even looked at.
    for (uint64_t seed = 1;; ++seed)
    {
        const ShieldStart start = shieldStartOf(seed);
        const float end = start.cycleTime + span;
        if (start.flashOnHit == flashOnHit && end < 60.0f &&
            shieldFlickerClear(start.flickerTime1, start.cycleTime, end) &&
            shieldFlickerClear(start.flickerTime2, start.cycleTime, end))
            return seed;
    }
}

// A mesh made with the thread's generator at the seed, checked against the draws.
std::unique_ptr<cp::ShieldMesh> shieldMeshSeeded(uint64_t seed)
{
    // The seed has to be set directly before the construction, which takes three draws. The
    // generator then stands at the flash test, so the first onHit on this thread gives the
    // flashOnHit of shieldStartOf, provided nothing else draws in between.
    threadRandom().setSeed(Seed(seed));
    auto mesh = std::make_unique<cp::ShieldMesh>();
    const ShieldStart start = shieldStartOf(seed);
    EXPECT_EQ(mesh->getCycleTime(), start.cycleTime);
    EXPECT_EQ(mesh->getFlickerTime1(), start.flickerTime1);
    EXPECT_EQ(mesh->getFlickerTime2(), start.flickerTime2);
    return mesh;
}

// An entity outside any scene with a shield generator block, its shield
// (down) and the shield mesh, started up.
struct ShieldedEntity
{
    // The plan holds its generator block before the body is added, and the three components are in
    // place before initializeComponents; the tests rely on the shield having its box and on the
    // mesh hearing the shield afterwards.
    ShieldedEntity() : entity(nullptr)
    {
        BlockPlan plan;
        plan.addBlock({0, 0, 0}, {2, 2, 2}, -1, 0, Color(), Material(0), Matrix(), cp::Shield::generatorBlockType);
        cp::Plan body;
        body.setPlan(plan);
        entity.addComponent(body);
        entity.addComponent(cp::Shield());
        entity.addComponent(cp::ShieldMesh());
        entity.initializeComponents();
    }

    cp::Shield& shield() { return entity.get<cp::Shield>(); }
    cp::ShieldMesh& mesh() { return entity.get<cp::ShieldMesh>(); }

    Entity entity;
};

} // namespace

// Each row starts one event, waits and reads the getters. Intensity is 0.05 times reflectivity
// throughout. A hit fades as (6 - t) / 5.5, so 1.75 s gives 4.25 / 5.5 = 0.7727; an activation
// fades as (3 - t) / 2.5, so 1.25 s gives 0.7. The break-down follows 1 - sqrt(t / 1.5), which is
// 0.2929 at 0.75 s.
TEST(ShieldMesh, AnimationValuesFollowTheirTimers)
{
    enum class Start
    {
        Nothing,
        Hit,
        StrongFlash,
        Activation,
        Deactivation,
    };
    struct Case
    {
        Start start;
        float after;
        float minimum;
        float intensity;
        float reflectivity;
        glm::vec3 colorFactors;
        float separation;
        float breakDown;
    };
    const glm::vec3 plain(1.0f, 1.0f, 1.0f);
    const glm::vec3 brightest(0.9f, 1.62f, 1.8f);
    // Midway between the other two, for example (1 + 1.62) / 2 = 1.31 in green. The colour fades
    // on its own, shorter ramp: (3 - 1.75) / 2.5 = 0.5 after a hit.
    const glm::vec3 half(0.95f, 1.31f, 1.4f);
    const Case cases[] = {
        // Fresh timers: all fades are over; the caller's minimum counts up to 1.
        {Start::Nothing, 0.0f, 0.0f, 0.0f, 0.0f, plain, 0.0f, 0.0f},
        {Start::Nothing, 0.0f, 0.5f, 0.025f, 0.5f, half, 0.0f, 0.0f},
        {Start::Nothing, 0.0f, 2.0f, 0.05f, 1.0f, brightest, 0.0f, 0.0f},
        {Start::Nothing, 0.0f, -1.0f, 0.0f, 0.0f, plain, 0.0f, 0.0f},
        // A hit: full for 0.5 s, gone by 6 s; the colour is back after 3 s.
        {Start::Hit, 0.0f, 0.0f, 0.05f, 1.0f, brightest, 0.0f, 0.0f},
        {Start::Hit, 0.5f, 0.0f, 0.05f, 1.0f, brightest, 0.0f, 0.0f},
        {Start::Hit, 1.75f, 0.0f, 0.03863636f, 0.77272725f, half, 0.0f, 0.0f},
        {Start::Hit, 3.0f, 0.0f, 0.02727273f, 0.5454545f, plain, 0.0f, 0.0f},
        {Start::Hit, 6.0f, 0.0f, 0.0f, 0.0f, plain, 0.0f, 0.0f},
        // A strong flash separates for 1.5 s on top of the hit.
        {Start::StrongFlash, 0.0f, 0.0f, 0.05f, 1.0f, brightest, 0.0075f, 0.0f},
        {Start::StrongFlash, 0.75f, 0.0f, 0.04772727f, 0.95454545f, {0.91f, 1.558f, 1.72f}, 0.00375f, 0.0f},
        {Start::StrongFlash, 1.5f, 0.0f, 0.04090909f, 0.8181818f, {0.94f, 1.372f, 1.48f}, 0.0f, 0.0f},
        // Activation: full for 0.5 s, gone by 3 s; the colour after 2 s.
        {Start::Activation, 0.0f, 0.0f, 0.05f, 1.0f, brightest, 0.0f, 0.0f},
        {Start::Activation, 1.25f, 0.0f, 0.035f, 0.7f, half, 0.0f, 0.0f},
        {Start::Activation, 2.0f, 0.0f, 0.02f, 0.4f, plain, 0.0f, 0.0f},
        {Start::Activation, 3.0f, 0.0f, 0.0f, 0.0f, plain, 0.0f, 0.0f},
        // Deactivation: the break-down falls from 1 to 0 in 1.5 s.
        {Start::Deactivation, 0.0f, 0.0f, 0.0f, 0.0f, plain, 0.0f, 1.0f},
        {Start::Deactivation, 0.75f, 0.0f, 0.0f, 0.0f, plain, 0.0f, 0.29289323f},
        {Start::Deactivation, 1.5f, 0.0f, 0.0f, 0.0f, plain, 0.0f, 0.0f},
    };
    cp::Shield shield;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start " << int(c.start) << " after " << c.after << " minimum "
                                        << c.minimum);
        // The longest wait in the table is 6 s, so a quiet span of 7 s keeps idle flickers and a
        // new cycle out of the values. Hit and StrongFlash make the same call below; the seed
        // chosen here is what tells them apart.
        const std::unique_ptr<cp::ShieldMesh> mesh =
            shieldMeshSeeded(quietShieldSeed(7.0f, c.start == Start::StrongFlash));
        switch (c.start)
        {
        case Start::Nothing:
            break;
        case Start::Hit:
        case Start::StrongFlash:
            mesh->onHit();
            break;
        case Start::Activation:
            mesh->onShieldActivate(shield);
            break;
        case Start::Deactivation:
            mesh->onShieldDeactivate(shield);
            break;
        }
        mesh->update(c.after);

        EXPECT_NEAR(mesh->getIntensity(c.minimum), c.intensity, shieldTolerance);
        EXPECT_NEAR(mesh->getReflectivity(c.minimum), c.reflectivity, shieldTolerance);
        const glm::vec3 factors = mesh->getColorFactors(c.minimum);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(factors[channel], c.colorFactors[channel], shieldTolerance) << "channel " << channel;
        EXPECT_NEAR(mesh->getSeparation().x, c.separation, 1e-7f);
        EXPECT_EQ(mesh->getSeparation().y, 0.0f);
        EXPECT_NEAR(mesh->getBreakDown(), c.breakDown, shieldTolerance);
    }
}

// Keeps a second generator in step with the thread's through 400 hits, so one draw too many or too
// few in the mesh shifts the later flashes and shows up.
TEST(ShieldMesh, StrongFlashesStartExactlyWhereTheGeneratorSaysSo)
{
    threadRandom().setSeed(Seed(2024));
    Random twin{Seed(2024)};
    cp::ShieldMesh mesh;
    // Skips the cycle time and the two flicker moments the constructor has drawn.
    for (int draw = 0; draw < 3; ++draw)
        twin.next();

    int flashes = 0;
    for (int hit = 0; hit < 400; ++hit)
    {
        SCOPED_TRACE(hit);
        // The previous flash must be over, or a hit without one could not be told from a hit with
        // one.
        ASSERT_EQ(mesh.getSeparation().x, 0.0f);
        mesh.onHit();
        const bool flash = twin.test(0.025f);
        EXPECT_EQ(mesh.getSeparation().x, flash ? 0.0075f : 0.0f);
        flashes += flash ? 1 : 0;

        // Past the flash; a new cycle draws two flicker moments.
        const float cycleBefore = mesh.getCycleTime();
        mesh.update(2.0f);
        // The cycle time falls only when it wraps, for example from 59 to 1 after 2 s. The mesh
        // then takes two more draws, which the twin has to follow.
        if (mesh.getCycleTime() < cycleBefore)
        {
            twin.next();
            twin.next();
        }
    }
    // Without a flash the comparisons above would prove little; 400 hits at 0.025 give about 10.
    EXPECT_GT(flashes, 0);
    EXPECT_EQ(threadRandom().next(), twin.next());
}

TEST(ShieldMesh, AnIdleCycleRestartsWithTwoNewFlickerMoments)
{
    const uint64_t seed = 77;
    const std::unique_ptr<cp::ShieldMesh> mesh = shieldMeshSeeded(seed);
    Random twin{Seed(seed)};
    for (int draw = 0; draw < 3; ++draw)
        twin.next();

    float expectedCycle = mesh->getCycleTime();
    int steps = 0;
    // Stops while one more second would pass the end: a start of 12.3 runs to 59.3, and the update
    // after the loop then wraps it to 0.3.
    while (expectedCycle + 1.0f <= 60.0f)
    {
        mesh->update(1.0f);
        expectedCycle += 1.0f;
        ++steps;
    }
    EXPECT_NEAR(mesh->getCycleTime(), expectedCycle, 1e-4f);
    const float first = 5.0f + twin.getFloat() * 50.0f;
    const float second = 5.0f + twin.getFloat() * 50.0f;
    EXPECT_NE(mesh->getFlickerTime1(), first) << "no new cycle before 60 s";

    mesh->update(1.0f);

    EXPECT_NEAR(mesh->getCycleTime(), expectedCycle + 1.0f - 60.0f, 1e-4f);
    EXPECT_EQ(mesh->getFlickerTime1(), first);
    EXPECT_EQ(mesh->getFlickerTime2(), second);
    for (const float moment : {first, second})
    {
        EXPECT_GE(moment, 5.0f);
        EXPECT_LT(moment, 55.0f);
    }
    EXPECT_GT(steps, 0);
}

TEST(ShieldMesh, AFlickerPeaksAtItsMomentAndEndsTwoAndAHalfSecondsAway)
{
    // The first flicker well ahead, the second far from it.
    uint64_t seed = 1;
    ShieldStart start = shieldStartOf(seed);
    // The first flicker must lie more than 3 s ahead so that the first row, 2.5 s before it, is
    // still a step forward. The second must stay more than 6 s away from it, since the rows reach
    // 3 s past the peak and a flicker 2.5 s to either side.
    while (!(start.flickerTime1 > start.cycleTime + 3.0f && std::abs(start.flickerTime2 - start.flickerTime1) > 6.0f &&
             std::abs(start.flickerTime2 - start.cycleTime) > 3.0f))
        start = shieldStartOf(++seed);
    const std::unique_ptr<cp::ShieldMesh> mesh = shieldMeshSeeded(seed);

    struct Case
    {
        float fromMoment;
        float glow;
    };
    const Case cases[] = {{-2.5f, 0.0f}, {-1.25f, 0.5f}, {0.0f, 1.0f}, {1.25f, 0.5f}, {2.5f, 0.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fromMoment);
        // Steps to an absolute moment, so the rows have to ascend. The glow expected there is 1 -
        // |distance| / 2.5, never below 0: 1.25 s off the peak gives 0.5.
        mesh->update(start.flickerTime1 + c.fromMoment - mesh->getCycleTime());
        EXPECT_NEAR(mesh->getReflectivity(0.0f), c.glow, 1e-4f);
        EXPECT_NEAR(mesh->getIntensity(0.0f), 0.05f * c.glow, 1e-5f);
    }
}

TEST(ShieldMesh, ListensToItsShieldAndIsVisibleOnlyWhileItIsUp)
{
    ShieldedEntity shielded;
    cp::Shield& shield = shielded.shield();
    cp::ShieldMesh& mesh = shielded.mesh();
    ASSERT_GT(shield.getMaxDurability(), 0.0);
    ASSERT_FALSE(shield.isActive());
    mesh.onHit();
    EXPECT_EQ(mesh.getVisibility(), 0.0f) << "a shield that is down shows nothing";

    shield.setDurability(shield.getMaxDurability());
    EXPECT_EQ(mesh.getVisibility(), 1.0f);
    // Ten seconds outlast the activation's 3 s and a hit's 6 s. The generator is not seeded here,
    // so an idle flicker may glow, which is why the next check asks for less than 1 and not for 0.
    mesh.update(10.0f);
    shield.heal(1.0);
    EXPECT_LT(mesh.getReflectivity(0.0f), 1.0f) << "healing shows nothing";
    shield.damage(1.0, 0);
    EXPECT_EQ(mesh.getReflectivity(0.0f), 1.0f);

    shield.setDurability(0.0);
    EXPECT_EQ(mesh.getBreakDown(), 1.0f);
    EXPECT_EQ(mesh.getVisibility(), 0.0f);
}

TEST(ShieldMesh, BuildsItsMeshFromTheShieldsBoxesOnceAfterEveryChangeOfForm)
{
    ShieldedEntity shielded;
    cp::Shield& shield = shielded.shield();
    ASSERT_EQ(shield.getBoxes().size(), 1u);

    const std::shared_ptr<Mesh> first = shielded.mesh().getMesh();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getSubSet(0), nullptr);
    // One box has 6 faces of 2 triangles with 3 indices each.
    EXPECT_EQ(first->getSubSet(0)->getNumIndices(), 36u);
    EXPECT_EQ(shielded.mesh().getMesh(), first);

    shield.updateShape();
    shield.updateShape();
    shield.updateShape();
    const std::shared_ptr<Mesh> second = shielded.mesh().getMesh();

    // Holding the first mesh in a shared pointer keeps it alive, so the new one cannot turn up at
    // the same address and look unchanged.
    EXPECT_NE(second, first);
    EXPECT_EQ(shielded.mesh().getMesh(), second);
}

TEST(ShieldMesh, TheOffsetDriftsWithTheTimeOfDay)
{
    const cp::ShieldMesh mesh;
    // The clock is read on both sides of the call, so the offset, 0.2 times the time, must fall
    // between the two readings whatever the delay.
    const double before = getCurrentTime();
    const glm::vec2 offset = mesh.getOffset();
    const double after = getCurrentTime();

    EXPECT_EQ(offset.x, offset.y);
    // Unless midnight passed in between.
    if (after >= before)
    {
        EXPECT_GE(offset.x, float(before * 0.2) - 1e-3f);
        EXPECT_LE(offset.x, float(after * 0.2) + 1e-3f);
    }
}
