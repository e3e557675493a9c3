// Gives a craft the push of its turret's shots: each shot pushes the parent
// craft (or, for a weapon on the craft itself, the entity's own physics) at
// the entity's world position against the shot's direction, as strong as the
// weapon's recoil. Joins the weapons' fire receivers in initialize when the
// entity has physics or a parent link; otherwise it stays silent.
//
// No fields, so every stored form is empty.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Weapons.h"

namespace cp
{

class Physics;

class RecoilApplyer final : public BaseComponent, public Weapons::FireCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::RecoilApplyer;

    explicit RecoilApplyer(Entity* owner = nullptr);

    void initialize() override;
    // A new recoil component without entity.
    BaseComponent* clone() const override;

    void onFire(Weapons& weapons, Weapon& weapon, Shot& shot) override;
    void onStartFiring(Weapons& weapons) override;
    void onStopFiring(Weapons& weapons) override;

private:
    Physics* pushedBody() const;
};

} // namespace cp
