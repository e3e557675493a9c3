/*
 * Measures one craft's components into a map of statistics. The map is first filled with zeros for
 * every statistic, then each measuring function overwrites the entries of the components it finds.
 * A missing component therefore needs no handling beyond being skipped. The measuring functions
 * write separate keys and don't read the map, so their order among themselves doesn't matter. The
 * rounding to decimals is done by scaling up, rounding to a whole number and scaling down again.
 */
#include "Game/CraftStatValues.h"

#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/DockingPositions.h"
#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/Hangar.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Plan.h"
#include "Components/Radar.h"
#include "Components/Shield.h"
#include "Components/ShipSystem.h"
#include "Components/Thrusters.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockStatistics.h"

#include <algorithm>
#include <cmath>

// Zero goes the positive way, so that nothing reads "-0".
double nearestWhole(double value)
{
    // Adding or subtracting a half before cutting sends halves away from zero: 2.5 gives
    // floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
    return value >= 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

namespace craft_stat_values
{

using Profession = cp::CrewProfessionType;

void measurePlan(const cp::Plan& plan, CraftStatValues& values)
{
    const BlockStatistics& statistics = plan.getStatistics();
    values[CraftStat::Mass] = nearestWhole(statistics.mass);
    // A plan volume of 0.0126 becomes 12.6 and is stored as 13.
    values[CraftStat::Volume] = nearestWhole(1000.0 * statistics.volume);
    values[CraftStat::Blocks] = double(plan.getItems().size());
}

void measureMotion(const Entity& craft, CraftStatValues& values)
{
    if (const auto* engine = craft.tryGet<cp::Engine>())
    {
        // The two factors don't cancel: 100 and 0.1 together give ten times the acceleration with
        // one decimal. An acceleration of 1.234 becomes 123.4, then 123, and is stored as 12.3.
        // The thrust limits in the critical and warning rules apply to this scaled number.
        values[CraftStat::Thrust] = nearestWhole(100.0 * engine->acceleration) * 0.1;
        values[CraftStat::BrakeThrust] = nearestWhole(100.0 * engine->getBrakeThrust()) * 0.1;
        // Also ten times the engine's value, but whole: 12.34 is stored as 123. The warning limit
        // of 100 therefore corresponds to an engine value of about 10.
        values[CraftStat::MaxVelocity] = nearestWhole(10.0 * engine->maxVelocity);
    }
    if (const auto* thrusters = craft.tryGet<cp::Thrusters>())
    {
        // Here the factors do cancel and two decimals remain: 0.1234 becomes 12.34, then 12, and
        // is stored as 0.12. Rounding comes before the rules, so a rate of 0.054 is stored as 0.05
        // and counts as critical.
        values[CraftStat::Yaw] = nearestWhole(100.0 * thrusters->yaw) * 0.01;
        values[CraftStat::Pitch] = nearestWhole(100.0 * thrusters->pitch) * 0.01;
        values[CraftStat::Roll] = nearestWhole(100.0 * thrusters->roll) * 0.01;
    }
    if (const auto* hyperspace = craft.tryGet<cp::HyperspaceEngine>())
    {
        // One decimal at the original scale: 12.34 seconds become 123.4, then 123, and are stored
        // as 12.3.
        values[CraftStat::HyperspaceCooldown] = nearestWhole(10.0 * hyperspace->cooldownTime) * 0.1;
        values[CraftStat::HyperspaceReach] = nearestWhole(hyperspace->reach);
    }
    if (const auto* radar = craft.tryGet<cp::Radar>())
        values[CraftStat::RadarReach] = nearestWhole(radar->reach);
}

void measureHull(const Entity& craft, CraftStatValues& values)
{
    if (const auto* durability = craft.tryGet<cp::Durability>())
        values[CraftStat::Hull] = nearestWhole(durability->getMaxDurability());
    if (const auto* shield = craft.tryGet<cp::Shield>())
        values[CraftStat::Shield] = nearestWhole(shield->getMaxDurability());
    if (const auto* system = craft.tryGet<cp::ShipSystem>())
        values[CraftStat::UpgradeSlots] = double(system->getNumSlots());
    // The scaling down happens in float and the result is widened afterwards, so the stored number
    // can differ in its last digits from the same calculation done in double.
    if (const auto* cargo = craft.tryGet<cp::CargoBay>())
        values[CraftStat::CargoHold] = double(float(nearestWhole(10.0 * cargo->getSpace())) * 0.1f);
    // A craft without this component keeps the preset 0, which the rules judge like a craft with
    // no docks.
    if (const auto* docks = craft.tryGet<cp::DockingPositions>())
        values[CraftStat::Docks] = double(docks->getDocks().size());
}

void measureEnergy(const Entity& craft, CraftStatValues& values)
{
    const auto* energy = craft.tryGet<cp::EnergySystem>();
    if (energy == nullptr)
        return;
    // No rounding is applied to the three energy values here. The energy rules compare required
    // and generated energy directly, and rounding could hide or create a small deficit.
    values[CraftStat::RequiredEnergy] = energy->getConsumption();
    values[CraftStat::GeneratedEnergy] = energy->getGeneratedEnergy();
    values[CraftStat::StorableEnergy] = energy->getStorableEnergy();
}

void measureCrew(const Entity& craft, CraftStatValues& values)
{
    const auto* crew = craft.tryGet<cp::Crew>();
    if (crew == nullptr)
        return;
    // Ties a profession to the two statistics it fills, so that the count and its requirement
    // can't be taken from different professions.
    struct Counted
    {
        CraftStat present;
        CraftStat required;
        Profession profession;
    };
    constexpr Counted counted[] = {
        {CraftStat::Gunners, CraftStat::RequiredGunners, Profession::Gunner},
        {CraftStat::Miners, CraftStat::RequiredMiners, Profession::Miner},
        {CraftStat::Engineers, CraftStat::RequiredEngineers, Profession::Engineer},
        {CraftStat::Mechanics, CraftStat::RequiredMechanics, Profession::Mechanic},
        {CraftStat::Pilots, CraftStat::RequiredPilots, Profession::Pilot},
    };
    values[CraftStat::Crew] = double(crew->getSize());
    // The quarters are the crew's maximum size, while the line above stores its present size.
    values[CraftStat::CrewQuarters] = double(crew->getMaxSize());
    // One computation of the required crew serves all five requirements.
    const cp::Crew required = crew->getRequiredCrew();
    for (const Counted& entry : counted)
    {
        // The same lookup runs on two crews: the one aboard gives the count, the computed one
        // gives the requirement.
        values[entry.present] = double(crew->getMembers(int(entry.profession)));
        values[entry.required] = double(required.getMembers(int(entry.profession)));
    }
    values[CraftStat::CrewPay] = double(crew->getPayment());
}

void measureHangar(const Entity& craft, CraftStatValues& values)
{
    const auto* hangar = craft.tryGet<cp::Hangar>();
    if (hangar == nullptr)
        return;
    const float space = float(hangar->getHangarSpace());
    values[CraftStat::HangarSpace] = double(space);
    // One fighter per eight units of space, cut down rather than rounded: a space of 20 gives 2.5
    // and is stored as 2.
    values[CraftStat::MinimumFighters] = std::trunc(double(space * 0.125f));
    // One fighter per unit of space, so 20.5 gives 20.
    values[CraftStat::MaximumFighters] = std::trunc(double(space));
}

void measureTurrets(const Entity& craft, CraftStatValues& values)
{
    const auto* turrets = craft.tryGet<cp::Turrets>();
    if (turrets == nullptr)
        return;
    double dps = 0.0;
    // Sums unrounded values and rounds once at the end. Two turrets of 0.04 each give 0.08, shown
    // as 0.1; rounding each on its own would show 0.
    for (cp::Turret* turret : turrets->getTurrets())
        dps += double(turret->getWeapons().getDps());
    values[CraftStat::FirePower] = nearestWhole(10.0 * dps) * 0.1;

    const int armed = turrets->getNumArmedTurrets();
    const int unarmed = turrets->getNumUnarmedTurrets();
    values[CraftStat::FreeArbitraryTurrets] = double(turrets->getFreeArbitraryTurrets());
    values[CraftStat::ArmedTurrets] = double(armed);
    values[CraftStat::UnarmedTurrets] = double(unarmed);
    values[CraftStat::ArmedTurretSlots] = double(turrets->getArmedSlots());
    values[CraftStat::UnarmedTurretSlots] = double(turrets->getUnarmedSlots());
    values[CraftStat::ArbitraryTurretSlots] = double(turrets->getArbitrarySlots());
    // Turrets beyond the slots of their own kind are counted as sitting in arbitrary slots: 5
    // armed turrets on 3 armed slots give 2. With 2 turrets on 3 slots the difference is -1, and
    // the maximum keeps it at 0.
    values[CraftStat::ArmedTurretsInArbitrarySlots] = double(std::max(0, armed - turrets->getArmedSlots()));
    values[CraftStat::UnarmedTurretsInArbitrarySlots] = double(std::max(0, unarmed - turrets->getUnarmedSlots()));
}

} // namespace craft_stat_values

CraftStatValues measureCraftStats(const Entity& craft)
{
    using namespace craft_stat_values;
    // Fetched before anything else, so a craft without a plan fails before any measuring starts.
    const auto& plan = craft.get<cp::Plan>();
    CraftStatValues values;
    // Presetting all keys is what guarantees a complete map, since the functions below return
    // early or skip when a component is missing.
    for (CraftStat stat : allCraftStats())
        values[stat] = 0.0;
    measurePlan(plan, values);
    measureHull(craft, values);
    measureMotion(craft, values);
    measureEnergy(craft, values);
    measureCrew(craft, values);
    measureHangar(craft, values);
    measureTurrets(craft, values);
    return values;
}
