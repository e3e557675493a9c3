#include "Components/Scanners.h"

#include "Components/Entity.h"
#include "Components/StatsBonuses.h"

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
    auto* bonuses = static_cast<cp::StatsBonuses*>(entity.addComponent(int(cp::ComponentType::StatsBonuses)));
    const auto* scanners = static_cast<cp::Scanners*>(entity.addComponent(int(cp::ComponentType::Scanners)));
    bonuses->addBaseMultiplier(2, 0.5f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach1(), 1500.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach2(), 750.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach3(), 750.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach4(), 750.0f);
    EXPECT_FLOAT_EQ(scanners->getScannerReach5(), 75.0f);
}
