/*
 * Checks the five scanner reaches, first as bare base values and then raised by one shared bonus
 * from the entity's StatsBonuses.
 */
#include "Components/Scanners.h"

#include "Components/Entity.h"
#include "Components/StatsBonuses.h"
#include "Components/tests/ComponentTesting.h"

#include <gtest/gtest.h>

TEST(Scanners, WithoutBonusesTheBasesAnswer)
{
    const cp::Scanners scanners;
    EXPECT_FLOAT_EQ(scanners.getScannerReach1(), 1000.0f);
    EXPECT_FLOAT_EQ(scanners.getScannerReach2(), 500.0f);
    EXPECT_FLOAT_EQ(scanners.getScannerReach3(), 500.0f);
    EXPECT_FLOAT_EQ(scanners.getScannerReach4(), 500.0f);
    EXPECT_FLOAT_EQ(scanners.getScannerReach5(), 50.0f);
}

TEST(Scanners, TheScannerBonusRaisesEveryReach)
{
    Entity entity(nullptr);
    auto* bonuses = addComponentOf<cp::StatsBonuses>(entity);
    const auto* scanners = addComponentOf<cp::Scanners>(entity);
    // One multiplier under bonus 2 serves all five reaches: 1000 × (1 + 0.5) = 1500, and 50
    // becomes 75. It is added after the scanners, and the getters still answer with it.
    bonuses->addBaseMultiplier(2, 0.5f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach1(), 1500.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach2(), 750.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach3(), 750.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach4(), 750.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach5(), 75.0f);
}
