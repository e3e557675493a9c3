// CityHash, version 1.1: the published non-cryptographic hash functions.
//
// The values must equal those of the published release bit for bit: seeds of
// generated content and fingerprints of saved data are derived from them, so a
// change here changes what a name or a description generates. Inputs are read
// as little-endian words whatever the host order.
//
// The rest of the system calls these through the wrappers of Hashing.h.
// All functions are pure and may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace city
{

// A 128-bit hash value or seed as two 64-bit halves.
struct Uint128
{
    uint64_t low = 0;
    uint64_t high = 0;

    friend bool operator==(const Uint128&, const Uint128&) = default;
};

uint32_t CityHash32(const char* bytes, std::size_t length);
uint64_t CityHash64(const char* bytes, std::size_t length);
uint64_t CityHash64WithSeed(const char* bytes, std::size_t length, uint64_t seed);
uint64_t CityHash64WithSeeds(const char* bytes, std::size_t length, uint64_t seed0, uint64_t seed1);
Uint128 CityHash128(const char* bytes, std::size_t length);
Uint128 CityHash128WithSeed(const char* bytes, std::size_t length, Uint128 seed);

} // namespace city
