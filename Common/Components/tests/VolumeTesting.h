// Entities with bounding volumes for the tests of the volume components,
// intersection and the scene's sphere lookup: each is made in a scene from a
// descriptor, so every start-up step has run, with a position placed by a
// matrix, an optional plan and the chosen volumes.
#pragma once

#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/Intersection.h"
#include "Components/Position.h"
#include "PlanTesting.h"
#include "Utilities/Transforms.h"

#include <optional>

// Which volume components an entity carries.
enum Volumes : unsigned
{
    NoVolumes = 0,
    WithBox = 1,
    WithSphere = 2,
    WithTree = 4,
    AllVolumes = WithBox | WithSphere | WithTree,
};

// A block of the given size and type at the position.
inline BlockPlanItem* addBlockAt(BlockPlan& plan, const glm::vec3& position, int parentIndex,
                                 const glm::vec3& size = glm::vec3(1.0f), int blockType = 1)
{
    return plan.addBlock(position, size, parentIndex, -1, Color(0xFF808080u), Material(0), Matrix(), blockType);
}

// The see-through block type, which nothing collides with.
constexpr int hologramType = 190;

// Cubes of 1 at the positions, the first the root, the others its children.
inline BlockPlan planOf(std::initializer_list<glm::vec3> positions, int blockType = 1)
{
    BlockPlan plan;
    for (const glm::vec3& position : positions)
        addBlockAt(plan, position, plan.getItems().empty() ? -1 : plan.getRoot()->index, glm::vec3(1.0f), blockType);
    return plan;
}

// An entity with position, intersection and the volumes, and a plan unless none is given.
inline Entity* makeBody(Scene& scene, const std::optional<BlockPlan>& body, unsigned volumes,
                        const Matrix& placement = Matrix())
{
    EntityDescriptor descriptor;
    static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).setTransform(placement);
    if (body)
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(*body);
    if (volumes & WithBox)
        descriptor.addComponent(cp::BoundingBox());
    if (volumes & WithSphere)
        descriptor.addComponent(cp::BoundingSphere());
    if (volumes & WithTree)
        descriptor.addComponent(cp::BspTree());
    descriptor.addComponent(cp::Intersection());
    return scene.createEntity(descriptor);
}

inline Matrix placedAt(const glm::vec3& position)
{
    return translate(Matrix(), position);
}

// The item of the entity's plan with the index.
inline const BlockPlanItem* blockOf(const Entity* entity, int index)
{
    return entity->get<cp::Plan>().getBlock(index);
}
