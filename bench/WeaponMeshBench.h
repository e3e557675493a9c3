// The weapon meshes of a loaded sector, for SceneRenderingBench.cpp: 500
// turrets of four weapons each (appearances 0 to 9 in turn, each weapon with
// a visual seed of its own and the shot its appearance goes with; turret
// sizes 1, 1.5, 2 and 2.5 in turn).
//
// weaponMeshGeometry: per turret cp::WeaponMesh::buildGeometry, the CPU part
// of the mesh's start-up: per weapon a generator run, its hull and glow
// vertex data (the blocks' shapes, scaled by 0.05), scaled by twice the
// turret's size, moved to the weapon's place and appended to the turret's
// plain and glow data; no upload.
// weaponBlocksPlain: per turret the same generator runs, then every block of
// every weapon, unsplit and unplaced, into one GameVertexData through
// addBlockShape, with room for a cube per block reserved first.
// The program prints the first's time as a multiple of the second's, meant
// to be at most 2.
#pragma once

#include "Game/Weapon.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace weaponMeshBench
{

constexpr int turretCount = 500;
constexpr int weaponsPerTurret = 4;

struct BenchTurret
{
    float size;
    std::vector<Weapon> weapons;
};

// The appearances the weapon generator gives to beam weapons.
inline bool firesBeam(int32_t appearance)
{
    return appearance == 1 || appearance == 2 || appearance == 6 || appearance == 7 || appearance == 9;
}

inline const std::vector<BenchTurret>& turrets()
{
    static const std::vector<BenchTurret> made = [] {
        std::vector<BenchTurret> list;
        for (int t = 0; t < turretCount; ++t)
        {
            BenchTurret& turret = list.emplace_back();
            turret.size = 1.0f + 0.5f * float(t % 4);
            for (int w = 0; w < weaponsPerTurret; ++w)
            {
                Weapon& weapon = turret.weapons.emplace_back();
                weapon.appearance = (t + w) % 10;
                weapon.visualSeed = 7919 * t + 104729 * w;
                weapon.localPosition = glm::vec3(0.3f * float(w) - 0.45f, 0.1f, 0.0f);
                if (firesBeam(weapon.appearance))
                {
                    Beam beam;
                    beam.outerColor = Color(0.2f, 0.4f, 0.9f);
                    weapon.shot.setBeam(beam);
                }
                else
                {
                    Projectile projectile;
                    projectile.color = Color(0.9f, 0.5f, 0.1f);
                    weapon.shot.setProjectile(projectile);
                }
            }
        }
        return list;
    }();
    return made;
}

inline void weaponMeshGeometry(benchmark::State& state)
{
    for (auto _ : state)
        for (const BenchTurret& turret : turrets())
        {
            const cp::WeaponMesh::Geometry geometry = cp::WeaponMesh::buildGeometry(turret.weapons, turret.size);
            benchmark::DoNotOptimize(geometry.plain.vertices.data());
            benchmark::DoNotOptimize(geometry.glow.vertices.data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * turretCount);
}
BENCHMARK(weaponMeshGeometry)->Unit(benchmark::kMillisecond);

inline void weaponBlocksPlain(benchmark::State& state)
{
    std::vector<std::unique_ptr<WeaponMeshGenerator>> generators;
    for (auto _ : state)
        for (const BenchTurret& turret : turrets())
        {
            generators.clear();
            std::size_t blocks = 0;
            const auto count = int32_t(turret.weapons.size());
            for (int32_t i = 0; i < count; ++i)
            {
                auto& generator = generators.emplace_back(
                    std::make_unique<WeaponMeshGenerator>(turret.weapons[std::size_t(i)], i, count));
                generator->generateWeaponMesh();
                blocks += generator->getBlocks().size();
            }
            GameVertexData plain;
            plain.reserveOnTop(blocks);
            for (const auto& generator : generators)
                for (const BlockPlanItem& item : generator->getBlocks())
                    plain.addBlockShape(item.block);
            benchmark::DoNotOptimize(plain.vertices.data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * turretCount);
}
BENCHMARK(weaponBlocksPlain)->Unit(benchmark::kMillisecond);

} // namespace weaponMeshBench
