/*
 * Passes impact sounds to one replaceable sink shared by the whole program, and drops them while
 * that sink is empty.
 */
#include "ImpactSounds.h"

#include <utility>

namespace
{

ImpactSoundSink& impactSoundSink()
{
    // Constructed on first use, so start-up code may set it.
    static ImpactSoundSink sink;
    return sink;
}

} // namespace

ImpactSoundSink setImpactSoundSink(ImpactSoundSink sink)
{
    return std::exchange(impactSoundSink(), std::move(sink));
}

void playImpactSound(const ImpactSoundGroup& group, const glm::vec3& position, int entityIndex)
{
    if (const ImpactSoundSink& sink = impactSoundSink())
        sink(group, position, entityIndex);
}
