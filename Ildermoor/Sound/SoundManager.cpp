/*
 * Owns the audio device, the listener's place and the list of sounds now playing. Each play call
 * makes a new Sound, sets its distances, volume and place, then starts and lists it; placed sounds
 * too far off are not made at all. update drops finished sounds, moves those bound to entities and
 * gives looping sounds to registered sources in reach. The constructor publishes the instance
 * last, and the destructor releases the listed sounds before the device.
 */
#include "SoundManager.h"

#include "Components/Entity.h"
#include "Components/Position.h"
#include "Scene/Scene.h"
#include "Sound.h"
#include "SoundLinks.h"
#include "SoundSource.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Matrix.h"
#include "WavBuffers.h"

#include <AL/al.h>
#include <algorithm>
#include <glm/geometric.hpp>
#include <ostream>
#include <utility>

namespace
{

float managerSquaredDistance(const glm::vec3& a, const glm::vec3& b)
{
    return glm::dot(a - b, a - b);
}

} // namespace

SoundManager::SoundManager(SceneSource currentSceneSource, const AudioDeviceCalls& calls)
    : sceneSource(std::move(currentSceneSource))
{
    openDevice(calls);
    alGetError();
    setListener(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Volume falls in a straight line from the reference distance to the maximum. With distances
    // 10 and 200, a sound 105 away is heard at half: 1 - 95 / 190.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    links = std::make_unique<SoundLinks>(*this);
    current = this;
}

// A device or context that fails leaves both null: the system goes on
// without sound, so that its callers never meet a missing instance.
void SoundManager::openDevice(const AudioDeviceCalls& calls)
{
    ALCdevice* opened = calls.openDevice(nullptr);
    if (opened == nullptr)
    {
        consoleLog << "error opening AL device" << std::endl;
        return;
    }
    ALCcontext* created = calls.createContext(opened, nullptr);
    if (created == nullptr)
    {
        alcCloseDevice(opened);
        consoleLog << "error creating AL context" << std::endl;
        return;
    }
    if (calls.makeContextCurrent(created) == ALC_FALSE)
    {
        alcDestroyContext(created);
        alcCloseDevice(opened);
        consoleLog << "error using AL context" << std::endl;
        return;
    }
    // Stored only after every step worked, so a non-null context tells closeDevice there is
    // something to close.
    device = opened;
    context = created;
}

SoundManager::~SoundManager()
{
    // Deleting an OpenAL source needs the context, so the list is emptied before closeDevice.
    sounds.clear();
    links.reset();
    if (current == this)
        current = nullptr;
    closeDevice();
    // OpenAL freed the device's buffers with it.
    forgetWavBuffers();
}

void SoundManager::closeDevice()
{
    if (context == nullptr)
        return;
    if (alcMakeContextCurrent(nullptr) == ALC_FALSE)
        consoleLog << "error setting AL context" << std::endl;
    // Asked before the context is destroyed, since afterwards it can no longer name its device.
    ALCdevice* contextsDevice = alcGetContextsDevice(context);
    alcDestroyContext(context);
    if (alcGetError(contextsDevice) != ALC_NO_ERROR)
        consoleLog << "error destroying AL context" << std::endl;
    if (alcCloseDevice(contextsDevice) == ALC_FALSE)
        consoleLog << "error closing AL device" << std::endl;
    context = nullptr;
    device = nullptr;
}

SoundManager* SoundManager::instance()
{
    return current;
}

std::shared_ptr<Sound> SoundManager::createSound(const std::string& name) const
{
    return std::make_shared<Sound>(soundFilePath(name));
}

void SoundManager::play(const std::string& name, float volume)
{
    const std::shared_ptr<Sound> sound = createSound(name);
    sound->setDistances(1.0f, 20.0f);
    // The effect volume counts twice here: at 0.5 a sound of volume 1 plays at 0.25, where a
    // placed one plays at 0.5.
    sound->setVolume(volume * effectVolume * effectVolume);
    sound->setPosition(listenerPosition);
    startAndList(sound);
}

void SoundManager::play(const std::string& name, const glm::vec3& position, float range, float volume)
{
    if (!isWithinHearing(position, range))
        return;
    const std::shared_ptr<Sound> sound = createSound(name);
    sound->setDistances(0.05f * range, range);
    sound->setVolume(volume * effectVolume);
    sound->setPosition(position);
    startAndList(sound);
}

void SoundManager::play(const std::string& name, const glm::vec3& position, float range, float volume, int entityIndex)
{
    Scene* scene = currentScene();
    const Entity* entity = scene != nullptr ? scene->getEntity(entityIndex) : nullptr;
    if (entity == nullptr || !isWithinHearing(position, range))
        return;
    const std::shared_ptr<Sound> sound = createSound(name);
    const Matrix& transform = entity->get<cp::Position>().getCurrent().getTransform();
    // The point is kept in the entity's frame, so that followEntity can carry it along as the
    // entity moves and turns.
    const glm::vec3 offset = transform.getInverse().transformCoord(position);
    sound->setEntity(entityIndex);
    sound->setDistances(0.0f, range);
    sound->setVolume(volume * effectVolume);
    // Comes before setOffset, which moves the sound through followEntity: starting from the same
    // point keeps the first velocity near zero. The entity index must be set by then too.
    sound->setPosition(position);
    sound->setOffset(offset);
    startAndList(sound);
}

bool SoundManager::isWithinHearing(const glm::vec3& position, float range) const
{
    // The 15 percent margin also starts sounds just out of range, which may come into it later:
    // range 200 admits up to 230.
    const double hearing = 1.15 * double(range);
    return double(managerSquaredDistance(listenerPosition, position)) <= hearing * hearing;
}

void SoundManager::startAndList(const std::shared_ptr<Sound>& sound)
{
    sound->play();
    // The list keeps the sound alive; without it the source would be deleted as soon as the play
    // call returned.
    sounds.push_back(sound);
}

void SoundManager::setListener(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up)
{
    const glm::vec3 velocity = position - listenerPosition;
    listenerPosition = position;
    const glm::vec3 toTarget = target - position;
    // Normalizing a zero vector divides by zero, so a target equal to the position gives a zero
    // direction.
    const glm::vec3 direction = glm::dot(toTarget, toTarget) == 0.0f ? glm::vec3(0.0f) : glm::normalize(toTarget);
    const ALfloat orientation[6] = {direction.x, direction.y, direction.z, up.x, up.y, up.z};
    alListenerfv(AL_POSITION, &position.x);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerfv(AL_VELOCITY, &velocity.x);
}

void SoundManager::update()
{
    for (SoundSource* source : sources)
        source->update();
    std::erase_if(sounds, [](const std::shared_ptr<Sound>& sound) { return !sound->isPlaying(); });
    for (const std::shared_ptr<Sound>& sound : sounds)
    {
        if (sound->getEntity() != -1)
            sound->followEntity();
    }
    giveSoundsToSources();
}

void SoundManager::giveSoundsToSources()
{
    std::vector<SoundSource*> nearestFirst(sources.begin(), sources.end());
    const auto distance2 = [this](const SoundSource* source)
    { return managerSquaredDistance(source->position, listenerPosition); };
    std::sort(nearestFirst.begin(), nearestFirst.end(),
              [&distance2](const SoundSource* a, const SoundSource* b) { return distance2(a) < distance2(b); });
    for (SoundSource* source : nearestFirst)
    {
        // A source must be strictly inside its range: with range 250, one at distance 250 waits
        // and one at 249 gets its sound.
        if (source->getSound() != nullptr || source->getRange() * source->getRange() <= distance2(source))
            continue;
        const std::shared_ptr<Sound> sound = createSound(source->getName());
        source->setSound(sound);
        if (!sound->isPlaying())
        {
            sound->setPosition(source->position);
            sound->playLooped();
        }
        sounds.push_back(sound);
    }
}

void SoundManager::addSource(SoundSource* source)
{
    // The pointer is not owned, and update dereferences it, so removeSource has to come before the
    // source is deleted.
    sources.insert(source);
}

void SoundManager::removeSource(SoundSource* source)
{
    sources.erase(source);
}

Scene* SoundManager::currentScene() const
{
    return sceneSource ? sceneSource() : nullptr;
}
