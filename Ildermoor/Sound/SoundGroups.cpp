/*
 * Defines the game's named sound collections as constants and finds the one that belongs to an
 * impact group. Numbered groups are spelled out here, while the impact collections copy pattern,
 * numbers, range and volume from their group. impactSoundCollection hands out references to these
 * constants, so a caller owns nothing.
 */
#include "SoundGroups.h"

#include <stdexcept>
#include <string>

namespace
{

SoundCollection collectionOfImpactGroup(const ImpactSoundGroup& group)
{
    return SoundCollection(group.pattern, group.first, group.last, group.range, group.volume);
}

} // namespace

const SoundCollection explosionSounds("explosion%i", 0, 6, 550.0f, 0.7f);
const SoundCollection rockSmashSounds("rock_smash%i", 1, 6, 200.0f, 0.4f);
const SoundCollection rockExplosionSounds("rock_explosion%i", 1, 3, 200.0f, 0.4f);
const SoundCollection interfaceErrorSounds("interface/error%i", 1, 2, 300.0f, 1.0f);
const SoundCollection placeTurretSounds("interface/place_turret%i", 1, 3, 200.0f, 0.5f);
const SoundCollection beamActivateSounds("weapon/beam_activate%i", 1, 10, 150.0f, 0.15f);

const SoundCollection metalImpactSoundCollection = collectionOfImpactGroup(metalImpactSounds);
const SoundCollection metalPlasmaImpactSoundCollection = collectionOfImpactGroup(metalPlasmaImpactSounds);
const SoundCollection stoneImpactSoundCollection = collectionOfImpactGroup(stoneImpactSounds);
const SoundCollection shieldImpactSoundCollection = collectionOfImpactGroup(shieldImpactSounds);

const SoundCollection& impactSoundCollection(const ImpactSoundGroup& group)
{
    // Held as a std::string so that the comparisons below go by text and not by address. The
    // pattern alone decides: a group with a known pattern but another range still gets the
    // collection made above, with that collection's range.
    const std::string pattern = group.pattern;
    if (pattern == metalImpactSounds.pattern)
        return metalImpactSoundCollection;
    if (pattern == metalPlasmaImpactSounds.pattern)
        return metalPlasmaImpactSoundCollection;
    if (pattern == stoneImpactSounds.pattern)
        return stoneImpactSoundCollection;
    if (pattern == shieldImpactSounds.pattern)
        return shieldImpactSoundCollection;
    throw std::invalid_argument("No sound collection of the impact sounds " + pattern);
}
