// The 64-bit seed of a random generator.
//
// Content generated from a seed must come out the same in every run, so a
// seed made from a text depends on nothing but the text's bytes. The seed made
// without arguments comes from the clock and differs from run to run.
// Its byte form (8 bytes, little-endian) is written by the stream operators in
// Persistence. A plain value; not locked.
#pragma once

#include <cstdint>
#include <string_view>

class Seed
{
public:
    // The local time of day in whole milliseconds.
    Seed();
    explicit Seed(uint64_t value);
    // The seeded 64-bit CityHash of the text with seed 0: equal texts give equal seeds.
    explicit Seed(std::string_view text);

    // The low 32 bits of the value XOR its high 32 bits.
    uint32_t toInt() const;

    bool operator==(const Seed& other) const = default;

    uint64_t value = 0;
};
