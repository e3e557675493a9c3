/*
 * Adds a pair of glows for each light block of the craft that have an energy system. The energy
 * system only selects the craft; its state is not read. Block positions are stored in the craft's
 * frame, so each point is computed there first and then carried into the world by the current
 * transform.
 */
#include "ShipLightsEffect.h"

#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>
#include <vector>

namespace
{

// Where the light of the block shines, in the craft's frame: one unit and a
// tenth of the block's size beyond its top face.
glm::vec3 shipLightPoint(const Box& box)
{
    // Half the size reaches the top face, the rest is the gap. A block at height 5 with size 2 and
    // up +y has its top at 6 and its light at 5 + 1.2 + 1 = 7.2.
    return box.position + (0.6f * box.size + 1.0f) * box.getUp().toVector();
}

} // namespace

ShipLightsEffect::ShipLightsEffect(IClientScene* scene) : Effect(scene)
{
}

void ShipLightsEffect::update(float)
{
    const std::vector<Entity*> craft = scene->getScene().getEntitiesWithComponent(int(cp::EnergySystem::componentType));
    for (const Entity* entity : craft)
    {
        const cp::Plan* plan = entity->tryGet<cp::Plan>();
        if (plan == nullptr)
            continue;
        const Matrix& transform = entity->get<cp::Position>().getCurrent().getTransform();
        for (const BlockPlanItem* light : plan->getBlocksByType(lightBlockType))
        {
            // Both glows share this point, so the smaller one forms a core inside the larger.
            const glm::vec3 point = transform.transformCoord(shipLightPoint(light->block.box));
            const Material& material = light->block.material;
            scene->addGlow(point, 1.0f, material.getColor());
            scene->addGlow(point, 0.5f, material.getBlockColor() * 0.75f);
        }
    }
}
