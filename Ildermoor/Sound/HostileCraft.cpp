/*
 * Answers a yes-or-no question in two passes over one entity query. The first pass sorts the craft
 * by owner and reduces them to plain values: two spheres for a craft of the player, and an aim
 * point, a fire flag and a faction for an armed foreign one. The second pass compares pairs of
 * these and stops at the first hit. Nothing is kept between calls, so each call reads the scene
 * afresh.
 */
#include "HostileCraft.h"

#include "Components/BoundingSphere.h"
#include "Components/ControlUnit.h"
#include "Components/CraftHelpers.h"
#include "Components/Entity.h"
#include "Components/Owner.h"
#include "Components/Position.h"
#include "Components/Velocity.h"
#include "Game/IFaction.h"
#include "Plans/Sphere.h"
#include "Scene/Scene.h"
#include "Utilities/RelationThresholds.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace
{

// The seconds ahead that a craft's path sphere covers.
constexpr float hostilePathSeconds = 10.0f;

struct HostileCheckOwnCraft
{
    Sphere path;
    Sphere bounds;

    bool isAimedAt(const glm::vec3& point) const { return path.contains(point) || bounds.contains(point); }
};

struct HostileCheckForeignCraft
{
    glm::vec3 aim;
    bool firing;
    int faction;
};

HostileCheckOwnCraft hostileCheckOwnCraftOf(Entity& craft, const cp::Position& position)
{
    // At velocity (20, 0, 0) from the origin, travel is (200, 0, 0), so the path sphere has its
    // centre at (100, 0, 0) and radius 100, and the craft itself sits on its surface.
    const glm::vec3 travel = glm::vec3(craft.get<cp::Velocity>().getVelocity()) * hostilePathSeconds;
    const glm::vec3 start = glm::vec3(position.getCurrent().getTranslation());
    return {Sphere(start + travel * 0.5f, glm::length(travel) * 0.5f), craft.get<cp::BoundingSphere>().getSphere()};
}

HostileCheckForeignCraft hostileCheckForeignCraftOf(Entity& craft, int faction)
{
    const cp::ControlUnit& control = craft.get<cp::ControlUnit>();
    // The aim is read from desiredVelocity, which the sphere tests take as a point in the scene,
    // not as a direction.
    return {control.desiredVelocity, (control.actions & cp::ControlUnit::fire) != 0, faction};
}

} // namespace

bool hostileCraftNearby(const Scene& scene, const IFaction& player)
{
    // The plain get calls below rely on this filter for the owner, control unit, velocity and
    // bounding sphere. The position is not part of it, which is why it is fetched with tryGet.
    const std::vector<Entity*> candidates =
        scene.getEntitiesWithComponents({int(cp::Owner::componentType), int(cp::ControlUnit::componentType),
                                         int(cp::Velocity::componentType), int(cp::BoundingSphere::componentType)});
    const int playerFaction = player.getIndex();
    std::vector<HostileCheckOwnCraft> own;
    std::vector<HostileCheckForeignCraft> armed;
    own.reserve(candidates.size());
    armed.reserve(candidates.size());
    for (Entity* craft : candidates)
    {
        const int faction = craft->get<cp::Owner>().getFactionIndex();
        if (faction == playerFaction)
        {
            if (const cp::Position* position = craft->tryGet<cp::Position>())
                own.push_back(hostileCheckOwnCraftOf(*craft, *position));
        }
        else if (gut::hasArmedTurrets(*craft))
        {
            armed.push_back(hostileCheckForeignCraftOf(*craft, faction));
        }
    }
    for (const HostileCheckOwnCraft& target : own)
    {
        for (const HostileCheckForeignCraft& shooter : armed)
        {
            // The aim is tested first, so the relation is looked up only for a shooter that aims
            // at this craft without firing. One that fires counts whatever its relation is.
            if (target.isAimedAt(shooter.aim) &&
                (shooter.firing || relationIsEnemy(player.getRelation(shooter.faction))))
                return true;
        }
    }
    return false;
}
