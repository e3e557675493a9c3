/*
 * Moves the finished plan into a ship descriptor before the components are created from it, so the
 * new entity has its plan from the start.
 */
#include "BackgroundCraftEntity.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Plans/BlockPlan.h"

#include <utility>

std::shared_ptr<Entity> makeBackgroundCraftEntity(BlockPlan&& plan, Scene* scene)
{
    ShipDescriptor descriptor;
    descriptor.get<cp::Plan>().setPlan(std::move(plan));
    auto entity = std::make_shared<Entity>(scene);
    entity->createComponents(descriptor);
    return entity;
}
