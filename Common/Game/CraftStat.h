// The statistics that describe a craft, by number: the vocabulary of the
// in-flight statistics display and of the building-mode statistics panel.
//
// The numbers 0 to 44 are stable: displays keep rows and settings by them.
// Each has a display name and a unit ("" for counts and plain numbers).
//
// Constant data: safe to read from any thread.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

enum class CraftStat : int
{
    Hull = 0,
    Shield = 1,
    Mass = 2,
    Volume = 3,
    Blocks = 4,
    Thrust = 5,
    BrakeThrust = 6,
    MaxVelocity = 7,
    Yaw = 8,
    Pitch = 9,
    Roll = 10,
    HyperspaceCooldown = 11,
    HyperspaceReach = 12,
    RadarReach = 13,
    UpgradeSlots = 14,
    CargoHold = 15,
    Crew = 16,
    CrewQuarters = 17,
    RequiredEnergy = 18,
    GeneratedEnergy = 19,
    StorableEnergy = 20,
    FirePower = 21,
    HangarSpace = 22,
    MinimumFighters = 23,
    MaximumFighters = 24,
    Docks = 25,
    Gunners = 26,
    Miners = 27,
    Engineers = 28,
    Mechanics = 29,
    Pilots = 30,
    RequiredGunners = 31,
    RequiredMiners = 32,
    RequiredEngineers = 33,
    RequiredMechanics = 34,
    RequiredPilots = 35,
    CrewPay = 36,
    FreeArbitraryTurrets = 37,
    ArmedTurrets = 38,
    UnarmedTurrets = 39,
    ArmedTurretSlots = 40,
    UnarmedTurretSlots = 41,
    ArbitraryTurretSlots = 42,
    ArmedTurretsInArbitrarySlots = 43,
    UnarmedTurretsInArbitrarySlots = 44,
};

// The display name, e.g. "Yaw (Left/Right)"; a number outside 0 to 44 writes nothing.
std::ostream& operator<<(std::ostream& stream, CraftStat stat);
// "hp", "m/s/s", "sctrs" ...; "" for statistics without a unit and for unknown numbers.
std::string craftStatUnit(CraftStat stat);
// The 45 statistics in ascending order.
std::vector<CraftStat> allCraftStats();
