// Shared helpers of the weapon mesh tests: weapons of a given appearance and
// seed, the block list's hash, blocks back in weapon-local units, and a twin
// of a generator's random sequence for reading what a builder drew.
#pragma once

#include "Game/Weapon.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Utilities/Random.h"

#include <cstdint>
#include <vector>

namespace weaponMeshTesting
{

// The appearances the weapon generator gives to beam weapons.
inline bool firesBeam(int32_t appearance)
{
    return appearance == 1 || appearance == 2 || appearance == 6 || appearance == 7 || appearance == 9;
}

inline const Color beamOuterColor(0.2f, 0.4f, 0.9f);
inline const Color projectileColor(0.9f, 0.5f, 0.1f);

inline void giveBeam(Weapon& weapon, const Color& outerColor)
{
    Beam beam;
    beam.outerColor = outerColor;
    weapon.shot.setBeam(beam);
}

inline void giveProjectile(Weapon& weapon, const Color& color)
{
    Projectile projectile;
    projectile.color = color;
    weapon.shot.setProjectile(projectile);
}

// A weapon of that look with the shot its appearance goes with.
inline Weapon weaponOf(int32_t appearance, int32_t visualSeed)
{
    Weapon weapon;
    weapon.appearance = appearance;
    weapon.visualSeed = visualSeed;
    weapon.material = Material(2);
    if (firesBeam(appearance))
        giveBeam(weapon, beamOuterColor);
    else
        giveProjectile(weapon, projectileColor);
    return weapon;
}

inline std::vector<BlockPlanItem> blocksOf(const Weapon& weapon)
{
    WeaponMeshGenerator generator(weapon, 0, 1);
    generator.generateWeaponMesh();
    return generator.getBlocks();
}

// Type, box (centre, size, shape, look, up), material and colour of every
// block, in order.
inline int64_t blockListHash(const std::vector<BlockPlanItem>& blocks)
{
    DataStream bytes;
    for (const BlockPlanItem& item : blocks)
        item.block.serialize(bytes);
    return hashDataStream(bytes, 0).value;
}

inline glm::vec3 localCentre(const BlockPlanItem& item)
{
    return item.block.box.position / 20.0f;
}

inline glm::vec3 localSize(const BlockPlanItem& item)
{
    return item.block.box.size / 20.0f;
}

// The sequence a generator of a weapon with that visual seed draws from.
inline Random twinOf(int32_t visualSeed)
{
    return Random(Seed(static_cast<uint64_t>(static_cast<int64_t>(visualSeed))));
}

inline void skipDraws(Random& random, int count)
{
    for (int i = 0; i < count; ++i)
        random.next();
}

} // namespace weaponMeshTesting
