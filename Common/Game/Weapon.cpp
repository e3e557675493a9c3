#include "Weapon.h"

Weapon::Weapon(cp::Weapons* owner) : owner(owner)
{
}

bool Weapon::isArmed() const
{
    return !isUnarmed();
}

bool Weapon::isUnarmed() const
{
    const Shot& held = shot.getShot();
    const float damage = held.getComponent(ShotComponentType::Damage).number;
    const float miningEfficiency = held.getComponent(ShotComponentType::MiningEfficiency).number;
    return damage == 0.0f || miningEfficiency > 0.0f;
}

float Weapon::dps() const
{
    const float damage = shot.getShot().getComponent(ShotComponentType::Damage).number;
    return damage * float(shots) / fireDelay;
}
