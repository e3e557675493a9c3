// Crafts for the tests of the placement checks: a ship in a test scene with
// a plan, the plan's BSP tree and the turret list, each part optional, and
// turret entities built by hand under it with a size and a mount matrix.
#pragma once

#include "Components/BspTree.h"
#include "Plans/PlanHelpers.h"
#include "TurretTesting.h"
#include "VolumeTesting.h"

#include <string>

// The block type id of a thruster, for the placement tests' plans.
constexpr int thrusterType = 7;

// Which components a test craft has; by default all three.
struct PlacementParts
{
    bool plan = true;
    bool tree = true;
    // With the durability and children that the turret list listens to.
    bool turrets = true;
};

inline EntityDescriptor placementCraftDescriptor(const BlockPlan& blocks, const PlacementParts& parts)
{
    EntityDescriptor descriptor = shipDescriptor();
    if (parts.plan)
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(blocks);
    if (parts.tree)
        descriptor.addComponent(cp::BspTree());
    if (parts.turrets)
    {
        descriptor.addComponent(cp::Durability());
        descriptor.addComponent(cp::Turrets());
    }
    return descriptor;
}

// A turret's mount: the direction matrix of the face, placed at the point.
inline Matrix mountOn(int face, const glm::vec3& point)
{
    Matrix mount = gut::getDirectionMatrix(Direction(face));
    mount.setPosition(point);
    return mount;
}

struct PlacementCraft
{
    explicit PlacementCraft(const BlockPlan& blocks, const PlacementParts& parts = {})
        : entity(*scene.createEntity(placementCraftDescriptor(blocks, parts)))
    {
    }

    void addTurret(float size, const Matrix& mount)
    {
        TurretParts parts;
        parts.size = size;
        parts.local = mount;
        scene.createEntity(handBuiltTurret(entity.getIndex(), parts));
    }

    const BlockPlanItem& block(int index) const { return *entity.get<cp::Plan>().getBlock(index); }

    TestScene scene;
    Entity& entity;
};

// A block of the type, unit size unless given, at the position.
inline Block::Block blockAt(const glm::vec3& position, int type = 1, const glm::vec3& size = glm::vec3(1.0f))
{
    Block::Block block(type);
    block.setPosition(position);
    block.setSize(size);
    return block;
}
