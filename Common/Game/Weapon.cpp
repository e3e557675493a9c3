/*
 * Works out a weapon's combat figures and fires it. fire asks the owner once per salvo whether the
 * way is free, then calls fireShot for each shot, which copies the held shot into the scene and
 * fills in who fired it. Both rely on the transform that updateTransform last computed or, for
 * fireShot, on the origin and direction passed in.
 */
#include "Weapon.h"

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Weapons.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/Scene.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

namespace weaponFiring
{

// How far ahead of the muzzle a salvo asks whether its line of fire is free.
constexpr float lineOfFireLength = 1000.0f;

// The selected object of the control unit of the craft that owns the shots.
void aimAtSelectedObject(Projectile& projectile, const Scene& scene, int craftIndex)
{
    const Entity* craft = scene.getEntity(craftIndex);
    if (craft == nullptr)
        return;
    if (const cp::ControlUnit* unit = craft->tryGet<cp::ControlUnit>())
        projectile.target = unit->selectedObject;
}

} // namespace weaponFiring

Weapon::Weapon(cp::Weapons* owner) : owner(owner)
{
}

bool Weapon::isArmed() const
{
    return !isUnarmed();
}

bool Weapon::isUnarmed() const
{
    const Shot& held = shot.getShot();
    const float damage = held.getComponent(ShotComponentType::Damage).number;
    const float miningEfficiency = held.getComponent(ShotComponentType::MiningEfficiency).number;
    // A laser with damage 5 and mining efficiency 0.12 counts as unarmed despite its damage.
    return damage == 0.0f || miningEfficiency > 0.0f;
}

float Weapon::dps() const
{
    const float damage = shot.getShot().getComponent(ShotComponentType::Damage).number;
    // Damage 10 with 2 shots every 0.5 seconds gives 40; the fire delay must not be 0 for a finite
    // result.
    return damage * float(shots) / fireDelay;
}

void Weapon::updateTransform()
{
    transform = translate(Matrix(), localPosition);
    if (owner != nullptr)
        transform = transform * owner->getHolderFrame();
}

void Weapon::fire()
{
    if (owner == nullptr)
        return;
    const glm::vec3 origin = transform.transformCoord(shotPosition);
    const glm::vec3 direction = transform.getLook();
    const Ray lineOfFire(origin + direction, direction * weaponFiring::lineOfFireLength);
    if (!owner->isLineOfFireFree(lineOfFire))
        return;
    for (int32_t i = 0; i < shots; ++i)
        fireShot(origin, direction);
}

void Weapon::fireShot(const glm::vec3& origin, const glm::vec3& direction)
{
    // Checked again because fireShot is public and can be called without fire.
    Scene* scene = owner != nullptr ? owner->getScene() : nullptr;
    if (scene == nullptr)
        return;
    const int craftIndex = owner->getParentIndex();
    Shot* made = nullptr;
    if (const Projectile* held = shot.getProjectile())
    {
        Projectile* projectile = scene->createProjectile();
        *projectile = *held;
        // Has to follow the copy, which would overwrite the target.
        if (seeker)
            weaponFiring::aimAtSelectedObject(*projectile, *scene, craftIndex);
        made = projectile;
    }
    else
    {
        Beam* beam = scene->createBeam();
        *beam = *shot.getBeam();
        if (continuous)
            beam->shape = 0;
        made = beam;
    }
    made->position = origin;
    made->direction = direction;
    made->craft = craftIndex;
    made->faction = owner->getFactionIndex();
    // Drawn for each shot, so one salvo can mix shots with and without it; the component's
    // presence is all that counts.
    if (threadRandom().test(shieldPenetration))
        made->component(ShotComponentType::ShieldPenetration);
    // Comes last so that the owner gets the shot with position, faction and components in place.
    owner->onShotFired(*this, *made);
}
