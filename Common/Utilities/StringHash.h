// The 32-bit hash of a zero-terminated text that names script types, property
// names and enum keys, and matches direction texts.
//
// The values are fixed (type ids made from it are written to streams):
// h starts at 5381 and takes each byte c, read as a signed 8-bit number and
// widened with its sign, as h ^= (h << 5) ^ c in 32 bits. Pure; any thread.
#pragma once

#include <cstdint>

// 0 for a null pointer, 5381 for the empty text.
uint32_t stringHash(const char* text);
