/*
 * Turns each shot into a push on a physics body. The component registers for fire events once, but
 * looks up the body to push again at every shot.
 */
#include "RecoilApplyer.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Components/ParentEntity.h"
#include "Components/Physics.h"
#include "Components/Position.h"
#include "Game/Weapon.h"
#include "Scene/Shot.h"

namespace cp
{

RecoilApplyer::RecoilApplyer(Entity* owner) : BaseComponent(owner, componentType)
{
}

void RecoilApplyer::initialize()
{
    Entity* entity = getEntity();
    // Leaves before the weapons are fetched, so an entity with nothing to push needs none.
    if (!entity || (!entity->tryGet<Physics>() && !entity->tryGet<ParentEntity>()))
        return;
    entity->get<Weapons>().fireReceivers.insert(this);
}

BaseComponent* RecoilApplyer::clone() const
{
    return new RecoilApplyer();
}

// A turret pushes the craft it sits on; a gun on the craft itself pushes the
// craft directly.
Physics* RecoilApplyer::pushedBody() const
{
    Entity* entity = getEntity();
    if (ParentEntity* link = entity->tryGet<ParentEntity>())
    {
        // A link without a parent gives null, not the entity's own physics, and the shot then
        // pushes nothing.
        Entity* parent = link->getParent();
        return parent ? parent->tryGet<Physics>() : nullptr;
    }
    return entity->tryGet<Physics>();
}

void RecoilApplyer::onFire(Weapons&, Weapon& weapon, Shot& shot)
{
    Physics* body = pushedBody();
    if (!body)
        return;
    // The turret's own position, even when the parent takes the force. A shot along (0,0,1) with
    // recoil 50 pushes along (0,0,-1) with 50.
    const glm::dvec3 point = getEntity()->get<Position>().getCurrent().getTranslation();
    body->applyForce(point, -shot.direction, double(weapon.recoil));
}

void RecoilApplyer::onStartFiring(Weapons&)
{
}

void RecoilApplyer::onStopFiring(Weapons&)
{
}

} // namespace cp

const cp::ComponentRegistrar<cp::RecoilApplyer> recoilApplyerInFactory(cp::ComponentType::RecoilApplyer);
