// The sound effects of data/sfx/, synthesised from their names: the name
// without its trailing number picks the recipe ("impact_metal7" is struck
// metal, "weapon/plasma2_4" the second plasma gun), and the whole name seeds
// the variation, so each numbered variant sounds a little different and every
// run gives the same samples. Loops (engine, boost, shield_ambient,
// weapon/beam4) end where they begin.
//
// Errors: a name without a recipe throws std::runtime_error naming it.
#pragma once

#include "SoundShaping.h"

#include <string>

class SoundEffects
{
public:
    // Mono samples at 44.1 kHz.
    static Samples synthesise(const std::string& name);
};
