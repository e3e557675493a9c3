// Which block types may be made of which material: a fixed list of forbidden
// (block type id, material tier) pairs, e.g. no Iron generators and no
// Devoriv armour. Read-only after its first use; any thread.
#pragma once

#include "Plans/Material.h"

namespace gut
{

// False for the forbidden pairs, true for every other id and tier.
bool isBlockMaterialAllowed(int blockTypeId, const Material& material);

} // namespace gut
