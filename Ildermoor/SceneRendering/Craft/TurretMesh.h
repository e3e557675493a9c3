// The base of a turret as the turret renderer draws it: a mount plate, a
// column on it and a cradle that carries the weapons, in that order, each a
// cuboid whose vertices carry its part number (0, 1, 2) in the index field,
// all scaled by the turret's size. The weapons themselves are cp::WeaponMesh.
//
// Units: turret units (the turret's edge is its size); +y up from the mount.
//
// Build: once, in postInitialize, from the entity's cp::Turret ("Component
// Turret not found" written to the standard output and thrown as
// std::runtime_error when it has none); later changes of the size keep the
// mesh. The mesh is shared with whoever copies the pointer. A clone is a
// fresh component without entity and without mesh. No stored form.
//
// Threads: the scene's thread, which is the thread of the GL context.
#pragma once

#include "Components/BaseComponent.h"

#include <glm/vec3.hpp>
#include <memory>

class Mesh;
class VertexData;

namespace cp
{

class TurretMesh final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::TurretMesh;

    // A cuboid of the base: its full extents and where its centre sits at size 1.
    struct BasePart
    {
        glm::vec3 size;
        glm::vec3 centre;
    };
    // By part number: mount plate, column, cradle.
    static const BasePart baseParts[3];

    explicit TurretMesh(Entity* owner = nullptr);
    ~TurretMesh() override;

    // Builds the mesh: one IndexedSubSet<IndexedVertex> of baseGeometry in slot 0.
    void postInitialize() override;
    BaseComponent* clone() const override;

    // Null until built.
    const std::shared_ptr<Mesh>& getMesh() const { return mesh; }

    // The three parts as cubes of texture scale 1 (24 vertices, 36 indices
    // each), tagged and appended in part order, then scaled by size.
    static VertexData baseGeometry(float size);

private:
    std::shared_ptr<Mesh> mesh;
};

} // namespace cp
