// The sound system: the OpenAL device and context, the listener, the sounds
// that play and the registered sound sources. One exists while the client
// runs (from its start-up step "Init SFX" to its shut-down); it makes itself
// SoundManager::instance and installs the links of SoundLinks.h (interface
// sounds of the UI, impact sounds of shots) for its life.
//
// Sounds are named by their file below "data/sfx/" without ".wav", in any
// letter case (WavBuffers.h). Positions and ranges are world units; gains run
// from 0 to 1 and are multiplied by effectVolume, which the client keeps at
// master volume times effect volume. Distances are compared squared.
//
// Without a device or a context ("error opening AL device", "error creating
// AL context", "error using AL context" on the console and in the log) the
// system still becomes the instance and every call works on its lists, but no
// sound is heard and none is ever found playing, so the update drops each one
// again.
//
// The client lies above this folder: what the sound system needs of it, the
// scene of the current session, comes as a function (null while no session
// with a scene runs).
//
// Threads: the main thread only; nothing is locked.
#pragma once

#include "AudioDeviceCalls.h"

#include <AL/alc.h>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Scene;
class Sound;
class SoundLinks;
class SoundSource;

class SoundManager
{
public:
    using SceneSource = std::function<Scene*()>;

    // Opens the default device and a context on it, places the listener at
    // the origin looking along +z with up +y, selects the linear clamped
    // distance model, becomes the instance and installs the links.
    explicit SoundManager(SceneSource currentSceneSource, const AudioDeviceCalls& calls = {});
    // Releases the listed sounds, puts the links back, stops being the
    // instance and closes the context and the device ("error setting AL
    // context", "error destroying AL context", "error closing AL device" on
    // the way, each followed by the next step). Registered sources are not
    // touched: their owners are gone by then.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The one sound system, or null while none exists.
    static SoundManager* instance();

    // A sound of the name's file, neither started nor listed.
    std::shared_ptr<Sound> createSound(const std::string& name) const;

    // An interface sound at the listener's position, heard from 1 to 20 units,
    // at volume times the effect volume squared (the listener's own sounds
    // are quieter than the world's at the same settings).
    void play(const std::string& name, float volume);
    // A sound at a world point, unless the point lies more than 1.15 times
    // the range from the listener; heard from 0.05 x range to the range.
    void play(const std::string& name, const glm::vec3& position, float range, float volume);
    // A sound at a world point that moves with the entity of that index from
    // now on; nothing outside a session, for an index the scene lacks or
    // beyond 1.15 times the range. An entity without a position fails with
    // the component lookup's std::runtime_error and lists nothing.
    void play(const std::string& name, const glm::vec3& position, float range, float volume, int entityIndex);

    // The listener at the position, facing the target (no direction when
    // they coincide) with the up vector as given; its velocity is the step
    // from its last position.
    void setListener(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up);

    // Once per frame: the sources update, stopped sounds leave the list,
    // sounds bound to entities follow them, and every source without a sound
    // whose range reaches the listener gets one, nearest first.
    void update();

    void addSource(SoundSource* source);
    void removeSource(SoundSource* source);

    // The scene of the current session, or null.
    Scene* currentScene() const;

    const glm::vec3& getListenerPosition() const { return listenerPosition; }
    // The listed sounds, in the order they were started.
    const std::vector<std::shared_ptr<Sound>>& getSounds() const { return sounds; }
    const std::set<SoundSource*>& getSources() const { return sources; }
    // Null when the device could not be opened or the context not made.
    ALCdevice* getDevice() const { return device; }
    ALCcontext* getContext() const { return context; }

private:
    void openDevice(const AudioDeviceCalls& calls);
    void closeDevice();
    void giveSoundsToSources();
    // Whether a point lies within 1.15 times the range of the listener.
    bool isWithinHearing(const glm::vec3& position, float range) const;
    // Starts the sound once and lists it.
    void startAndList(const std::shared_ptr<Sound>& sound);

    SceneSource sceneSource;
    glm::vec3 listenerPosition{0.0f};

public:
    // Factor of every effect's gain, 0 to 1; 1 after construction. The
    // client keeps it at effect volume times master volume.
    float effectVolume = 1.0f;

private:
    std::vector<std::shared_ptr<Sound>> sounds;
    // Ordered by address; not owned.
    std::set<SoundSource*> sources;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<SoundLinks> links;

    static inline SoundManager* current = nullptr;
};
