/*
 * Turns the firing callbacks of an entity's weapons into sound along two separate paths. Single
 * shots go from onFire through shotSoundsOf to a random member of the chosen collection. A mining
 * beam instead has one looping source, made in activate, which onStartFiring and onStopFiring fade
 * and update moves along. The beam pointer tells the two apart: while it is null, the start, stop
 * and update calls do nothing.
 */
#include "WeaponSound.h"

#include "Components/ClientComponentMakers.h"
#include "Components/Entity.h"
#include "Components/SiblingLookup.h"
#include "Game/Weapon.h"
#include "Scene/Shot.h"
#include "SoundCollection.h"
#include "SoundGroups.h"
#include "SoundManager.h"
#include "SoundSource.h"
#include "Utilities/Matrix.h"
#include "WeaponSoundSets.h"

#include <cstdint>
#include <vector>

namespace cp
{

namespace
{

// The first weapon continuous, its shot mining.
bool weaponSoundIsMiningBeam(const Weapons& weapons)
{
    const std::vector<Weapon>& list = weapons.getWeapons();
    if (list.empty() || !list.front().continuous)
        return false;
    return list.front().shot.getShot().getComponent(ShotComponentType::MiningEfficiency).number > 0.0f;
}

glm::vec3 weaponSoundFirstWeaponPlace(const Weapons& weapons)
{
    // The list must not be empty, since front() on an empty vector is undefined; both callers
    // check first.
    return weapons.getWeapons().front().transform.getPosition();
}

} // namespace

WeaponSound::WeaponSound(Entity* owner) : BaseComponent(owner, componentType)
{
}

WeaponSound::~WeaponSound() = default;

void WeaponSound::initialize()
{
    requireSibling<Weapons>(*this).fireReceivers.insert(this);
}

void WeaponSound::activate()
{
    // Decided once, here: weapons changed after activation neither add nor remove the hum.
    const Weapons& weapons = requireSibling<Weapons>(*this);
    if (!weaponSoundIsMiningBeam(weapons))
        return;
    beam = std::make_shared<SoundSource>("weapon/beam4", weaponSoundFirstWeaponPlace(weapons), beamRange);
    beam->volume = beamVolume;
}

void WeaponSound::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

void WeaponSound::update(float)
{
    if (!beam)
        return;
    // The list may have been emptied since; the hum then stays where it was.
    const Weapons& weapons = requireSibling<Weapons>(*this);
    if (!weapons.getWeapons().empty())
        beam->position = weaponSoundFirstWeaponPlace(weapons);
}

BaseComponent* WeaponSound::clone() const
{
    return new WeaponSound();
}

const SoundCollection* WeaponSound::shotSoundsOf(const Weapon& weapon)
{
    const std::vector<SoundCollection>* variants = findWeaponSoundSet(weapon.sound);
    if (variants == nullptr || variants->empty())
        return nullptr;
    // Going through unsigned keeps the index in range for negative seeds: -1 becomes 2^64 - 1,
    // which gives index 1 of two variants and index 0 of three.
    const uint64_t seed = uint64_t(int64_t(weapon.visualSeed));
    return &(*variants)[size_t(seed % variants->size())];
}

void WeaponSound::onFire(Weapons& weapons, Weapon& weapon, Shot& shot)
{
    if (weapon.continuous || SoundManager::instance() == nullptr)
        return;
    // Compares addresses, so the weapon passed in must be the list's own element; a copy of the
    // first weapon would stay silent.
    if (weapons.simultaneousShooting && &weapon != &weapons.getWeapons().front())
        return;
    if (const SoundCollection* sounds = shotSoundsOf(weapon))
        sounds->playRandom(shot.position, getEntity()->getIndex(), 0.0f, 0.0f);
}

void WeaponSound::onStartFiring(Weapons& weapons)
{
    if (!beam)
        return;
    beam->start();
    if (SoundManager::instance() != nullptr)
        beamActivateSounds.playRandom(weapons.getHolderFrame().getPosition(), 0.0f, 0.0f);
}

void WeaponSound::onStopFiring(Weapons&)
{
    if (beam)
        beam->stop();
}

} // namespace cp

const cp::ClientComponentRegistrar<cp::WeaponSound> weaponSoundInClient(cp::ComponentType::WeaponSound);
