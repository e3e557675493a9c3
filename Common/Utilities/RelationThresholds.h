// The relation levels at which game logic turns hostile. Shared by the game
// model, which names the levels, and the owner component, which asks them of
// an entity's faction.
//
// Pure functions: any thread.
#pragma once

#include <cstdint>

// Below -20000: -20000 itself is named "Enemies" but is not yet hostile.
bool relationIsEnemy(int32_t level);
// Below -40000: -40000 itself is named "Hateful" but does not count.
bool relationIsHateful(int32_t level);
// -9999 and above.
bool relationIsNeutralOrBetter(int32_t level);
