// A continuous, looping sound at a world position (an engine's or a shield's
// hum), owned by a component that moves it, sets its volume and starts and
// stops it. The sound system gives it a Sound whenever it has none and the
// listener is nearer than its range (SoundManager::update); the source gives
// the Sound up when the listener goes beyond the range, when it is not
// playing, or when its fade-out has ended.
//
// Starting and stopping fade the sound in and out by 0.3 per update (per
// client frame, not per second): 0.3, 0.6, 0.9, 1 in; 0.7, 0.4, 0.1, 0 out.
// The attached sound's gain is volume x fade x the sound system's effect
// volume; a product above 1 fails in the update with Sound::setVolume's
// std::invalid_argument.
//
// Registered with the sound system from construction to destruction; it
// must not outlive the sound system. Threads: the main thread only.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

class Sound;
class SoundManager;

class SoundSource
{
public:
    // Not playing, fade 0, volume = the sound system's effect volume now.
    SoundSource(const std::string& name, const glm::vec3& position, float range);
    // Unregisters and stops the attached sound.
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // From fade 0 when idle; while playing it only cancels a fade-out and
    // climbs again from the current fade.
    void start();
    // Fades out; the source counts as playing until the fade reaches 0.
    void stop();
    // The sound follows the position, then the fade moves a step, then the
    // sound is given up when out of range, idle or faded out. Nothing
    // without a sound.
    void update();
    // Takes the sound the sound system made for it (at the source's
    // position, distances and gain); null resets the fade.
    void setSound(std::shared_ptr<Sound> newSound);

    const std::shared_ptr<Sound>& getSound() const { return sound; }
    bool isPlaying() const { return playing; }
    bool isFadingOut() const { return fadingOut; }
    const std::string& getName() const { return name; }
    float getRange() const { return range; }
    float getFade() const { return fade; }

    // Written by the owning component. World units; a gain from 0 to 1.
    glm::vec3 position;
    float volume = 1.0f;

private:
    float soundGain() const;
    void release();

    SoundManager* manager = nullptr;
    std::shared_ptr<Sound> sound;
    bool playing = false;
    bool fadingOut = false;
    std::string name;
    // Beyond it the sound is given up; also the sound's maximum distance.
    float range = 0.0f;
    float fade = 0.0f;
};
