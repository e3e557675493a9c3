#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/Shot.h"
#include "Scene/tests/TestScene.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Shot, AbsentComponentsReportTheirDefaults)
{
    Projectile shot;
    EXPECT_EQ(shot.getComponent(ShotComponentType::BlockPenetration).integer, 1);
    EXPECT_EQ(shot.getComponent(ShotComponentType::HullDamageMultiplier).number, 1.0f);
    EXPECT_EQ(shot.getComponent(ShotComponentType::Damage).number, 0.0f);
    shot.component(ShotComponentType::Damage).number = 12.5f;
    EXPECT_TRUE(shot.hasComponent(ShotComponentType::Damage));
    EXPECT_EQ(shot.getComponent(ShotComponentType::Damage).number, 12.5f);
    EXPECT_EQ(shot.getComponentMask(), 1);
    EXPECT_GE(shot.getComponents().capacity(), 16u);
}

TEST(Shot, RemovingTheFirstOfThreePutsTheThirdFirst)
{
    Beam shot;
    for (auto type : {ShotComponentType::Damage, ShotComponentType::Material, ShotComponentType::ImpactSound})
        shot.component(type).integer = 1;
    shot.removeComponent(ShotComponentType::Damage);
    ASSERT_EQ(shot.getComponents().size(), 2u);
    EXPECT_EQ(shot.getComponents()[0].type, ShotComponentType::ImpactSound);
    EXPECT_EQ(shot.getComponentMask(), (1 << 2) | (1 << 14));
    shot.removeComponent(ShotComponentType::Damage);
    EXPECT_EQ(shot.getComponents().size(), 2u);
    shot.clearComponents();
    EXPECT_EQ(shot.getComponentMask(), 0);
    EXPECT_TRUE(shot.getComponents().empty());
}

TEST(Shot, NamesAndDefaultsRefuseUnknownTypes)
{
    EXPECT_EQ(shotComponentName(0), "scp_damage");
    EXPECT_EQ(shotComponentName(15), "scp_impact_particles");
    try
    {
        shotComponentDefault(16);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "unknown type: 16");
    }
    try
    {
        shotComponentName(16);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "unknown shot component type: 16");
    }
}

TEST(Shot, ABeamLastsForExactlyOneUpdateAndAProjectileForItsTime)
{
    Beam beam;
    Projectile projectile;
    projectile.maxTime = 2.0f;
    projectile.velocity = 10.0f;
    projectile.direction = glm::vec3(1.0f, 0.0f, 0.0f);
    TestScene scene;
    beam.update(scene, 1.0f);
    projectile.update(scene, 1.0f);
    EXPECT_FALSE(beam.spent);
    EXPECT_FALSE(projectile.spent);
    EXPECT_EQ(projectile.position, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(projectile.step, 10.0f);
    beam.update(scene, 1.0f);
    projectile.update(scene, 1.0f);
    EXPECT_TRUE(beam.spent);
    EXPECT_TRUE(projectile.spent);
}
