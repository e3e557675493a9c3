/*
 * Builds a fixed table from weapon sound names to their collections and answers lookups with
 * pointers into it.
 */
#include "WeaponSoundSets.h"

#include <map>

namespace
{

// One collection per variant pattern, all of the same members, range and volume.
std::vector<SoundCollection> weaponVariants(const std::vector<std::string>& patterns, int last, float range,
                                            float volume)
{
    // Each pattern's %i runs from 1 to last: the cannon's last of 1 gives each of its two variants
    // a single member, the chaingun's 5 gives five.
    std::vector<SoundCollection> variants;
    for (const std::string& pattern : patterns)
        variants.emplace_back(pattern, 1, last, range, volume);
    return variants;
}

const std::map<std::string, std::vector<SoundCollection>>& weaponSoundSets()
{
    // Built once on the first call and not changed afterwards, so the pointers handed out stay
    // valid until the program's static objects are destroyed.
    static const std::map<std::string, std::vector<SoundCollection>> sets = {
        {"cannon", weaponVariants({"weapon/cannon1_%i", "weapon/cannon2_%i"}, 1, 600.0f, 0.65f)},
        {"chaingun", weaponVariants({"weapon/chaingun1_%i", "weapon/chaingun2_%i"}, 5, 300.0f, 0.3f)},
        {"railgun", weaponVariants({"weapon/railgun1_%i", "weapon/railgun2_%i"}, 5, 600.0f, 0.75f)},
        {"plasma", weaponVariants({"weapon/plasma1_%i", "weapon/plasma2_%i", "weapon/plasma3_%i"}, 5, 400.0f, 0.55f)},
        {"bolter", weaponVariants({"weapon/bolter1_%i"}, 5, 350.0f, 0.55f)},
        {"launcher", weaponVariants({"weapon/launcher1_%i"}, 5, 300.0f, 0.5f)},
    };
    return sets;
}

} // namespace

const std::vector<SoundCollection>* findWeaponSoundSet(const std::string& name)
{
    const auto found = weaponSoundSets().find(name);
    return found != weaponSoundSets().end() ? &found->second : nullptr;
}
