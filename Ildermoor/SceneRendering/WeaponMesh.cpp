/*
 * Builds the visible mesh of an entity's weapons. postInitialize reads the turret size and the
 * weapon list, buildGeometry merges the generated models into one plain and one glowing vertex
 * set, and these become the bounds and the two subsets of the mesh.
 */
#include "WeaponMesh.h"

#include "Components/SiblingLookup.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "Ildermoor/Rendering/IndexedSubSet.h"
#include "Ildermoor/Rendering/Mesh.h"
#include "Ildermoor/Rendering/Vertex.h"
#include "Ildermoor/SceneRendering/GameVertexData.h"
#include "Ildermoor/SceneRendering/WeaponMeshGenerator.h"

#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <memory>
#include <utility>

namespace cp
{

namespace weaponMeshPlacement
{

// A generator's models are half the size a turret of size 1 shows them.
constexpr float modelScale = 2.0f;

// Scaling comes first so that the weapon's position is not scaled too. At scale 3 and position z =
// 1, a vertex at z = 0.5 ends at 2.5; the other order would put it at 4.5. The model passed in is
// changed in place.
void placeAndAppend(VertexData& target, VertexData&& model, float scale, const glm::vec3& position)
{
    model.scale(scale);
    model.translate(position);
    target.append(model);
}

// The mesh takes the subset once it is stored.
void addVertexSubSet(Mesh& mesh, int slot, const VertexData& data)
{
    // The unique_ptr frees the subset if setSubSet throws; release comes after the call so that
    // there is one owner afterwards.
    auto subset = std::make_unique<IndexedSubSet<Vertex>>(data);
    mesh.setSubSet(slot, subset.get());
    subset.release();
}

} // namespace weaponMeshPlacement

WeaponMesh::WeaponMesh(Entity* owner) : BaseComponent(owner, componentType)
{
}

WeaponMesh::~WeaponMesh() = default;

void WeaponMesh::postInitialize()
{
    const Turret* turret = getEntity() != nullptr ? getEntity()->tryGet<Turret>() : nullptr;
    // Without an entity or a turret, size 1 applies; the Weapons sibling, in contrast, is
    // required.
    const float turretSize = turret != nullptr ? turret->size : 1.0f;
    const Weapons& weapons = requireSibling<Weapons>(*this);

    const Geometry geometry = buildGeometry(weapons.getWeapons(), turretSize);
    bounds = boundsOf(geometry.plain, geometry.glow);
    auto built = std::make_unique<Mesh>();
    weaponMeshPlacement::addVertexSubSet(*built, plainSlot, geometry.plain);
    weaponMeshPlacement::addVertexSubSet(*built, glowSlot, geometry.glow);
    // Stored last, so a throw while the subsets are added leaves the mesh member as it was.
    mesh = std::move(built);
}

BaseComponent* WeaponMesh::clone() const
{
    // Neither mesh nor bounds are copied; the clone gets them from its own postInitialize.
    return new WeaponMesh();
}

WeaponMesh::Geometry WeaponMesh::buildGeometry(const std::vector<Weapon>& weapons, float turretSize)
{
    Geometry geometry;
    const float scale = weaponMeshPlacement::modelScale * turretSize;
    const auto count = int32_t(weapons.size());
    for (int32_t i = 0; i < count; ++i)
    {
        const Weapon& weapon = weapons[std::size_t(i)];
        WeaponMeshGenerator generator(weapon, i, count);
        generator.generateWeaponMesh();
        weaponMeshPlacement::placeAndAppend(geometry.plain, generator.makeHullVertexData(), scale,
                                            weapon.localPosition);
        weaponMeshPlacement::placeAndAppend(geometry.glow, generator.makeGlowVertexData(), scale,
                                            weapon.localPosition);
    }
    return geometry;
}

Box WeaponMesh::boundsOf(const VertexData& plain, const VertexData& glow)
{
    // An empty set is left out so that its box cannot distort the union.
    if (plain.vertices.empty())
        return glow.getBoundingBox();
    if (glow.vertices.empty())
        return plain.getBoundingBox();
    const Box a = plain.getBoundingBox();
    const Box b = glow.getBoundingBox();
    Box both;
    // The union is taken per axis: lower corners (-1, 0, 0) and (0, -2, 0) give (-1, -2, 0).
    both.setCorners(glm::min(a.getLower(), b.getLower()), glm::max(a.getUpper(), b.getUpper()));
    return both;
}

} // namespace cp
