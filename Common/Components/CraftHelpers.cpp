/*
 * Ranks turret templates by chains of keys and answers two questions about an entity from
 * whichever components it has. Each key compares two Weapons objects and yields -1, 0 or 1;
 * sortsBefore walks a list of keys until one decides, and the four public comparisons differ just
 * in the list they pass. The entity queries probe components with tryGet and fall through to the
 * next source when one is absent.
 */
#include "CraftHelpers.h"

#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Utilities/Rarity.h"

#include <glm/geometric.hpp>
#include <string>

namespace gut
{
namespace turret_order
{

// One key of an order: -1 when a sorts before b, 1 after, 0 on a tie.
template <typename Value> int ascending(const Value& a, const Value& b)
{
    // Only operator< is used, so a key type needs no other comparison; two values of which neither
    // is less count as a tie.
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

template <typename Value> int descending(const Value& a, const Value& b)
{
    return ascending(b, a);
}

int byName(const cp::Weapons& a, const cp::Weapons& b)
{
    return ascending(a.getFirstWeaponName(), b.getFirstWeaponName());
}

int byMaterial(const cp::Weapons& a, const cp::Weapons& b)
{
    return descending(a.getMaterial(), b.getMaterial());
}

int byRarity(const cp::Weapons& a, const cp::Weapons& b)
{
    return descending(a.getRarity(), b.getRarity());
}

int byDps(const cp::Weapons& a, const cp::Weapons& b)
{
    return descending(a.getDps(), b.getDps());
}

// Templates whose weapons include no unarmed one come first.
int armedFirst(const cp::Weapons& a, const cp::Weapons& b)
{
    return ascending(a.isUnarmed(), b.isUnarmed());
}

using Key = int (*)(const cp::Weapons&, const cp::Weapons&);

// With byRarity and then armedFirst, equal rarities give 0 and the loop moves on; if only b is
// unarmed, the next key gives -1 and the answer is true without looking at later keys.
bool sortsBefore(const TurretTemplate& a, const TurretTemplate& b, std::initializer_list<Key> keys)
{
    for (Key key : keys)
        if (const int order = key(a.getWeapons(), b.getWeapons()); order != 0)
            return order < 0;
    // A full tie must be false: std::sort and its kin require that no element sorts before itself.
    return false;
}

} // namespace turret_order

bool compareTurretsByName(const TurretTemplate& a, const TurretTemplate& b)
{
    using namespace turret_order;
    return sortsBefore(a, b, {byName, byMaterial, byRarity, byDps});
}

bool compareTurretsByRarity(const TurretTemplate& a, const TurretTemplate& b)
{
    using namespace turret_order;
    return sortsBefore(a, b, {byRarity, armedFirst, byName, byMaterial, byDps});
}

bool compareTurretsByDps(const TurretTemplate& a, const TurretTemplate& b)
{
    using namespace turret_order;
    return sortsBefore(a, b, {byDps});
}

bool compareTurretsByMaterial(const TurretTemplate& a, const TurretTemplate& b)
{
    using namespace turret_order;
    return sortsBefore(a, b, {byMaterial, byName, byRarity, byDps});
}

bool hasArmedTurrets(Entity& entity)
{
    if (const cp::Weapons* own = entity.tryGet<cp::Weapons>(); own && own->isArmed())
        return true;
    const cp::Turrets* turrets = entity.tryGet<cp::Turrets>();
    if (!turrets)
        return false;
    for (cp::Turret* turret : turrets->getTurrets())
        if (turret->getWeapons().isArmed())
            return true;
    return false;
}

// The sources are not equivalent: a sphere of radius 5 gives 10, while a box of size (3, 4, 12)
// gives its diagonal, 13.
float getEntitySize(Entity& entity)
{
    if (const cp::BoundingSphere* sphere = entity.tryGet<cp::BoundingSphere>())
        return 2.0f * sphere->getSphere().radius;
    if (const cp::BoundingBox* box = entity.tryGet<cp::BoundingBox>())
        return glm::length(box->size);
    if (const cp::Plan* plan = entity.tryGet<cp::Plan>())
        return glm::length(plan->getBoundingBox().size);
    return 0.0f;
}

} // namespace gut
