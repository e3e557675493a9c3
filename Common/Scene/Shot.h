// Something a weapon put into a sector: a segment from position along
// direction that the scene tests against shields and hulls once per shot
// pass, with a small set of typed components (damage, penetration, impact
// sound, ...) that travel with it as its weapon's data.
//
// Components: the list holds at most one entry per kind, in insertion order;
// the mask mirrors it. Lookups search the list, never index by the mask, so a
// damaged record can never make them read outside it.
//
// Hits: the hit handlers mark the shot spent and pass the hit on to the
// impact hook, which the effects layer installs; by default it does nothing.
//
// The scene owns every shot; callers set the public fields after creating one.
// Threads: the scene's thread only.
#pragma once

#include "Scene/ShotComponentType.h"

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

class BlockPlanItem;
class Ray;
class Scene;
class Sphere;

namespace cp
{
class Intersection;
class Plan;
class Shield;
} // namespace cp

class Shot
{
public:
    struct Component
    {
        ShotComponentType type;
        ShotComponentValue value;
    };

    // What a shot hit: a shield, or a hull (plan and block); the world point.
    struct Impact
    {
        cp::Shield* shield = nullptr;
        cp::Plan* plan = nullptr;
        const BlockPlanItem* block = nullptr;
        glm::vec3 point{0.0f};
    };
    using ImpactHook = std::function<void(Shot&, const Impact&)>;

    Shot() = default;
    Shot(const Shot&) = default;
    Shot& operator=(const Shot&) = default;
    virtual ~Shot() = default;

    virtual void update(Scene& scene, float timeStep) = 0;
    // The segment against the hull: the hit block and the world hit point.
    virtual bool findHits(const cp::Intersection& hull, const BlockPlanItem*& block, glm::vec3& point) const;
    // The segment against the shield: the world hit point.
    virtual bool intersect(const cp::Shield& shield, glm::vec3& point) const;
    // A sphere around the tested segment.
    virtual Sphere boundingSphere() const = 0;
    virtual void onHullHit(cp::Plan& plan, const BlockPlanItem* block, const glm::vec3& point);
    virtual void onShieldHit(cp::Shield& shield, const glm::vec3& point);
    virtual bool isProjectile() const { return false; }
    virtual bool isBeam() const { return false; }

    // The segment tested in this pass.
    virtual Ray segment() const = 0;

    bool hasComponent(ShotComponentType type) const;
    // The entry's value, else the kind's default.
    ShotComponentValue getComponent(ShotComponentType type) const;
    // The entry's value, added as 0 when absent.
    ShotComponentValue& component(ShotComponentType type);
    // The last entry takes the removed one's place.
    void removeComponent(ShotComponentType type);
    void clearComponents();
    uint16_t getComponentMask() const { return componentMask; }
    const std::vector<Component>& getComponents() const { return components; }

    // Replaces the hook that every hit handler calls; an empty hook does nothing.
    static void setImpactHook(ImpactHook hook);

    bool spent = false;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
    int32_t craft = 0;
    int32_t faction = 0;

protected:
    void reportImpact(const Impact& impact);

private:
    static ImpactHook& impactHook();
    const Component* find(ShotComponentType type) const;

    uint16_t componentMask = 0;
    std::vector<Component> components;
};
