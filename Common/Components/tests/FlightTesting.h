// Helpers of the control unit, engine, thrusters and hyperspace tests: a ship
// of one cube in its own test scene with the components of the given ids,
// made by the factory, whose plan then reports the given statistics. It
// stands at the origin looking along +z, unless a test turns it.
#pragma once

#include "Components/ControlUnit.h"
#include "Components/EnergySystem.h"
#include "Components/Engine.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Position.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "PlanTesting.h"
#include "Plans/BlockStatistics.h"

#include <vector>

using cp::ComponentType;

// Mass 100 and nothing else.
inline BlockStatistics shipStatistics(double mass = 100.0)
{
    BlockStatistics statistics;
    statistics.mass = mass;
    return statistics;
}

struct Ship
{
    explicit Ship(const std::vector<ComponentType>& parts, const BlockStatistics& statistics = shipStatistics(),
                  const Coordinates& sector = {})
        : scene(nullptr, sector)
    {
        EntityDescriptor descriptor;
        static_cast<cp::Plan&>(*descriptor.addComponent(int(ComponentType::Plan))).setPlan(chainPlan(1));
        descriptor.addComponent(int(ComponentType::Position));
        for (ComponentType part : parts)
            descriptor.addComponent(int(part));
        entity = scene.createEntity(descriptor);
        plan().applyToPlan(statistics);
    }

    cp::Plan& plan() { return entity->get<cp::Plan>(); }
    cp::Position& position() { return entity->get<cp::Position>(); }
    cp::Velocity& velocity() { return entity->get<cp::Velocity>(); }
    cp::ControlUnit& control() { return entity->get<cp::ControlUnit>(); }
    cp::Engine& engine() { return entity->get<cp::Engine>(); }
    cp::Thrusters& thrusters() { return entity->get<cp::Thrusters>(); }
    cp::HyperspaceEngine& hyperdrive() { return entity->get<cp::HyperspaceEngine>(); }
    cp::EnergySystem& store() { return entity->get<cp::EnergySystem>(); }

    TestScene scene;
    Entity* entity = nullptr;
};
