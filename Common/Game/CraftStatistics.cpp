/*
 * Computes and stores the values, factors and flags of one craft's statistics. compute measures
 * first, then derives the flags from the complete set of values, because several rules compare one
 * statistic with another. The accessors read the maps that the last compute filled.
 */
#include "Game/CraftStatistics.h"

#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Game/CraftStatRules.h"
#include "Game/CraftStatValues.h"

CraftStatistics::CraftStatistics(const Entity& craft)
{
    compute(craft);
}

void CraftStatistics::compute(const Entity& craft)
{
    // Measured into a map of its own first, so that a craft without a plan
    // leaves the previous statistics untouched.
    CraftStatValues measured = measureCraftStats(craft);

    const auto* crew = craft.tryGet<cp::Crew>();
    // Without a crew the factor is 0, yet the flag below stays false, so a missing crew alone
    // causes no efficiency warning.
    const float efficiency = crew != nullptr ? crew->getEfficiency().first : 0.0f;
    const bool crewBelowFullEfficiency = crew != nullptr && efficiency < 1.0f;

    // Must precede the loop, which judges each statistic on the new values.
    values = std::move(measured);
    factors.clear();
    criticals.clear();
    warnings.clear();
    for (CraftStat stat : allCraftStats())
    {
        const bool engineStat = stat == CraftStat::Thrust || stat == CraftStat::MaxVelocity;
        factors[stat] = engineStat ? efficiency : 1.0f;
        criticals[stat] = isCraftStatCritical(stat, values);
        warnings[stat] = isCraftStatWarning(stat, values, crewBelowFullEfficiency);
    }
}

double CraftStatistics::value(CraftStat stat)
{
    // operator[] inserts a missing key, which is why the accessors can't be const.
    return values[stat];
}

float CraftStatistics::factor(CraftStat stat)
{
    return factors[stat];
}

bool CraftStatistics::isWarning(CraftStat stat)
{
    return warnings[stat];
}

bool CraftStatistics::isCritical(CraftStat stat)
{
    return criticals[stat];
}
