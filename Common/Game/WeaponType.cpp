/*
 * Holds one constant row per weapon kind and hands it out by number. The position in the table is
 * the kind's number, so rows can't be reordered, and a new kind goes at the end.
 */
#include "WeaponType.h"

#include <array>
#include <stdexcept>
#include <string>

namespace weaponTypeTable
{
// Indexed by the type's number.
constexpr std::array<WeaponTypeInfo, 11> infos{{
    // name, prefix, icon, sound, appearance, beam
    {"Chaingun", "Chaingun", "data/textures/icons/minigun.png", "chaingun", 0, false},
    {"Laser", "Laser", "data/textures/icons/laser-blast.png", "laser", 1, true},
    {"Mining Laser", "Mining", "data/textures/icons/mining.png", "mining", 2, true},
    {"Plasma Gun", "Plasma", "data/textures/icons/tesla-turret.png", "plasma", 3, false},
    {"Rocket Launcher", "Launcher", "data/textures/icons/missile-swarm.png", "launcher", 4, false},
    {"Cannon", "Cannon", "data/textures/icons/hypersonic-bolt.png", "cannon", 5, false},
    {"Railgun", "Railgun", "data/textures/icons/beam.png", "railgun", 6, true},
    {"Repair Beam", "Repair", "data/textures/icons/laser-heal.png", "repair", 7, true},
    {"Bolter", "Bolter", "data/textures/icons/sentry-gun.png", "bolter", 8, false},
    {"Lightning Gun", "Lightning", "data/textures/icons/lightning-branches.png", "lightning", 9, true},
    // Drawn like the lightning gun, with the plain beam sound.
    {"Force Gun", "Force", "data/textures/icons/echo-ripples.png", "beam", 9, true},
}};
} // namespace weaponTypeTable

const WeaponTypeInfo& weaponTypeInfo(WeaponType type)
{
    const auto number = static_cast<int32_t>(type);
    // The enum can carry any int32_t, so 11 or -1 may arrive here. Negative numbers are turned
    // away before the cast to size_t would make them huge.
    if (number < 0 || number >= int32_t(weaponTypeTable::infos.size()))
        throw std::invalid_argument("unknown weapon type: " + std::to_string(number));
    return weaponTypeTable::infos[size_t(number)];
}

std::vector<int> allWeaponTypes()
{
    std::vector<int> types;
    // Follows the table's size, so an added row is listed without a change here.
    for (int number = 0; number < int(weaponTypeTable::infos.size()); ++number)
        types.push_back(number);
    return types;
}

// Positions are not type numbers: index 1 gives the Plasma Gun, number 3. Reordering changes what
// a seeded pick yields, and a new armed kind must be entered by hand.
std::vector<int> armedWeaponTypes()
{
    return {int(WeaponType::ChainGun),       int(WeaponType::PlasmaGun),   int(WeaponType::Laser),
            int(WeaponType::RocketLauncher), int(WeaponType::RailGun),     int(WeaponType::Cannon),
            int(WeaponType::Bolter),         int(WeaponType::LightningGun)};
}
