#include "WeaponMesh.h"

#include "Components/SiblingLookup.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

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

// The vertices from first on, which a generator appended at its blocks'
// scale, as its vertex data scaled by the turret's scale and moved to the
// weapon's place: one pass, as a turret's weapons are many vertices.
void place(VertexData& data, std::size_t first, float scale, const glm::vec3& position)
{
    for (std::size_t k = first; k < data.vertices.size(); ++k)
    {
        glm::vec3& point = data.vertices[k].position;
        point = point * WeaponMeshGenerator::vertexScale * scale + position;
    }
}

// The mesh takes the subset once it is stored.
void addVertexSubSet(Mesh& mesh, int slot, const VertexData& data)
{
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
    const float turretSize = turret != nullptr ? turret->size : 1.0f;
    const Weapons& weapons = requireSibling<Weapons>(*this);

    const Geometry geometry = buildGeometry(weapons.getWeapons(), turretSize);
    bounds = boundsOf(geometry.plain, geometry.glow);
    auto built = std::make_unique<Mesh>();
    weaponMeshPlacement::addVertexSubSet(*built, plainSlot, geometry.plain);
    weaponMeshPlacement::addVertexSubSet(*built, glowSlot, geometry.glow);
    mesh = std::move(built);
}

BaseComponent* WeaponMesh::clone() const
{
    return new WeaponMesh();
}

WeaponMesh::Geometry WeaponMesh::buildGeometry(const std::vector<Weapon>& weapons, float turretSize)
{
    // The generators gather the blocks of every weapon first, so that the
    // shapes go straight into the two lists, each grown once.
    std::vector<std::unique_ptr<WeaponMeshGenerator>> generators;
    generators.reserve(weapons.size());
    std::size_t hullBlocks = 0;
    std::size_t glowBlocks = 0;
    const auto count = int32_t(weapons.size());
    for (int32_t i = 0; i < count; ++i)
    {
        auto& generator =
            generators.emplace_back(std::make_unique<WeaponMeshGenerator>(weapons[std::size_t(i)], i, count));
        generator->generateWeaponMesh();
        const std::size_t glowing = generator->getGlowBlocks().size();
        glowBlocks += glowing;
        hullBlocks += generator->getBlocks().size() - glowing;
    }

    Geometry geometry;
    geometry.plain.reserveOnTop(hullBlocks);
    geometry.glow.reserveOnTop(glowBlocks);
    const float scale = weaponMeshPlacement::modelScale * turretSize;
    for (std::size_t i = 0; i < generators.size(); ++i)
    {
        const glm::vec3& position = weapons[i].localPosition;
        const std::size_t firstPlain = geometry.plain.vertices.size();
        generators[i]->addHullShapes(geometry.plain);
        weaponMeshPlacement::place(geometry.plain, firstPlain, scale, position);
        const std::size_t firstGlow = geometry.glow.vertices.size();
        generators[i]->addGlowShapes(geometry.glow);
        weaponMeshPlacement::place(geometry.glow, firstGlow, scale, position);
    }
    return geometry;
}

Box WeaponMesh::boundsOf(const VertexData& plain, const VertexData& glow)
{
    if (plain.vertices.empty())
        return glow.getBoundingBox();
    if (glow.vertices.empty())
        return plain.getBoundingBox();
    const Box a = plain.getBoundingBox();
    const Box b = glow.getBoundingBox();
    Box both;
    both.setCorners(glm::min(a.getLower(), b.getLower()), glm::max(a.getUpper(), b.getUpper()));
    return both;
}

} // namespace cp
