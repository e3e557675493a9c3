/*
 * Checks how turret templates sort and how an entity's armament and size are found. The sorting
 * test builds one-weapon templates, runs them through order() with each comparison and compares
 * the outcome as one string of names and damage figures. The other two tests query entities made
 * from different components, down to an entity with none of them.
 */
#include "Components/CraftHelpers.h"

#include "Components/BoundingBox.h"
#include "Game/TurretTemplate.h"
#include "TurretTesting.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// A template of one weapon with the name, material, rarity and damage.
TurretTemplate templateOf(const std::string& name, int material, RarityType rarity, float damage)
{
    Weapon weapon = weaponWithDamage(damage, name);
    weapon.material = Material(material);
    weapon.rarity = Rarity(rarity);
    TurretTemplate made;
    made.getWeapons().addWeapon(weapon);
    return made;
}

std::string order(std::vector<TurretTemplate> templates, bool (*compare)(const TurretTemplate&, const TurretTemplate&))
{
    // The list was passed by value, so each comparison starts from the same input order. Stability
    // keeps equal templates in that order, which makes the string definite even for ties.
    std::stable_sort(templates.begin(), templates.end(), compare);
    std::string names;
    for (const TurretTemplate& made : templates)
        names += made.getWeapons().getFirstWeaponName() + textOf(int(made.getWeapons().getDps())) + " ";
    return names;
}

} // namespace

TEST(CraftHelpers, TurretTemplateOrders)
{
    const std::vector<TurretTemplate> templates{
        templateOf("B", 1, RarityType::Common, 10), templateOf("A", 1, RarityType::Common, 5),
        templateOf("A", 2, RarityType::Common, 1), templateOf("A", 1, RarityType::Rare, 2),
        templateOf("C", 0, RarityType::Exotic, 20)};
    struct Case
    {
        const char* name;
        bool (*compare)(const TurretTemplate&, const TurretTemplate&);
        std::string expected;
    };
    // The comparisons break ties themselves: the A templates come in as 5, 1, 2 but leave the name
    // order as 1, 2, 5, which a stable sort by name alone would not give. Material and rarity run
    // from high to low.
    const Case cases[] = {
        {"name", gut::compareTurretsByName, "A1 A2 A5 B10 C20 "},
        {"dps", gut::compareTurretsByDps, "C20 B10 A5 A2 A1 "},
        {"material", gut::compareTurretsByMaterial, "A1 A2 A5 B10 C20 "},
        {"rarity", gut::compareTurretsByRarity, "C20 A2 A1 A5 B10 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(order(templates, c.compare), c.expected);
    }
}

TEST(CraftHelpers, HasArmedTurrets)
{
    TurretShip unarmedShip;
    TurretParts tool;
    tool.weapons = {unarmedWeapon()};
    unarmedShip.addTurret(tool);
    EXPECT_FALSE(gut::hasArmedTurrets(*unarmedShip.ship));

    unarmedShip.addTurret();
    EXPECT_TRUE(gut::hasArmedTurrets(*unarmedShip.ship));

    // Weapons on the entity itself count as well, without any turret.
    Entity gunboat(nullptr);
    static_cast<cp::Weapons*>(gunboat.addComponent(cp::Weapons()))->addWeapon(armedWeapon());
    EXPECT_TRUE(gut::hasArmedTurrets(gunboat));
    EXPECT_FALSE(gut::hasArmedTurrets(*unarmedShip.scene.createEntity(EntityDescriptor())));
}

TEST(CraftHelpers, EntitySizeTakesTheFirstVolumeFound)
{
    Entity boxed(nullptr);
    // The size is the length of the box diagonal: sqrt(1 + 4 + 4) = 3.
    static_cast<cp::BoundingBox*>(boxed.addComponent(cp::BoundingBox()))->size = glm::vec3(1, 2, 2);
    EXPECT_EQ(gut::getEntitySize(boxed), 3.0f);

    TurretShip planned;
    const glm::vec3 planSize = planned.ship->get<cp::Plan>().getBoundingBox().size;
    // Rules out an empty plan, for which the next comparison could hold with zero on both sides.
    EXPECT_GT(glm::length(planSize), 0.0f);
    EXPECT_EQ(gut::getEntitySize(*planned.ship), glm::length(planSize));

    Entity bare(nullptr);
    EXPECT_EQ(gut::getEntitySize(bare), 0.0f);
}
