#include "TurretTesting.h"

#include "Components/Crew.h"
#include "Components/Turret.h"
#include "Components/TurretDescriptor.h"
#include "Components/TurretTemplate.h"
#include "Components/Weapons.h"

#include <gtest/gtest.h>

TEST(TurretDescriptor, TakesClonesOfTheTemplatesPartsAndItsGeometry)
{
    cp::TurretTemplate blueprint;
    blueprint.size = 2.0f;
    blueprint.turningSpeed = 3.0f;
    blueprint.getWeapons().addWeapon(armedWeapon());
    blueprint.getWeapons().addWeapon(unarmedWeapon());
    blueprint.getCrew() = crewOf({{1, 2}});

    const TurretDescriptor descriptor(blueprint);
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
