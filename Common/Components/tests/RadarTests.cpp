/*
 * Checks that a radar's reaches are 0 until a StatsBonuses report fills them in, whether the
 * report is passed by hand or arrives through the entity.
 */
#include "Components/Radar.h"

#include "Components/Entity.h"
#include "Components/StatsBonuses.h"
#include "Components/tests/ComponentTesting.h"

#include <gtest/gtest.h>

TEST(Radar, ReachComesOnlyFromTheBonusesReport)
{
    cp::Radar radar;
    EXPECT_EQ(radar.reach, 0.0f);
    EXPECT_DOUBLE_EQ(radar.getBaseReach(), 14.0);

    cp::StatsBonuses bonuses;
    radar.onBonusesChanged(bonuses);
    EXPECT_FLOAT_EQ(radar.reach, 14.0f);
    EXPECT_FLOAT_EQ(radar.secondaryReach, 0.0f);

    // Bonus 0 adds to the base reach, 14 + 6 = 20, and bonus 1 to the secondary one, 0 + 3 = 3.
    bonuses.addAbsoluteBias(0, 6.0f);
    bonuses.addAbsoluteBias(1, 3.0f);
    radar.onBonusesChanged(bonuses);
    EXPECT_FLOAT_EQ(radar.reach, 20.0f);
    EXPECT_FLOAT_EQ(radar.secondaryReach, 3.0f);
}

TEST(Radar, JoinsTheBonusesAndStartsFromTheirFirstReport)
{
    Entity entity(nullptr);
    auto* bonuses = addComponentOf<cp::StatsBonuses>(entity);
    auto* radar = addComponentOf<cp::Radar>(entity);
    radar->initialize();
    EXPECT_EQ(bonuses->receivers.count(radar), 1u);
    // The first report is sent here, so the radar has to have joined in initialize() before.
    bonuses->postInitialize();
    EXPECT_FLOAT_EQ(radar->reach, 14.0f);
    EXPECT_FLOAT_EQ(radar->secondaryReach, 0.0f);

    Entity bare(nullptr);
    auto* alone = addComponentOf<cp::Radar>(bare);
    alone->initialize();
    // Without bonuses nobody reports, so the reach stays 0 and not the base of 14.
    EXPECT_FLOAT_EQ(alone->reach, 0.0f);
}
