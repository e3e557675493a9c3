#include "Components/Scanners.h"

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
