// The muzzle flash of projectile weapons: whenever a weapon of the entity
// fires a projectile in a scene that shows the game (IClientScene), three
// glows light up at the shot's position in the projectile's colour, of sizes
// x, x / 2 and x / 4 in that order, x drawn in [0.8, 1.2) from
// threadRandom() (one draw per shot). Beams, and shots in any other scene (a
// preview), make no glow and draw nothing.
//
// Connection: initialize joins the fire receivers of the entity's
// cp::Weapons once ("Component Weapons not found" written to the standard
// output and thrown as std::runtime_error when it has none). A clone is a
// fresh component without entity or connection. No stored form.
//
// Threads: the scene's thread only.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Weapons.h"

namespace cp
{

class WeaponFireGlow final : public BaseComponent, public Weapons::FireCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::WeaponFireGlow;

    static constexpr float smallestFlash = 0.8f;
    static constexpr float largestFlash = 1.2f;

    explicit WeaponFireGlow(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    void onFire(Weapons& weapons, Weapon& weapon, Shot& shot) override;
    void onStartFiring(Weapons& weapons) override;
    void onStopFiring(Weapons& weapons) override;
};

} // namespace cp
