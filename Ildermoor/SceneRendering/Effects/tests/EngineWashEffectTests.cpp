/*
 * Checks what EngineWashEffect shows at the back faces of engine blocks: a glow for other craft
 * and for a player's craft without forward throttle, sparks for the player's craft under throttle.
 * The effect reports to a test scene that records each request as a line of text, and the tests
 * compare those lines. Each case builds a craft, makes it the player's where needed, clears the
 * recorded calls, runs one update and removes the craft again. Sparks are random, so their
 * expected lines are computed with a second generator of the same seed.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Ildermoor/SceneRendering/Effects/EngineWashEffect.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/ValueText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int washPlayerCraft = 1;
constexpr int washOtherCraft = 2;
constexpr int washTitanium = 1;
constexpr int washDroneType = 2;

// One engine block of Titanium (display colour white) at the centre and size,
// behind a hull block.
BlockPlan washEnginePlan(const glm::vec3& centre, const glm::vec3& size)
{
    return effectTestPlan({{glm::vec3(0.0f, 0.0f, 3.0f)}, {centre, size, cp::Engine::engineBlockType, washTitanium}});
}

class EngineWashTest : public EffectTest
{
protected:
    EngineWashEffect effect{&scene};

    // A craft with engine and control unit under the throttle.
    Entity* craftAt(int index, const glm::vec3& place, const BlockPlan& plan, float throttle, int entityType = 1)
    {
        const cp::Engine engine;
        const cp::ControlUnit control;
        Entity* craft = make(entityAt(index, place, plan, entityType), {&engine, &control});
        // Written after the craft is made, into the component that the craft itself holds, which
        // is where the effect has to find it.
        craft->get<cp::ControlUnit>().controlValue = throttle;
        return craft;
    }
};

} // namespace

TEST_F(EngineWashTest, OtherCraftAndAnIdlePlayerShowGlowsAtTheEnginesBackFaces)
{
    struct Case
    {
        const char* name;
        int index;
        float throttle;
    };
    // Full throttle on another craft still gives a glow, so ownership decides first; for the
    // player's own craft both 0 and a negative throttle count as idle.
    const Case cases[] = {
        {"another craft at full throttle", washOtherCraft, 1.0f},
        {"the player's craft at throttle 0", washPlayerCraft, 0.0f},
        {"the player's craft in reverse", washPlayerCraft, -0.1f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Entity* craft = craftAt(row.index, glm::vec3(5, 0, 0), washEnginePlan(glm::vec3(0, 1, 1), glm::vec3(2, 1, 4)),
                                row.throttle);
        if (row.index == washPlayerCraft)
            player.setCraft(craft);
        // Drops whatever was recorded while the craft was set up, so that the comparison sees the
        // update's calls alone.
        scene.calls.clear();

        effect.update(1.0f / 60.0f);

        // The back face's centre (0, 1, -1) in the world; 3 x min(1, 0.5);
        // white x 1.5, clamped.
        EXPECT_EQ(scene.calls, std::vector<std::string>{"glow (5, 1, -1) 1.5 #FFFFFFFF"});
        // The player lets go of the craft before it is deleted, or it would be left with a craft
        // that no longer exists. The call changes nothing for the other craft.
        player.setCraft(nullptr);
        scene.deleteEntityNow(craft);
    }
}

TEST_F(EngineWashTest, ThePlayersCraftUnderThrottleEmitsSparksFromTheBackFaces)
{
    struct Case
    {
        const char* name;
        glm::vec3 size;
        bool boosting;
        int entityType;
        int sparks;
        const char* color;
    };
    // A nearly square back face gives two sparks whatever its size; a longer one gives a number
    // that grows with its length, 16 x 1 / 1 + 1 = 17 in the boosting case. The size 1.4 x 1 has a
    // ratio of 1.4 and so still counts as square.
    const Case cases[] = {
        {"a square engine", {1, 1, 2}, false, 1, 2, "#FF262626"},
        {"an engine within 0.75 to 1.5 of square", {1.4f, 1, 1}, false, 1, 2, "#FF262626"},
        // r = min(4, 1, 2) = 1; int(4 x 1 / 1) + 1.
        {"a long engine", {4, 1, 1}, false, 1, 5, "#FF262626"},
        {"a long boosting engine", {16, 1, 1}, true, 1, 17, "#FF808080"},
        {"a drone's engine", {1, 1, 2}, false, washDroneType, 2, "#FF262626"},
    };
    const float throttle = 0.5f;
    const glm::vec3 centre(0, 1, 1);
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Entity* craft =
            craftAt(washPlayerCraft, glm::vec3(5, 0, 0), washEnginePlan(centre, row.size), throttle, row.entityType);
        craft->get<cp::Engine>().boosting = row.boosting;
        player.setCraft(craft);
        scene.calls.clear();
        // Seeded last before the update: a draw made while the craft is set up would otherwise
        // shift the effect's sequence against the twin's.
        threadRandom().setSeed(Seed(uint64_t(7)));

        effect.update(1.0f / 60.0f);

        // The same draws from a twin generator.
        Random twin(Seed(uint64_t(7)));
        const glm::vec3 half = row.size * 0.5f;
        // The spark radius: the smallest of width, height and half the width. For 1.4 x 1 that is
        // min(1.4, 1, 0.7) = 0.7.
        const float r = std::min({row.size.x, row.size.y, half.x});
        std::vector<std::string> expected;
        int sideways = 0;
        for (int i = 0; i < row.sparks; ++i)
        {
            // The twin must draw in the effect's order: offset, speed, then for a boosting engine
            // the test and perhaps the jitter. The bounds are passed as they are even where r
            // exceeds half the height: for r = 1 and height 1 they run from 0.5 to -0.5 on y.
            const glm::vec3 offset = twin.getVector(glm::vec3(r) - half, half - glm::vec3(r));
            // At throttle 0.5 the speed is 1.5 to 4 along -z, away from the back face, before the
            // factors below.
            glm::vec3 velocity(0.0f, 0.0f, -twin.getFloat(3.0f, 8.0f) * throttle);
            float lifetime = row.boosting ? 0.4f : 0.2f;
            // The short circuit matters: without boost no number is drawn for the test, and
            // drawing one would put the following sparks out of step.
            if (row.boosting && twin.test(0.2f))
            {
                const glm::vec3 j = twin.getVector(-2.0f, 2.0f);
                // Jitter replaces x and y but is added to the z speed drawn above, and the sum is
                // doubled. Such a spark lives 0.2 seconds instead of the boosting 0.4.
                velocity = glm::vec3(2.0f * j.x, 2.0f * j.y, 2.0f * (velocity.z + j.z));
                lifetime = 0.2f;
                ++sideways;
            }
            if (row.entityType == washDroneType)
                velocity *= 0.15f;
            // The back face lies half a length behind the centre, so the z offset is drawn but not
            // used.
            velocity *= 2.5f;
            // In the craft's own frame: the sparks move with it.
            const glm::vec3 position(centre.x + offset.x, centre.y + offset.y, centre.z - half.z);
            expected.push_back("sparks " + ut::toString(position) + " " + ut::toString(velocity) + " " +
                               ut::toString(r) + " " + ut::toString(lifetime) + " " + row.color + " 0 1");
        }
        // The comparison is of text, numbers included, so the arithmetic above must follow the
        // effect's closely enough to print the same digits.
        EXPECT_EQ(scene.calls, expected);
        if (row.boosting)
        {
            // Guards the test itself: the seed must produce both kinds of boosting spark, or one
            // branch would go unchecked.
            EXPECT_GT(sideways, 0);
            EXPECT_LT(sideways, row.sparks);
        }
        player.setCraft(nullptr);
        scene.deleteEntityNow(craft);
    }
}

TEST_F(EngineWashTest, CraftFarAwayOutOfViewOrWithoutPlanShowNothing)
{
    // From the camera at z = -50, a craft at 250 is 300 away and still shown, and one at 250.5 is
    // not. The craft at -100 is just 50 away, so its direction alone hides it.
    struct Case
    {
        const char* name;
        glm::vec3 place;
        bool withPlan;
        std::size_t glows;
    };
    // The camera stands at (0, 0, -50) and looks along +z.
    const Case cases[] = {
        {"exactly 300 units away", {0, 0, 250}, true, 1},
        {"beyond 300 units", {0, 0, 250.5f}, true, 0},
        {"behind the camera", {0, 0, -100}, true, 0},
        {"without a plan", {0, 0, 0}, false, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const BlockPlan plan = effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), cp::Engine::engineBlockType}});
        const cp::Engine engine;
        // The craft without a plan does get a bounding sphere, so that the missing plan is what is
        // tested; a missing sphere is an error, as the next test shows.
        const cp::BoundingSphere sphere;
        Entity* craft = row.withPlan ? craftAt(washOtherCraft, row.place, plan, 1.0f)
                                     : insertUnstarted(washOtherCraft, {&engine, &sphere});
        scene.calls.clear();

        effect.update(1.0f / 60.0f);

        EXPECT_EQ(scene.calls.size(), row.glows);
        scene.deleteEntityNow(craft);
    }
}

TEST_F(EngineWashTest, ACraftWithoutBoundingSphereFails)
{
    const cp::Engine engine;
    EntityDescriptor descriptor = entityAt(washOtherCraft, glm::vec3(0.0f));
    // The plan is added by hand, leaving a craft with an engine and a plan but no sphere. The
    // update must report that and not pass over the craft.
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan()))
        .setPlan(effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), cp::Engine::engineBlockType}}));
    make(descriptor, {&engine});

    EXPECT_EQ(errorOf<std::runtime_error>([&] { effect.update(1.0f / 60.0f); }), "Component BoundingSphere not found");
}

TEST(EngineWashEffect, NeedsAScene)
{
    EXPECT_EQ(errorOf<std::invalid_argument>([] { EngineWashEffect effect(nullptr); }),
              "Effect: no scene to show the effect in");
}
