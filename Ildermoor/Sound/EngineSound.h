// The sounds of a craft's engine: a hum ("engine", heard within 200 units)
// whose volume follows the control unit's thrust, and while the engine
// boosts a second hum ("boost", within 600) whose start is marked by a
// one-shot sound bound to the craft: "boost_startship" at volume 1, or
// "boost_startdrone" at 0.5 for a drone, heard within 500. The start sound
// comes once per boost: again only after the boost hum has faded out
// completely (SoundSource.h).
//
// Engine volume with the control value c (a fraction of full thrust), only
// while the craft has a control unit:
//
//   drone   0 for c <= 0, 0.1 c below 1, 0.1 from 1 on
//   other   0.3 for c <= 0, 0.3 + 0.3 c below 1, 0.6 from 1 on
//
// Without one the hum keeps the effect volume of its making.
//
// The hums are made in activate, once the entity is in its scene, and follow
// the entity's position in every update of the scene (registered in
// onSceneChanged). Needs cp::Position in activate and update, cp::Engine in
// update, cp::EntityType at a boost start and for the volume of a craft with
// a control unit: "Component <name> not found" on the standard output and
// std::runtime_error otherwise. Craft made before the client's sound system
// (a loading screen's) stay silent: their hums are never heard and the
// start sound is skipped. A clone has no entity and no hums. No stored form.
//
// Threads: the scene's thread, which is the main thread.
#pragma once

#include "Components/BaseComponent.h"

#include <memory>

class SoundSource;

namespace cp
{

class EngineSound final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::EngineSound;

    static constexpr float engineRange = 200.0f;
    static constexpr float boostRange = 600.0f;
    static constexpr float boostStartRange = 500.0f;

    explicit EngineSound(Entity* owner = nullptr);
    ~EngineSound() override;

    // Starts the engine hum at the entity's position; the boost hum waits.
    void activate() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    // The hums follow the entity; the boost hum starts or stops with the
    // engine's boost flag. The time step is not used.
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    // The engine hum's volume from the control value (see above).
    void updateEngineVolume();

    // Null before activate.
    const std::shared_ptr<SoundSource>& getEngine() const { return engine; }
    const std::shared_ptr<SoundSource>& getBoost() const { return boost; }

private:
    void playBoostStart();

    std::shared_ptr<SoundSource> engine;
    std::shared_ptr<SoundSource> boost;
};

} // namespace cp
