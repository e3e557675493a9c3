/*
 * Fills a seed from the clock, a number or a text, and folds its halves into 32 bits.
 */
#include "Seed.h"

#include "Utilities/Clock.h"
#include "Utilities/Hashing.h"

Seed::Seed() : value(static_cast<uint64_t>(static_cast<int64_t>(getCurrentTimeMilliseconds())))
{
}

Seed::Seed(uint64_t value) : value(value)
{
}

Seed::Seed(std::string_view text) : value(static_cast<uint64_t>(CityHash64WithSeed(text, 0).value))
{
}

uint32_t Seed::toInt() const
{
    // 0x100000003 has the halves 3 and 1 and gives 2.
    return static_cast<uint32_t>(value) ^ static_cast<uint32_t>(value >> 32);
}
