/*
 * Gives a shield a hum and two one-shot switching sounds. The hum is a shared SoundSource made in
 * activate; update then moves it and sets its level, so activate has to run before the first
 * update. The shield's callbacks bypass the hum and play straight through the sound manager, when
 * there is one.
 */
#include "ShieldAmbientSound.h"

#include "Components/ClientComponentMakers.h"
#include "Components/Entity.h"
#include "Components/SiblingLookup.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "SoundComponentPlace.h"
#include "SoundManager.h"
#include "SoundSource.h"

#include <algorithm>

namespace cp
{

ShieldAmbientSound::ShieldAmbientSound(Entity* owner) : BaseComponent(owner, componentType)
{
}

ShieldAmbientSound::~ShieldAmbientSound() = default;

void ShieldAmbientSound::initialize()
{
    Shield& shield = requireSibling<Shield>(*this);
    shield.activationReceivers.insert(this);
    shield.deactivationReceivers.insert(this);
}

void ShieldAmbientSound::activate()
{
    hum = std::make_shared<SoundSource>("shield_ambient", soundPlaceOf(*this), humRange);
    hum->start();
    // With a mesh present this settles the level at once, and stops the hum just started when the
    // visibility is 0; without one the hum is left started.
    updateHum();
}

void ShieldAmbientSound::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void ShieldAmbientSound::update(float)
{
    hum->position = soundPlaceOf(*this);
    updateHum();
}

void ShieldAmbientSound::updateHum()
{
    const ShieldMesh* mesh = getEntity() != nullptr ? getEntity()->tryGet<ShieldMesh>() : nullptr;
    if (mesh == nullptr)
        return;
    const float visibility = mesh->getVisibility();
    if (visibility != 0.0f)
        hum->start();
    else
        hum->stop();
    // Caps the level: visibility 1.4 gives volume 1, while 0.3 stays 0.3.
    hum->volume = std::min(visibility, 1.0f);
}

BaseComponent* ShieldAmbientSound::clone() const
{
    return new ShieldAmbientSound();
}

void ShieldAmbientSound::onShieldActivate(Shield&)
{
    if (SoundManager* sound = SoundManager::instance())
        sound->play("impact_shield1", soundPlaceOf(*this), switchRange, 1.0f);
}

void ShieldAmbientSound::onShieldDeactivate(Shield&)
{
    if (SoundManager* sound = SoundManager::instance())
        sound->play("shield_deactivate", soundPlaceOf(*this), switchRange, 1.0f);
}

} // namespace cp

const cp::ClientComponentRegistrar<cp::ShieldAmbientSound>
    shieldAmbientSoundInClient(cp::ComponentType::ShieldAmbientSound);
