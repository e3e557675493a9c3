/*
 * Checks a holder that keeps one shot, either a projectile or a beam, and gives it out through
 * three getters. The getter for the kind held points at the same object as getShot, and the other
 * returns null. Setting or copying has to make a separate shot, so the tests change the source or
 * the copy afterwards and look at the other side.
 */
#include "Game/ShotHolder.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"

#include <gtest/gtest.h>

namespace
{
Beam beamOfLength(float length)
{
    Beam beam;
    beam.length = length;
    return beam;
}
} // namespace

TEST(ShotHolder, HoldsADefaultProjectileAtFirst)
{
    const ShotHolder holder;
    ASSERT_NE(holder.getProjectile(), nullptr);
    EXPECT_EQ(holder.getBeam(), nullptr);
    EXPECT_EQ(&holder.getShot(), holder.getProjectile());
    EXPECT_EQ(holder.getShot().getComponentMask(), 0);
}

TEST(ShotHolder, SettingAShotHoldsACopyAndClearsTheOtherView)
{
    ShotHolder holder;
    Beam beam = beamOfLength(40.0f);
    holder.setBeam(beam);
    beam.length = 1.0f;
    ASSERT_NE(holder.getBeam(), nullptr);
    EXPECT_EQ(holder.getProjectile(), nullptr);
    EXPECT_EQ(&holder.getShot(), holder.getBeam());
    EXPECT_EQ(holder.getBeam()->length, 40.0f);

    Projectile projectile;
    projectile.velocity = 300.0f;
    holder.setProjectile(projectile);
    ASSERT_NE(holder.getProjectile(), nullptr);
    EXPECT_EQ(holder.getBeam(), nullptr);
    EXPECT_EQ(holder.getProjectile()->velocity, 300.0f);
}

TEST(ShotHolder, CopiesNeverShareTheShot)
{
    ShotHolder original;
    original.setBeam(beamOfLength(40.0f));

    ShotHolder copy(original);
    ASSERT_NE(copy.getBeam(), nullptr);
    EXPECT_NE(copy.getBeam(), original.getBeam());
    copy.getBeam()->length = 5.0f;
    EXPECT_EQ(original.getBeam()->length, 40.0f);

    ShotHolder assigned;
    assigned = original;
    ASSERT_NE(assigned.getBeam(), nullptr);
    EXPECT_EQ(assigned.getProjectile(), nullptr);
    EXPECT_NE(assigned.getBeam(), original.getBeam());
    EXPECT_EQ(assigned.getBeam()->length, 40.0f);
}

TEST(ShotHolder, AcceptsItsOwnShot)
{
    ShotHolder holder;
    holder.setBeam(beamOfLength(40.0f));
    // The argument refers to the beam the holder itself owns, so the setter has to copy it before
    // letting the old shot go. Otherwise it would read a destroyed beam.
    holder.setBeam(*holder.getBeam());
    EXPECT_EQ(holder.getBeam()->length, 40.0f);

    const ShotHolder& same = holder;
    holder = same;
    EXPECT_EQ(holder.getBeam()->length, 40.0f);
}
