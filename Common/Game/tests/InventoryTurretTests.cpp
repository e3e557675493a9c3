/*
 * Checks how a turret taken from a blueprint or from a turret entity behaves as an inventory item:
 * its kind, its cloning and its equality, which holds between turrets but not between a turret and
 * a template.
 */
#include "Game/InventoryTurret.h"

#include "Components/tests/TurretTesting.h"

#include <gtest/gtest.h>
#include <typeinfo>

TEST(InventoryTurret, IsAStackableTurretOfKindZero)
{
    TurretTemplate blueprint;
    blueprint.size = 2.0f;
    blueprint.getWeapons().addWeapon(armedWeapon());
    const InventoryTurret turret(blueprint);
    EXPECT_EQ(turret.getItemType(), 0);
    EXPECT_TRUE(turret.isStackable());
    EXPECT_EQ(turret.size, 2.0f);

    // Whatever they hold, a template and a turret are different items.
    EXPECT_FALSE(turret.equals(blueprint));
    // Asked from both sides, as each class answers with its own comparison.
    EXPECT_FALSE(blueprint.equals(turret));

    const std::shared_ptr<IInventoryItem> clone = turret.clone();
    ASSERT_EQ(typeid(*clone), typeid(InventoryTurret));
    EXPECT_TRUE(clone->equals(turret));
    // The type check above makes this cast valid. Emptying the clone must leave the original its
    // one weapon, so the two can't share a weapon list.
    static_cast<InventoryTurret&>(*clone).getWeapons().clearWeapons();
    EXPECT_EQ(turret.getWeapons().getWeapons().size(), 1u);
}

TEST(InventoryTurret, TwoTurretsTakenFromOneTurretEntityAreEqual)
{
    TurretShip ship;
    TurretParts parts;
    parts.size = 1.0f;
    parts.crew = {{2, 1}};
    const Entity& entity = *ship.addTurret(parts).getEntity();

    const InventoryTurret first(entity);
    const InventoryTurret second(entity);
    EXPECT_TRUE(first.equals(second));
    EXPECT_FALSE(first.equals(TurretTemplate(entity)));
    EXPECT_EQ(first.getCrew().getMembers(2), 1u);
}
