/*
 * Checks when a craft statistic is shown as a warning or as critical. The tests start from the
 * values of a healthy craft, which raises no flag, change a few of them and ask for both flags of
 * one statistic. A shortage of crew reaches the rules in two ways: through the crew numbers among
 * the values, and through a separate argument that only the warning rule takes.
 */
#include "Game/CraftStatRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Values of a craft that moves, turns, has its energy and its crew in order:
// nothing is flagged.
CraftStatValues healthyCraft()
{
    CraftStatValues values;
    // Every statistic gets an entry first. Present and required crew are then both 0, which counts
    // as enough.
    for (CraftStat stat : allCraftStats())
        values[stat] = 0.0;
    values[CraftStat::Thrust] = 10.0;
    values[CraftStat::BrakeThrust] = 10.0;
    values[CraftStat::MaxVelocity] = 200.0;
    values[CraftStat::Yaw] = 1.0;
    values[CraftStat::Pitch] = 1.0;
    values[CraftStat::Roll] = 1.0;
    // The gap of 100 keeps clear of the energy rule, which warns when the two are less than 1
    // apart.
    values[CraftStat::RequiredEnergy] = 100.0;
    values[CraftStat::GeneratedEnergy] = 200.0;
    // Two is the smallest unflagged count: one dock is warned about and none is critical.
    values[CraftStat::Docks] = 2.0;
    return values;
}

// Filled by position in flagsOf, so the order of the two members matters.
struct Flags
{
    bool warning;
    bool critical;
};

// The crew argument goes to the warning rule alone; whether a statistic is critical depends on the
// values only.
Flags flagsOf(CraftStat stat, const CraftStatValues& values, bool crewBelowFull = false)
{
    return {isCraftStatWarning(stat, values, crewBelowFull), isCraftStatCritical(stat, values)};
}

} // namespace

// The other tests lean on this one: with a clean starting point, a flag can only come from what a
// case changes.
TEST(CraftStatRules, LeaveAHealthyCraftUnflagged)
{
    const CraftStatValues values = healthyCraft();
    for (CraftStat stat : allCraftStats())
    {
        SCOPED_TRACE(int(stat));
        EXPECT_FALSE(isCraftStatWarning(stat, values, false));
        EXPECT_FALSE(isCraftStatCritical(stat, values));
    }
}

TEST(CraftStatRules, FlagEachStatisticAtItsThresholds)
{
    struct Case
    {
        const char* what;
        // A list, since the crew rules compare several statistics and a case may have to set each
        // of them.
        std::vector<std::pair<CraftStat, double>> changes;
        // The statistic asked about, which need not be the changed one: lowering the generated
        // energy to 99 also flags the required energy.
        CraftStat stat;
        bool warning, critical;
    };
    // Cases sit on both sides of each limit. Thrust limits are inclusive: 1.5 is still critical
    // and 5 still a warning, while 1.51 and 5.01 are past them. Velocity is the other way round:
    // 99 is warned about, exactly 100 is not. Turning is critical at 0.05, warned about at 0.15
    // and free at 0.16.
    const Case cases[] = {
        {"thrust 1.5", {{CraftStat::Thrust, 1.5}}, CraftStat::Thrust, true, true},
        {"thrust 1.51", {{CraftStat::Thrust, 1.51}}, CraftStat::Thrust, true, false},
        {"thrust 5", {{CraftStat::Thrust, 5.0}}, CraftStat::Thrust, true, false},
        {"thrust 5.01", {{CraftStat::Thrust, 5.01}}, CraftStat::Thrust, false, false},
        {"brake thrust 1.5", {{CraftStat::BrakeThrust, 1.5}}, CraftStat::BrakeThrust, true, true},
        {"brake thrust 5", {{CraftStat::BrakeThrust, 5.0}}, CraftStat::BrakeThrust, true, false},
        {"velocity 99", {{CraftStat::MaxVelocity, 99.0}}, CraftStat::MaxVelocity, true, false},
        {"velocity 100", {{CraftStat::MaxVelocity, 100.0}}, CraftStat::MaxVelocity, false, false},
        {"yaw 0.05", {{CraftStat::Yaw, 0.05}}, CraftStat::Yaw, true, true},
        {"pitch 0.15", {{CraftStat::Pitch, 0.15}}, CraftStat::Pitch, true, false},
        {"roll 0.16", {{CraftStat::Roll, 0.16}}, CraftStat::Roll, false, false},
        // Less than 1 apart: both warned about, neither critical.
        {"required of 100 against 100.5",
         {{CraftStat::GeneratedEnergy, 100.5}},
         CraftStat::RequiredEnergy,
         true,
         false},
        {"generated 100.5 against 100", {{CraftStat::GeneratedEnergy, 100.5}}, CraftStat::GeneratedEnergy, true, false},
        {"required of 100 against 99", {{CraftStat::GeneratedEnergy, 99.0}}, CraftStat::RequiredEnergy, true, true},
        {"generated 99 against 100", {{CraftStat::GeneratedEnergy, 99.0}}, CraftStat::GeneratedEnergy, true, true},
        {"no docks", {{CraftStat::Docks, 0.0}}, CraftStat::Docks, true, true},
        {"one dock", {{CraftStat::Docks, 1.0}}, CraftStat::Docks, true, false},
        {"3 gunners for 4",
         {{CraftStat::Gunners, 3.0}, {CraftStat::RequiredGunners, 4.0}},
         CraftStat::Gunners,
         true,
         true},
        {"4 required, 3 gunners",
         {{CraftStat::Gunners, 3.0}, {CraftStat::RequiredGunners, 4.0}},
         CraftStat::RequiredGunners,
         true,
         true},
        {"2 miners for 3", {{CraftStat::RequiredMiners, 3.0}, {CraftStat::Miners, 2.0}}, CraftStat::Miners, true, true},
        {"engineers short", {{CraftStat::RequiredEngineers, 1.0}}, CraftStat::RequiredEngineers, true, true},
        {"mechanics short", {{CraftStat::RequiredMechanics, 1.0}}, CraftStat::Mechanics, true, true},
        {"more gunners than required",
         {{CraftStat::Gunners, 5.0}, {CraftStat::RequiredGunners, 4.0}},
         CraftStat::Gunners,
         false,
         false},
        {"pilots short: no rule", {{CraftStat::RequiredPilots, 3.0}}, CraftStat::Pilots, false, false},
        // Quarters below gunners + miners + engineers + mechanics required (1 + 2 + 3 + 4).
        {"9 quarters for 10",
         {{CraftStat::CrewQuarters, 9.0},
          {CraftStat::RequiredGunners, 1.0},
          {CraftStat::RequiredMiners, 2.0},
          {CraftStat::RequiredEngineers, 3.0},
          {CraftStat::RequiredMechanics, 4.0}},
         CraftStat::CrewQuarters,
         true,
         true},
        {"10 quarters for 10, pilots aside",
         {{CraftStat::CrewQuarters, 10.0},
          {CraftStat::RequiredGunners, 1.0},
          {CraftStat::RequiredMiners, 2.0},
          {CraftStat::RequiredEngineers, 3.0},
          {CraftStat::RequiredMechanics, 4.0},
          {CraftStat::RequiredPilots, 5.0}},
         CraftStat::CrewQuarters,
         false,
         false},
    };
    for (const Case& c : cases)
    {
        // All cases share the same two checks, so the trace is what names the failing one.
        SCOPED_TRACE(c.what);
        // A fresh copy per case keeps the changes of one from reaching the next.
        CraftStatValues values = healthyCraft();
        for (const auto& [stat, value] : c.changes)
            values[stat] = value;
        // The crew argument stays false here, so each flag follows from the values alone.
        const Flags flags = flagsOf(c.stat, values);
        EXPECT_EQ(flags.warning, c.warning);
        EXPECT_EQ(flags.critical, c.critical);
    }
}

TEST(CraftStatRules, WarnAboutThrustAndVelocityWhileTheCrewFallsShort)
{
    // Thrust 10 and velocity 200 are beyond their own limits, so the warning below can only come
    // from the crew argument.
    const CraftStatValues values = healthyCraft();
    for (CraftStat stat : {CraftStat::Thrust, CraftStat::MaxVelocity})
    {
        SCOPED_TRACE(int(stat));
        const Flags flags = flagsOf(stat, values, true);
        EXPECT_TRUE(flags.warning);
        EXPECT_FALSE(flags.critical);
    }
    // Brake thrust has the same healthy value of 10 as thrust, yet the crew argument doesn't touch
    // it.
    EXPECT_FALSE(flagsOf(CraftStat::BrakeThrust, values, true).warning);
}
