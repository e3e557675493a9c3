/*
 * Hits a shield or a hull with a shot and checks what follows: sounds, an explosion, sparks and
 * the shield's flash. Sounds go to a global sink that the fixture redirects into a list, while
 * explosions and sparks are recorded as text by the client scene. The sparks are random, so tests
 * that check their values seed the thread's generator before the hit and repeat the draws with a
 * twin in the same order. The sound depends on what was hit and on the damage type, the sparks on
 * the shot's own values.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/Shield.h"
#include "Ildermoor/SceneRendering/Effects/ImpactSounds.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/Beam.h"
#include "Scene/FakeScene.h"
#include "Scene/Projectile.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/ValueText.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int impactStoneBlock = 4;
constexpr int impactHullBlock = 1;
const glm::vec3 impactPoint(1.0f, 2.0f, 3.0f);

// Shots of the weapon generator's kinds: a plasma gun's (damage type 1,
// particles 2) and another gun's (damage type 0, particles 1), both with the
// impact sound.
void makeImpactShot(Shot& shot, int damageType, int particles)
{
    shot.component(ShotComponentType::DamageType).integer = damageType;
    shot.component(ShotComponentType::ImpactSound).integer = 1;
    shot.component(ShotComponentType::ImpactParticles).integer = particles;
    // Sparks are thrown back along the flight, so the expected velocities further down subtract
    // this direction.
    shot.direction = glm::vec3(0.0f, 0.0f, 1.0f);
}

class ShotImpactTest : public EffectTest
{
protected:
    std::vector<std::string> sounds;

    ShotImpactTest()
    {
        // The pattern is stored with its %i unfilled, so the comparison does not depend on any
        // number put in its place.
        setImpactSoundSink(
            [this](const ImpactSoundGroup& group, const glm::vec3& position, int entityIndex) {
                sounds.push_back(std::string(group.pattern) + " " + ut::toString(position) + " " +
                                 ut::toString(entityIndex));
            });
    }
    // The sink is global and captures this, so it has to go before the fixture does; otherwise a
    // later hit would write into a destroyed list.
    ~ShotImpactTest() override { setImpactSoundSink({}); }

    Projectile& projectile(int damageType, int particles)
    {
        Projectile& shot = *scene.createProjectile();
        makeImpactShot(shot, damageType, particles);
        shot.size = 2.0f;
        shot.color = Color(0.0f, 0.0f, 1.0f);
        return shot;
    }

    // A craft of index 5 with one block of the type.
    Entity* hullOf(int blockType)
    {
        return make(entityAt(5, glm::vec3(0.0f), effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), blockType}})));
    }

    // Hits the craft's first plan item. The craft must have a plan with at least one block, or
    // there would be no item to point at.
    void hitHull(Shot& shot, Entity& craft)
    {
        cp::Plan& plan = craft.get<cp::Plan>();
        shot.onHullHit(plan, &plan.getItems()[0], impactPoint);
    }

    // An entity of index 6 with a shield, and a shield mesh when asked for.
    Entity* shielded(bool withMesh)
    {
        const cp::Shield shield;
        const cp::ShieldMesh mesh;
        return withMesh ? insertUnstarted(6, {&shield, &mesh}) : insertUnstarted(6, {&shield});
    }
};

} // namespace

TEST_F(ShotImpactTest, TheImpactSoundFollowsWhatWasHitAndTheDamageType)
{
    struct Case
    {
        const char* name;
        int damageType;
        bool onShield;
        int blockType;
        // A shield plays its own sound, and plasma adds a second after it. On a hull one sound
        // plays: stone has the same for both damage types, and on metal plasma replaces the usual
        // one.
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"plasma on a shield", 1, true, 0, {"impact_shield%i (1, 2, 3) 6", "impact_metal_plasma%i (1, 2, 3) 6"}},
        {"another shot on a shield", 0, true, 0, {"impact_shield%i (1, 2, 3) 6"}},
        {"plasma on stone", 1, false, impactStoneBlock, {"impact_stone%i (1, 2, 3) 5"}},
        {"another shot on stone", 0, false, impactStoneBlock, {"impact_stone%i (1, 2, 3) 5"}},
        {"plasma on metal", 1, false, impactHullBlock, {"impact_metal_plasma%i (1, 2, 3) 5"}},
        {"another shot on metal", 0, false, impactHullBlock, {"impact_metal%i (1, 2, 3) 5"}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Projectile& shot = projectile(row.damageType, 3);
        Entity* hit = row.onShield ? shielded(false) : hullOf(row.blockType);
        sounds.clear();

        if (row.onShield)
            shot.onShieldHit(hit->get<cp::Shield>(), impactPoint);
        else
            hitHull(shot, *hit);

        EXPECT_EQ(sounds, row.sounds);
        EXPECT_TRUE(shot.spent);
        // Frees the index, as the next row may create an entity with the same one.
        scene.deleteEntityNow(hit);
    }

    // Without the impact sound component nothing plays.
    Projectile& silent = projectile(1, 3);
    // With the component this hit would play impact_metal_plasma, as in the fifth row.
    silent.removeComponent(ShotComponentType::ImpactSound);
    Entity* hull = hullOf(impactHullBlock);
    sounds.clear();
    hitHull(silent, *hull);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ShotImpactTest, AnExplosiveShotAddsAnExplosionOfAFifthOfItsValue)
{
    Projectile& shot = projectile(0, 3);
    // 10 / 5 = 2 is the last number of the expected call; particles 3 keeps sparks out of the
    // list.
    shot.component(ShotComponentType::Explosion).number = 10.0f;
    Entity* hull = hullOf(impactHullBlock);

    hitHull(shot, *hull);

    EXPECT_EQ(scene.calls, std::vector<std::string>{"explosion (1, 2, 3) 2"});
}

TEST_F(ShotImpactTest, TheParticlesValueChoosesABurstAFewSlowSparksOrNone)
{
    Entity* hull = hullOf(impactHullBlock);
    struct Case
    {
        const char* name;
        int particles;
    };
    const Case cases[] = {{"a burst", 1}, {"a few slow sparks", 2}, {"none", 3}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Projectile& shot = projectile(0, row.particles);
        scene.calls.clear();
        threadRandom().setSeed(Seed(uint64_t(23)));

        hitHull(shot, *hull);

        // The same draws from a twin; direction (0, 0, 1), size 2, blue.
        Random twin(Seed(uint64_t(23)));
        std::vector<std::string> expected;
        // Only the burst draws its count. The slow sparks are a fixed 5, so the twin must not draw
        // for them here or the later values would shift.
        const int count = row.particles == 1 ? twin.getInt(10, 20) : row.particles == 2 ? 5 : 0;
        for (int i = 0; i < count; ++i)
        {
            // A spark takes its vector first, then for a burst the lifetime and the size. The z
            // part lies between -1.5 and -0.5, so the sparks fly back towards where the shot came
            // from.
            const glm::vec3 spread = twin.getVector(-0.5f, 0.5f) - glm::vec3(0, 0, 1);
            if (row.particles == 2)
            {
                expected.push_back("spark (1, 2, 3) " + ut::toString(spread) + " 0.5 0.5 #FF0000FF");
                continue;
            }
            const float lifetime = twin.getFloat(0.05f, 0.2f);
            // The size varies by half the shot's size either way, so 2 gives 1 to 3; the beam test
            // has a width of 4 and so 2 to 6.
            const float size = 2.0f + twin.getFloat(-1.0f, 1.0f);
            expected.push_back("spark (1, 2, 3) " + ut::toString(spread * 30.0f) + " " + ut::toString(size) + " " +
                               ut::toString(lifetime) + " #FF0000FF");
        }
        EXPECT_EQ(scene.calls, expected);
        if (row.particles == 1)
        {
            EXPECT_GE(count, 10);
            EXPECT_LE(count, 20);
        }
    }
}

TEST_F(ShotImpactTest, ABeamsSparksTakeItsWidthAndInnerColour)
{
    Beam& beam = *scene.createBeam();
    makeImpactShot(beam, 0, 1);
    beam.width = 4.0f;
    beam.innerColor = Color(1.0f, 0.0f, 0.0f);
    beam.outerColor = Color(0.0f, 1.0f, 0.0f);
    Entity* hull = hullOf(impactHullBlock);
    threadRandom().setSeed(Seed(uint64_t(5)));

    hitHull(beam, *hull);

    Random twin(Seed(uint64_t(5)));
    const int count = twin.getInt(10, 20);
    ASSERT_EQ(scene.calls.size(), std::size_t(count));
    // Thrown away to bring the twin to the first spark's size, which is drawn after its vector and
    // lifetime.
    twin.getVector(-0.5f, 0.5f);
    twin.getFloat(0.05f, 0.2f);
    const float size = 4.0f + twin.getFloat(-2.0f, 2.0f);
    EXPECT_NE(scene.calls[0].find(" " + ut::toString(size) + " "), std::string::npos) << scene.calls[0];
    // Red is the inner colour; with the outer one the text would hold #FF00FF00.
    for (const std::string& call : scene.calls)
        EXPECT_NE(call.find("#FFFF0000"), std::string::npos) << call;
}

TEST_F(ShotImpactTest, AShieldFlashesWhenItHasAMeshAndTheRestRunsWithoutOne)
{
    for (const bool withMesh : {true, false})
    {
        SCOPED_TRACE(withMesh ? "with a mesh" : "without a mesh");
        Entity* hit = shielded(withMesh);
        Projectile& shot = projectile(1, 2);
        shot.component(ShotComponentType::Explosion).number = 5.0f;
        scene.calls.clear();
        sounds.clear();

        shot.onShieldHit(hit->get<cp::Shield>(), impactPoint);

        if (withMesh)
        {
            EXPECT_FLOAT_EQ(hit->get<cp::ShieldMesh>().getReflectivity(0.0f), 1.0f);
        }
        // The explosion and five slow sparks.
        EXPECT_EQ(scene.calls.size(), 6u);
        // The shield's sound and the plasma's, because the damage type is 1.
        EXPECT_EQ(sounds.size(), 2u);
        scene.deleteEntityNow(hit);
    }
}

TEST_F(ShotImpactTest, OutsideAClientSceneOnlyTheSoundPlays)
{
    // A scene other than the fixture's client scene: the shot asks for an explosion and a burst,
    // yet neither is made, while the sink does not belong to a scene and still gets the sound.
    FakeScene plainScene;
    EntityDescriptor descriptor = entityAt(8, glm::vec3(0.0f), effectTestPlan({{glm::vec3(0.0f)}}));
    Entity* hull = plainScene.createEntity(descriptor);
    Projectile& shot = *plainScene.createProjectile();
    makeImpactShot(shot, 0, 1);
    shot.component(ShotComponentType::Explosion).number = 10.0f;

    hitHull(shot, *hull);

    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"impact_metal%i (1, 2, 3) 8"});
    EXPECT_TRUE(shot.spent);
}
