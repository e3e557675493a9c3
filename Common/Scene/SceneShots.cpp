// The scene's shot pass: updates, removal of spent shots, then the shield
// and the hull collision steps.
#include "Scene.h"

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Intersection.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Shield.h"
#include "Plans/Sphere.h"
#include "Scene/Beam.h"
#include "Scene/NearestHit.h"
#include "Scene/Octree.h"
#include "Scene/Projectile.h"
#include "Scene/ShotCandidates.h"
#include "Utilities/ScopedProfilerSection.h"

#include <algorithm>
#include <utility>

namespace sceneShotRules
{
// The type value that isFighterOfFaction compares against; entities of other types never get the
// faction exemption.
constexpr int fighterType = 10;
// Added to the radius of a shot's bounding sphere, so a shot of radius 4 looks for shields within
// 6.5 and, with the next margin, for hulls within 9. It only widens the list of candidates; the
// exact tests in hitShields and hitHull decide.
constexpr float shieldSearchMargin = 2.5f;
constexpr float hullSearchMargin = 5.0f;

// An entity without a type or an owner counts as no fighter, so it stays open to hits.
bool isFighterOfFaction(const Entity& entity, int faction)
{
    const auto* type = entity.tryGet<cp::EntityType>();
    const auto* owner = entity.tryGet<cp::Owner>();
    return type && owner && type->getEntityType() == fighterType && owner->getFactionIndex() == faction;
}

// Fighters of the shot's faction never take its shield hits.
bool shieldIsExempt(const Entity& entity, const Shot& shot)
{
    return entity.getIndex() == shot.craft || isFighterOfFaction(entity, shot.faction);
}

// Fighters of the shot's faction take hull hits only when that faction is
// none (0) or everyone's (-1).
bool hullIsExempt(const Entity& entity, const Shot& shot)
{
    // A shot of faction 7 passes through the hull of a fighter of faction 7, while a shot of
    // faction 0 can hit a fighter of faction 0. The firing craft itself is exempt in every case.
    return entity.getIndex() == shot.craft ||
           (shot.faction != 0 && shot.faction != -1 && isFighterOfFaction(entity, shot.faction));
}

Sphere searchSphere(const Sphere& around, float margin)
{
    Sphere sphere = around;
    sphere.radius += margin;
    return sphere;
}

// Entry i belongs to shots[i], with the shield sphere first and the hull sphere second;
// updateShots relies on this order when it asks for candidates by index.
std::vector<ShotCandidates::Searches> searchesOf(const std::vector<Shot*>& shots)
{
    std::vector<ShotCandidates::Searches> searches;
    searches.reserve(shots.size());
    for (const Shot* shot : shots)
    {
        const Sphere around = shot->boundingSphere();
        searches.push_back({searchSphere(around, shieldSearchMargin), searchSphere(around, hullSearchMargin)});
    }
    return searches;
}
} // namespace sceneShotRules

// The scene owns the shot: it is deleted through shots, while projectiles holds the same pointer
// without owning it. Both lists must lose it together.
Projectile* Scene::createProjectile()
{
    auto* made = new Projectile();
    shots.push_back(made);
    projectiles.push_back(made);
    return made;
}

Beam* Scene::createBeam()
{
    auto* made = new Beam();
    shots.push_back(made);
    beams.push_back(made);
    return made;
}

// Spent shots go before the gathering and none is removed after it, so index i means the same shot
// in shots and in candidates through both collision loops.
void Scene::updateShots(float timeStep)
{
    // The list itself is walked here, so a shot's update must not create shots: an append could
    // invalidate the iteration.
    for (Shot* shot : shots)
        shot->update(*this, timeStep);
    deleteSpentShots();
    ShotCandidates candidates(*octree);
    candidates.gather(sceneShotRules::searchesOf(shots));
    // Shots that a hit handler's hook might add wait for the next pass.
    const std::size_t tested = candidates.size();
    {
        ScopedProfilerSection section(*profiler, "shot collision with shields");
        for (std::size_t i = 0; i < tested; ++i)
            if (!shots[i]->spent && !shots[i]->hasComponent(ShotComponentType::ShieldPenetration))
                hitShields(*shots[i], candidates.forShield(i));
    }
    ScopedProfilerSection section(*profiler, "shot collision with hull");
    // The flag is read again because a shield hit may have spent the shot; one that is still
    // unspent goes on to the hull test in the same pass.
    for (std::size_t i = 0; i < tested; ++i)
        if (!shots[i]->spent)
            hitHull(*shots[i], candidates.forHull(i));
}

void Scene::deleteSpentShots()
{
    const auto isSpent = [](const Shot* shot) { return shot->spent; };
    if (std::none_of(shots.begin(), shots.end(), isSpent))
        return;
    // The typed lists are cleaned first, since the test reads each shot and would touch freed
    // memory after the delete below.
    std::erase_if(projectiles, isSpent);
    std::erase_if(beams, isSpent);
    // A partition keeps the spent pointers whole at the tail, where remove_if would leave
    // unspecified values and nothing reliable to delete. With B spent, A B C becomes A C B.
    const auto firstSpent = std::stable_partition(shots.begin(), shots.end(), [](Shot* shot) { return !shot->spent; });
    for (auto spent = firstSpent; spent != shots.end(); ++spent)
        delete *spent;
    shots.erase(firstSpent, shots.end());
}

void Scene::hitShields(Shot& shot, std::span<Entity* const> candidates)
{
    NearestHit<cp::Shield*> nearest(shot.position);
    for (Entity* candidate : candidates)
    {
        auto* shield = candidate->tryGet<cp::Shield>();
        if (!shield || !shield->isActive() || sceneShotRules::shieldIsExempt(*candidate, shot))
            continue;
        glm::vec3 point(0.0f);
        if (shot.intersect(*shield, point))
            nearest.offer(shield, point);
    }
    // The handler runs after the loop, so a shot strikes at most one shield per pass, the one
    // nearest to its position.
    if (nearest.found())
        shot.onShieldHit(*nearest.candidate(), nearest.point());
}

void Scene::hitHull(Shot& shot, std::span<Entity* const> candidates)
{
    using HullHit = std::pair<Entity*, const BlockPlanItem*>;
    // The block travels with its entity, so that the winning hit still knows which block was
    // struck.
    NearestHit<HullHit> nearest(shot.position);
    for (Entity* candidate : candidates)
    {
        const auto* hull = candidate->tryGet<cp::Intersection>();
        if (!hull || sceneShotRules::hullIsExempt(*candidate, shot))
            continue;
        const BlockPlanItem* block = nullptr;
        glm::vec3 point(0.0f);
        if (shot.findHits(*hull, block, point))
            nearest.offer(HullHit(candidate, block), point);
    }
    if (nearest.found())
        shot.onHullHit(nearest.candidate().first->get<cp::Plan>(), nearest.candidate().second, nearest.point());
}
