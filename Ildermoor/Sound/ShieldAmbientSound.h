// The sounds of a craft's shield: a hum ("shield_ambient", heard within 250
// units) whose volume follows the visibility of the shield's mesh (min(v,
// 1)), started while the visibility is above 0 and faded out at 0; and a
// one-shot sound where the craft is when the shield comes up
// ("impact_shield1") or goes down ("shield_deactivate"), each heard within
// 200 units at volume 1, at that fixed point.
//
// initialize joins the activation and deactivation receivers of the entity's
// cp::Shield, which it needs; the hum is made in activate, once the entity
// is in its scene, and follows the entity's position in every update of the
// scene (registered in onSceneChanged). Without a cp::ShieldMesh the hum's
// level stays as it is. Needs cp::Position for every sound and cp::Shield in
// initialize ("Component <name> not found" on the standard output and
// std::runtime_error otherwise). Craft made before the client's sound
// system (a loading screen's) stay silent: their hum is never heard and the
// one-shot sounds are skipped. A clone has no entity and no hum. No stored
// form.
//
// Threads: the scene's thread, which is the main thread.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Shield.h"

#include <memory>

class SoundSource;

namespace cp
{

class ShieldAmbientSound final : public BaseComponent,
                                 public Shield::ActivationCallbackReceiver,
                                 public Shield::DeactivationCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::ShieldAmbientSound;

    static constexpr float humRange = 250.0f;
    static constexpr float switchRange = 200.0f;

    explicit ShieldAmbientSound(Entity* owner = nullptr);
    ~ShieldAmbientSound() override;

    void initialize() override;
    // Starts the hum at the entity's position and sets its level.
    void activate() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    // The hum follows the entity and the mesh's visibility; the time step is
    // not used.
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    void onShieldActivate(Shield& shield) override;
    void onShieldDeactivate(Shield& shield) override;

    // The hum's volume and playing from the shield mesh's visibility.
    void updateHum();

    // Null before activate.
    const std::shared_ptr<SoundSource>& getHum() const { return hum; }

private:
    std::shared_ptr<SoundSource> hum;
};

} // namespace cp
