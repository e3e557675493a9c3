/*
 * Checks where thrusters give off sparks, when their jets fire and how the emitter points are
 * cached. The tests build craft from small block plans, set controls and velocity, and run the
 * effect against a scene that records each spark as a line of text. Helpers parse those lines back
 * into numbers and sum them up as jets by side and strength. Sides are numbered 0 to 5 for -x, +x,
 * -y, +y, -z and +z throughout. Tests that compare recorded lines clear them after making a craft
 * and before running the effect.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/BspTree.h"
#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Ildermoor/SceneRendering/Craft/ThrusterEffect.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/BlockPlanItem.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int thrusterType = ThrusterEffect::thrusterBlockType;
constexpr int thrusterTitanium = 1;
constexpr int thrusterDrone = 2;
constexpr float thrusterTopSpeed = 100.0f;
constexpr float thrusterFrame = 1.0f / 60.0f;

// One recorded spark of the scene's "sparks" lines.
struct ThrusterSpark
{
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 0.0f;
    float lifetime = 0.0f;
    unsigned int color = 0;
    float damping = 0.0f;
    int entity = 0;
};

// Turns the recorded lines back into numbers. A line of another form fails the count of 11 fields
// but is still added, with zeros in the fields that were not read, so the caller's own checks go
// on.
std::vector<ThrusterSpark> thrusterSparks(const std::vector<std::string>& calls)
{
    std::vector<ThrusterSpark> sparks;
    for (const std::string& call : calls)
    {
        ThrusterSpark spark;
        const int read =
            std::sscanf(call.c_str(), "sparks (%f, %f, %f) (%f, %f, %f) %f %f #%X %f %d", &spark.position.x,
                        &spark.position.y, &spark.position.z, &spark.velocity.x, &spark.velocity.y, &spark.velocity.z,
                        &spark.size, &spark.lifetime, &spark.color, &spark.damping, &spark.entity);
        EXPECT_EQ(read, 11) << call;
        sparks.push_back(spark);
    }
    return sparks;
}

// The jets behind the sparks: "side@strength" with the number of sparks, for
// unit thrusters of Titanium, whose sparks fly at 10 x the strength.
std::map<std::string, int> thrusterJets(const std::vector<std::string>& calls)
{
    std::map<std::string, int> jets;
    for (const ThrusterSpark& spark : thrusterSparks(calls))
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%d@%.2f", dominantSide(spark.velocity), glm::length(spark.velocity) / 10.0f);
        ++jets[text];
    }
    return jets;
}

class ThrusterEffectTest : public EffectTest
{
protected:
    ThrusterEffect effect{&scene};

    // A craft with everything the effect looks at, standing still, with an
    // engine of top speed 100 and a BSP tree when asked for.
    Entity* craftAt(int index, const glm::vec3& place, const BlockPlan& plan, int entityType = 1, bool bspTree = true)
    {
        const cp::Thrusters thrusters;
        const cp::Engine engine;
        const cp::ControlUnit control;
        const cp::Velocity velocity;
        const cp::BspTree tree;
        Entity* craft =
            bspTree ? make(entityAt(index, place, plan, entityType), {&thrusters, &engine, &control, &velocity, &tree})
                    : make(entityAt(index, place, plan, entityType), {&thrusters, &engine, &control, &velocity});
        // Set on the craft's own engine after it is made; the rows about braking measure their
        // speeds against this value.
        craft->get<cp::Engine>().maxVelocity = thrusterTopSpeed;
        return craft;
    }

    static const BlockPlanItem& blockOf(const Entity& craft, int index)
    {
        return *craft.get<cp::Plan>().getBlock(index);
    }
};

} // namespace

// A component wins only if it is larger in size than both others. Any tie falls to z, and there a
// negative z gives side 4 and everything else side 5, so (1, 1, 0) and the zero vector both end at
// 5.
TEST(ThrusterEffect, DominantSideTakesTheStrictlyLargestComponentAndOtherwiseZ)
{
    struct Case
    {
        glm::vec3 v;
        int side;
    };
    const Case cases[] = {
        {{1, 0, 0}, 1},  {{-3, 1, 1}, 0}, {{0, -2, 1}, 2}, {{0, 2, 1}, 3},
        {{0, 0, -1}, 4}, {{0, 0, 0}, 5},  {{1, 1, 0}, 5},  {{-1, -1, 0}, 5}, // x and y tie: the z rule
        {{0, 2, -2}, 4}, {{2, 0, 2}, 5},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(ut::toString(row.v));
        EXPECT_EQ(dominantSide(row.v), row.side);
    }
}

// Looks at one face at a time: a free one, one that is partly covered and one that is wholly
// covered, then the order of the points and the faces of a unit block.
TEST_F(ThrusterEffectTest, EmittersLieOnTheSpacingGridLessThePointsNeighboursCover)
{
    // Block 0: a 2 x 2 x 2 thruster at the origin (spacing 0.4); block 1 a
    // unit cube on its +z face over x and y from 0 to 1; block 2 a 2 x 2 x 2
    // hull against its whole -y face; block 3 a unit thruster apart.
    Entity* craft = craftAt(1, glm::vec3(0.0f),
                            effectTestPlan({{glm::vec3(0.0f), glm::vec3(2.0f), thrusterType},
                                            {glm::vec3(0.5f, 0.5f, 1.5f)},
                                            {glm::vec3(0.0f, -2.0f, 0.0f), glm::vec3(2.0f)},
                                            {glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(1.0f), thrusterType}}));
    const BlockPlanItem& big = blockOf(*craft, 0);

    const ThrusterEmitters& free = effect.getEmitters(*craft, big, 4);
    // A face 2 wide at a spacing of 0.4 takes 5 points a side, from -0.8 to 0.8. The spark size is
    // half the spacing.
    ASSERT_EQ(free.points.size(), 25u);
    // i over x outside, j over y inside, 0.4 apart, on the face z = -1.
    EXPECT_EQ(free.points[0], glm::vec3(-0.8f, -0.8f, -1.0f));
    EXPECT_EQ(free.points[1], glm::vec3(-0.8f, -0.4f, -1.0f));
    EXPECT_EQ(free.points[24], glm::vec3(0.8f, 0.8f, -1.0f));
    EXPECT_EQ(free.direction, glm::vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(free.size, 0.2f);

    // The cube covers x and y in {0, 0.4, 0.8}: 9 of the 25 points.
    const ThrusterEmitters& covered = effect.getEmitters(*craft, big, 5);
    EXPECT_EQ(covered.points.size(), 16u);
    // The count alone would not show which points went; each one left must lie outside the cube's
    // quarter of the face.
    for (const glm::vec3& point : covered.points)
        EXPECT_TRUE(point.x < 0.0f || point.y < 0.0f) << ut::toString(point);
    EXPECT_TRUE(effect.getEmitters(*craft, big, 2).points.empty());

    // Sides 0 to 3 run over (y, z) and (x, z).
    EXPECT_EQ(effect.getEmitters(*craft, big, 1).points[1], glm::vec3(1.0f, -0.8f, -0.4f));
    EXPECT_EQ(effect.getEmitters(*craft, big, 3).points[1], glm::vec3(-0.8f, 1.0f, -0.4f));

    const BlockPlanItem& unit = blockOf(*craft, 3);
    for (int side = 0; side < 6; ++side)
    {
        SCOPED_TRACE(side);
        const ThrusterEmitters& face = effect.getEmitters(*craft, unit, side);
        glm::vec3 centre(5.0f, 0.0f, 0.0f);
        // The side's number holds axis and sign: side 3 is axis 1 and odd, so the centre moves
        // from (5, 0, 0) to (5, 0.5, 0). A unit face has this single point.
        centre[side / 2] += side % 2 == 1 ? 0.5f : -0.5f;
        EXPECT_EQ(face.points, std::vector<glm::vec3>{centre});
    }

    // Checks one step past either end of the range 0 to 5.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { effect.getEmitters(*craft, unit, 6); }), "invalid side");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { effect.getEmitters(*craft, unit, -1); }), "invalid side");
}

TEST_F(ThrusterEffectTest, WithoutABspTreeNoPointIsLeftOutAndADronesSparksAreSmall)
{
    const BlockPlan plan = effectTestPlan(
        {{glm::vec3(0.0f), glm::vec3(2.0f), thrusterType}, {glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(2.0f)}});
    Entity* treeless = craftAt(1, glm::vec3(0.0f), plan, 1, false);
    // The hull block lies against the whole +z face, yet the full grid of 25 comes back, since the
    // search for covering neighbours needs the tree.
    EXPECT_EQ(effect.getEmitters(*treeless, blockOf(*treeless, 0), 5).points.size(), 25u);

    Entity* drone = craftAt(2, glm::vec3(0.0f), plan, thrusterDrone);
    // An eighth of the 0.2 that an ordinary craft gets for the same block.
    EXPECT_FLOAT_EQ(effect.getEmitters(*drone, blockOf(*drone, 0), 4).size, 0.025f);
}

// The cache notices a change by the number of blocks, so adding a block drops the stored faces
// while a new colour keeps them.
TEST_F(ThrusterEffectTest, AChangedBlockCountEmptiesTheCacheAndARepaintDoesNot)
{
    Entity* craft =
        craftAt(1, glm::vec3(0.0f),
                effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), thrusterType}, {glm::vec3(0.0f, 0.0f, 1.0f)}}));
    cp::Plan& plan = craft->get<cp::Plan>();
    effect.getEmitters(*craft, blockOf(*craft, 0), 4);
    effect.getEmitters(*craft, blockOf(*craft, 0), 0);
    // This reference is read again after later calls, so the craft's entry has to be emptied in
    // place and not replaced by another.
    const ThrusterCache& cache = effect.getCaches().at(craft);
    EXPECT_EQ(cache.blockCount, 2u);

    plan.setBlockColor(1, Color(1.0f, 0.0f, 0.0f));
    effect.getEmitters(*craft, blockOf(*craft, 0), 4);
    // Sides 4 and 0 are both still there; asking for side 4 again added nothing.
    EXPECT_EQ(cache.emitters.size(), 2u);

    plan.addBlock(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(1.0f), 0, -1, Color(), Material(), Matrix(), 1);
    const ThrusterEmitters& face = effect.getEmitters(*craft, blockOf(*craft, 0), 4);
    EXPECT_EQ(cache.blockCount, 3u);
    // Both old faces are gone and the one just asked for is back, worked out anew with the third
    // block in place.
    EXPECT_EQ(cache.emitters.size(), 1u);
    // The new block covers the -z face now.
    EXPECT_TRUE(face.points.empty());
}

// Caches are keyed by the craft's address, and a new craft may be given the address of a deleted
// one. An entry left behind could then hand it the old emitter points.
TEST_F(ThrusterEffectTest, TheCacheOfADeletedCraftGoesAndANewCraftMakesItsOwn)
{
    const glm::vec3 place(0.0f);
    Entity* first = craftAt(1, place, effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), thrusterType}}));
    // A slightly negative throttle makes the craft fire in reverse, which is what fills the cache
    // during update.
    first->get<cp::ControlUnit>().controlValue = -0.1f;
    effect.update(thrusterFrame);
    ASSERT_EQ(effect.getCaches().size(), 1u);

    scene.deleteEntityNow(first);
    // The thruster sits at y = 2 here and at 0 in the first craft, so sparks from stale points
    // would show in their height.
    Entity* second = craftAt(2, place, effectTestPlan({{glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(1.0f), thrusterType}}));
    second->get<cp::ControlUnit>().controlValue = -0.1f;
    scene.calls.clear();
    effect.update(thrusterFrame);

    ASSERT_EQ(effect.getCaches().size(), 1u);
    EXPECT_EQ(effect.getCaches().begin()->first, second);
    // Reverse jets from the +z face of the new craft's own thruster.
    for (const ThrusterSpark& spark : thrusterSparks(scene.calls))
    {
        EXPECT_FLOAT_EQ(spark.position.y, 2.0f);
        EXPECT_EQ(spark.entity, 2);
    }
    // Also makes sure that the loop above had sparks to look at.
    EXPECT_EQ(thrusterSparks(scene.calls).size(), 2u);
}

// Compares the recorded text exactly with sparks rebuilt from a generator of the same seed, once
// for a ship and once for a drone.
TEST_F(ThrusterEffectTest, AJetIsTwoSparksPerPointAlongTheFacesAxis)
{
    struct Case
    {
        const char* name;
        int entityType;
        float speed;
        float size;
    };
    const Case cases[] = {
        // 25 x spacing 0.4 x strength 1; 0.5 x spacing.
        {"a ship", 1, 10.0f, 0.2f},
        {"a drone", thrusterDrone, 1.0f, 0.025f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Entity* craft = craftAt(7, glm::vec3(0.0f),
                                effectTestPlan({{glm::vec3(1, 2, 3), glm::vec3(1.0f), thrusterType, thrusterTitanium}}),
                                row.entityType);
        scene.calls.clear();
        // Seeded after the craft is made and directly before emit, so that nothing else uses up
        // draws of the sequence.
        threadRandom().setSeed(Seed(uint64_t(11)));

        effect.emit(blockOf(*craft, 0), 1, *craft, 1.0f);

        Random twin(Seed(uint64_t(11)));
        std::vector<std::string> expected;
        for (int spark = 0; spark < 2; ++spark)
        {
            // For each spark the size is drawn before the offset; the twin has to keep that order
            // or both numbers differ.
            const float size = row.size * twin.getFloat(0.8f, 1.0f);
            const float offset = twin.getFloat(0.1f * row.size);
            // The block's centre is (1, 2, 3) and its +x face lies half a unit out, at x = 1.5.
            // The offset moves the spark further along the axis, by up to 0.1 x 0.2 = 0.02 for the
            // ship.
            expected.push_back("sparks " + ut::toString(glm::vec3(1.5f + offset, 2.0f, 3.0f)) + " " +
                               ut::toString(glm::vec3(row.speed, 0.0f, 0.0f)) + " " + ut::toString(size) +
                               " 0.05 #FFFFFFFF 0 7");
        }
        EXPECT_EQ(scene.calls, expected);

        // Half the strength: half the speed, the colour (alpha too) halved.
        scene.calls.clear();
        effect.emit(blockOf(*craft, 0), 1, *craft, 0.5f);
        const std::vector<ThrusterSpark> weak = thrusterSparks(scene.calls);
        ASSERT_EQ(weak.size(), 2u);
        EXPECT_FLOAT_EQ(weak[0].velocity.x, row.speed * 0.5f);
        // Half of 255 is 127.5, which is rounded up to 128, or 80 in hexadecimal, in all four
        // channels.
        EXPECT_EQ(weak[0].color, 0x80808080u);

        // The testing form leaves out weak jets.
        scene.calls.clear();
        effect.emit(blockOf(*craft, 0), 1, *craft, 0.01f, ThrusterEffect::minimumStrength);
        EXPECT_TRUE(scene.calls.empty());
        // The next row makes its craft at index 7 again, so this one must be gone first.
        scene.deleteEntityNow(craft);
    }
}

TEST_F(ThrusterEffectTest, JetsFollowTurningStrafingThrustAndDrift)
{
    struct Case
    {
        const char* name;
        int actions;
        glm::vec3 rotationFactors;
        float throttle;
        glm::vec3 velocity;
        bool turnedToPlusX;
        std::map<std::string, int> jets;
    };
    using Unit = cp::ControlUnit;
    const glm::vec3 still(0.0f);
    // Three different factors, so the strength tells which turn fired: 0.5 for yaw, 0.25 for pitch
    // and 0.75 for roll.
    const glm::vec3 factors(0.5f, 0.25f, 0.75f);
    // The thruster at (2, 0, 0) of a craft whose centre of mass lies between
    // it and the hull block at the origin; the craft looks along +z.
    const Case cases[] = {
        {"at rest", 0, factors, 0.0f, still, false, {}},
        {"yawing at a factor of 0.01", Unit::yawLeft, {0.01f, 1, 1}, 0.0f, still, false, {}},
        // cross(q - c, y) points along -z: the -z face pushes.
        {"yawing left", Unit::yawLeft, factors, 0.0f, still, false, {{"4@0.50", 2}}},
        {"yawing right", Unit::yawRight, factors, 0.0f, still, false, {{"5@0.50", 2}}},
        // cross(q - c, x) is zero: no push has a length, the z rule.
        {"pitching up", Unit::pitchUp, factors, 0.0f, still, false, {{"5@0.25", 2}}},
        {"rolling", Unit::rollNegative, factors, 0.0f, still, false, {{"3@0.75", 2}}},
        {"rolling the other way", Unit::rollPositive, factors, 0.0f, still, false, {{"2@0.75", 2}}},
        {"strafing left under throttle", Unit::strafeLeft, factors, 0.5f, still, false, {{"1@1.00", 2}}},
        {"strafing down and right",
         Unit::strafeDown | Unit::strafeRight,
         factors,
         0.0f,
         {0, 0, 50},
         false,
         {{"3@1.00", 2}, {"0@1.00", 2}}},
        {"strafing in reverse", Unit::strafeLeft, factors, -0.1f, still, false, {{"1@1.00", 2}, {"5@1.00", 2}}},
        {"reverse", 0, factors, -0.1f, still, false, {{"5@1.00", 2}}},
        {"flying along the nose", 0, factors, 1.0f, {0, 0, 50}, false, {}},
        {"braking at half speed", 0, factors, 0.0f, {0, 0, 50}, false, {{"5@1.00", 2}}},
        {"braking at top speed", 0, factors, 0.0f, {0, 0, 99}, false, {}},
        // e = 0.5 ((1, 0, 0) - (0, 0, 1)), shorter than 1: its own size.
        {"drifting sideways", 0, factors, 1.0f, {0.5f, 0, 0}, false, {{"1@0.50", 2}, {"4@0.50", 2}}},
        // World +z is the craft's -x, world -x its -z.
        {"braking and drifting when turned",
         0,
         factors,
         0.0f,
         {0, 0, 50},
         true,
         {{"0@1.00", 2}, {"0@0.71", 2}, {"4@0.71", 2}}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Entity* craft =
            craftAt(3, glm::vec3(0.0f),
                    effectTestPlan({{glm::vec3(0.0f)},
                                    {glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), thrusterType, thrusterTitanium}}));
        cp::ControlUnit& control = craft->get<cp::ControlUnit>();
        control.actions = row.actions;
        control.rotationFactors = row.rotationFactors;
        control.controlValue = row.throttle;
        craft->get<cp::Velocity>().setVelocity(row.velocity);
        if (row.turnedToPlusX)
        {
            Matrix turned;
            // Right and look change together while up stays +y, so right x up is still look: (0,
            // 0, -1) x (0, 1, 0) = (1, 0, 0). Changing one alone would leave no proper rotation.
            turned.setRight(glm::vec3(0, 0, -1));
            turned.setLook(glm::vec3(1, 0, 0));
            craft->get<cp::Position>().jumpRotation(turned);
        }
        scene.calls.clear();

        effect.update(thrusterFrame);

        EXPECT_EQ(thrusterJets(scene.calls), row.jets);
        scene.deleteEntityNow(craft);
    }
}

TEST_F(ThrusterEffectTest, OnlyVisibleCraftAndNearThrustersEmit)
{
    struct Case
    {
        const char* name;
        glm::vec3 place;
        std::size_t sparks;
    };
    // The camera at (0, 0, -50) looks along +z; a unit thruster is near
    // within 375 x 0.4 = 150 units.
    const Case cases[] = {
        {"near", {0, 0, 99}, 2},
        {"beyond 375 spacings", {0, 0, 100.5f}, 0},
        {"behind the camera", {0, 0, -100}, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Entity* craft = craftAt(4, row.place, effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), thrusterType}}));
        // Every row asks for the same reverse thrust, so position alone decides whether sparks
        // appear.
        craft->get<cp::ControlUnit>().controlValue = -0.1f;
        scene.calls.clear();

        effect.update(thrusterFrame);

        EXPECT_EQ(scene.calls.size(), row.sparks);
        scene.deleteEntityNow(craft);
    }
}

TEST_F(ThrusterEffectTest, ReverseThrustFiresEveryNearThrustersPlusZFace)
{
    Entity* craft = craftAt(5, glm::vec3(0.0f),
                            effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), thrusterType, thrusterTitanium},
                                            {glm::vec3(3, 0, 0), glm::vec3(1.0f), thrusterType, thrusterTitanium}}));
    craft->get<cp::ControlUnit>().controlValue = -0.1f;

    effect.update(thrusterFrame);

    // Two thrusters with one point each and two sparks per point make 4 under a single key.
    EXPECT_EQ(thrusterJets(scene.calls), (std::map<std::string, int>{{"5@1.00", 4}}));
    // The +z face is at 0.5 and the random offset adds 0 to 0.02, so the sparks lie within 0.01 of
    // 0.51; the bound leaves a little for rounding.
    for (const ThrusterSpark& spark : thrusterSparks(scene.calls))
        EXPECT_NEAR(spark.position.z, 0.51f, 0.011f);
}

// The effect does not skip a craft that has thrusters, engine and controls but no velocity; the
// error comes out of update to the caller.
TEST_F(ThrusterEffectTest, ACraftWithoutVelocityFails)
{
    const cp::Thrusters thrusters;
    const cp::Engine engine;
    const cp::ControlUnit control;
    make(entityAt(1, glm::vec3(0.0f), effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), thrusterType}})),
         {&thrusters, &engine, &control});

    EXPECT_EQ(errorOf<std::runtime_error>([&] { effect.update(thrusterFrame); }), "Component Velocity not found");
}
