/*
 * Supplies the matrix that moves clip coordinates into texture range and the choice of a cascade
 * for an entity. The choice walks the cascades in stored order, so the smallest extent has to come
 * first.
 */
#include "SceneShadowMap.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Plans/Sphere.h"
#include "Utilities/Ray.h"

#include <glm/vec4.hpp>

Matrix SceneShadowMap::biasMatrix()
{
    Matrix bias;
    bias[0] = glm::vec4(0.5f, 0.0f, 0.0f, 0.0f);
    bias[1] = glm::vec4(0.0f, 0.5f, 0.0f, 0.0f);
    bias[2] = glm::vec4(0.0f, 0.0f, 0.5f, 0.0f);
    // The offset column: clip -1 becomes -0.5 + 0.5 = 0, and clip 1 becomes 1.
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    return bias;
}

const SceneShadowMap::Cascade* SceneShadowMap::findCascade(const Entity& entity) const
{
    const auto* boundingSphere = entity.tryGet<cp::BoundingSphere>();
    if (!boundingSphere)
        return nullptr;
    const Sphere& sphere = boundingSphere->getSphere();
    for (const Cascade& cascade : cascades)
    {
        // A range equal to the distance plus the diameter does not cover.
        const float distance = Ray(cascade.centre, lightDirection).distance(sphere.center);
        // A sphere of radius 15 lying 80 from the line needs more than 110, so extent 200 takes
        // it; at 180 it needs more than 210 and goes to 400.
        if (cascade.extent > distance + 2.0f * sphere.radius)
            return &cascade;
    }
    return nullptr;
}
