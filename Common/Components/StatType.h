// The stats: the craft properties that stats bonuses (cp::StatsBonuses)
// raise or lower, each known by its number. A component passes the plain
// value of its property through cp::StatsBonuses::getBoostedValue with the
// stat's number. Scripts and stored bonuses see the same numbers, so none may
// change. Stats whose result is a count (turret slots, required crew) are
// truncated to an integer by their owner after boosting.
#pragma once

namespace cp
{

enum class StatType : int
{
    RadarReach = 0,
    SecondaryRadarReach = 1,
    ScannerReach = 2,
    HyperspaceReach = 3,
    // Seconds.
    HyperspaceCooldown = 4,
    HyperspaceRechargeEnergy = 5,
    ShieldDurability = 6,
    // Seconds for a full recharge.
    ShieldRechargeTime = 7,
    MaxVelocity = 8,
    Acceleration = 9,
    // Per second.
    GeneratedEnergy = 10,
    StorableEnergy = 11,
    // The fraction of the capacity by which the store may grow per second.
    EnergyChargeRate = 12,
    ArbitraryTurretSlots = 13,
    UnarmedTurretSlots = 14,
    ArmedTurretSlots = 15,
    CargoHold = 16,
    CrewPay = 17,
    RequiredEngineers = 18,
    RequiredMechanics = 19,
    RequiredGunners = 20,
    RequiredMiners = 21,
    RequiredPilots = 22,
};

} // namespace cp
