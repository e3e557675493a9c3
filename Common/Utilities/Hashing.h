// The hash functions through which the system derives reproducible numbers
// from texts and bytes: seeds from names and descriptions, fingerprints of
// saved data.
//
// They give the published CityHash values unchanged; the seed enters only as
// the seed of the published seeded hash. The forms over a data stream live
// with the stream, in Persistence. All functions are pure and thread-safe,
// apart from hashBytes changing the value it is given.
#pragma once

#include "Utilities/CityHash.h"
#include "Utilities/Hash32.h"
#include "Utilities/Hash64.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The 32-bit hash of the text's bytes.
Hash32 CityHash32(std::string_view text);

// The seeded 64-bit hash of the text's bytes.
Hash64 CityHash64WithSeed(std::string_view text, uint64_t seed);
// The seeded 64-bit hash of length raw bytes. Inline: short keys are hashed
// on hot paths, where a further call would cost a good part of the hash.
inline Hash64 CityHash64WithSeed(const void* bytes, std::size_t length, uint64_t seed)
{
    return Hash64{static_cast<int64_t>(city::CityHash64WithSeed(static_cast<const char*>(bytes), length, seed))};
}

// Mixes length bytes into hash, in order: each byte, read as a signed 8-bit
// number and widened with its sign, enters as hash ^= byte ^ (hash << 5).
// There is no start value of its own; the caller sets it.
void hashBytes(Hash64& hash, const void* bytes, std::size_t length);
