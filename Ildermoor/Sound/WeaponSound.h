// The sounds of a turret's weapons. A shot plays a random member of the
// weapon's sound set bound to the turret at the shot's start point: the set
// of the weapon's sound name ("cannon", "chaingun", "railgun", "plasma",
// "bolter", "launcher"; WeaponSoundSets.h), the variant the weapon's visual
// seed picks (the seed sign-extended to 64 bits, as unsigned, modulo the
// variant count, so one weapon always sounds alike), with the set's range
// and volume. Weapons firing simultaneously play one sound per salvo, from
// the first weapon; continuous weapons play no shots, and a name that is
// not exactly a set's name (in another letter case, for instance) plays
// nothing.
//
// A mining beam (the first weapon continuous, its shot with a mining
// efficiency above 0) also hums: "weapon/beam4", heard within 300 units at
// volume 0.15 at the first weapon's position, faded in when firing starts,
// together with a random "weapon/beam_activate" member at the turret (the
// group's range 150 and volume 0.15), and faded out when it stops.
//
// initialize joins the fire receivers of the entity's cp::Weapons, which it
// needs; the hum is made in activate, once the entity is in its scene, and
// follows the first weapon in every update of the scene (registered in
// onSceneChanged). Without a sound system (before the client made it) the
// one-shot sounds are skipped. A clone has no entity and no hum. No stored
// form.
//
// Threads: the scene's thread, which is the main thread.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Weapons.h"

#include <memory>

class SoundCollection;
class SoundSource;

namespace cp
{

class WeaponSound final : public BaseComponent, public Weapons::FireCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::WeaponSound;

    static constexpr float beamRange = 300.0f;
    static constexpr float beamVolume = 0.15f;

    explicit WeaponSound(Entity* owner = nullptr);
    ~WeaponSound() override;

    void initialize() override;
    // Makes the hum of a mining beam, not started.
    void activate() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    // The hum follows the first weapon; the time step is not used.
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    void onFire(Weapons& weapons, Weapon& weapon, Shot& shot) override;
    void onStartFiring(Weapons& weapons) override;
    void onStopFiring(Weapons& weapons) override;

    // The collection of the weapon's shots: its set's variant of the visual
    // seed; null for a name without a set.
    static const SoundCollection* shotSoundsOf(const Weapon& weapon);

    // Null unless the weapons are a mining beam.
    const std::shared_ptr<SoundSource>& getBeam() const { return beam; }

private:
    std::shared_ptr<SoundSource> beam;
};

} // namespace cp
