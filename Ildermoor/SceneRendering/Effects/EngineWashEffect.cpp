/*
 * Shows the exhaust of nearby, visible craft each frame. Craft get a glow behind each engine
 * block, except that the player's own craft under throttle emits sparks instead. Glows are placed
 * in world coordinates, while sparks are handed over in the craft's frame together with its index.
 */
#include "EngineWashEffect.h"

#include "Components/BoundingSphere.h"
#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

namespace
{

constexpr int engineWashDroneType = 2;

// The centre of the block's back face (-z), in the craft's frame.
glm::vec3 engineBackFaceCentre(const Box& box)
{
    return glm::vec3(box.position.x, box.position.y, box.position.z - box.size.z * 0.5f);
}

} // namespace

EngineWashEffect::EngineWashEffect(IClientScene* scene) : Effect(scene)
{
}

void EngineWashEffect::update(float)
{
    // Nobody sees the wash without a camera.
    const Camera* camera = getPlayerCamera();
    if (camera == nullptr)
        return;
    const int playerCraftIndex = getPlayerCraftIndex();
    const std::vector<Entity*> craft = scene->getScene().getEntitiesWithComponent(int(cp::Engine::componentType));
    for (Entity* entity : craft)
    {
        const Sphere& sphere = entity->get<cp::BoundingSphere>().getSphere();
        const cp::Engine& engine = entity->get<cp::Engine>();
        const glm::vec3 offset = sphere.center - camera->getPosition();
        // Squared lengths are compared to save a square root, and the distance test comes first so
        // that far craft skip the visibility test.
        if (glm::dot(offset, offset) > washDistance * washDistance || !camera->isVisible(sphere))
            continue;
        washCraft(*entity, engine, playerCraftIndex);
    }
}

// Craft without a plan have no engine blocks to place anything at and are skipped.
void EngineWashEffect::washCraft(const Entity& craft, const cp::Engine& engine, int playerCraftIndex)
{
    const cp::Plan* plan = craft.tryGet<cp::Plan>();
    if (plan == nullptr)
        return;
    const cp::Position& position = craft.get<cp::Position>();
    // Without a player craft the index is -1. ControlUnit is looked up with the failing lookup, so
    // only the player's craft needs one here.
    if (craft.getIndex() == playerCraftIndex)
    {
        const float throttle = craft.get<cp::ControlUnit>().controlValue;
        // At zero or negative throttle the player's craft falls through to the glow that other
        // craft get.
        if (throttle > 0.0f)
        {
            addSparks(craft, *plan, throttle, engine.boosting);
            return;
        }
    }
    addGlows(*plan, position.getCurrent().getTransform());
}

void EngineWashEffect::addGlows(const cp::Plan& plan, const Matrix& transform)
{
    for (const BlockPlanItem* engine : plan.getBlocksByType(cp::Engine::engineBlockType))
    {
        const Box& box = engine->block.box;
        const Color color(engine->block.material.getColor().toVec3() * 1.5f);
        // The glow follows the shorter side of the back face: a face of 2 by 4 gives 3 * 1 = 3.
        const float size = 3.0f * std::min(box.size.x * 0.5f, box.size.y * 0.5f);
        scene->addGlow(transform.transformCoord(engineBackFaceCentre(box)), size, color);
    }
}

void EngineWashEffect::addSparks(const Entity& craft, const cp::Plan& plan, float throttle, bool boosting)
{
    const std::vector<BlockPlanItem*>& engines = plan.getBlocksByType(cp::Engine::engineBlockType);
    // Leaving early also means that EntityType is required only of craft that have engines.
    if (engines.empty())
        return;
    const bool drone = craft.get<cp::EntityType>().is(engineWashDroneType);
    for (const BlockPlanItem* engine : engines)
        addEngineSparks(*engine, throttle, boosting, drone, craft.getIndex());
}

void EngineWashEffect::addEngineSparks(const BlockPlanItem& engine, float throttle, bool boosting, bool drone,
                                       int craftIndex)
{
    const Box& box = engine.block.box;
    const glm::vec3 half = box.size * 0.5f;
    // Half the width caps the size, so a face of 1 by 4 on an engine gets sparks of 0.5.
    const float sparkSize = std::min({box.size.x, box.size.y, half.x});
    // Nearly square faces, with a ratio between 0.75 and 1.5, get two sparks. Others get their
    // area divided by the spark size, at least 1, plus one: a face of 1 by 4 has ratio 0.25 and
    // gets 4 / 0.5 + 1 = 9 per frame.
    const float aspect = box.size.x / box.size.y;
    // Long narrow engines spread proportionally more sparks over their face.
    const int count =
        aspect > 0.75f && aspect < 1.5f ? 2 : int(std::max(box.size.x * box.size.y / sparkSize, 1.0f)) + 1;
    const float lifetime = boosting ? 0.4f : 0.2f;
    const float brightness = boosting ? 2.5f : 0.75f;
    // Together the factors scale the block's colour by 0.5 while boosting and by 0.15 otherwise.
    const Color color(engine.block.material.getColor().toVec3() * 0.2f * brightness);
    Random& random = threadRandom();
    for (int i = 0; i < count; ++i)
    {
        const glm::vec3 offset = random.getVector(glm::vec3(sparkSize) - half, half - glm::vec3(sparkSize));
        // Only x and y of the offset are used; z is fixed to the back face, where the exhaust
        // leaves.
        const glm::vec3 position(box.position.x + offset.x, box.position.y + offset.y, box.position.z - half.z);
        // Negative z is backwards. With the factor 2.5 applied at the end, full throttle gives 7.5
        // to 20 for a spark that is neither jittered nor slowed.
        glm::vec3 velocity(0.0f, 0.0f, -random.getFloat(3.0f, 8.0f) * throttle);
        float sparkLifetime = lifetime;
        // Some boosting sparks break out sideways: doubling the jitter gives up to 4 on x and y,
        // before the later factors, and they live 0.2 instead of 0.4 seconds.
        if (boosting && random.test(0.2f))
        {
            const glm::vec3 jitter = random.getVector(-2.0f, 2.0f);
            velocity = 2.0f * glm::vec3(jitter.x, jitter.y, velocity.z + jitter.z);
            sparkLifetime = lifetime * 0.5f;
        }
        if (drone)
            velocity *= droneSlowdown;
        velocity *= 2.5f;
        // Position and velocity have not been transformed, unlike the glows, so the craft index
        // must go along to say whose frame they are in.
        scene->addSparks(position, velocity, sparkSize, sparkLifetime, color, 0.0f, craftIndex);
    }
}
