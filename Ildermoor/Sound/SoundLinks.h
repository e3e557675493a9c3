// What the living sound system answers for the layers below it, which cannot
// call it: the UI environment's interface sounds (SoundManager::play at the
// listener; every other answer goes on to the environment installed before)
// and the impact sounds of shots (a random member of the group's
// SoundCollection, bound to the hit entity, or at the point alone for the
// index -1).
//
// Made by the sound system's constructor, which thereby installs both, and
// deleted by its destructor, which puts back what was installed before, so
// no seam reaches a deleted sound system. The input device, made after the
// sound system, installs its own environment over this one and passes sounds
// on to it. Threads: the main thread only.
#pragma once

#include "Ildermoor/SceneRendering/Effects/ImpactSounds.h"

#include <memory>

class SoundManager;
class UIEnvironment;

class SoundLinks
{
public:
    explicit SoundLinks(SoundManager& manager);
    ~SoundLinks();
    SoundLinks(const SoundLinks&) = delete;
    SoundLinks& operator=(const SoundLinks&) = delete;

private:
    struct Environment;
    std::unique_ptr<Environment> environment;
    UIEnvironment* previousEnvironment = nullptr;
    ImpactSoundSink previousImpactSink;
};
