/*
 * Turns the owner's start and stop requests into a stepped gain on a Sound that comes and goes
 * with the listener's distance. start and stop touch nothing but flags and the fade; update
 * applies place and gain, steps the fade and may call release. Since update returns early without
 * a Sound, a fade stands still while none is attached.
 */
#include "SoundSource.h"

#include "Sound.h"
#include "SoundManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace
{

constexpr float soundSourceFadeStep = 0.3f;

} // namespace

SoundSource::SoundSource(const std::string& name, const glm::vec3& position, float range)
    : position(position), manager(SoundManager::instance()), name(name), range(range)
{
    if (manager != nullptr)
    {
        volume = manager->effectVolume;
        manager->addSource(this);
    }
}

SoundSource::~SoundSource()
{
    if (manager != nullptr)
        manager->removeSource(this);
    if (sound)
        sound->stop();
}

void SoundSource::start()
{
    if (!playing)
        fade = 0.0f;
    fadingOut = false;
    playing = true;
}

void SoundSource::stop()
{
    fadingOut = true;
}

void SoundSource::update()
{
    if (!sound)
        return;
    sound->moveTo(position);
    sound->setDistances(0.0f, range);
    // Uses the fade from before this call's step: a sound attached at fade 0 is silent in its
    // first update and gets the factor 0.3 in the second.
    sound->setVolume(soundGain());

    if (playing)
        fade = fadingOut ? std::max(fade - soundSourceFadeStep, 0.0f) : std::min(fade + soundSourceFadeStep, 1.0f);

    bool released = false;
    const glm::vec3 listener = manager != nullptr ? manager->getListenerPosition() : glm::vec3(0.0f);
    if (glm::length(listener - position) > range || !playing)
        released = true;
    // The clamp in the step above yields exactly 0, so the equality test is reliable.
    if (fadingOut && fade == 0.0f)
    {
        playing = false;
        fadingOut = false;
        released = true;
    }
    if (released)
        release();
}

// Keeps playing and fade as they are: a source left at fade 1 resumes there when the listener
// returns.
void SoundSource::release()
{
    sound->stop();
    // The sound system drops the stopped sound from its list in the same update.
    sound.reset();
}

void SoundSource::setSound(std::shared_ptr<Sound> newSound)
{
    sound = std::move(newSound);
    if (sound)
    {
        sound->setPosition(position);
        sound->setDistances(0.0f, range);
        sound->setVolume(soundGain());
    }
    else
    {
        fadingOut = false;
        fade = 0.0f;
    }
}

float SoundSource::soundGain() const
{
    return volume * fade * (manager != nullptr ? manager->effectVolume : 1.0f);
}
