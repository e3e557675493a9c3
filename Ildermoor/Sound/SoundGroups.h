// The sound groups of the game, made when the program starts (before main)
// and only read afterwards: explosions, the dust clouds of smashed rock,
// interface errors, turret placement, mining beams, and the four groups of
// shot impacts, made from the impact groups of ImpactSounds.h.
#pragma once

#include "Ildermoor/SceneRendering/Effects/ImpactSounds.h"
#include "SoundCollection.h"

// "explosion0" to "explosion6", range 550, volume 0.7.
extern const SoundCollection explosionSounds;
// "rock_smash1" to "rock_smash6", range 200, volume 0.4.
extern const SoundCollection rockSmashSounds;
// "rock_explosion1" to "rock_explosion3", range 200, volume 0.4.
extern const SoundCollection rockExplosionSounds;
// "interface/error1" and "interface/error2", range 300, volume 1.
extern const SoundCollection interfaceErrorSounds;
// "interface/place_turret1" to "interface/place_turret3", range 200, volume 0.5.
extern const SoundCollection placeTurretSounds;
// "weapon/beam_activate1" to "weapon/beam_activate10", range 150, volume 0.15.
extern const SoundCollection beamActivateSounds;

// Hull hits of shots on metal, of plasma on metal, on stone; shield hits.
extern const SoundCollection metalImpactSoundCollection;
extern const SoundCollection metalPlasmaImpactSoundCollection;
extern const SoundCollection stoneImpactSoundCollection;
extern const SoundCollection shieldImpactSoundCollection;

// The collection made from the impact group (one of the four of
// ImpactSounds.h, by its pattern); std::invalid_argument for another group.
const SoundCollection& impactSoundCollection(const ImpactSoundGroup& group);
