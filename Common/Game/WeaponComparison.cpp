/*
 * Decides whether two weapons count as the same for stacking and comparing. propertiesEqual joins
 * the group checks with a logical and, cheap fields first, and stops at the first mismatch. The
 * shot is compared in two parts: the fields of its kind, then its components.
 */
#include "Weapon.h"

#include "Scene/Beam.h"
#include "Scene/Projectile.h"

#include <cmath>

namespace weaponComparison
{
// Stored decimals drift in the last places through tables, streams and
// scripts; differences a player could never see do not count.
bool near(float a, float b)
{
    // 1.0 and 1.008 match, 1.0 and 1.02 do not. The relation does not carry over: 0 matches 0.008
    // and 0.008 matches 0.016, yet 0 and 0.016 differ.
    return std::abs(a - b) <= 0.01f;
}

bool sameGrade(const Weapon& a, const Weapon& b)
{
    return a.material == b.material && a.rarity == b.rarity;
}

bool sameTiming(const Weapon& a, const Weapon& b)
{
    return near(a.fireDelay, b.fireDelay) && near(a.reach, b.reach) && near(a.recoil, b.recoil) &&
           near(a.shieldPenetration, b.shieldPenetration);
}

bool sameLook(const Weapon& a, const Weapon& b)
{
    return a.shots == b.shots && a.appearance == b.appearance && a.visualSeed == b.visualSeed &&
           a.continuous == b.continuous && a.seeker == b.seeker && a.icon == b.icon && a.name == b.name &&
           a.prefix == b.prefix && a.sound == b.sound;
}

bool sameProjectile(const Projectile& a, const Projectile& b)
{
    // The target and the colour must match exactly; the tolerance covers only the decimals
    // compared through near.
    return a.target == b.target && a.shape == b.shape && near(a.maxTime, b.maxTime) && near(a.velocity, b.velocity) &&
           near(a.size, b.size) && a.color == b.color;
}

bool sameBeam(const Beam& a, const Beam& b)
{
    return a.shape == b.shape && near(a.length, b.length) && near(a.size, b.size) && near(a.width, b.width) &&
           near(a.auraWidth, b.auraWidth) && near(a.animationSpeed, b.animationSpeed) &&
           near(a.animationAcceleration, b.animationAcceleration) && a.outerColor == b.outerColor &&
           a.innerColor == b.innerColor;
}

bool sameShotKind(const ShotHolder& a, const ShotHolder& b)
{
    if (a.getProjectile() && b.getProjectile())
        return sameProjectile(*a.getProjectile(), *b.getProjectile());
    if (a.getBeam() && b.getBeam())
        return sameBeam(*a.getBeam(), *b.getBeam());
    // Reached when one side holds a projectile and the other a beam.
    return false;
}

bool sameComponent(const Shot& a, const Shot& b, int type)
{
    const auto kind = static_cast<ShotComponentType>(type);
    // A component present with value 0 differs from an absent one. When both sides lack it, the
    // comparison below sees the same default twice.
    if (a.hasComponent(kind) != b.hasComponent(kind))
        return false;
    // Shield penetration carries no value: only its presence counts.
    if (kind == ShotComponentType::ShieldPenetration)
        return true;
    const ShotComponentValue first = a.getComponent(kind);
    const ShotComponentValue second = b.getComponent(kind);
    // The kind decides which member holds the value, so only that member is compared.
    if (isIntegerShotComponent(type))
        return first.integer == second.integer;
    return near(first.number, second.number);
}

bool sameComponents(const Shot& a, const Shot& b)
{
    // Walks all kinds rather than the components of one side, so an extra component on either shot
    // is noticed.
    for (int type = 0; type < shotComponentKinds; ++type)
        if (!sameComponent(a, b, type))
            return false;
    return true;
}
} // namespace weaponComparison

bool Weapon::propertiesEqual(const Weapon& other) const
{
    using namespace weaponComparison;
    return sameGrade(*this, other) && sameTiming(*this, other) && sameLook(*this, other) &&
           sameShotKind(shot, other.shot) && sameComponents(shot.getShot(), other.shot.getShot());
}
