/*
 * Checks the order in which turret templates are listed, by comparing pairs that differ in chosen
 * keys. Each pair is built from a short description and compared both ways round, since one
 * direction alone would not reveal a comparison that says yes to both.
 */
#include "Game/TurretTemplateOrder.h"

#include "Components/tests/TurretTesting.h"
#include "Game/TurretTemplate.h"

#include <gtest/gtest.h>

namespace
{

// The defaults make two descriptions equal in all keys, so a row names just the fields it is
// about.
struct TurretOrderWeapon
{
    RarityType rarity = RarityType::Common;
    float damage = 10.0f;
    const char* name = "Gun";
    int material = 0;
};

TurretTemplate turretOrderTemplate(const TurretOrderWeapon& description)
{
    // A damage of 0 is how a row describes an unarmed turret.
    Weapon weapon = weaponWithDamage(description.damage, description.name);
    weapon.rarity = Rarity(description.rarity);
    weapon.material = Material(description.material);
    TurretTemplate made;
    made.getWeapons().addWeapon(weapon);
    return made;
}

} // namespace

TEST(TurretTemplateOrder, RarityThenArmedThenNameThenMaterialThenDamage)
{
    struct Case
    {
        const char* name;
        TurretOrderWeapon first;
        TurretOrderWeapon second;
    };
    // Each row's first template comes first; every row but the last two
    // differs in one key only.
    const Case cases[] = {
        {"higher rarity", {RarityType::Rare}, {RarityType::Common}},
        {"armed before unarmed", {.damage = 10.0f}, {.damage = 0.0f}},
        {"weapon name ascending", {.name = "Cannon"}, {.name = "Laser"}},
        {"higher material", {.material = 4}, {.material = 1}},
        {"higher damage per second", {.damage = 20.0f}, {.damage = 10.0f}},
        // An earlier key outweighs every later one.
        {"rarity over armed", {RarityType::Exotic, 0.0f}, {RarityType::Petty, 50.0f}},
        {"name over material", {.name = "Bolter", .material = 0}, {.name = "Chaingun", .material = 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TurretTemplate first = turretOrderTemplate(c.first);
        const TurretTemplate second = turretOrderTemplate(c.second);
        EXPECT_TRUE(gut::turretTemplateLess(first, second));
        EXPECT_FALSE(gut::turretTemplateLess(second, first));
    }
    // Equal templates must not precede each other. Sorting with std::sort needs such a strict
    // order, and a comparison that is true for equals would break it.
    const TurretTemplate same = turretOrderTemplate({});
    EXPECT_FALSE(gut::turretTemplateLess(same, turretOrderTemplate({})));
}
