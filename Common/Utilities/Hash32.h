// A 32-bit hash value, as the 32-bit hash of a text or a stream gives it.
//
// Hashes compare by their integer taken as signed, so a hash with the top bit
// set sorts before every hash without it. A plain value; 0 when default-made.
#pragma once

#include <compare>
#include <cstdint>

struct Hash32
{
    int32_t value = 0;

    friend auto operator<=>(const Hash32&, const Hash32&) = default;
};
