// Unsigned integers appended to a byte string little-endian, as the WAV and
// icon file headers store them: the low 16 or all 32 bits of the value.
// Threads: any; no state.
#pragma once

#include <cstdint>
#include <string>

inline void put16(std::string& bytes, uint32_t value)
{
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
}

inline void put32(std::string& bytes, uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}
