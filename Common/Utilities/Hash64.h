// A 64-bit hash value, as the seeded 64-bit hash of a text or a stream gives it.
//
// Hashes compare by their integer taken as signed, so a hash with the top bit
// set sorts before every hash without it. A plain value; 0 when default-made.
#pragma once

#include <compare>
#include <cstdint>

struct Hash64
{
    int64_t value = 0;

    friend auto operator<=>(const Hash64&, const Hash64&) = default;
};
