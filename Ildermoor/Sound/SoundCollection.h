// A group of interchangeable sound names with a default range and volume;
// a play call picks one member at random (every member equally likely, from
// the calling thread's generator) or the member of a given index, and plays
// it through the sound system: at a world point, bound to an entity, or at
// the listener. In every play call a range of exactly 0 stands for the
// collection's range and a volume of exactly 0 for its volume.
//
// Errors: a random pick from a collection without names throws
// std::invalid_argument "collection is empty"; an index outside the names
// throws std::out_of_range; the sound system's own errors pass through.
// The names never change after construction. Threads: playing on the main
// thread only.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class SoundCollection
{
public:
    SoundCollection(std::vector<std::string> names, float range, float volume);
    // The pattern (a format text with one argument, as "explosion%i") filled
    // with first, first + 1, ... last; no names when last is below first.
    SoundCollection(const std::string& pattern, int first, int last, float range, float volume);

    void playRandom(const glm::vec3& position, float range, float volume) const;
    void playRandom(const glm::vec3& position, int entityIndex, float range, float volume) const;
    void playRandom(float volume) const;

    void play(int index, const glm::vec3& position, float range, float volume) const;
    void play(int index, const glm::vec3& position, int entityIndex, float range, float volume) const;
    void play(int index, float volume) const;

    float getRange() const { return range; }
    float getVolume() const { return volume; }

    // In the order they were made.
    std::vector<std::string> names;

private:
    int randomIndex() const;
    const std::string& nameAt(int index) const;
    float rangeOr(float given) const { return given == 0.0f ? range : given; }
    float volumeOr(float given) const { return given == 0.0f ? volume : given; }

    float range;
    float volume;
};
