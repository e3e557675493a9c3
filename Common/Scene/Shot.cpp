/*
 * Tests a shot's segment against hulls and shields, reports its hits and keeps its component list.
 * Both tests take the ray from the virtual segment() and change nothing in the shot; marking it
 * spent is left to the hit handlers, which then call one hook shared by all shots. Component
 * access goes through a linear search of the list, and whatever adds or removes an entry must
 * update the mask in the same call.
 */
#include "Shot.h"

#include "Components/Intersection.h"
#include "Components/Shield.h"
#include "Utilities/Ray.h"

#include <algorithm>
#include <utility>

bool Shot::findHits(const cp::Intersection& hull, const BlockPlanItem*& block, glm::vec3& point) const
{
    return hull.intersectRay(segment(), block, point);
}

bool Shot::intersect(const cp::Shield& shield, glm::vec3& point) const
{
    return shield.intersectRay(segment(), point);
}

// The shot is marked spent before the hook runs, so the hook already sees it that way.
void Shot::onHullHit(cp::Plan& plan, const BlockPlanItem* block, const glm::vec3& point)
{
    spent = true;
    reportImpact(Impact{nullptr, &plan, block, point});
}

void Shot::onShieldHit(cp::Shield& shield, const glm::vec3& point)
{
    spent = true;
    reportImpact(Impact{&shield, nullptr, nullptr, point});
}

bool Shot::hasComponent(ShotComponentType type) const
{
    return find(type) != nullptr;
}

ShotComponentValue Shot::getComponent(ShotComponentType type) const
{
    const Component* entry = find(type);
    return entry ? entry->value : shotComponentDefault(static_cast<int>(type));
}

// The reference points into the vector: adding, removing or clearing components can invalidate it,
// so use it at once.
ShotComponentValue& Shot::component(ShotComponentType type)
{
    if (const Component* entry = find(type))
        return const_cast<Component*>(entry)->value;
    // Shots usually carry several kinds: one allocation for all of them.
    if (components.capacity() < 2)
        components.reserve(shotComponentKinds);
    // Kind 3, for example, sets bit 3, which adds 8 to the mask.
    componentMask = uint16_t(componentMask | (1u << static_cast<int>(type)));
    components.push_back(Component{type, ShotComponentValue{0}});
    return components.back().value;
}

void Shot::removeComponent(ShotComponentType type)
{
    const auto found = std::find_if(components.begin(), components.end(),
                                    [type](const Component& entry) { return entry.type == type; });
    if (found == components.end())
        return;
    *found = components.back();
    // Removing a from a, b, c leaves c, b; removing the last entry just assigns it to itself
    // first.
    components.pop_back();
    componentMask = uint16_t(componentMask & ~(1u << static_cast<int>(type)));
}

void Shot::clearComponents()
{
    componentMask = 0;
    components.clear();
}

void Shot::setImpactHook(ImpactHook hook)
{
    impactHook() = std::move(hook);
}

void Shot::reportImpact(const Impact& impact)
{
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (const ImpactHook& hook = impactHook())
        hook(*this, impact);
}

Shot::ImpactHook& Shot::impactHook()
{
    // Built on first use, so the hook can be set even during static initialisation of another
    // source file.
    static ImpactHook hook;
    return hook;
}

const Shot::Component* Shot::find(ShotComponentType type) const
{
    for (const Component& entry : components)
        if (entry.type == type)
            return &entry;
    return nullptr;
}
