/*
 * Keeps one list of random ray directions per thread, scaled by the ray length.
 * prepareOcclusionDirections() fills it and threadOcclusionDirections() hands out the same list,
 * so a thread that reads before preparing gets an empty one.
 */
#include "OcclusionDirections.h"

#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cstddef>

namespace
{

// The same seed and skip on every thread, so that all of them cast the same rays.
constexpr uint64_t occlusionDirectionSeed = 123;
constexpr int occlusionDirectionSkip = 5000;

std::vector<glm::vec3>& occlusionDirectionsOfThread()
{
    thread_local std::vector<glm::vec3> directions;
    return directions;
}

} // namespace

const std::vector<glm::vec3>& prepareOcclusionDirections(int count, float rayLength)
{
    // A count of zero or less leaves the list empty.
    const std::size_t wanted = count > 0 ? std::size_t(count) : 0;
    std::vector<glm::vec3>& directions = occlusionDirectionsOfThread();
    if (!directions.empty() && directions.size() == wanted)
        return directions;

    directions.clear();
    directions.reserve(wanted);
    // A new generator for each refill keeps the rays independent of earlier calls.
    Random random{Seed(occlusionDirectionSeed)};
    for (int skipped = 0; skipped < occlusionDirectionSkip; ++skipped)
        random.next();
    for (std::size_t k = 0; k < wanted; ++k)
        directions.push_back(random.getDirection() * rayLength);
    return directions;
}

const std::vector<glm::vec3>& threadOcclusionDirections()
{
    return occlusionDirectionsOfThread();
}
