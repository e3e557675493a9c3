#include "Generation/SectorSeed.h"

#include "Utilities/CityHash.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{

uint64_t cityHashOf(const std::array<uint8_t, 12>& bytes)
{
    return city::CityHash64WithSeed(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0);
}

} // namespace

TEST(SectorSeed, HashesTheCoordinatesAndTheGalaxySeedAsTwelveBytes)
{
    struct Case
    {
        Coordinates sector;
        uint64_t galaxySeed;
        std::array<uint8_t, 12> bytes;
    };
    const Case cases[] = {
        {{0, 0}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // x and y as signed 16-bit values, then the seed little-endian.
        {{3, -2}, 0x0807060504030201ULL, {3, 0, 0xFE, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8}},
        // Outside values are clamped into the galaxy first.
        {{1000, -1000}, 1, {0xF4, 0x01, 0x0D, 0xFE, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.galaxySeed);
        EXPECT_EQ(makeSectorSeed(c.sector, Seed(c.galaxySeed)).value, cityHashOf(c.bytes));
    }
}
