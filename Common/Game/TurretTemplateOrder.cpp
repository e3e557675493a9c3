/*
 * Runs down a chain of keys taken from the two templates' weapons, and the first key that differs
 * decides. Templates that match in every key compare false both ways, as a sort requires of equal
 * elements.
 */
#include "TurretTemplateOrder.h"

#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Plans/Material.h"
#include "Utilities/Rarity.h"

#include <string>

namespace gut
{

bool turretTemplateLess(const TurretTemplate& a, const TurretTemplate& b)
{
    const cp::Weapons& first = a.getWeapons();
    const cp::Weapons& second = b.getWeapons();
    if (first.getRarity() != second.getRarity())
        return first.getRarity() > second.getRarity();
    // Just one side is unarmed here, so looking at a alone settles it.
    if (first.isUnarmed() != second.isUnarmed())
        return !first.isUnarmed();
    const std::string firstName = first.getFirstWeaponName();
    const std::string secondName = second.getFirstWeaponName();
    if (firstName != secondName)
        return firstName < secondName;
    if (first.getMaterial() != second.getMaterial())
        return first.getMaterial() > second.getMaterial();
    return first.getDps() > second.getDps();
}

} // namespace gut
