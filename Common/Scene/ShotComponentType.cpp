/*
 * Gives the default value and the stored name of a shot component kind. Both lookups take a plain
 * int and check its range first, so a number outside 0 to 15, negative ones included, throws
 * instead of reaching the table.
 */
#include "ShotComponentType.h"

#include <array>
#include <stdexcept>

namespace shotComponentTables
{
// Indexed by the enum's numeric value, so the order must match it. A missing entry would still
// compile and leave a null pointer at the end.
const std::array<const char*, shotComponentKinds> names = {
    "scp_damage",
    "scp_damage_type",
    "scp_material",
    "scp_block_penetration",
    "scp_shield_penetration",
    "scp_explosion",
    "scp_shield_dmg_multiplicator",
    "scp_hull_dmg_multiplicator",
    "scp_stone_dmg_multiplicator",
    "scp_hull_repair",
    "scp_shield_repair",
    "scp_mining_efficiency",
    "scp_other_force",
    "scp_self_force",
    "scp_impact_sound",
    "scp_impact_particles",
};

bool isKnown(int type)
{
    return type >= 0 && type < shotComponentKinds;
}
} // namespace shotComponentTables

ShotComponentValue shotComponentDefault(int type)
{
    if (!shotComponentTables::isKnown(type))
        throw std::runtime_error("unknown type: " + std::to_string(type));
    // Zeroes all four bytes, which reads as 0 through either member.
    ShotComponentValue value{};
    switch (static_cast<ShotComponentType>(type))
    {
    case ShotComponentType::BlockPenetration:
        value.integer = 1;
        break;
    case ShotComponentType::ShieldDamageMultiplier:
    case ShotComponentType::HullDamageMultiplier:
    case ShotComponentType::StoneDamageMultiplier:
        // Set through the float member: an integer 1 here would read back as a tiny fraction.
        value.number = 1.0f;
        break;
    default:
        break;
    }
    return value;
}

std::string shotComponentName(int type)
{
    if (!shotComponentTables::isKnown(type))
        throw std::runtime_error("unknown shot component type: " + std::to_string(type));
    return shotComponentTables::names[static_cast<std::size_t>(type)];
}
