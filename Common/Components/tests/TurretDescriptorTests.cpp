/*
 * Checks that a descriptor built from a turret template, and an entity created from that
 * descriptor, hold their own copies of the template's size, turning speed, weapons and crew.
 */
#include "TurretTesting.h"

#include "Components/Crew.h"
#include "Components/Turret.h"
#include "Components/TurretDescriptor.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"

#include <gtest/gtest.h>

TEST(TurretDescriptor, TakesClonesOfTheTemplatesPartsAndItsGeometry)
{
    TurretTemplate blueprint;
    blueprint.size = 2.0f;
    blueprint.turningSpeed = 3.0f;
    blueprint.getWeapons().addWeapon(armedWeapon());
    blueprint.getWeapons().addWeapon(unarmedWeapon());
    blueprint.getCrew() = crewOf({{1, 2}});

    const TurretDescriptor descriptor(blueprint);
    // These changes come after the descriptor was built, so the old values expected below show
    // that nothing is shared with the template: size stays 2, and there are two weapons, not
    // three.
    blueprint.size = 5.0f;
    blueprint.getWeapons().addWeapon(armedWeapon());
    blueprint.getCrew().addMembers(4, 1);

    const auto& turret = descriptor.get<cp::Turret>();
    EXPECT_EQ(turret.size, 2.0f);
    EXPECT_EQ(turret.turningSpeed, 3.0f);
    const auto& weapons = descriptor.get<cp::Weapons>();
    ASSERT_EQ(weapons.getWeapons().size(), 2u);
    EXPECT_EQ(weapons.getWeapons()[1].name, "Tool");
    EXPECT_EQ(descriptor.get<cp::Crew>(), crewOf({{1, 2}}));
    EXPECT_NE(&weapons, &blueprint.getWeapons());
    EXPECT_EQ(descriptor.getComponents().size(), 10u);
}

TEST(TurretDescriptor, BuildsATurretEntityThatOutlivesChangesToTheTemplate)
{
    TurretTemplate blueprint;
    blueprint.size = 1.5f;
    blueprint.turningSpeed = 0.3f;
    blueprint.getWeapons().addWeapon(armedWeapon());
    blueprint.getCrew() = crewOf({{2, 1}});
    TurretShip ship;

    // The descriptor is a temporary that is gone after this statement, so the entity cannot depend
    // on it any more than on the template changed next.
    Entity* turret = ship.scene.createEntity(TurretDescriptor(blueprint));
    blueprint.size = 4.0f;
    blueprint.getWeapons().clearWeapons();
    blueprint.getCrew().addMembers(1, 2);

    EXPECT_EQ(turret->get<cp::Turret>().size, 1.5f);
    EXPECT_EQ(turret->get<cp::Turret>().turningSpeed, 0.3f);
    ASSERT_EQ(turret->get<cp::Weapons>().getWeapons().size(), 1u);
    EXPECT_TRUE(turret->get<cp::Weapons>().getWeapons()[0].propertiesEqual(armedWeapon()));
    EXPECT_EQ(turret->get<cp::Crew>(), crewOf({{2, 1}}));
    // The weapons must name the new entity as their owner, not keep the owner they had in the
    // descriptor.
    EXPECT_EQ(turret->get<cp::Weapons>().getEntity(), turret);
}
