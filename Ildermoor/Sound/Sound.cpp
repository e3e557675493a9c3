/*
 * Wraps one OpenAL source that plays the buffer of a wav file. Whether it plays is asked of OpenAL
 * when needed, while position, velocity, entity index and offset are kept here as well. A sound
 * bound to an entity gets its place from followEntity, which goes through the sound manager to the
 * current scene; others stay where they were placed.
 */
#include "Sound.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Scene/Scene.h"
#include "SoundManager.h"
#include "Utilities/Matrix.h"
#include "WavBuffers.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

Sound::Sound(const boost::filesystem::path& path) : path(path), buffer(getWavBuffer(path))
{
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
}

Sound::~Sound()
{
    // Needs the OpenAL context still current, so sounds must go before the device is closed.
    alDeleteSources(1, &source);
}

void Sound::play()
{
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcePlay(source);
}

void Sound::playLooped()
{
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcePlay(source);
}

void Sound::stop()
{
    alSourceStop(source);
}

bool Sound::isPlaying() const
{
    // Stays 0 (not playing) when there is no context to ask.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Sound::setPosition(const glm::vec3& newPosition)
{
    place(newPosition, glm::vec3(0.0f));
}

void Sound::moveTo(const glm::vec3& newPosition)
{
    // The velocity is the distance moved since the last placing, per call and not per second: from
    // x 10 to x 12 gives 2.
    place(newPosition, newPosition - position);
}

void Sound::place(const glm::vec3& newPosition, const glm::vec3& newVelocity)
{
    position = newPosition;
    velocity = newVelocity;
    alSourcefv(source, AL_POSITION, glm::value_ptr(position));
    alSourcefv(source, AL_VELOCITY, glm::value_ptr(velocity));
}

void Sound::setDistances(float reference, float maximum)
{
    alSourcef(source, AL_REFERENCE_DISTANCE, reference);
    alSourcef(source, AL_MAX_DISTANCE, maximum);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

void Sound::setVolume(float volume)
{
    if (volume < 0.0f || volume > 1.0f)
        throw std::invalid_argument("Volume has to be between 0.0 and 1.0");
    alSourcef(source, AL_GAIN, volume);
}

void Sound::setEntity(int index)
{
    entity = index;
}

void Sound::setOffset(const glm::vec3& newOffset)
{
    offset = newOffset;
    followEntity();
}

void Sound::followEntity()
{
    const SoundManager* manager = SoundManager::instance();
    Scene* scene = manager != nullptr ? manager->currentScene() : nullptr;
    const Entity* followed = scene != nullptr ? scene->getEntity(entity) : nullptr;
    // Without a manager, scene or entity the sound stays at its last place.
    if (followed == nullptr)
        return;
    const Matrix& transform = followed->get<cp::Position>().getCurrent().getTransform();
    moveTo(transform.transformCoord(offset));
}
