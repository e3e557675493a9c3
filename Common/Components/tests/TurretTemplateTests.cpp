/*
 * Checks that a turret template is a detached value: its weapons and crew belong to no entity, a
 * copy shares neither with its source, and a template made from a live turret takes over its
 * values but not its links.
 */
#include "Components/TurretTemplate.h"

#include "TurretTesting.h"

#include <gtest/gtest.h>

TEST(TurretTemplate, ANewTemplateHoldsEmptyComponentsWithoutEntity)
{
    const cp::TurretTemplate made;
    EXPECT_EQ(made.size, 0.0f);
    EXPECT_EQ(made.turningSpeed, 1.0f);
    EXPECT_TRUE(made.getWeapons().getWeapons().empty());
    EXPECT_EQ(made.getCrew().getSize(), 0u);
    EXPECT_EQ(made.getWeapons().getEntity(), nullptr);
}

TEST(TurretTemplate, ACopyOwnsClonesOfBothComponents)
{
    cp::TurretTemplate source;
    source.size = 2.0f;
    source.getWeapons().addWeapon(armedWeapon());
    source.getCrew().setMaxSize(cp::Crew::unbounded);
    source.getCrew().addMembers(1, 2);

    cp::TurretTemplate copy(source);
    copy.getWeapons().clearWeapons();
    // The source holds one member of profession 2. A shared crew would show 1 + 4 = 5 there.
    copy.getCrew().addMembers(4, 2);
    EXPECT_EQ(copy.size, 2.0f);
    EXPECT_EQ(source.getWeapons().getWeapons().size(), 1u);
    EXPECT_EQ(source.getCrew().getMembers(2), 1u);

    cp::TurretTemplate assigned;
    assigned = source;
    EXPECT_NE(&assigned.getCrew(), &source.getCrew());
    EXPECT_EQ(assigned.getCrew(), source.getCrew());
}

TEST(TurretTemplate, MadeFromATurretEntity)
{
    TurretShip ship;
    TurretParts parts;
    parts.size = 1.5f;
    parts.crew = {{2, 3}};
    cp::Turret& turret = ship.addTurret(parts);
    turret.turningSpeed = 0.5f;

    const cp::TurretTemplate made(*turret.getEntity());
    EXPECT_EQ(made.size, 1.5f);
    EXPECT_EQ(made.turningSpeed, 0.5f);
    EXPECT_EQ(made.getCrew().getMembers(2), 3u);
    EXPECT_EQ(made.getWeapons().getWeapons().size(), 1u);
    EXPECT_EQ(made.getWeapons().getEntity(), nullptr);
    EXPECT_EQ(made.getWeapons().holder, nullptr);
    // Making the template must leave the live turret intact, so its weapons still point back to
    // it.
    EXPECT_EQ(turret.getWeapons().holder, &turret);
}
