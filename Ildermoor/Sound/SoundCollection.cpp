/*
 * Picks a name from a list and hands it to the sound manager. The playRandom methods draw an index
 * and pass it to the matching play overload, where nameAt checks it and a zero range or volume is
 * replaced by the collection's own. A sound manager must exist before these calls, since its
 * instance is used without a null check.
 */
#include "SoundCollection.h"

#include "SoundManager.h"
#include "Utilities/Format.h"
#include "Utilities/Random.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

SoundCollection::SoundCollection(std::vector<std::string> names, float range, float volume)
    : names(std::move(names)), range(range), volume(volume)
{
}

SoundCollection::SoundCollection(const std::string& pattern, int first, int last, float range, float volume)
    : range(range), volume(volume)
{
    // Both ends count: 1 to 3 with "error%i" gives error1, error2 and error3.
    for (int number = first; number <= last; ++number)
        names.push_back(ut::format(pattern, number));
}

void SoundCollection::playRandom(const glm::vec3& position, float playRange, float playVolume) const
{
    play(randomIndex(), position, playRange, playVolume);
}

void SoundCollection::playRandom(const glm::vec3& position, int entityIndex, float playRange, float playVolume) const
{
    play(randomIndex(), position, entityIndex, playRange, playVolume);
}

void SoundCollection::playRandom(float playVolume) const
{
    play(randomIndex(), playVolume);
}

// On a collection with range 200 and volume 0.5, a call with range 0 and volume 0.2 plays at range
// 200 and volume 0.2.
void SoundCollection::play(int index, const glm::vec3& position, float playRange, float playVolume) const
{
    SoundManager::instance()->play(nameAt(index), position, rangeOr(playRange), volumeOr(playVolume));
}

void SoundCollection::play(int index, const glm::vec3& position, int entityIndex, float playRange,
                           float playVolume) const
{
    SoundManager::instance()->play(nameAt(index), position, rangeOr(playRange), volumeOr(playVolume), entityIndex);
}

void SoundCollection::play(int index, float playVolume) const
{
    SoundManager::instance()->play(nameAt(index), volumeOr(playVolume));
}

int SoundCollection::randomIndex() const
{
    // Checked first, because an empty list would ask the generator for a number up to -1.
    if (names.empty())
        throw std::invalid_argument("collection is empty");
    return threadRandom().getInt(int(names.size()) - 1);
}

const std::string& SoundCollection::nameAt(int index) const
{
    if (index < 0 || size_t(index) >= names.size())
        throw std::out_of_range("Sound " + std::to_string(index) + " is not in a collection of " +
                                std::to_string(names.size()) + " sounds");
    return names[size_t(index)];
}
