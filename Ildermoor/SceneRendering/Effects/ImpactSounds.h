// The sounds of shot impacts: four groups of sound files, each named by a
// pattern with %i over a range of members, with the range in world units
// within which they are heard and their volume. A hit plays a random member
// of a group at the hit point, tied to the hit entity.
//
// The groups are only declared here; playing goes through a sink that the
// sound system connects (a random member of the group, with the group's
// range and volume). Until a sink is set, or after it is cleared, nothing
// plays.
//
// Threads: the sink is set at start-up and called on the main thread only.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

struct ImpactSoundGroup
{
    // The sound name of member i is the pattern with i for %i.
    const char* pattern;
    int first;
    int last;
    float range;
    float volume;
};

inline constexpr ImpactSoundGroup metalImpactSounds{"impact_metal%i", 1, 11, 100.0f, 0.75f};
inline constexpr ImpactSoundGroup metalPlasmaImpactSounds{"impact_metal_plasma%i", 1, 3, 100.0f, 0.75f};
inline constexpr ImpactSoundGroup stoneImpactSounds{"impact_stone%i", 1, 6, 100.0f, 0.75f};
inline constexpr ImpactSoundGroup shieldImpactSounds{"impact_shield%i", 1, 3, 100.0f, 1.0f};

// Plays a random member of the group at the world position, tied to the
// entity of that index (-1: none).
using ImpactSoundSink = std::function<void(const ImpactSoundGroup& group, const glm::vec3& position, int entityIndex)>;

// Replaces the sink; an empty one plays nothing. Returns the sink before, for
// whoever puts it back.
ImpactSoundSink setImpactSoundSink(ImpactSoundSink sink);
// Hands the sound to the sink, if there is one.
void playImpactSound(const ImpactSoundGroup& group, const glm::vec3& position, int entityIndex);
