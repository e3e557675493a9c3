// The barrels of a turret's weapons as the turret renderer draws them: per
// weapon, in list order, the model of its weapon mesh generator, split into
// plain blocks (slot 1) and glowing blocks (slot 15), and the bounding box of
// both, by which icons frame the turret.
//
// Units: turret units. A generator gives its weapon's model in weapon-local
// units; the mesh doubles it, scales it by the turret's size (1 without a
// cp::Turret) and moves it to the weapon's local position.
//
// Build: once, in postInitialize, from the entity's cp::Weapons ("Component
// Weapons not found" written to the standard output and thrown as
// std::runtime_error when it has none); later changes of the weapons keep
// the mesh. Both slots are always filled, with empty subsets when nothing
// was generated. The component owns its mesh. A clone is a fresh component
// without entity, mesh or bounds. No stored form.
//
// Threads: the scene's thread, which is the thread of the GL context;
// buildGeometry and boundsOf touch no GL and run on any thread.
#pragma once

#include "Components/BaseComponent.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/Box.h"

#include <memory>
#include <vector>

class Mesh;
class Weapon;

namespace cp
{

class WeaponMesh final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::WeaponMesh;

    static constexpr int plainSlot = 1;
    static constexpr int glowSlot = 15;

    // The CPU geometry of all weapons of a turret; no block ranges.
    struct Geometry
    {
        GameVertexData plain;
        GameVertexData glow;
    };

    explicit WeaponMesh(Entity* owner = nullptr);
    ~WeaponMesh() override;

    void postInitialize() override;
    BaseComponent* clone() const override;

    // Null until built.
    const Mesh* getMesh() const { return mesh.get(); }
    // All zero until built, and for a turret without geometry.
    const Box& getBounds() const { return bounds; }

    // Per weapon i of n: a generator (weapon, i, n) runs; its hull and glow
    // vertex data (WeaponMeshGenerator::makeHullVertexData and
    // makeGlowVertexData), scaled by 2 x turretSize and moved by the weapon's
    // local position, are appended to plain and glow.
    static Geometry buildGeometry(const std::vector<Weapon>& weapons, float turretSize);
    // The bounding box of the vertices of both: the union when both have
    // vertices, the one box when only one has, all zero when neither has.
    static Box boundsOf(const VertexData& plain, const VertexData& glow);

private:
    std::unique_ptr<Mesh> mesh;
    Box bounds;
};

} // namespace cp
