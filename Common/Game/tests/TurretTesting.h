// Turret templates built by hand for the tests of turret generation and
// turret bonuses, and readers of what a template holds.
#pragma once

#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Game/Weapon.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"

#include <string>
#include <vector>

namespace turret_testing
{

// A projectile weapon of 10 damage per shot, reach 100, Common grade.
inline Weapon cannonLikeWeapon(float fireDelay)
{
    Weapon weapon;
    weapon.fireDelay = fireDelay;
    weapon.reach = 100.0f;
    weapon.appearance = 5;
    weapon.visualSeed = 1234;
    Projectile projectile;
    projectile.component(ShotComponentType::Damage).number = 10.0f;
    weapon.shot.setProjectile(projectile);
    return weapon;
}

// A beam weapon of 4 damage per shot, firing every 0.2 s.
inline Weapon laserLikeWeapon()
{
    Weapon weapon;
    weapon.fireDelay = 0.2f;
    weapon.reach = 250.0f;
    weapon.appearance = 1;
    weapon.visualSeed = 99;
    weapon.continuous = true;
    Beam beam;
    beam.component(ShotComponentType::Damage).number = 4.0f;
    beam.shape = 1;
    beam.size = 0.5f;
    weapon.shot.setBeam(beam);
    return weapon;
}

inline TurretTemplate turretWith(const std::vector<Weapon>& weapons)
{
    TurretTemplate turret;
    for (const Weapon& weapon : weapons)
        turret.getWeapons().addWeapon(weapon);
    return turret;
}

inline const std::vector<std::string>& linesOf(const TurretTemplate& turret)
{
    return turret.getWeapons().descriptions;
}

inline float shotNumberOf(const Weapon& weapon, ShotComponentType type)
{
    return weapon.shot.getShot().getComponent(type).number;
}

inline int countOf(const std::vector<std::string>& lines, const std::string& line)
{
    int count = 0;
    for (const std::string& each : lines)
        count += each == line ? 1 : 0;
    return count;
}

} // namespace turret_testing
