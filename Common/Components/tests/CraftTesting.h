// Helpers of the sleep and physics tests: a receiver that logs sleep events
// with the reason of each wake-up ("onAwake impulse"), and craft made in a
// test scene from a position, a plan, the sleep component, a velocity and
// physics, each part optional.
#pragma once

#include "Components/Asleep.h"
#include "Components/Physics.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "PlanTesting.h"

#include <string>
#include <vector>

class RecordingSleepReceiver final : public cp::Asleep::CallbackReceiver
{
public:
    explicit RecordingSleepReceiver(EventLog& log) : log(log) {}

    void onAsleep(cp::Asleep&) override { log.push_back("onAsleep"); }
    void onAwake(cp::Asleep& asleep) override { log.push_back("onAwake " + asleep.getReason()); }

private:
    EventLog& log;
};

// Which components a test craft has; by default all five.
struct CraftParts
{
    bool position = true;
    bool plan = true;
    bool asleep = true;
    bool velocity = true;
    bool physics = true;
};

inline EntityDescriptor craftDescriptor(const BlockPlan& blocks, const CraftParts& parts = {})
{
    EntityDescriptor descriptor;
    if (parts.position)
        descriptor.addComponent(cp::Position());
    if (parts.plan)
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(blocks);
    if (parts.asleep)
        descriptor.addComponent(cp::Asleep());
    if (parts.velocity)
        descriptor.addComponent(cp::Velocity());
    if (parts.physics)
        descriptor.addComponent(cp::Physics());
    return descriptor;
}

// A craft of its own test scene; the scene lives as long as the craft.
struct Craft
{
    explicit Craft(const BlockPlan& blocks = chainPlan(1), const CraftParts& parts = {})
        : entity(*scene.createEntity(craftDescriptor(blocks, parts)))
    {
    }

    cp::Position& position() { return entity.get<cp::Position>(); }
    cp::Plan& plan() { return entity.get<cp::Plan>(); }
    cp::Asleep& asleep() { return entity.get<cp::Asleep>(); }
    cp::Velocity& velocity() { return entity.get<cp::Velocity>(); }
    cp::Physics& physics() { return entity.get<cp::Physics>(); }
    bool isAwakeInScene() const { return scene.getAwakeEntities().count(&entity) > 0; }

    TestScene scene;
    Entity& entity;
};
