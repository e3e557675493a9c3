// The 32-bit hash of a zero-terminated text that names script types, property
// names and enum keys, and matches direction texts.
//
// The values are fixed (type ids made from it are written to streams):
// h starts at 5381 and takes each byte c, read as a signed 8-bit number and
// widened with its sign, as h ^= (h << 5) ^ c in 32 bits. Pure; any thread.
#pragma once

#include <cstdint>
#include <string_view>

// 0 for a null pointer, 5381 for the empty text.
uint32_t stringHash(const char* text);

// The same hash over every byte of the view, zero bytes included, so that
// property names and enum keys can be switch labels and a key read from a
// script is hashed inline: case stringHashOf("red"):
constexpr uint32_t stringHashOf(std::string_view text)
{
    uint32_t h = 5381;
    for (const char c : text)
        h ^= (h << 5) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h;
}
