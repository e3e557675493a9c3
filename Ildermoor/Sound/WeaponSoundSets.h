// The sounds of weapons: for each weapon sound name ("cannon", "chaingun",
// "railgun", "plasma", "bolter", "launcher") a set of collections, one per
// variant, each of the members 1 to its last:
//
//   cannon    weapon/cannon1_%i, cannon2_%i                 1  600  0.65
//   chaingun  weapon/chaingun1_%i, chaingun2_%i             5  300  0.3
//   railgun   weapon/railgun1_%i, railgun2_%i               5  600  0.75
//   plasma    weapon/plasma1_%i, plasma2_%i, plasma3_%i     5  400  0.55
//   bolter    weapon/bolter1_%i                             5  350  0.55
//   launcher  weapon/launcher1_%i                           5  300  0.5
//
// (last member, range, volume). Made on first use, read only afterwards.
#pragma once

#include "SoundCollection.h"

#include <string>
#include <vector>

// The variants of the weapon sound name in order, or null for a name without
// a set.
const std::vector<SoundCollection>* findWeaponSoundSet(const std::string& name);
