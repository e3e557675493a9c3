/*
 * Runs 200 seeds through pickStarColor and compares each colour with a table written out here. A
 * second generator of the same seed supplies the expected index, and a third checks that the pick
 * advanced the generator by one draw.
 */
#include "SkyPaintingTesting.h"

#include "Ildermoor/SceneRendering/Sky/StarColor.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>

TEST(StarColor, OneDrawPicksThePaletteEntryOfGetIntZeroToTen)
{
    // The eleven colours in their order, as bytes.
    const Color expected[] = {
        Color(255, 204, 153), Color(255, 204, 153), Color(255, 204, 179), Color(255, 204, 179),
        Color(255, 230, 204), Color(255, 230, 204), Color(255, 255, 230), Color(255, 255, 204),
        Color(204, 204, 255), Color(230, 230, 255), Color(255, 255, 255),
    };
    std::set<int> indices;
    for (uint64_t seed = 0; seed < 200; ++seed)
    {
        SCOPED_TRACE(seed);
        Random random{Seed(seed)};
        Random twin{Seed(seed)};
        const Color color = pickStarColor(random);
        const int index = twin.getInt(0, 10);
        indices.insert(index);
        EXPECT_EQ(color, expected[std::size_t(index)]);
        expectSkipped(random, Random{Seed(seed)}, 1);
    }
    // Indices are counted, not colours, because neighbouring entries such as 0 and 1 are equal.
    EXPECT_EQ(indices.size(), 11u) << "every entry can be picked";
}
