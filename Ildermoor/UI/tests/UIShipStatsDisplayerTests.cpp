// The lines of the ship statistics: their texts, units, prefixes and colours,
// the two lists, and where the column is drawn.
#include "MenuTesting.h"

#include "Game/CraftStat.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIShipStatsDisplayer.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Holds the three texts that formatStat writes, so that an expected line can be given as one
// braced list.
struct StatLine
{
    std::string label;
    std::string value;
    std::string unit;
};

StatLine lineOf(UIShipStatsDisplayer& displayer, CraftStat stat)
{
    StatLine line;
    displayer.formatStat(stat, line.label, line.value, line.unit);
    return line;
}

// Compares part by part, so that a failure shows which of the three texts is wrong.
void expectLine(const StatLine& line, const StatLine& expected)
{
    EXPECT_EQ(line.label, expected.label);
    EXPECT_EQ(line.value, expected.value);
    EXPECT_EQ(line.unit, expected.unit);
}

TEST(UIShipStatsDisplayer, FormatsEachKindOfStatistic)
{
    UIShipStatsDisplayer displayer({0, 0}, {300, 600});
    CraftStatistics& statistics = displayer.statistics;
    // Only thrust and velocity show a factor, as a rounded percentage: 0.75 gives "(75%)" and
    // exactly 1 hides it. Brake thrust has no factor set here and still shows none.
    statistics.values[CraftStat::Thrust] = 12.5;
    statistics.factors[CraftStat::Thrust] = 0.75f;
    statistics.values[CraftStat::BrakeThrust] = 8.0;
    statistics.values[CraftStat::MaxVelocity] = 300.0;
    statistics.factors[CraftStat::MaxVelocity] = 1.0f;
    // Energy picks its prefix by size: 1500 becomes 1.5 kW, 2500000 becomes 2.5 MJ, and 50 stays
    // in plain W.
    statistics.values[CraftStat::GeneratedEnergy] = 1500.0;
    statistics.values[CraftStat::StorableEnergy] = 2500000.0;
    statistics.values[CraftStat::RequiredEnergy] = 50.0;
    // These lines combine two statistics under one entry. The maximum also reads the minimum for
    // "2 - 6", and each required count also reads the present one for "3 / 5".
    statistics.values[CraftStat::MinimumFighters] = 2.0;
    statistics.values[CraftStat::MaximumFighters] = 6.0;
    statistics.values[CraftStat::Gunners] = 3.0;
    statistics.values[CraftStat::RequiredGunners] = 5.0;
    statistics.values[CraftStat::Pilots] = 1.0;
    statistics.values[CraftStat::RequiredPilots] = 2.0;
    // Pay drops its fraction without rounding up, so .9 still ends in 567, and gets a point
    // between groups of three digits. Mass keeps six significant digits and turns to exponent
    // form.
    statistics.values[CraftStat::CrewPay] = 1234567.9;
    statistics.values[CraftStat::Mass] = 1234567.0;

    struct Case
    {
        CraftStat stat;
        StatLine expected;
    };
    const Case cases[] = {
        {CraftStat::Thrust, {"Thrust", "12.5 (75%)", "m/s/s"}},
        {CraftStat::BrakeThrust, {"Brake Thrust", "8", "m/s/s"}},
        {CraftStat::MaxVelocity, {"Max Velocity", "300", "m/s"}}, // factor 1: no percentage
        {CraftStat::GeneratedEnergy, {"Generated Energy", "1.5", "kW"}},
        {CraftStat::StorableEnergy, {"Storable Energy", "2.5", "MJ"}},
        {CraftStat::RequiredEnergy, {"Req. Energy", "50", "W"}},
        {CraftStat::MaximumFighters, {"Fighters", "2 - 6", ""}},
        {CraftStat::RequiredGunners, {"Req. Gunners", "3 / 5", ""}},
        {CraftStat::RequiredPilots, {"Req. Pilots", "1 / 2", ""}},
        {CraftStat::CrewPay, {"Crew Pay", "1.234.567", "Cr."}},
        {CraftStat::Mass, {"Mass", "1.23457e+06", "tons"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected.label);
        expectLine(lineOf(displayer, c.stat), c.expected);
    }
}

TEST(UIShipStatsDisplayer, BeforeAnEntityEveryLineIsAWhiteZero)
{
    UIShipStatsDisplayer displayer({0, 0}, {300, 600});
    // An unset factor is 0, not 1, so the percentage appears as "(0%)". Hull has no factor to
    // show.
    expectLine(lineOf(displayer, CraftStat::Thrust), {"Thrust", "0 (0%)", "m/s/s"});
    expectLine(lineOf(displayer, CraftStat::MaxVelocity), {"Max Velocity", "0 (0%)", "m/s"});
    expectLine(lineOf(displayer, CraftStat::Hull), {"Hull", "0", "hp"});
    expectLine(lineOf(displayer, CraftStat::GeneratedEnergy), {"Generated Energy", "0", "W"});
    expectLine(lineOf(displayer, CraftStat::CrewPay), {"Crew Pay", "0", "Cr."});
    for (const int entry : displayer.getStatList())
    {
        // A gap is a marker in the list and not a statistic, so it must not be cast and looked up.
        if (entry != UIShipStatsDisplayer::gapEntry)
        {
            EXPECT_EQ(displayer.getStatColor(CraftStat(entry)), Color(255, 255, 255)) << entry;
        }
    }
}

TEST(UIShipStatsDisplayer, CriticalOutranksWarning)
{
    UIShipStatsDisplayer displayer({0, 0}, {300, 600});
    displayer.statistics.criticals[CraftStat::Hull] = true;
    displayer.statistics.warnings[CraftStat::Hull] = true;
    displayer.statistics.warnings[CraftStat::Mass] = true;
    // Hull carries both flags and takes the critical colour; Mass shows the colour of a warning
    // alone, and Volume, with neither flag, stays white.
    EXPECT_EQ(displayer.getStatColor(CraftStat::Hull), Color(255, 255, 77, 77));
    EXPECT_EQ(displayer.getStatColor(CraftStat::Mass), Color(255, 255, 255, 77));
    EXPECT_EQ(displayer.getStatColor(CraftStat::Volume), Color(255, 255, 255, 255));
}

TEST(UIShipStatsDisplayer, DronesGetTheShortList)
{
    struct Case
    {
        int entityType;
        size_t entries;
        long gaps;
        bool shield;
    };
    // Only type 2 gets the short list; an unset type falls back to the full one. Without the gaps
    // that is 28 lines against 15. The last column covers both shield and crew pay, which the
    // short list leaves out.
    const Case cases[] = {
        {0, 34, 6, true}, // not set yet
        {1, 34, 6, true}, // ship
        {3, 34, 6, true}, // station
        {2, 18, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entityType);
        UIShipStatsDisplayer displayer({0, 0}, {300, 600});
        displayer.entityType = c.entityType;
        const std::vector<int>& list = displayer.getStatList();
        EXPECT_EQ(list.size(), c.entries);
        EXPECT_EQ(std::count(list.begin(), list.end(), UIShipStatsDisplayer::gapEntry), c.gaps);
        // Comparing with exactly 1 also catches an entry listed twice in the full list.
        EXPECT_EQ(std::count(list.begin(), list.end(), int(CraftStat::Shield)) == 1, c.shield);
        EXPECT_EQ(std::count(list.begin(), list.end(), int(CraftStat::CrewPay)) == 1, c.shield);
    }
}

class UIShipStatsDrawingTest : public MenuDrawingTest
{
protected:
    UIShipStatsDrawingTest() { setSize(600, 640); }
};

// Text lands only in the 250 pixels left of the element's right edge (its
// outline and glyph edges two pixels more), within the block of lines centred in the element.
TEST_F(UIShipStatsDrawingTest, ColumnHangsFromTheRightEdge)
{
    // Every pixel that differs from this colour counts as text, so it must be unlike the colours
    // of the lines.
    const Color background(0, 0, 128);
    UIMenu menu;
    // The status bar would add pixels outside the column and break the bounds below.
    menu.setStatusBarShown(false);
    auto* displayer = new UIShipStatsDisplayer({20, 20}, {580, 620});
    menu.addChild(displayer);
    const MenuPicture picture = pictureOf([&] { menu.renderOverlay(); }, background);

    // The block's height counts all 34 entries, gaps included, as 14 pixels each plus 30, which is
    // 506. In the 600-pixel element that leaves 47 above it, so the block starts at y = 67.
    const int blockTop = 20 + (600 - (14 * 34 + 30)) / 2;
    // Start values that no drawn row can have: if nothing is drawn, the checks on both rows fail.
    int firstRow = picture.getHeight();
    int lastRow = -1;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            if (menuColorNear(picture.at(x, y), background))
                continue;
            ASSERT_GE(x, 580 - 250 - 2) << "at row " << y;
            ASSERT_LE(x, 580 + 2) << "at row " << y;
            firstRow = std::min(firstRow, y);
            lastRow = std::max(lastRow, y);
        }
    // The first line must begin within rows 65 to 80, which allows two pixels for the outline
    // above the block.
    EXPECT_GE(firstRow, blockTop - 2);
    EXPECT_LT(firstRow, blockTop + 14);
    // The last line starts after 27 lines and 6 gaps of 7 pixels.
    EXPECT_GE(lastRow, blockTop + 27 * 14 + 6 * 7);
    // Drawing advances only 7 pixels for a gap, so the last line runs from 67 + 378 + 42 = 487 to
    // 501, and four more pixels are allowed below it.
    EXPECT_LT(lastRow, blockTop + 28 * 14 + 6 * 7 + 4);
}

} // namespace
