// The statistics that only some block types have: thrust, cargo and hangar
// space, shields, energy, and the energy each type requires.
//
// Chosen by the block type id, not its category, so variants of a type in
// other categories (edge armour, glow) add nothing here. No state: any thread.
#pragma once

#include "Plans/BlockStatistics.h"
#include "Plans/Material.h"

#include <glm/vec3.hpp>

// Assigns the type's totals (statistics is expected fresh) and adds its energy
// requirement to typeValues[blockIndex]. effectiveVolume is the block's
// effective volume, size the full edge lengths of its box.
void addBlockTypeStatistics(BlockStatistics& statistics, int blockIndex, float effectiveVolume, const glm::vec3& size,
                            const Material& material);
