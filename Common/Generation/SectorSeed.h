// The seed of everything generated for one sector: a hash of the sector's
// coordinates and the galaxy-wide seed, so it depends on nothing else.
//
// The hashed bytes: the coordinates' byte form (x, then y, each a signed
// 16-bit value) and the galaxy seed's 8 bytes, 12 bytes in all, hashed by
// hashDataStream with the hash seed 0. Pure; any thread.
#pragma once

#include "Utilities/Coordinates.h"
#include "Utilities/Seed.h"

Seed makeSectorSeed(const Coordinates& coordinates, const Seed& galaxySeed);
