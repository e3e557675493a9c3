// Helpers of the turret tests: armed and unarmed weapons, crews by
// profession, and a ship in a test scene with turret entities built by hand
// under it (entity type, position, parent link, local positioner, turret,
// weapons and crew each).
#pragma once

#include "Components/BspTree.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/Intersection.h"
#include "Components/Owner.h"
#include "Components/StatsBonuses.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "HierarchyTesting.h"
#include "PlanTesting.h"
#include "Scene/Projectile.h"
#include "Scene/Shot.h"

#include <map>
#include <vector>

// A weapon whose shots do the damage: armed above 0, unarmed at 0.
inline Weapon weaponWithDamage(float damage, const std::string& name = "Gun")
{
    Weapon weapon;
    weapon.name = name;
    weapon.fireDelay = 1.0f;
    weapon.reach = 50.0f;
    Projectile shell;
    shell.component(ShotComponentType::Damage).number = damage;
    weapon.shot.setProjectile(shell);
    return weapon;
}

inline Weapon armedWeapon()
{
    return weaponWithDamage(10.0f);
}

inline Weapon unarmedWeapon()
{
    return weaponWithDamage(0.0f, "Tool");
}

// An unbounded crew with the members per profession.
inline cp::Crew crewOf(const std::map<int, uint32_t>& members)
{
    cp::Crew crew;
    crew.setMaxSize(cp::Crew::unbounded);
    for (const auto& [profession, count] : members)
        crew.addMembers(count, profession);
    return crew;
}

// Which optional parts the test ship has.
struct ShipParts
{
    bool crew = true;
    bool controlUnit = true;
    bool bonuses = false;
    // A BSP tree and an intersection, so that rays can hit the hull.
    bool volumes = false;
    // An energy store and an owner of faction 3.
    bool energy = false;
    int blocks = 3;
};

// What a hand-built turret carries.
struct TurretParts
{
    int part = 0;
    std::vector<Weapon> weapons{armedWeapon()};
    // Members per profession.
    std::map<int, uint32_t> crew;
    int group = 0;
    float size = 0.0f;
    Matrix local;
};

inline EntityDescriptor turretShipDescriptor(const ShipParts& parts)
{
    EntityDescriptor descriptor = shipDescriptor();
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(chainPlan(parts.blocks));
    descriptor.addComponent(cp::Durability());
    if (parts.crew)
        descriptor.addComponent(cp::Crew());
    if (parts.controlUnit)
        descriptor.addComponent(cp::ControlUnit());
    if (parts.bonuses)
        descriptor.addComponent(cp::StatsBonuses());
    if (parts.volumes)
    {
        descriptor.addComponent(cp::BspTree());
        descriptor.addComponent(cp::Intersection());
    }
    if (parts.energy)
    {
        descriptor.addComponent(cp::EnergySystem());
        static_cast<cp::Owner&>(*descriptor.addComponent(cp::Owner())).setFactionIndex(3);
    }
    descriptor.addComponent(cp::Turrets());
    return descriptor;
}

inline EntityDescriptor handBuiltTurret(int shipIndex, const TurretParts& parts)
{
    EntityDescriptor descriptor = turretDescriptor(shipIndex, parts.local);
    auto& turret = static_cast<cp::Turret&>(*descriptor.addComponent(cp::Turret()));
    turret.part = parts.part;
    turret.group = parts.group;
    turret.size = parts.size;
    auto& weapons = static_cast<cp::Weapons&>(*descriptor.addComponent(cp::Weapons()));
    for (const Weapon& weapon : parts.weapons)
        weapons.addWeapon(weapon);
    descriptor.addComponent(crewOf(parts.crew));
    return descriptor;
}

struct TurretShip
{
    explicit TurretShip(const ShipParts& parts = ShipParts(), IGameContext* context = nullptr)
        : scene(context), ship(scene.createEntity(turretShipDescriptor(parts)))
    {
    }

    cp::Turret& addTurret(const TurretParts& parts = TurretParts())
    {
        return scene.createEntity(handBuiltTurret(ship->getIndex(), parts))->get<cp::Turret>();
    }

    cp::Turrets& turrets() { return ship->get<cp::Turrets>(); }
    cp::ControlUnit& controlUnit() { return ship->get<cp::ControlUnit>(); }

    TestScene scene;
    Entity* ship;
};
