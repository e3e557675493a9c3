// The sixteen optional components a shot may carry, each a 4-byte value that
// is an int or a float by kind, with the value a shot reports when it lacks
// one and the name under which tables store it.
#pragma once

#include <cstdint>
#include <string>

enum class ShotComponentType : int32_t
{
    Damage = 0,
    DamageType = 1,
    Material = 2,
    BlockPenetration = 3,
    ShieldPenetration = 4,
    Explosion = 5,
    ShieldDamageMultiplier = 6,
    HullDamageMultiplier = 7,
    StoneDamageMultiplier = 8,
    HullRepair = 9,
    ShieldRepair = 10,
    MiningEfficiency = 11,
    OtherForce = 12,
    SelfForce = 13,
    ImpactSound = 14,
    ImpactParticles = 15,
};

// One component value: an int or a float by kind, always 4 bytes in memory
// and in a stream.
union ShotComponentValue
{
    int32_t integer;
    float number;
};

inline constexpr int shotComponentKinds = 16;
// Bit i set when kind i holds an int; the others hold floats.
inline constexpr uint16_t integerShotComponents = 0xC01E;

inline bool isIntegerShotComponent(int type)
{
    return ((integerShotComponents >> type) & 1) != 0;
}

// 1 for the block penetration, 1.0 for the three multipliers, 0 otherwise.
// Throws std::runtime_error "unknown type: <type>" above 15.
ShotComponentValue shotComponentDefault(int type);
// "scp_damage" ... "scp_impact_particles". Throws std::runtime_error
// "unknown shot component type: <type>" above 15.
std::string shotComponentName(int type);
