/*
 * Turns the shots that the entity's Weapons reports into glows: initialize must register the
 * component first, then onFire handles each shot on its own, with no state kept between shots.
 */
#include "WeaponFireGlow.h"

#include "Components/SiblingLookup.h"
#include "Game/Weapon.h"
#include "Scene/IClientScene.h"
#include "Scene/Projectile.h"
#include "Scene/Scene.h"
#include "Scene/Shot.h"
#include "Utilities/Random.h"

#include <initializer_list>

namespace cp
{

WeaponFireGlow::WeaponFireGlow(Entity* owner) : BaseComponent(owner, componentType)
{
}

void WeaponFireGlow::initialize()
{
    requireSibling<Weapons>(*this).fireReceivers.insert(this);
}

BaseComponent* WeaponFireGlow::clone() const
{
    return new WeaponFireGlow();
}

void WeaponFireGlow::onFire(Weapons&, Weapon& weapon, Shot& shot)
{
    const Projectile* projectile = weapon.shot.getProjectile();
    if (projectile == nullptr)
        return;
    auto* scene = dynamic_cast<IClientScene*>(getScene());
    if (scene == nullptr)
        return;
    // Drawn only after both early returns, so a shot without a flash leaves the random sequence
    // untouched.
    const float x = threadRandom().getFloat(smallestFlash, largestFlash);
    // One x scales all three: 1.0 gives 1.0, 0.5 and 0.25.
    for (const float size : {x, 0.5f * x, 0.25f * x})
        scene->addGlow(shot.position, size, projectile->color);
}

void WeaponFireGlow::onStartFiring(Weapons&)
{
}

void WeaponFireGlow::onStopFiring(Weapons&)
{
}

} // namespace cp
