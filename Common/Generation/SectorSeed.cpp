/*
 * Serializes the coordinates, then the galaxy seed, and hashes the bytes; changing that order
 * would change the resulting seeds.
 */
#include "SectorSeed.h"

#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/SeedEncoding.h"

Seed makeSectorSeed(const Coordinates& coordinates, const Seed& galaxySeed)
{
    DataStream description;
    description << coordinates << galaxySeed;
    return Seed(uint64_t(hashDataStream(description, 0).value));
}
