/*
 * Turns a screen point into a world ray and tests it against an entity in two stages: a visibility
 * test of a bounding sphere, then the exact shape, which is skipped when the sphere is out of
 * view. The shield pick hands over to the entity pick when no shield is active, and that is the
 * block pick with the block dropped. Out of view and missed end alike, in a point computed from
 * the same ray. A file-level object hooks the shield pick into AimPicker during static
 * initialisation.
 */
#include "EntityPicking.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/SceneRendering/AimPicker.h"
#include "Plans/Sphere.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace
{

// From the camera to where the screen point meets the far plane.
Ray cameraRayThrough(const glm::vec2& screenPoint, const Camera& camera, const glm::vec2& screenSize)
{
    const glm::vec3 start = camera.getPosition();
    const glm::vec3 farPoint = camera.unProject(glm::vec3(screenPoint, 1.0f), screenSize);
    // Left unnormalised: its length is the distance to the far plane, so code that needs a unit
    // vector must divide by it.
    return Ray(start, farPoint - start);
}

// The point of a miss: along the ray as far as the entity is from its start.
glm::vec3 pointAtEntityDistance(const Ray& ray, const Entity& entity)
{
    const float length = glm::length(ray.direction);
    // Not a number either for a degenerate camera's ray.
    if (!(length > 0.0f) || !std::isfinite(length))
        return ray.origin;
    const glm::vec3 position(entity.get<cp::Position>().getCurrent().getTranslation());
    // With the origin at (0, 0, 0), direction (0, 0, -1000) and the entity at (30, 0, -40), the
    // distance is 50 and the result (0, 0, -50).
    return ray.origin + ray.direction / length * glm::distance(ray.origin, position);
}

// Installed when the program starts, in place of the picker's default.
struct ShieldAndHullAimPick
{
    ShieldAndHullAimPick() { AimPicker::install(pickShieldOrEntityPoint); }
};
// Nothing reads this object; it exists for its constructor, and without it AimPicker would keep
// its default.
const ShieldAndHullAimPick shieldAndHullAimPick;

} // namespace

bool pickBlockAt(glm::vec3& hitPoint, const BlockPlanItem*& hitBlock, const glm::vec2& screenPoint,
                 const Entity& entity, const Camera& camera, const glm::vec2& screenSize)
{
    const auto* bounds = entity.tryGet<cp::BoundingSphere>();
    const auto* intersection = entity.tryGet<cp::Intersection>();
    if (bounds == nullptr || intersection == nullptr)
        return false;

    const Ray ray = cameraRayThrough(screenPoint, camera, screenSize);
    // Locals take the test's results, so whatever a failed test leaves in them never reaches the
    // caller.
    const BlockPlanItem* block = nullptr;
    glm::vec3 point(0.0f);
    if (camera.isVisible(bounds->getSphere()) && intersection->intersectRay(ray, block, point))
    {
        hitPoint = point;
        hitBlock = block;
        return true;
    }
    hitPoint = pointAtEntityDistance(ray, entity);
    hitBlock = nullptr;
    return false;
}

bool pickEntityPoint(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity, const Camera& camera,
                     const glm::vec2& screenSize)
{
    const BlockPlanItem* block = nullptr;
    return pickBlockAt(hitPoint, block, screenPoint, entity, camera, screenSize);
}

bool pickShieldOrEntityPoint(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity,
                             const Camera& camera, const glm::vec2& screenSize)
{
    const auto* shield = entity.tryGet<cp::Shield>();
    if (shield == nullptr || !shield->isActive())
        return pickEntityPoint(hitPoint, screenPoint, entity, camera, screenSize);

    // From here only the shield's own sphere and shape count; the entity's cp::BoundingSphere and
    // cp::Intersection are not consulted.
    const Ray ray = cameraRayThrough(screenPoint, camera, screenSize);
    glm::vec3 point(0.0f);
    if (camera.isVisible(shield->getWorldBoundingSphere()) && shield->intersectRay(ray, point))
    {
        hitPoint = point;
        return true;
    }
    hitPoint = pointAtEntityDistance(ray, entity);
    return false;
}

bool isNearEntity(const glm::vec3& point, const Entity& entity)
{
    const auto* bounds = entity.tryGet<cp::BoundingSphere>();
    if (bounds == nullptr)
        return false;
    const Sphere& sphere = bounds->getSphere();
    // For a radius of 10, a point 29 away is near and one exactly 30 away is not; with radius 0
    // nothing is.
    return glm::distance(point, sphere.center) < 3.0f * sphere.radius;
}
