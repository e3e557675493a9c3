// The scene's ray queries: the nearest entity that a segment hits.
#include "Scene.h"

#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Shield.h"
#include "Scene/NearestHit.h"
#include "Scene/Octree.h"
#include "Utilities/Ray.h"

namespace sceneRayRules
{
// Where the ray meets the entity: an active shield first when shields count,
// else the hull. An entity without an intersection component (a marker, a
// shot's owner without a plan) has no hull to hit: the renderers cast rays
// every frame, and one such entity in their way must not end the frame.
bool hitOf(const Entity& entity, const Ray& ray, bool shieldsCount, glm::vec3& point)
{
    if (shieldsCount)
        if (const auto* shield = entity.tryGet<cp::Shield>();
            shield && shield->isActive() && shield->intersectRay(ray, point))
            return true;
    const auto* hull = entity.tryGet<cp::Intersection>();
    const BlockPlanItem* block = nullptr;
    return hull != nullptr && hull->intersectRay(ray, block, point);
}

bool nearestHit(const std::vector<Entity*>& candidates, const Ray& ray, const int* ignoredIndex, glm::vec3& point,
                Entity*& hit)
{
    NearestHit<Entity*> nearest(ray.origin);
    for (Entity* candidate : candidates)
    {
        glm::vec3 found(0.0f);
        const bool ignored = ignoredIndex && candidate->getIndex() == *ignoredIndex;
        if (!ignored && hitOf(*candidate, ray, ignoredIndex != nullptr, found))
            nearest.offer(candidate, found);
    }
    if (!nearest.found())
        return false;
    point = nearest.point();
    hit = nearest.candidate();
    return true;
}
} // namespace sceneRayRules

bool Scene::intersectRay(int ignoredIndex, const Ray& ray, glm::vec3& point, Entity*& hit) const
{
    std::vector<Entity*> candidates;
    octree->queryRay(ray, candidates);
    return sceneRayRules::nearestHit(candidates, ray, &ignoredIndex, point, hit);
}

bool Scene::intersectRay(int ignoredIndex, const Ray& ray, glm::vec3& point) const
{
    Entity* unused = nullptr;
    return intersectRay(ignoredIndex, ray, point, unused);
}

bool Scene::intersectRay(const Ray& ray, glm::vec3& point, Entity*& hit) const
{
    std::vector<Entity*> candidates;
    octree->queryRay(ray, candidates);
    return sceneRayRules::nearestHit(candidates, ray, nullptr, point, hit);
}

bool Scene::intersectRay(const Ray& ray, glm::vec3& point) const
{
    Entity* unused = nullptr;
    return intersectRay(ray, point, unused);
}
