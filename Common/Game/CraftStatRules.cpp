/*
 * Decides from a craft's measured statistics which of them are critical and which deserve a
 * warning. The critical test handles fixed limits and energy in its switch and leaves the crew
 * counts to a table of pairs. The warning test asks the critical test first and then applies its
 * own, wider limits. Both read values through valueOf, so a missing entry is judged as 0 and the
 * map is never changed.
 */
#include "Game/CraftStatRules.h"

#include <cmath>

namespace craft_stat_rules
{

// Uses find because the map is const and operator[] would insert the missing key.
double valueOf(const CraftStatValues& values, CraftStat stat)
{
    const auto found = values.find(stat);
    return found != values.end() ? found->second : 0.0;
}

// A crew statistic and the requirement it must meet, either way round.
struct CrewPair
{
    CraftStat present;
    CraftStat required;
};

// Pilots are left out on purpose of both uses of this table: the shortage test and the sum of
// required quarters.
constexpr CrewPair crewPairs[] = {
    {CraftStat::Gunners, CraftStat::RequiredGunners},
    {CraftStat::Miners, CraftStat::RequiredMiners},
    {CraftStat::Engineers, CraftStat::RequiredEngineers},
    {CraftStat::Mechanics, CraftStat::RequiredMechanics},
};

// Marks both sides of a pair at once: with 3 gunners present and 5 required, Gunners and
// RequiredGunners each return true. Equal numbers are no shortage.
bool isCrewShortage(CraftStat stat, const CraftStatValues& values)
{
    for (const CrewPair& pair : crewPairs)
    {
        if (stat == pair.present)
            return valueOf(values, pair.present) < valueOf(values, pair.required);
        if (stat == pair.required)
            return valueOf(values, pair.required) > valueOf(values, pair.present);
    }
    return false;
}

// Pilots fly fighters from the hangar and need no bunk on the craft.
double requiredQuarters(const CraftStatValues& values)
{
    // For example, 4 gunners, 0 miners, 6 engineers and 2 mechanics required need 12 quarters.
    double sum = 0.0;
    for (const CrewPair& pair : crewPairs)
        sum += valueOf(values, pair.required);
    return sum;
}

bool energyNearlyEven(const CraftStatValues& values)
{
    // The difference is taken without sign, so a small surplus and a small deficit both count.
    return std::abs(valueOf(values, CraftStat::RequiredEnergy) - valueOf(values, CraftStat::GeneratedEnergy)) < 1.0;
}

} // namespace craft_stat_rules

bool isCraftStatCritical(CraftStat stat, const CraftStatValues& values)
{
    using namespace craft_stat_rules;
    const double value = valueOf(values, stat);
    switch (stat)
    {
    case CraftStat::Thrust:
    case CraftStat::BrakeThrust:
        // The limit itself is critical, and so is the 0 of a craft without an engine.
        return value <= 1.5;
    case CraftStat::Yaw:
    case CraftStat::Pitch:
    case CraftStat::Roll:
        return value <= 0.05;
    case CraftStat::CrewQuarters:
        return value < requiredQuarters(values);
    case CraftStat::RequiredEnergy:
        return value > valueOf(values, CraftStat::GeneratedEnergy);
    case CraftStat::GeneratedEnergy:
        return value < valueOf(values, CraftStat::RequiredEnergy);
    case CraftStat::Docks:
        return value == 0.0;
    default:
        return isCrewShortage(stat, values);
    }
}

bool isCraftStatWarning(CraftStat stat, const CraftStatValues& values, bool crewBelowFullEfficiency)
{
    using namespace craft_stat_rules;
    // Critical statistics leave here, so the limits below only need to describe the milder range.
    if (isCraftStatCritical(stat, values))
        return true;
    const double value = valueOf(values, stat);
    switch (stat)
    {
    case CraftStat::Thrust:
        return crewBelowFullEfficiency || value <= 5.0;
    case CraftStat::BrakeThrust:
        return value <= 5.0;
    case CraftStat::MaxVelocity:
        return crewBelowFullEfficiency || value < 100.0;
    case CraftStat::Yaw:
    case CraftStat::Pitch:
    case CraftStat::Roll:
        return value <= 0.15;
    case CraftStat::RequiredEnergy:
    case CraftStat::GeneratedEnergy:
        // Required 100 against generated 100.5 is not critical but warns on both statistics;
        // generated 101 is exactly 1 apart and no longer warns.
        return energyNearlyEven(values);
    case CraftStat::Docks:
        return value == 1.0;
    default:
        return false;
    }
}
