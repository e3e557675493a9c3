/*
 * Keeps two sound sources at a craft's place and sets their volume and running state in the
 * scene's updates. The sources are made in activate and dereferenced in update, so activate has to
 * come first; onSceneChanged registers for those updates. The boost flag comes from the sibling
 * Engine, the thrust from the ControlUnit, and the entity type chooses between drone levels and
 * those of other craft.
 */
#include "EngineSound.h"

#include "Components/ClientComponentMakers.h"
#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/SiblingLookup.h"
#include "SoundComponentPlace.h"
#include "SoundManager.h"
#include "SoundSource.h"

namespace cp
{

namespace
{

constexpr int engineSoundDroneType = 2;

// The engine hum's volume at the control value c.
float engineSoundVolumeAt(float c, bool drone)
{
    // Both curves join without a jump at 0 and 1 and are held at their ends beyond: at c = 0.5 a
    // drone hums at 0.05 and another craft at 0.45.
    if (drone)
        return c <= 0.0f ? 0.0f : (c < 1.0f ? 0.1f * c : 0.1f);
    return c <= 0.0f ? 0.3f : (c < 1.0f ? 0.3f + 0.3f * c : 0.6f);
}

} // namespace

EngineSound::EngineSound(Entity* owner) : BaseComponent(owner, componentType)
{
}

EngineSound::~EngineSound() = default;

void EngineSound::activate()
{
    const glm::vec3 place = soundPlaceOf(*this);
    engine = std::make_shared<SoundSource>("engine", place, engineRange);
    engine->start();
    boost = std::make_shared<SoundSource>("boost", place, boostRange);
    boost->stop();
    updateEngineVolume();
}

void EngineSound::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void EngineSound::update(float)
{
    const glm::vec3 place = soundPlaceOf(*this);
    engine->position = place;
    if (requireSibling<Engine>(*this).boosting)
    {
        // Asked before start() below, so that the one-shot marks only an update that finds the hum
        // not playing; start() itself is called again in every boosting update.
        if (!boost->isPlaying())
            playBoostStart();
        boost->position = place;
        boost->volume = 1.0f;
        boost->start();
    }
    else
    {
        boost->stop();
    }
    updateEngineVolume();
}

void EngineSound::playBoostStart()
{
    const bool drone = requireSibling<EntityType>(*this).getEntityType() == engineSoundDroneType;
    if (SoundManager* sound = SoundManager::instance())
        sound->play(drone ? "boost_startdrone" : "boost_startship", soundPlaceOf(*this), boostStartRange,
                    drone ? 0.5f : 1.0f, getEntity()->getIndex());
}

void EngineSound::updateEngineVolume()
{
    // tryGet lets a craft without a control unit keep its present volume, where requireSibling
    // would throw. The entity test covers a component without an owner, such as a clone, which has
    // no hum to set either.
    const ControlUnit* control = getEntity() != nullptr ? getEntity()->tryGet<ControlUnit>() : nullptr;
    if (control == nullptr)
        return;
    const bool drone = requireSibling<EntityType>(*this).getEntityType() == engineSoundDroneType;
    engine->volume = engineSoundVolumeAt(control->controlValue, drone);
}

BaseComponent* EngineSound::clone() const
{
    return new EngineSound();
}

} // namespace cp

const cp::ClientComponentRegistrar<cp::EngineSound> engineSoundInClient(cp::ComponentType::EngineSound);
