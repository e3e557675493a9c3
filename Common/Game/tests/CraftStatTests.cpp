/*
 * Checks the display name and unit of selected statistics and that the full list runs from 0 to 44
 * without gaps. Names are read through the stream operator, units through a function.
 */
#include "Game/CraftStat.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{

// Uses a new stream each time, so an unknown number that writes nothing comes back as an empty
// string.
std::string nameOf(CraftStat stat)
{
    std::ostringstream text;
    text << stat;
    return text.str();
}

} // namespace

TEST(CraftStat, NamesEachStatisticWithItsUnit)
{
    struct Case
    {
        int number;
        std::string name, unit;
    };
    const Case cases[] = {
        {0, "Hull", "hp"},
        {3, "Volume", "cm"},
        {4, "Blocks", ""},
        {5, "Thrust", "m/s/s"},
        {8, "Yaw (Left/Right)", "rad/s"},
        {12, "Hyperspace Reach", "sctrs"},
        {18, "Req. Energy", "W"},
        {20, "Storable Energy", "J"},
        {21, "Fire Power", "om."},
        {36, "Crew Pay", "Cr."},
        {44, "Unarmed Turrets In Arbitrary Slots", ""},
        // Unknown numbers write nothing and have no unit.
        {-1, "", ""},
        {45, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(nameOf(static_cast<CraftStat>(c.number)), c.name);
        EXPECT_EQ(craftStatUnit(static_cast<CraftStat>(c.number)), c.unit);
    }
}

TEST(CraftStat, ListsAllFortyFiveInAscendingOrder)
{
    const auto stats = allCraftStats();
    // An assertion that ends the test, because the loop below would read past the end of a shorter
    // list.
    ASSERT_EQ(stats.size(), 45u);
    for (int number = 0; number < 45; ++number)
        EXPECT_EQ(int(stats[std::size_t(number)]), number);
}
